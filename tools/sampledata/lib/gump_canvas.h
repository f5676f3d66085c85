#pragma once
// A small painting surface for the sample's procedural window art: fills, framed panels, bevels,
// discs, lines and a 5 x 7 capital letter font, 5-5-5 pixels with 0 transparent. The item windows'
// art writers paint with it and store the result as gump art or item art.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr uint16_t Rgb555(int r, int g, int b) {
  return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31));
}

class ItemCanvas {
 public:
  ItemCanvas(int width, int height, uint16_t fill = 0);

  int Width() const { return w_; }
  int Height() const { return h_; }
  const std::vector<uint16_t>& Pixels() const { return px_; }

  void Set(int x, int y, uint16_t c);
  uint16_t At(int x, int y) const;
  void Fill(int x, int y, int w, int h, uint16_t c);
  // A rectangle's one-pixel outline.
  void Outline(int x, int y, int w, int h, uint16_t c);
  // A raised (or sunken) panel: face, a light top-left edge and a dark bottom-right edge.
  void Bevel(int x, int y, int w, int h, uint16_t face, uint16_t light, uint16_t dark, bool sunken = false);
  void Disc(int cx, int cy, int r, uint16_t c);
  void Line(int x0, int y0, int x1, int y1, uint16_t c);
  // Capitals, digits, space and . , : ! ? - + / ' in 5 x 7 (6 pixels a character), scaled by `scale`.
  void Text(int x, int y, const std::string& text, uint16_t c, int scale = 1);
  static int TextWidth(const std::string& text, int scale = 1) { return static_cast<int>(text.size()) * 6 * scale - scale; }
  // Text centred in a box.
  void CentredText(int x, int y, int w, int h, const std::string& text, uint16_t c, int scale = 1);

  // Stored as gump art (with its size in the index record) or as item art.
  void PutGump(IndexedFile& gumps, int32_t id) const;
  void PutItemArt(IndexedFile& art, int32_t graphic) const;

 private:
  int w_, h_;
  std::vector<uint16_t> px_;
};

}  // namespace sampledata
