/*
 * Builds backgrounds by repeating gump art over a bitmap. Art drawing goes through Piece to the
 * drawGump service, while HighlightMaskedRow changes pixels directly. Loops step by the art's size
 * and may run past their end, where a clip or a later piece hides the excess. Later pieces paint
 * over earlier ones, so the order of calls shapes the picture.
 */
#include "gump/background_painters.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/ks_report.h"
#include "gump/gump_services.h"

namespace {

using Size = gumpsvc::ArtSize;
Size ArtSize(int id) { return gumpsvc::GumpArtSize(id); }

// These bounds are for comparing only: right minus left would overflow an int.
const ScreenRect kNoClip{-0x7FFFFFFF, -0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF};

void Piece(int id, int x, int y, FrameBitmap* b, const ScreenRect& clip = kNoClip,
           SpanFunc span = SpanCopyTransparent) {
  gumpsvc::Get().drawGump(span, id, clip, x, y, FrameBitmapTarget(b));
}

// A horizontal run of piece id along y from x0 while x < x1, clipped to [x0, x1) by [y, y + h).
void RunAcross(int id, int x0, int x1, int y, FrameBitmap* b) {
  const Size s = ArtSize(id);
  // A zero width would keep the loop below from advancing.
  if (s.w <= 0 || s.h <= 0) return;
  const ScreenRect clip{x0, y, x1, y + s.h};
  // From 10 to 35 with art 10 wide, pieces start at 10, 20 and 30, and the clip cuts the last at
  // 35.
  for (int x = x0; x < x1; x += s.w) Piece(id, x, y, b, clip);
}

void RunDown(int id, int x, int y0, int y1, FrameBitmap* b) {
  const Size s = ArtSize(id);
  if (s.w <= 0 || s.h <= 0) return;
  const ScreenRect clip{x, y0, x + s.w, y1};
  for (int y = y0; y < y1; y += s.h) Piece(id, x, y, b, clip);
}

void Tile(int id, const ScreenRect& area, FrameBitmap* b) {
  const Size s = ArtSize(id);
  if (s.w <= 0 || s.h <= 0) return;
  for (int y = area.top; y < area.bottom; y += s.h)
    for (int x = area.left; x < area.right; x += s.w) Piece(id, x, y, b, area);
}

// Two positions along an axis at least `apart` away from each other; the second is drawn again
// until it is, with a bounded number of tries (then it goes to the far end).
bool PickPair(int span, int a, int bSize, int& pa, int& pb) {
  // Both random ranges must be positive; the 20 leaves a margin of 10 at each end.
  if (span - a - 20 <= 0 || span - bSize - 20 <= 0) return false;
  auto& rnd = gumpsvc::Get().randomInt;
  pa = rnd(span - a - 20) + 10;
  for (int tries = 0; tries < kDecorationPlacementTries; ++tries) {
    pb = rnd(span - bSize - 20) + 10;
    if (std::abs(pa - pb) >= a + 10) return true;
  }
  // No placement found by chance: the farthest position from the first piece.
  pb = pa > span / 2 ? 10 : span - bSize - 10;
  return std::abs(pa - pb) >= a + 10;
}

void Decorations(int n, int X, int Y, int W, int H, FrameBitmap* b) {
  auto pair = [&](int a, int bId, bool horizontal, bool farSide) {
    const Size sa = ArtSize(a), sb = ArtSize(bId);
    if (sa.w == 0 || sb.w == 0) return;
    const int span = horizontal ? W : H;
    const int la = horizontal ? sa.w : sa.h, lb = horizontal ? sb.w : sb.h;
    // Pieces 40 and 30 long need an edge of more than 150 pixels, otherwise neither is drawn.
    if (span <= la + lb + 80) return;
    int pa = 0, pb = 0;
    if (!PickPair(span, la, lb, pa, pb)) return;
    if (horizontal) {
      // On the far side each piece is set back by its own height, so two of unequal size still end
      // flush with the edge.
      Piece(a, X + pa, farSide ? Y + H - sa.h : Y, b, kNoClip, SpanCopy);
      Piece(bId, X + pb, farSide ? Y + H - sb.h : Y, b, kNoClip, SpanCopy);
    } else {
      Piece(a, farSide ? X + W - sa.w : X, Y + pa, b, kNoClip, SpanCopy);
      Piece(bId, farSide ? X + W - sb.w : X, Y + pb, b, kNoClip, SpanCopy);
    }
  };
  pair(n + 11, n + 12, true, false);
  pair(n + 17, n + 18, true, true);
  pair(n + 13, n + 14, false, false);
  pair(n + 15, n + 16, false, true);
}

}  // namespace

void TileArtOverBitmap(int artId, FrameBitmap* b) {
  if (!b) return;
  Tile(artId, {0, 0, b->width, b->height}, b);
}

void DrawFrameRect(int X, int Y, int W, int H, int n, FrameBitmap* b, bool noDecorations) {
  // A frame is art n to n + 18 (pieces and decorations); an id a server window names may be any
  // 32-bit number, and one whose pieces pass the largest id names no frame.
  constexpr int kLastPiece = 18;
  if (!b || n < 0 || n > std::numeric_limits<int>::max() - kLastPiece) return;
  Size s[9];
  for (int i = 0; i < 9; ++i) s[i] = ArtSize(n + i);
  Piece(n, X, Y, b);
  // Without a top edge piece, art n alone serves as the whole background.
  if (s[1].w == 0) return;
  RunAcross(n + 1, X + s[0].w, X + W - s[2].w, Y, b);
  Piece(n + 2, X + W - s[2].w, Y, b);
  // Each run stops at the sizes of the corners it meets, so corners of different sizes leave the
  // edges fitting between them.
  RunDown(n + 3, X, Y + s[0].h, Y + H - s[6].h, b);
  Piece(n + 6, X, Y + H - s[6].h, b);
  RunDown(n + 5, X + W - s[5].w, Y + s[2].h, Y + H - s[8].h, b);
  Piece(n + 8, X + W - s[8].w, Y + H - s[8].h, b);
  RunAcross(n + 7, X + s[6].w, X + W - s[8].w, Y + H - s[7].h, b);
  // The centre is inset by the edge sizes: at X = 0 and W = 200, with edges 10 and 12 wide, it
  // spans 10 to 188.
  Tile(n + 4, {X + s[3].w, Y + s[1].h, X + W - s[5].w, Y + H - s[7].h}, b);
  // Decorations come last because they lie on top of the edges.
  if (!noDecorations) Decorations(n, X, Y, W, H, b);
}

void DrawFrameBitmap(int n, FrameBitmap* b, bool noDecorations) {
  if (!b) return;
  DrawFrameRect(0, 0, b->width, b->height, n, b, noDecorations);
}

void TileArtInRect(int X, int Y, int W, int H, int artId, FrameBitmap* b) {
  if (!b) return;
  // Only the clip is limited to the bitmap; the loops still start at X and Y, which keeps the
  // pattern anchored to the rectangle. With X = -5 and art 10 wide, pieces start at -5 and 5.
  const ScreenRect clip{std::max(X, 0), std::max(Y, 0), std::min(X + W, static_cast<int>(b->width)),
                        std::min(Y + H, static_cast<int>(b->height))};
  const Size s = ArtSize(artId);
  if (s.w <= 0 || s.h <= 0 || clip.Empty()) return;
  for (int y = Y; y < Y + H; y += s.h)
    for (int x = X; x < X + W; x += s.w) Piece(artId, x, y, b, clip);
}

void DrawThreePieceBar(int n, FrameBitmap* b) {
  if (!b) return;
  const Size l = ArtSize(n), m = ArtSize(n + 1), r = ArtSize(n + 2);
  if (l.w == 0 || m.w == 0 || r.w == 0) return;
  Piece(n, 0, 0, b);
  // A middle piece may overrun, and the right cap drawn afterwards covers it. With caps of 10, a
  // middle of 20 and a width of 55, middles start at 10 and 30; the second ends at 50, under the
  // cap that starts at 45.
  for (int x = l.w; x < b->width - r.w; x += m.w) Piece(n + 1, x, 0, b);
  Piece(n + 2, b->width - r.w, 0, b);
}

void HighlightMaskedRow(int X, int Y, int W, int n, FrameBitmap* b) {
  if (!b) return;
  const Size l = ArtSize(n), r = ArtSize(n + 1);
  auto lighten = [b](int x, int y) {
    if (x < 0 || y < 0 || x >= b->width || y >= b->height) return;
    uint16_t& p = b->pixels[static_cast<std::size_t>(y) * b->width + x];
    // Halves each 5-bit channel and adds 15. The mask drops bits shifted in from the neighbouring
    // channel, and since 31 becomes 30 no sum carries into the next one.
    p = static_cast<uint16_t>(((p >> 1) & 0x3DEF) + 0x3DEF);
  };
  // The left cap's height sets the height of the row.
  for (int row = 0; row < l.h; ++row) {
    for (int col = 0; col < W; ++col) {
      bool on;
      if (col < l.w) {
        on = gumpsvc::Get().gumpPixel(n, col, row) != 0;
      } else if (col >= W - r.w) {
        // The right mask is read from its own column 0: with W = 100 and a cap 8 wide, column 92
        // reads 0.
        on = gumpsvc::Get().gumpPixel(n + 1, col - (W - r.w), row) != 0;
      } else {
        on = true;
      }
      if (on) lighten(X + col, Y + row);
    }
  }
}

void DrawScrollBackground(int n, int k, FrameBitmap* b, int T, int M) {
  if (!b) return;
  // At least one middle piece is assumed, which also keeps the modulo below from dividing by zero.
  if (k < 1) k = 1;
  const Size top = ArtSize(n), first = ArtSize(n + 1), bottom = ArtSize(n + k + 1);
  Piece(n, 0, T, b);
  const int bottomY = b->height - bottom.h - M;
  // A narrower middle is centred under the top: widths 200 and 180 give an offset of 10.
  const int mx = first.w < top.w ? (top.w - first.w) / 2 : 0;
  if (first.w == 0) return;
  const ScreenRect clip{0, top.h, b->width, bottomY + 1};
  int piece = 0;
  // Starts one row up, so the first middle piece overlaps the last row of the top piece.
  for (int y = T + top.h - 1; y < bottomY;) {
    const int id = n + 1 + piece;
    const Size s = ArtSize(id);
    if (s.h <= 0) break;
    if (y + s.h > bottomY) {
      Piece(id, mx, y, b, clip);
    } else {
      Piece(id, mx, y, b);
    }
    y += s.h;
    // With k = 3 the pieces run n+1, n+2, n+3, then n+1 again.
    piece = (piece + 1) % k;
  }
  // Drawn last and one row above bottomY, so it covers the end of the middle run. A bottom of
  // another width than the top takes the middle's offset.
  Piece(n + k + 1, bottom.w == top.w ? 0 : mx, bottomY - 1, b);
}
