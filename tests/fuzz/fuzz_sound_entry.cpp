// The sound entry and index record readers on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "media/sound_entry.h"

// Gives the same bytes to both readers and traps when a result reaches outside them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  if (auto s = sound_entry::ReadSoundEntry(bytes)) {
    if (s->pcm.data() < data || s->pcm.data() + s->pcm.size() > data + size || s->pcm.size() % 2 ||
        s->pcm.size() > sound_entry::kMaxSampleBytes)
      __builtin_trap();
  }
  // The first two bytes, low byte first, double as the record id: 02 00 gives 2, whose 12 bytes
  // end at 36.
  int id = size >= 2 ? (data[0] | (data[1] << 8)) : 0;
  if (auto r = sound_entry::ReadIndexRecord(bytes, id)) {
    if (static_cast<size_t>(id) * 12 + 12 > size) __builtin_trap();
    (void)r;
  }
  return 0;
}
