// Gump art entries (the first four bytes stand for the index record's extra word): expanding,
// drawing and the pixel test never leave the entry or the destination.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gump_art.h"
#include "render/pixel_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint32_t extra = LoadLE32(data);
  int32_t width = static_cast<int32_t>(extra) >> 16, height = static_cast<int32_t>(extra & 0xFFFF);
  GumpArtImage g = ReadGumpArtImage(data + 4, size - 4, width, height);
  static std::vector<uint16_t> pixels(80 * 60);
  DrawTarget t = MakeImageTarget(pixels.data(), 80, 60);
  DrawGumpImageClipped(SpanCopyTransparent, g, t.bounds, -5, -3, t);
  DrawGumpImageClipped(SpanCopy, g, ScreenRect{10, 10, 70, 50}, 20, 15, t);
  for (int i = 0; i < 8; ++i) (void)GetGumpImagePixel(g, i * 13, i * 7);
  return 0;
}
