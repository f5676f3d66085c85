#include "render/vectorize_loops.h"  // first: it applies to every loop below
#include "render/bark_outline.h"

#include <cstddef>
#include <vector>

void DrawBarkOutline(uint16_t* px, int w, int h, uint16_t k) {
  if (!px || w < 3 || h < 3) return;
  // A pixel set to the outline colour was 0, so it never grows: the sources are the pixels off the
  // border that were neither 0 nor the outline colour from the start, and the outline is the empty
  // pixels of their 3 x 3 neighbourhoods. The sources' mask is grown along each row (a row of
  // padding above and below), then each pixel looks at its own row of the grown mask and the two
  // beside it; every loop runs without a branch.
  const std::size_t width = static_cast<std::size_t>(w), rows = static_cast<std::size_t>(h);
  static std::vector<uint8_t> source, grown;
  source.assign(width, 0);
  grown.assign(width * (rows + 2), 0);
  for (std::size_t row = 1; row + 1 < rows; ++row) {
    const uint16_t* __restrict line = px + row * width;
    uint8_t* __restrict s = source.data();
    for (std::size_t col = 1; col + 1 < width; ++col)
      s[col] = static_cast<uint8_t>((line[col] != 0) & (line[col] != k));
    uint8_t* __restrict g = grown.data() + (row + 1) * width;
    g[0] = s[1];
    for (std::size_t col = 1; col + 1 < width; ++col) g[col] = s[col - 1] | s[col] | s[col + 1];
    g[width - 1] = s[width - 2];
  }
  for (std::size_t row = 0; row < rows; ++row) {
    uint16_t* __restrict line = px + row * width;
    const uint8_t* __restrict above = grown.data() + row * width;
    const uint8_t* __restrict here = above + width;
    const uint8_t* __restrict below = here + width;
    for (std::size_t col = 0; col < width; ++col) {
      const uint16_t near = static_cast<uint16_t>(above[col] | here[col] | below[col]);
      const uint16_t empty = static_cast<uint16_t>(line[col] == 0);
      line[col] = static_cast<uint16_t>(line[col] | (static_cast<uint16_t>(-(near & empty)) & k));
    }
  }
}
