// Land images and textures from "art.mul" and "texmaps.mul": the diamond blitters read only the
// image's bytes, the texture reader refuses what is not a whole square, and the rasterizer stays
// inside its texture and target whatever the triangle (the first bytes give its corners), drawn
// alone or in one pass with another.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/data_entries.h"
#include "render/draw_target.h"
#include "scene/land_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint16_t> pixels(128 * 96);
  SetDrawTarget(pixels.data(), 128, 96);
  // Every art and texture entry answers the input.
  DataEntries().lookup = [data, size](int, int, uint32_t) { return DataEntry{data, size, static_cast<uint32_t>(size % 3)}; };
  DrawLandTile(5, 10, 10, ScreenRect{0, 0, 128, 96});
  DrawLandTileGrey(5, -20, 70, ScreenRect{3, 3, 100, 90});
  (void)GetLandTexture(7);
  // A 64 x 64 texture made of the input repeated, and a triangle of the input's first bytes.
  if (size < 6) return 0;
  static std::vector<uint8_t> texels(2 * 64 * 64);
  for (size_t i = 0; i < texels.size(); ++i) texels[i] = data[i % size];
  const LandTexture tex = ReadLandTexture(DataEntry{texels.data(), texels.size(), 0});
  LandVertex v[3];
  for (int i = 0; i < 3; ++i)
    v[i] = LandVertex{static_cast<int8_t>(data[2 * i]) * 3, static_cast<int8_t>(data[2 * i + 1]) * 2, data[i] & 3,
                      static_cast<int32_t>(data[(i + 3) % size] % 40) - 4};
  RasterTexturedTriangle(tex, v, ScreenRect{0, 0, 128, 96});
  RasterTexturedTriangleGrey(tex, v, ScreenRect{-50, -50, 300, 300});
  // The same triangle with its mirror image, in one pass.
  LandVertex mirror[3];
  for (int i = 0; i < 3; ++i) mirror[i] = LandVertex{128 - v[i].x, v[i].y, 3 - v[i].corner, v[i].light};
  RasterTexturedTrianglePair(tex, v, mirror, ScreenRect{-50, -50, 300, 300});
  return 0;
}
