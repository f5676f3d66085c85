#pragma once
// The movie's pixel output: the screen's 16-bit layout (5-5-5, or 5-6-5) and the colour tables the
// codecs convert through, rebuilt for each movie.
//  - Palette pictures (vector codec): each palette colour becomes one screen pixel.
//  - Transform pictures: 7-bit samples (luma level 2v + 129, chroma offset 2v + 1) turn into a
//    pixel through per-channel table sums, by the full-range rule (first conversion) or the
//    studio-range BT.601 rule with its 512-entry clamp tables (second conversion).
#include <array>
#include <cstdint>

struct MoviePixelFormat {
  int redBits = 5, greenBits = 5, blueBits = 5;
  int redShift = 10, greenShift = 5, blueShift = 0;
  static MoviePixelFormat Rgb555() { return {}; }
  static MoviePixelFormat Rgb565() { return {5, 6, 5, 11, 5, 0}; }
  int ColourBits() const { return redBits + greenBits + blueBits; }
  uint32_t ColourMask() const;
};

// One pixel of 8-bit channels in the format.
uint16_t MovieMakePixel(int red, int green, int blue, const MoviePixelFormat& f);
// The 8-bit channels of a pixel (the low bits repeat the high ones).
void MovieSplitPixel(uint16_t pixel, const MoviePixelFormat& f, int* red, int* green, int* blue);

struct MovieColourTables {
  MoviePixelFormat format;
  int brightness = 100;
  // First conversion: luma level and chroma contributions per 7-bit sample.
  std::array<int16_t, 128> luma{};
  std::array<int16_t, 128> cbGreen{}, cbBlue{}, crRed{}, crGreen{};
  // Per-channel clamp of a level biased by kBias to the channel's field in the pixel.
  static constexpr int kBias = 512;
  std::array<uint16_t, 1536> clampRed{}, clampGreen{}, clampBlue{};
  // Second conversion: 512-entry clamp tables (entry k: level trunc((2k - 383) * 1.164) scaled by
  // brightness) in the channel's field, the luma index per sample and the chroma index offsets.
  std::array<uint16_t, 512> studioRed{}, studioGreen{}, studioBlue{};
  // The same rounded up by half a step of the channel: the second pixel of a doubled-width pair.
  std::array<uint16_t, 512> studioRedHigh{}, studioGreenHigh{}, studioBlueHigh{};
  std::array<int16_t, 128> studioLuma{};
  std::array<int16_t, 128> studioCrRed{}, studioCrGreen{}, studioCbGreen{}, studioCbBlue{};
};

// Builds every table for the format and brightness (percent).
void MovieBuildColourTables(MovieColourTables& t, const MoviePixelFormat& f, int brightness);
// The level 0..255 of the studio clamp table entry k (tests).
int MovieStudioClampLevel(int k, int brightness);

inline uint16_t MovieYuvPixel(const MovieColourTables& t, int y, int cb, int cr) {
  int l = t.luma[y & 127] + MovieColourTables::kBias;
  return static_cast<uint16_t>(t.clampRed[l + t.crRed[cr & 127]] |
                               t.clampGreen[l + t.cbGreen[cb & 127] + t.crGreen[cr & 127]] |
                               t.clampBlue[l + t.cbBlue[cb & 127]]);
}
inline int MovieStudioIndex(int v) { return v < 0 ? 0 : (v > 511 ? 511 : v); }
// The studio-range pixel, and with high set its rounded-up twin.
inline uint16_t MovieYuvPixelStudio(const MovieColourTables& t, int y, int cb, int cr, bool high = false) {
  int l = t.studioLuma[y & 127];
  const int r = MovieStudioIndex(l + t.studioCrRed[cr & 127]);
  const int g = MovieStudioIndex(l + t.studioCrGreen[cr & 127] + t.studioCbGreen[cb & 127]);
  const int b = MovieStudioIndex(l + t.studioCbBlue[cb & 127]);
  if (high) return static_cast<uint16_t>(t.studioRedHigh[r] | t.studioGreenHigh[g] | t.studioBlueHigh[b]);
  return static_cast<uint16_t>(t.studioRed[r] | t.studioGreen[g] | t.studioBlue[b]);
}
