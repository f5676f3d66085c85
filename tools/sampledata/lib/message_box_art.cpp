#include "tools/sampledata/lib/message_box_art.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/art_writers.h"

namespace sampledata {
namespace {

constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

constexpr int kPiece = 44;      // every frame piece is 44 x 44
constexpr int kBorder = 6;      // the brass band along the outer edge
constexpr int kRound = 10;      // the corners' radius
constexpr uint16_t kField = Rgb(4, 4, 6);
constexpr uint16_t kBrass = Rgb(22, 17, 6);
constexpr uint16_t kBrassDark = Rgb(12, 9, 3);

// A pixel of the frame at (x, y) of a W x H box, for the piece at grid position (col, row) of the
// nine: only the distance to the outer edges matters, so the pieces join seamlessly.
uint16_t FramePixel(int col, int row, int x, int y) {
  // Distances to the box's outer edges (large where a piece has no outer edge).
  const int left = col == 0 ? x : 1000, right = col == 2 ? kPiece - 1 - x : 1000;
  const int top = row == 0 ? y : 1000, bottom = row == 2 ? kPiece - 1 - y : 1000;
  const int dx = std::min(left, right), dy = std::min(top, bottom);
  // The rounded corners: outside the quarter circle is transparent.
  if (dx < kRound && dy < kRound) {
    const int cx = kRound - dx, cy = kRound - dy;
    if (cx * cx + cy * cy > kRound * kRound) return 0;
    if (cx * cx + cy * cy > (kRound - kBorder) * (kRound - kBorder)) return cx + cy > kRound + 2 ? kBrassDark : kBrass;
    return kField;
  }
  const int d = std::min(dx, dy);
  if (d < kBorder) return d == 0 || d == kBorder - 1 ? kBrassDark : kBrass;
  return kField;
}

// "O" and "K" in 5 x 7 pixels, one row a byte (bit 4 leftmost).
constexpr uint8_t kGlyphO[7] = {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E};
constexpr uint8_t kGlyphK[7] = {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};

// The button: a plate with "OK"; pressed darker and shifted, hovered lighter.
std::vector<uint16_t> ButtonPixels(int w, int h, uint16_t plate, uint16_t edge, uint16_t ink, int shift) {
  std::vector<uint16_t> p(static_cast<std::size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
      if (corner) continue;
      const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      p[static_cast<std::size_t>(y * w + x)] = rim ? edge : plate;
    }
  const int left = (w - 11) / 2 + shift, top = (h - 7) / 2 + shift;
  for (int row = 0; row < 7; ++row)
    for (int bit = 0; bit < 5; ++bit) {
      if (kGlyphO[row] & (0x10 >> bit)) p[static_cast<std::size_t>((top + row) * w + left + bit)] = ink;
      if (kGlyphK[row] & (0x10 >> bit)) p[static_cast<std::size_t>((top + row) * w + left + 6 + bit)] = ink;
    }
  return p;
}

}  // namespace

void AddMessageBoxArt(IndexedFile& gumps) {
  for (int piece = 0; piece < 9; ++piece) {
    std::vector<uint16_t> p(kPiece * kPiece);
    for (int y = 0; y < kPiece; ++y)
      for (int x = 0; x < kPiece; ++x) p[static_cast<std::size_t>(y * kPiece + x)] = FramePixel(piece % 3, piece / 3, x, y);
    gumps.Set(kMessageBoxFrameArt + piece, EncodeGumpArt(kPiece, kPiece, p),
              static_cast<int32_t>(GumpExtra(kPiece, kPiece)));
  }
  constexpr int w = 48, h = 20;
  const uint16_t ink = Rgb(3, 3, 4);
  const std::vector<uint16_t> up = ButtonPixels(w, h, kBrass, kBrassDark, ink, 0);
  const std::vector<uint16_t> over = ButtonPixels(w, h, Rgb(27, 22, 9), kBrassDark, ink, 0);
  const std::vector<uint16_t> down = ButtonPixels(w, h, Rgb(16, 12, 4), kBrassDark, ink, 1);
  // Busy: 1150 up, 1151 over, 1152 down; plain: 1153 up, 1154 over, 1155 down.
  const std::vector<uint16_t>* order[6] = {&up, &over, &down, &up, &over, &down};
  for (int i = 0; i < 6; ++i)
    gumps.Set(kMessageBoxButtonArt + i, EncodeGumpArt(w, h, *order[i]), static_cast<int32_t>(GumpExtra(w, h)));
}

}  // namespace sampledata
