/*
 * Finds the bytes of a sound by id and cuts them down to playable samples. FetchSoundSamples goes
 * through FetchSoundEntry, which refuses ids out of range before calling the installed hook, and
 * then has ReadSoundEntry check the entry. No bytes are copied: the result is a view into the
 * entry.
 */
#include "media/sound_data.h"

#include "core/ks_report.h"
#include "media/sound_entry.h"
#include "world/data_cache.h"
#include "world/data_file_table.h"

SoundDataHooks& SoundData() { return HookTableInstance<SoundDataHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (SoundData(), true);

std::span<const uint8_t> SoundEntryFromBlockCache(int id) {
  int32_t length = 0;
  int32_t extra = 0;
  const uint8_t* bytes = CDHDCache::GetCacheItem(kSoundIdx, kSound, id, &length, &extra);
  // The length is tested before the cast, because a negative one would turn into a huge size.
  if (!bytes || length <= 0) return {};
  return std::span<const uint8_t>(bytes, static_cast<size_t>(length));
}

std::span<const uint8_t> FetchSoundEntry(int id) {
  if (!sound_entry::ValidSoundId(id)) return {};
  return SoundData().fetchEntry(id);
}

void sound_data::ResetForTests() { SoundData().ResetForTests(); }

std::span<const uint8_t> FetchSoundSamples(int id, bool report) {
  std::span<const uint8_t> entry = FetchSoundEntry(id);
  if (entry.empty()) return {};
  sound_entry::Problem problem = sound_entry::Problem::None;
  auto samples = sound_entry::ReadSoundEntry(entry, &problem);
  // Only trimmed and sampleless entries are logged; one too short for its header gives an empty
  // result silently.
  if (report && problem == sound_entry::Problem::Truncated)
    KSReport::warning("SoundManager: sound %d has an odd byte or is too long; its end is dropped.\n", id);
  if (report && problem == sound_entry::Problem::NoSamples)
    KSReport::warning("SoundManager: sound %d holds no whole sample; not played.\n", id);
  return samples ? samples->pcm : std::span<const uint8_t>{};
}
