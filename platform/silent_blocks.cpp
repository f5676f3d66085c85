/*
 * Tracks silence in a circular sound buffer with one flag per block and a running count of loud
 * blocks. Reset marks everything silent; Rescan must then follow each change to the samples,
 * because Silent answers from the flags alone. Both split a wrapping range into a tail and a part
 * starting at 0.
 */
#include "platform/silent_blocks.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform::audio {
namespace {

// A block of silence of 16-bit samples (0) and one of 8-bit samples (0x80), to compare blocks
// against: memcmp stops at the first sound.
const uint8_t* SilenceBlock(uint8_t silence) {
  static const auto blocks = [] {
    std::array<std::array<uint8_t, SilentBlocks::kBlockBytes>, 2> b;
    b[0].fill(0x00);
    b[1].fill(0x80);
    return b;
  }();
  return blocks[silence == 0x80 ? 1 : 0].data();
}

}  // namespace

void SilentBlocks::Reset(uint32_t bytes, uint16_t bitsPerSample) {
  bytes_ = bytes;
  silence_ = bitsPerSample == 8 ? 0x80 : 0x00;
  // Rounds up so that a short last block has its own flag: 2500 bytes give 3.
  silent_.assign((static_cast<size_t>(bytes) + kBlockBytes - 1) / kBlockBytes, 1);
  loudBlocks_ = 0;
}

void SilentBlocks::RescanRange(const std::vector<uint8_t>& data, uint32_t offset, uint32_t count) {
  if (count == 0) return;
  const uint32_t last = (offset + count - 1) / kBlockBytes;
  for (uint32_t block = offset / kBlockBytes; block <= last; ++block) {
    const uint8_t* from = data.data() + static_cast<size_t>(block) * kBlockBytes;
    // Clamped for a short last block: with 2500 bytes, block 2 compares only bytes 2048 to 2499.
    const uint8_t* to = data.data() + std::min<size_t>(static_cast<size_t>(block + 1) * kBlockBytes, bytes_);
    const uint8_t now = std::memcmp(from, SilenceBlock(silence_), static_cast<size_t>(to - from)) == 0 ? 1 : 0;
    // The count moves only when a flag flips, so repeated scans don't count a block twice.
    if (now == silent_[block]) continue;
    silent_[block] = now;
    if (now)
      --loudBlocks_;
    else
      ++loudBlocks_;
  }
}

void SilentBlocks::Rescan(const std::vector<uint8_t>& data, uint32_t offset, uint32_t count) {
  if (bytes_ == 0 || data.size() != bytes_ || offset >= bytes_) return;
  count = std::min(count, bytes_);
  const uint32_t first = std::min(count, bytes_ - offset);
  RescanRange(data, offset, first);
  RescanRange(data, 0, count - first);
}

bool SilentBlocks::RangeSilent(uint32_t offset, uint32_t count) const {
  if (count == 0) return true;
  const uint32_t last = (offset + count - 1) / kBlockBytes;
  // Sound anywhere in a touched block gives false, even outside the range asked about.
  for (uint32_t block = offset / kBlockBytes; block <= last; ++block)
    if (!silent_[block]) return false;
  return true;
}

bool SilentBlocks::Silent(uint32_t offset, uint32_t count) const {
  if (bytes_ == 0 || offset >= bytes_) return false;
  if (loudBlocks_ == 0) return true;
  // Some block is loud here, so a full round cannot be silent.
  if (count >= bytes_) return false;
  const uint32_t first = std::min(count, bytes_ - offset);
  return RangeSilent(offset, first) && RangeSilent(0, count - first);
}

}  // namespace platform::audio
