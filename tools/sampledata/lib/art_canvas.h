#pragma once
// A small drawing surface for the sample's procedural gump art: 5-5-5 pixels where 0 stays
// transparent, rectangles, bevels, gradients, discs and text in GNU Unifont (the font the sample's
// fonts are made of), and the step that stores a picture as one gump art entry.
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

// A 5-5-5 colour from 5-bit channels; black comes out as 1, so that it never reads as transparent.
uint16_t Colour(int r, int g, int b);
// The colour moved towards white (amount > 0) or black (amount < 0) by amount / 31.
uint16_t Shade(uint16_t colour, int amount);

struct Canvas {
  Canvas(int width, int height, uint16_t fill = 0);

  void Set(int x, int y, uint16_t c);
  uint16_t At(int x, int y) const;
  void Fill(int x, int y, int w, int h, uint16_t c);
  void Outline(int x, int y, int w, int h, uint16_t c);
  // A raised (or, pressed, a sunken) edge one pixel wide around the rectangle.
  void Bevel(int x, int y, int w, int h, uint16_t light, uint16_t dark);
  void VerticalGradient(int x, int y, int w, int h, uint16_t top, uint16_t bottom);
  void Disc(int cx, int cy, int radius, uint16_t c);
  // Unifont text with its top left at (x, y), each font pixel `scale` pixels square, with a
  // one-pixel dark shadow when shadow is set; advance (when not 0) sets the step from one glyph to
  // the next, for narrow labels. Answers the width drawn.
  int Text(int x, int y, std::u16string_view text, uint16_t c, int scale = 1, bool shadow = true, int advance = 0);
  // The same text centred in the rectangle.
  void TextCentred(int x, int y, int w, int h, std::u16string_view text, uint16_t c, int scale = 1);
  static int TextWidth(std::u16string_view text, int scale = 1);

  // Stores the picture as gump art entry `id`.
  void Put(IndexedFile& gumps, int32_t id) const;

  int width, height;
  std::vector<uint16_t> pixels;
};

// The three states of a labelled push button (normal, under the mouse: lighter, pressed: darker
// with the label moved down by a pixel), stored under the three ids.
void PutLabelButtons(IndexedFile& gumps, int normalId, int hoverId, int pressedId, int w, int h,
                     std::u16string_view label, uint16_t face);

// The nine pieces of a frame (first id: top-left, then top, top-right, left, centre, right,
// bottom-left, bottom, bottom-right), each `cell` pixels square: a dark outer line, a band of the
// edge colour between a light and a dark line, a small diamond in each corner, the face inside.
void PutNinePieceFrame(IndexedFile& gumps, int firstId, int cell, uint16_t edge, uint16_t face);

}  // namespace sampledata
