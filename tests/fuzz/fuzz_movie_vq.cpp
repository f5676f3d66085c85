// The vector-quantisation codec on arbitrary bytes: a key frame, then the rest as delta frames,
// each written out doubled into a surface of the key frame's size.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "media/movie_vq_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t split = std::min<size_t>(size, data[0] * 16u + 12);
  std::span<const uint8_t> key(data + 1, split - 1), rest(data + split, size - split);
  MovieVqState s;
  std::string error;
  if (!MovieSetPalette(s, key, 100, &error) || !MovieDecodeKeyFrame(s, key, &error)) return 0;
  MovieBuildPixelLookup(s, MoviePixelFormat::Rgb565(), true);
  std::vector<uint16_t> surface(static_cast<size_t>(s.width) * 2 * s.height);
  MovieOutputVqFrame(s, surface.data(), 2 * s.width, true);
  // Delta frames of 64 bytes each.
  for (size_t at = 0; at < rest.size(); at += 64) {
    std::span<const uint8_t> body = rest.subspan(at, std::min<size_t>(64, rest.size() - at));
    if (MovieDecodeDeltaFrame(s, body, &error)) MovieOutputVqFrame(s, surface.data(), 2 * s.width, true);
  }
  return 0;
}
