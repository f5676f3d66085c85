/*
 * Paints rectangles, discs, lines and letters into a row-major pixel buffer and hands it to the
 * gump or item art encoders. The drawing methods reach the buffer through Set, which drops pixels
 * outside the canvas, so shapes may hang over an edge. Later strokes overwrite earlier ones.
 */
#include "tools/sampledata/lib/gump_canvas.h"

#include <algorithm>
#include <cstdlib>

#include "tools/sampledata/lib/art_pixels.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"

namespace sampledata {

ItemCanvas::ItemCanvas(int width, int height, uint16_t fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void ItemCanvas::Set(int x, int y, uint16_t c) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<std::size_t>(y * w_ + x)] = c;
}

uint16_t ItemCanvas::At(int x, int y) const {
  return x >= 0 && y >= 0 && x < w_ && y < h_ ? px_[static_cast<std::size_t>(y * w_ + x)] : 0;
}

void ItemCanvas::Fill(int x, int y, int w, int h, uint16_t c) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Set(xx, yy, c);
}

void ItemCanvas::Outline(int x, int y, int w, int h, uint16_t c) {
  Fill(x, y, w, 1, c);
  Fill(x, y + h - 1, w, 1, c);
  Fill(x, y, 1, h, c);
  Fill(x + w - 1, y, 1, h, c);
}

// The bottom and right edges are drawn last, so the top-right and bottom-left corners take their
// colour.
void ItemCanvas::Bevel(int x, int y, int w, int h, uint16_t face, uint16_t light, uint16_t dark, bool sunken) {
  Fill(x, y, w, h, face);
  const uint16_t tl = sunken ? dark : light, br = sunken ? light : dark;
  Fill(x, y, w, 1, tl);
  Fill(x, y, 1, h, tl);
  Fill(x, y + h - 1, w, 1, br);
  Fill(x + w - 1, y, 1, h, br);
}

void ItemCanvas::Disc(int cx, int cy, int r, uint16_t c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r) Set(cx + x, cy + y, c);
}

void ItemCanvas::Line(int x0, int y0, int x1, int y1, uint16_t c) {
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Steps along the longer axis: from (0, 0) to (4, 2) y runs 0, 0, 1, 1, 2. Equal end points give
  // n = 0, where max(n, 1) avoids a division by zero and one pixel is set.
  for (int i = 0; i <= n; ++i) Set(x0 + (x1 - x0) * i / std::max(n, 1), y0 + (y1 - y0) * i / std::max(n, 1), c);
}

void ItemCanvas::Text(int x, int y, const std::string& text, uint16_t c, int scale) {
  for (char ch : text) {
    if (const uint8_t* rows = PixelLetterRows(ch))
      for (int row = 0; row < 7; ++row)
        for (int bit = 0; bit < 5; ++bit)
          if (rows[row] & (0x10 >> bit)) Fill(x + bit * scale, y + row * scale, scale, scale, c);
    // Also runs for characters without rows, leaving a gap that keeps the text in step with
    // TextWidth.
    x += 6 * scale;
  }
}

void ItemCanvas::CentredText(int x, int y, int w, int h, const std::string& text, uint16_t c, int scale) {
  // "OK" at scale 1 is 11 pixels wide, so in a box of 40 it starts 14 pixels in.
  Text(x + (w - TextWidth(text, scale)) / 2, y + (h - 7 * scale) / 2, text, c, scale);
}

void ItemCanvas::PutGump(IndexedFile& gumps, int32_t id) const {
  gumps.Set(id, EncodeGumpArt(w_, h_, px_), static_cast<int32_t>(GumpExtra(w_, h_)));
}

void ItemCanvas::PutItemArt(IndexedFile& art, int32_t graphic) const {
  art.Set(kItemArtBase + graphic, EncodeItemArt(w_, h_, px_));
}

}  // namespace sampledata
