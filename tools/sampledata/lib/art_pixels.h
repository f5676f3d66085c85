#pragma once
// Drawing into the sample's procedural gump art: plates with a rim, and capital letters, digits
// and a few signs in 5 x 7 pixels for the labels (the windows draw their own values with the
// game's fonts).
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr int kLetterWidth = 5, kLetterHeight = 7, kLetterAdvance = 6;

// The seven rows of a letter, digit or sign (bit 4 the leftmost column; small letters as capitals),
// or null when there is none.
const uint8_t* PixelLetterRows(char c);
// Draws text into a width-wide image with its top-left at (x, y); pixels outside are skipped.
void DrawLetters(std::vector<uint16_t>& pixels, int width, int x, int y, std::string_view text, uint16_t colour);
// The width of text drawn by DrawLetters.
inline int LettersWidth(std::string_view text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * kLetterAdvance - 1;
}

// A width x height image of one plate: face inside a one-pixel rim (0 face: transparent).
struct ArtImage555 {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};
ArtImage555 Plate(int width, int height, uint16_t face, uint16_t rim);
// Fills the rectangle [x0, x1) x [y0, y1) of an image, clipped to it.
void FillRect(ArtImage555& image, int x0, int y0, int x1, int y1, uint16_t colour);

// Stores the image as gump art id.
void SetGumpArt(IndexedFile& gumps, int id, const ArtImage555& image);

// A 5-5-5 colour from its channels (0..31 each).
constexpr uint16_t Colour555(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31)); }

}  // namespace sampledata
