// Art records from the data files or the edit server: reading, drawing, turning and validating
// them never leaves the record or the target.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/art.h"
#include "render/draw_target.h"
#include "render/rotated_sprites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> pixels(64 * 48);
  SetDrawTarget(pixels.data(), 64, 48);
  ArtImage art = ReadArtImage(data, size);
  DrawArt(SpanCopy, art, 3, 2);
  DrawArtClipped(SpanCopyTransparent, art, ScreenRect{5, 5, 40, 30}, -7, -3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) (void)GetArtPixel(art, x * 7, y * 5);
  (void)ValidateArtRecord(std::span<const uint8_t>(data, size));
  DrawArtRotated(art, ScreenRect{-4, -4, 40, 40}, 2, 2, static_cast<uint8_t>(size), ScreenRect{0, 0, 64, 48});
  return 0;
}
