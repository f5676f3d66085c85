/*
 * Checks raw sound entries and index records and returns views or values, keeping no state.
 * Failures come back as an empty optional, with the reason in problem if the caller passed one.
 */
#include "media/sound_entry.h"

namespace sound_entry {
namespace {
int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24));
}
}  // namespace

std::optional<Samples> ReadSoundEntry(std::span<const uint8_t> entry, Problem* problem) {
  auto fail = [&](Problem p) -> std::optional<Samples> {
    if (problem) *problem = p;
    return std::nullopt;
  };
  if (entry.size() <= kHeaderBytes) return fail(Problem::TooShort);
  size_t bytes = entry.size() - kHeaderBytes;
  Samples s;
  if (bytes > kMaxSampleBytes) {
    bytes = kMaxSampleBytes;
    s.note = Problem::Truncated;
  }
  // Half a sample cannot be played: a 45-byte entry has 5 bytes after its header and keeps 4,
  // while a 41-byte one is left with none and fails below.
  if (bytes % 2) {
    --bytes;
    s.note = Problem::Truncated;
  }
  if (bytes == 0) return fail(Problem::NoSamples);
  s.pcm = entry.subspan(kHeaderBytes, bytes);
  if (problem) *problem = s.note;
  return s;
}

std::optional<IndexRecord> ReadIndexRecord(std::span<const uint8_t> index, int id) {
  if (id < 0) return std::nullopt;
  size_t at = static_cast<size_t>(id) * 12;
  // The whole 12-byte record must fit: id 2 needs bytes 24 to 35.
  if (at + 12 > index.size()) return std::nullopt;
  const uint8_t* p = index.data() + at;
  return IndexRecord{Le32(p), Le32(p + 4), Le32(p + 8)};
}

}  // namespace sound_entry
