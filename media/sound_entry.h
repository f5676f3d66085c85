#pragma once
// Reading one entry of the sound data ("sound.mul"): a 40-byte header, which playback skips,
// followed by signed 16-bit little-endian mono samples at 22048 per second. Pure functions over
// the entry's bytes; every size is checked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace sound_entry {

constexpr int kSoundCount = 1146;          // ids 0 to 1145
constexpr size_t kHeaderBytes = 40;
constexpr uint32_t kSampleRate = 22048;
// The longest sound kept: three minutes of samples. Longer entries play their first three minutes.
constexpr size_t kMaxSampleBytes = size_t{kSampleRate} * 2 * 180;

enum class Problem { None, TooShort, NoSamples, Truncated };

struct Samples {
  std::span<const uint8_t> pcm;  // whole 16-bit samples only
  Problem note = Problem::None;  // Truncated: an odd byte or samples past the cap were dropped
};

// The samples of an entry; nothing when the entry is 40 bytes or less or holds no whole sample.
std::optional<Samples> ReadSoundEntry(std::span<const uint8_t> entry, Problem* problem = nullptr);

// A sound id from the server or the data: in range 0 to 1145.
inline bool ValidSoundId(int id) { return id >= 0 && id < kSoundCount; }

// One 12-byte index record {offset, length, extra}, little-endian; an offset of -1 marks a missing entry.
struct IndexRecord {
  int32_t offset = -1;
  int32_t length = 0;
  int32_t extra = 0;
};
std::optional<IndexRecord> ReadIndexRecord(std::span<const uint8_t> index, int id);

}  // namespace sound_entry
