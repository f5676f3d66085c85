#pragma once
// A sloped land cell as it was last drawn: its pixels in runs, with what they were drawn from, so
// that later frames copy them instead of rasterizing the cell's two triangles again. The scene's
// land drawing fills and checks it; it goes with its tile.
#include <cstdint>
#include <vector>

struct LandSpriteRun {
  int32_t y = 0;      // row, from the cell's reference point (its box's left, its row's top)
  int32_t x = 0;      // first column, from the same point
  int32_t count = 0;  // pixels
  int32_t first = 0;  // index of its first pixel in `pixels`
};

struct LandSprite {
  bool valid = false;
  // What the pixels were drawn from.
  uint16_t textureId = 0;
  const uint8_t* texels = nullptr;
  int32_t textureSize = 0;
  int32_t lights[4] = {};
  int32_t triangles[6] = {};
  int8_t corners[4] = {};
  std::vector<LandSpriteRun> runs;  // by row, top to bottom
  std::vector<uint16_t> pixels;
};
