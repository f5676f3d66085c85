#pragma once
// Which stretches of a sound buffer hold nothing but silence, kept per block of bytes, so that the
// mixer can pass over a voice whose next stretch is silent without reading or adding its samples.
#include <cstdint>
#include <vector>

namespace platform::audio {

class SilentBlocks {
 public:
  static constexpr uint32_t kBlockBytes = 1024;

  // A buffer of `bytes` bytes of silence: 0x80 for 8-bit samples, 0 for 16-bit ones.
  void Reset(uint32_t bytes, uint16_t bitsPerSample);
  // Looks again at every block that bytes [offset, offset + count) of data touch, wrapping at the
  // end of the buffer. data is the buffer the blocks were reset for.
  void Rescan(const std::vector<uint8_t>& data, uint32_t offset, uint32_t count);
  // True when every byte of [offset, offset + count), wrapping at the end, is known to be silence
  // (an empty stretch is silent; a buffer never reset is never known silent).
  bool Silent(uint32_t offset, uint32_t count) const;

 private:
  bool RangeSilent(uint32_t offset, uint32_t count) const;
  void RescanRange(const std::vector<uint8_t>& data, uint32_t offset, uint32_t count);

  std::vector<uint8_t> silent_;  // one flag a block
  uint32_t loudBlocks_ = 0;      // blocks holding a byte other than silence
  uint32_t bytes_ = 0;
  uint8_t silence_ = 0;
};

}  // namespace platform::audio
