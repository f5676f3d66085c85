#pragma once
// Where the sound channels get an entry's bytes: entry `id` of "soundidx.mul" / "sound.mul". The
// bytes are borrowed and may move between calls, so callers ask again at every refill.
//
// Until the block cache serves these files, a small reader of its own loads the two files from the
// program folder on first use.
#include <cstdint>
#include <functional>
#include <span>

using SoundEntryFetcher = std::function<std::span<const uint8_t>(int id)>;
void SetSoundEntryFetcher(SoundEntryFetcher fetcher);
// The entry's bytes (header included); empty when the entry is absent or out of range.
std::span<const uint8_t> FetchSoundEntry(int id);
// Forgets the files loaded by the interim reader.
void ResetSoundDataForTests();

// The samples of sound `id` (the entry past its 40-byte header, whole samples, capped); empty when
// the entry is absent, 40 bytes or less, or holds no sample. With report, a trimmed entry is logged.
std::span<const uint8_t> FetchSoundSamples(int id, bool report);
