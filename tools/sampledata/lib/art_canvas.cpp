/*
 * Draws pictures in 5-5-5 pixels and stores them as gump art. The shapes and the text end in Set,
 * which clips to the canvas, so callers may draw over the edges. Later drawing covers earlier
 * drawing, so the order of calls decides what is seen. Colours from Colour and Shade are never 0,
 * which keeps drawn pixels apart from transparent ones.
 */
#include "tools/sampledata/lib/art_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/font_writers.h"

namespace sampledata {

// Channels are clamped and not masked, so a value such as 35 becomes 31 and cannot spill into its
// neighbour. Bit 15 stays clear.
uint16_t Colour(int r, int g, int b) {
  const uint16_t c = static_cast<uint16_t>((std::clamp(r, 0, 31) << 10) | (std::clamp(g, 0, 31) << 5) |
                                           std::clamp(b, 0, 31));
  return c ? c : 1;
}

// Each channel covers amount / 31 of its way to the end of the range, rounded towards its old
// value: 12 becomes 12 + 19 * 8 / 31 = 16 for amount 8, and 9 for amount -8.
uint16_t Shade(uint16_t c, int amount) {
  auto ch = [&](int shift) {
    const int v = (c >> shift) & 31;
    return amount >= 0 ? v + (31 - v) * amount / 31 : v + v * amount / 31;
  };
  return Colour(ch(10), ch(5), ch(0));
}

Canvas::Canvas(int w, int h, uint16_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

void Canvas::Set(int x, int y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = c;
}

uint16_t Canvas::At(int x, int y) const {
  return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y * width + x)] : 0;
}

void Canvas::Fill(int x, int y, int w, int h, uint16_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::Outline(int x, int y, int w, int h, uint16_t c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// The dark sides are drawn last, so the top right and bottom left corners come out dark.
void Canvas::Bevel(int x, int y, int w, int h, uint16_t light, uint16_t dark) {
  Fill(x, y, w, 1, light);
  Fill(x, y, 1, h, light);
  Fill(x, y + h - 1, w, 1, dark);
  Fill(x + w - 1, y, 1, h, dark);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, uint16_t top, uint16_t bottom) {
  for (int j = 0; j < h; ++j) {
    auto ch = [&](int shift) {
      const int a = (top >> shift) & 31, b = (bottom >> shift) & 31;
      // A single row takes the top colour, as h - 1 would divide by zero. Otherwise the last row
      // meets the bottom colour exactly.
      return h <= 1 ? a : a + (b - a) * j / (h - 1);
    };
    Fill(x, y + j, w, 1, Colour(ch(10), ch(5), ch(0)));
  }
}

void Canvas::Disc(int cx, int cy, int r, uint16_t c) {
  for (int j = -r; j <= r; ++j)
    for (int i = -r; i <= r; ++i)
      if (i * i + j * j <= r * r) Set(cx + i, cy + j, c);
}

// A glyph of width 0 counts as 8 columns, the same step that Text takes, so that centring agrees
// with what is drawn. The character itself is the index into the font.
int Canvas::TextWidth(std::u16string_view text, int scale) {
  const std::vector<HexGlyph>& font = Unifont();
  int w = 0;
  for (char16_t ch : text) w += (font[ch].width ? font[ch].width : 8) * scale;
  return w;
}

int Canvas::Text(int x, int y, std::u16string_view text, uint16_t c, int scale, bool shadow, int advance) {
  const std::vector<HexGlyph>& font = Unifont();
  const uint16_t dark = Colour(1, 1, 2);
  int at = x;
  for (char16_t ch : text) {
    const HexGlyph& g = font[ch];
    // A given advance changes only the step; the glyph is still drawn at its full width and may
    // overlap the next.
    const int gw = advance ? advance : g.width ? g.width : 8;
    // The glyph's whole shadow goes down before its ink. In a single pass the shadow of one pixel
    // would cover ink already drawn to its right or below.
    for (int row = 0; row < 16 && g.width; ++row)
      for (int col = 0; col < g.width; ++col) {
        if (!g.ink(col, row)) continue;
        if (shadow) Fill(at + col * scale + 1, y + row * scale + 1, scale, scale, dark);
      }
    for (int row = 0; row < 16 && g.width; ++row)
      for (int col = 0; col < g.width; ++col)
        if (g.ink(col, row)) Fill(at + col * scale, y + row * scale, scale, scale, c);
    at += gw * scale;
  }
  return at - x;
}

// For y 6, h 50 and scale 3 the cell starts at 6 + 7 - 6 = 7, and the capitals begin two font rows
// lower at 13. That leaves 7 pixels above and below their 36.
void Canvas::TextCentred(int x, int y, int w, int h, std::u16string_view text, uint16_t c, int scale) {
  // Unifont's capitals stand in rows 2 to 13 of a 16-row cell.
  Text(x + (w - TextWidth(text, scale)) / 2, y + (h - 12 * scale) / 2 - 2 * scale, text, c, scale);
}

void Canvas::Put(IndexedFile& gumps, int32_t id) const {
  gumps.Set(id, EncodeGumpArt(width, height, pixels), static_cast<int32_t>(GumpExtra(width, height)));
}

void PutLabelButtons(IndexedFile& gumps, int normalId, int hoverId, int pressedId, int w, int h,
                     std::u16string_view label, uint16_t face) {
  const uint16_t ink = Colour(31, 30, 24);
  const int ids[3] = {normalId, hoverId, pressedId};
  for (int state = 0; state < 3; ++state) {
    const uint16_t f = state == 1 ? Shade(face, 8) : state == 2 ? Shade(face, -10) : face;
    Canvas c(w, h, f);
    c.VerticalGradient(1, 1, w - 2, h - 2, Shade(f, 6), Shade(f, -6));
    if (state == 2) {
      c.Bevel(0, 0, w, h, Shade(f, -16), Shade(f, 14));
    } else {
      c.Bevel(0, 0, w, h, Shade(f, 14), Shade(f, -16));
    }
    c.Outline(0, 0, w, h, Colour(2, 2, 2));
    c.TextCentred(0, state == 2 ? 1 : 0, w, h, label, state == 1 ? Colour(31, 31, 31) : ink);
    c.Put(gumps, ids[state]);
  }
}

void PutNinePieceFrame(IndexedFile& gumps, int firstId, int cell, uint16_t edge, uint16_t face) {
  // A cell of 16 gives a band of 12 in a picture of 48, which leaves at least 2 pixels of face in
  // each edge piece.
  const int size = 3 * cell, band = cell - std::max(2, cell / 4);
  Canvas whole(size, size, face);
  whole.Fill(0, 0, size, band, edge);
  whole.Fill(0, size - band, size, band, edge);
  whole.Fill(0, 0, band, size, edge);
  whole.Fill(size - band, 0, band, size, edge);
  whole.Outline(0, 0, size, size, Colour(1, 1, 1));
  whole.Bevel(1, 1, size - 2, size - 2, Shade(edge, 14), Shade(edge, -14));
  // Light and dark are swapped against the outer bevel, so the face looks sunk into the band.
  whole.Bevel(band - 1, band - 1, size - 2 * band + 2, size - 2 * band + 2, Shade(edge, -14), Shade(edge, 14));
  const int r = band / 3;
  for (int cy : {band / 2, size - 1 - band / 2})
    for (int cx : {band / 2, size - 1 - band / 2})
      for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
          if (std::abs(i) + std::abs(j) <= r) whole.Set(cx + i, cy + j, Shade(edge, 18));
  // The frame is drawn whole and then cut up, so lines and bands meet at the seams. Piece 5, the
  // right side, is taken from (2 * cell, cell).
  for (int piece = 0; piece < 9; ++piece) {
    Canvas c(cell, cell, 0);
    const int ox = (piece % 3) * cell, oy = (piece / 3) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) c.Set(x, y, whole.At(ox + x, oy + y));
    c.Put(gumps, firstId + piece);
  }
}

}  // namespace sampledata
