/*
 * Computes land colours from one pattern function, so that the flat diamond images and the square
 * textures of a land agree. The pattern keeps no state: its grain comes from hashing the point and
 * the land id, and the same input gives the same colour again. Both cutters walk their pixels row
 * by row and append each colour as two bytes, low byte first.
 */
#include "tools/sampledata/lib/land_art.h"

#include <cmath>

#include "core/le_bytes.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"

namespace sampledata {
namespace {

// Nothing is masked here: each part has to lie in 0 to 31, or it spills into its neighbour's bits.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

// The & 63 makes the noise repeat every 64 points and brings negative coordinates into range; the
// salt gives each land a grain of its own.
uint32_t Noise(int32_t u, int32_t v, uint32_t salt) {
  uint32_t h = static_cast<uint32_t>(u & 63) * 73856093u ^ static_cast<uint32_t>(v & 63) * 19349663u ^ salt * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

}  // namespace

uint16_t LandPattern(uint16_t id, int32_t u, int32_t v) {
  const uint32_t n = Noise(u, v, id);
  switch (id) {
    case kLandVoid: return Rgb(0, 0, 1);
    case kLandGrass:
      // Blades: short dark and light strokes leaning the same way.
      if ((Noise(u + (v & 1), v / 2, 7) % 9) == 0) return Rgb(4, 15, 3);
      if (n % 13 == 0) return Rgb(10, 24, 7);
      return n % 3 == 0 ? Rgb(6, 20, 5) : Rgb(7, 19, 5);
    case kLandDirt:
      if (n % 17 == 0) return Rgb(23, 18, 11);
      if (n % 11 == 0) return Rgb(13, 8, 4);
      return n % 2 ? Rgb(18, 12, 6) : Rgb(17, 11, 6);
    case kLandSand:
      if (n % 7 == 0) return Rgb(25, 22, 13);
      if (n % 19 == 0) return Rgb(30, 28, 21);
      return Rgb(28, 25, 16);
    case kLandWater: {
      // Ripples: bands that bend with a slow wave.
      const int32_t band = (v * 2 + static_cast<int32_t>(3 * std::sin((u & 63) * 3.14159265 / 16))) & 15;
      // At u = 0 the wave adds 0 and the light band lies on v = 0, 8, 16; at u = 5 it adds 2 and
      // the band moves to v = 7.
      if (band == 0) return Rgb(12, 18, 29);
      return n % 23 == 0 ? Rgb(6, 12, 27) : Rgb(4, 9, 24);
    }
    case kLandForest: return n % 5 == 0 ? Rgb(2, 9, 2) : Rgb(4, 12, 3);
    case kLandRock:
      if ((u + v) % 13 == 0 && n % 3) return Rgb(9, 9, 9);
      return n % 4 == 0 ? Rgb(17, 17, 16) : Rgb(15, 15, 14);
    default: return Rgb(16, 11, 6);
  }
}

std::vector<uint8_t> PatternedLandArt(uint16_t id) {
  std::vector<uint8_t> b;
  b.reserve(2048);
  for (int r = 0; r < 44; ++r) {
    const int width = r < 22 ? 2 * r + 2 : 88 - 2 * r;
    const int first = r < 22 ? 21 - r : r - 22;
    for (int i = 0; i < width; ++i) {
      // The diamond's columns and rows run along the cell's two edges of the pattern square.
      const int x = first + i;
      PutLE16(b, LandPattern(id, (x + r - 21) * 64 / 44, (r - x + 22) * 64 / 44));
    }
  }
  // The rows add up to 1,012 pixels, or 2,024 bytes, so 24 zero bytes follow.
  b.resize(2048, 0);
  return b;
}

IndexedFile SampleTextures() {
  IndexedFile tex(0x4000);
  // Every texture the sample tile data names shows its land's pattern.
  for (const SampleLandTile& land : SampleLandTiles()) {
    if (land.texture == 0) continue;
    std::vector<uint8_t> b;
    b.reserve(2 * 64 * 64);
    for (int v = 0; v < 64; ++v)
      for (int u = 0; u < 64; ++u) PutLE16(b, LandPattern(land.id, u, v));
    tex.Set(land.texture, b);
  }
  return tex;
}

}  // namespace sampledata
