/*
 * Precomputes the conversion from 7-bit luma and chroma samples to 16-bit screen pixels, and packs
 * or splits single pixels. MovieBuildColourTables bakes the format and the brightness into the
 * tables, so a change of either needs a rebuild. The inline pixel functions in the header then add
 * table entries, look up a clamped field per channel and OR the three fields together.
 */
#include "media/movie_colour.h"

#include <algorithm>
#include <cmath>

uint32_t MoviePixelFormat::ColourMask() const {
  auto field = [](int bits, int shift) { return ((1u << bits) - 1u) << shift; };
  return field(redBits, redShift) | field(greenBits, greenShift) | field(blueBits, blueShift);
}

namespace {
uint16_t Field(int level, int bits, int shift) {
  level = std::clamp(level, 0, 255);
  return static_cast<uint16_t>((level >> (8 - bits)) << shift);
}
int Expand(uint16_t pixel, int bits, int shift) {
  int v = (pixel >> shift) & ((1 << bits) - 1);
  // Repeating the high bits makes full intensity reach 255: a 5-bit 31 gives 248 | 7. The shift
  // needs a field of at least 4 bits.
  return (v << (8 - bits)) | (v >> (2 * bits - 8));
}
// A 7-bit sample as a signed value.
int Sample(int i) { return i >= 64 ? i - 128 : i; }
int16_t Round16(double v) { return static_cast<int16_t>(std::lround(v)); }
}  // namespace

uint16_t MovieMakePixel(int red, int green, int blue, const MoviePixelFormat& f) {
  return static_cast<uint16_t>(Field(red, f.redBits, f.redShift) | Field(green, f.greenBits, f.greenShift) |
                               Field(blue, f.blueBits, f.blueShift));
}

void MovieSplitPixel(uint16_t pixel, const MoviePixelFormat& f, int* red, int* green, int* blue) {
  *red = Expand(pixel, f.redBits, f.redShift);
  *green = Expand(pixel, f.greenBits, f.greenShift);
  *blue = Expand(pixel, f.blueBits, f.blueShift);
}

int MovieStudioClampLevel(int k, int brightness) {
  int level = static_cast<int>(std::trunc((2 * k - 383) * 1.164)) * brightness / 100;
  return std::clamp(level, 0, 255);
}

void MovieBuildColourTables(MovieColourTables& t, const MoviePixelFormat& f, int brightness) {
  t.format = f;
  t.brightness = brightness;
  for (int i = 0; i < 128; ++i) {
    int v = Sample(i);
    int k = 2 * v + 1;  // chroma offset
    t.luma[i] = static_cast<int16_t>(2 * v + 129);
    t.cbGreen[i] = Round16(-0.3441 * k);
    t.cbBlue[i] = Round16(1.772 * k);
    t.crRed[i] = Round16(1.402 * k);
    t.crGreen[i] = Round16(-0.7141 * k);
    // Studio range: index k stands for luma level 2k - 383 above 16 (before the 1.164 scale).
    t.studioLuma[i] = static_cast<int16_t>(v + 248);
    // An index step is two levels and the clamp table applies the 1.164 later, so both are divided
    // out here: k = 127 gives 87 for red, about 202 levels after the table's scale.
    t.studioCrRed[i] = static_cast<int16_t>(std::trunc(k * 1.596 / 1.164 / 2));
    t.studioCrGreen[i] = static_cast<int16_t>(std::trunc(k * -0.813 / 1.164 / 2));
    t.studioCbGreen[i] = static_cast<int16_t>(std::trunc(k * -0.391 / 1.164 / 2));
    t.studioCbBlue[i] = static_cast<int16_t>(std::trunc(k * 2.018 / 1.164 / 2));
  }
  for (int i = 0; i < static_cast<int>(t.clampRed.size()); ++i) {
    // Scaling the sum dims luma and chroma alike. The lookups run from index 512 + 1 - 225 = 288
    // to 512 + 255 + 225 = 992, inside the 1536 entries.
    int level = (i - MovieColourTables::kBias) * brightness / 100;
    t.clampRed[static_cast<size_t>(i)] = Field(level, f.redBits, f.redShift);
    t.clampGreen[static_cast<size_t>(i)] = Field(level, f.greenBits, f.greenShift);
    t.clampBlue[static_cast<size_t>(i)] = Field(level, f.blueBits, f.blueShift);
  }
  // Half a step of a channel of `bits` bits, in 8-bit levels (Field limits the sum to 255).
  auto half = [](int bits) { return 1 << (7 - bits); };
  for (int k = 0; k < 512; ++k) {
    int level = MovieStudioClampLevel(k, brightness);
    const auto i = static_cast<size_t>(k);
    t.studioRed[i] = Field(level, f.redBits, f.redShift);
    t.studioGreen[i] = Field(level, f.greenBits, f.greenShift);
    t.studioBlue[i] = Field(level, f.blueBits, f.blueShift);
    // With 5 bits half a step is 4: level 100 packs as 12 above and as 13 here, while level 96
    // packs as 12 in both.
    t.studioRedHigh[i] = Field(level + half(f.redBits), f.redBits, f.redShift);
    t.studioGreenHigh[i] = Field(level + half(f.greenBits), f.greenBits, f.greenShift);
    t.studioBlueHigh[i] = Field(level + half(f.blueBits), f.blueBits, f.blueShift);
  }
}
