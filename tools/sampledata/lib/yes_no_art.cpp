/*
 * Draws the yes/no box and its six button images and stores them under their gump ids. One table
 * drives the buttons, giving each its word, face colour and shift.
 */
#include "tools/sampledata/lib/yes_no_art.h"

#include "tools/sampledata/lib/art_pixels.h"

namespace sampledata {
namespace {

constexpr uint16_t kBrass = Colour555(22, 17, 6), kInk = Colour555(3, 3, 4);

ArtImage555 Button(const char* word, uint16_t face, int shift) {
  ArtImage555 a = Plate(44, 20, face, Colour555(12, 9, 3));
  // Centres the word in the 44-pixel width, then moves it by shift both right and down. The down
  // buttons pass 1, so their word appears to sink.
  DrawLetters(a.pixels, a.width, (44 - LettersWidth(word)) / 2 + shift, 7 + shift, word, kInk);
  return a;
}

}  // namespace

void AddYesNoArt(IndexedFile& gumps) {
  ArtImage555 box = Plate(180, 110, Colour555(5, 5, 7), kBrass);
  FillRect(box, 1, 1, 179, 4, kBrass);
  FillRect(box, 28, 26, 152, 67, Colour555(8, 8, 11));
  SetGumpArt(gumps, 2070, box);
  const struct {
    int id;
    const char* word;
    uint16_t face;
    int shift;
  } kButtons[] = {{2071, "NO", kBrass, 0},  {2072, "NO", Colour555(16, 12, 4), 1},  {2073, "NO", Colour555(27, 22, 9), 0},
                  {2074, "YES", kBrass, 0}, {2075, "YES", Colour555(16, 12, 4), 1}, {2076, "YES", Colour555(27, 22, 9), 0}};
  for (const auto& b : kButtons) SetGumpArt(gumps, b.id, Button(b.word, b.face, b.shift));
}

}  // namespace sampledata
