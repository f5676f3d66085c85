#pragma once
// Where the sound channels get an entry's bytes: item `id` of "soundidx.mul" / "sound.mul" through
// the block cache. The bytes are borrowed and may move between calls (a cache eviction), so callers
// ask again at every refill and finish with them before the next lookup.
#include <cstdint>
#include <span>

#include "core/hook.h"

// The program's wiring installs the block cache (SoundEntryFromBlockCache); tests install entries
// of their own. Asked only for valid sound ids.
struct SoundDataHooks : HookTable {
  SoundDataHooks() : HookTable("SoundData") {}
  Hook<std::span<const uint8_t>(int id)> fetchEntry{this, "fetchEntry"};
};
SoundDataHooks& SoundData();
// The entry's bytes (header included); empty when the entry is absent or the id out of range.
std::span<const uint8_t> FetchSoundEntry(int id);
// Item `id` of "soundidx.mul" / "sound.mul" through the block cache.
std::span<const uint8_t> SoundEntryFromBlockCache(int id);
// Tests: the entry empty.
namespace sound_data {
void ResetForTests();
}  // namespace sound_data

// The samples of sound `id` (the entry past its 40-byte header, whole samples, capped); empty when
// the entry is absent, 40 bytes or less, or holds no sample. With report, a trimmed entry is logged.
std::span<const uint8_t> FetchSoundSamples(int id, bool report);
