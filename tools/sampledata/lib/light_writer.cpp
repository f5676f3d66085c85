/*
 * Fills square light shapes row by row from a formula of the distance to the centre, and packs
 * each one with its size into an indexed file.
 */
#include "tools/sampledata/lib/light_writer.h"

#include <cmath>
#include <vector>

namespace sampledata {

// Clearing the lowest bit keeps the sides even: id 1 gives 33, which becomes 32, and id 99 gives
// 160.
int SampleLightSize(int id) { return (32 + id * 128 / (kSampleLightShapes - 1)) & ~1; }

uint8_t SampleLightIntensity(int size, int x, int y) {
  const double r = size / 2.0;
  // The added 0.5 measures from the middle of each pixel, so opposite sides of the shape match.
  const double dx = x + 0.5 - r, dy = y + 0.5 - r;
  const double d = std::sqrt(dx * dx + dy * dy) / r;
  if (d >= 1.0) return 0;
  // Bright in the middle, softening toward the rim.
  return static_cast<uint8_t>(std::lround(31.0 * (1.0 - d * d)));
}

IndexedFile SampleLightFiles() {
  IndexedFile files(kSampleLightShapes);
  for (int id = 0; id < kSampleLightShapes; ++id) {
    const int size = SampleLightSize(id);
    std::vector<uint8_t> shape(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) shape[static_cast<std::size_t>(y * size + x)] = SampleLightIntensity(size, x, y);
    // The record's last word holds the width, then the height.
    files.Set(id, shape, size | (size << 16));
  }
  return files;
}

bool WriteSampleLightFiles(const std::string& folder) {
  return SampleLightFiles().Write(folder, "lightidx.mul", "light.mul");
}

}  // namespace sampledata
