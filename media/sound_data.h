#pragma once
// Where the sound channels get an entry's bytes: item `id` of "soundidx.mul" / "sound.mul" through
// the block cache. The bytes are borrowed and may move between calls (a cache eviction), so callers
// ask again at every refill and finish with them before the next lookup.
#include <cstdint>
#include <functional>
#include <span>

using SoundEntryFetcher = std::function<std::span<const uint8_t>(int id)>;
// Tests: entries of their own instead of the block cache (null: the block cache again).
void SetSoundEntryFetcher(SoundEntryFetcher fetcher);
// The entry's bytes (header included); empty when the entry is absent or the id out of range.
std::span<const uint8_t> FetchSoundEntry(int id);
void ResetSoundDataForTests();

// The samples of sound `id` (the entry past its 40-byte header, whole samples, capped); empty when
// the entry is absent, 40 bytes or less, or holds no sample. With report, a trimmed entry is logged.
std::span<const uint8_t> FetchSoundSamples(int id, bool report);
