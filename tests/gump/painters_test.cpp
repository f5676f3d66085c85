// Background painters over small bitmaps of known art: every piece is a solid block of its own
// colour (its art id), so each pixel tells which piece painted it.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "gump/background_painters.h"
#include "gump/frame_bitmap.h"
#include "gump/gump_services.h"
#include "tests/support/gump_test_services.h"

namespace {

class PainterPiecesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gumptest::InstallGumpTestServices();
    gumptest::ClearArtStore();
  }
  void TearDown() override {
    for (FrameBitmap* b : bitmaps_) FreeFrameBitmap(b);
    gumpsvc::Get().ResetForTests();
    gumptest::ClearArtStore();
  }
  FrameBitmap* Bitmap(int w, int h, uint16_t fill = 0) {
    FrameBitmap* b = AllocFrameBitmap(w, h);
    for (int i = 0; i < w * h; ++i) b->pixels[i] = fill;
    bitmaps_.push_back(b);
    return b;
  }
  // A solid piece coloured with its own id.
  static void Piece(int id, int w, int h) {
    gumptest::PutGumpArt(id, w, h, std::vector<uint16_t>(static_cast<std::size_t>(w * h), static_cast<uint16_t>(id)));
  }
  // Nine pieces n..n+8: corners 5 x 4, edges 7 x 4 (top, bottom) and 5 x 6 (sides), centre 9 x 9.
  static void NinePieces(int n) {
    Piece(n + 0, 5, 4);
    Piece(n + 1, 7, 4);
    Piece(n + 2, 5, 4);
    Piece(n + 3, 5, 6);
    Piece(n + 4, 9, 9);
    Piece(n + 5, 5, 6);
    Piece(n + 6, 5, 4);
    Piece(n + 7, 7, 4);
    Piece(n + 8, 5, 4);
  }
  static uint16_t At(const FrameBitmap* b, int x, int y) { return FramePixel(b, x, y); }

  std::vector<FrameBitmap*> bitmaps_;
};

constexpr int kN = 1000;

TEST_F(PainterPiecesTest, NinePieceFramePutsEachPieceInItsPlace) {
  NinePieces(kN);
  FrameBitmap* b = Bitmap(40, 30);
  DrawFrameBitmap(kN, b, true);
  struct Probe {
    int x, y, piece;
  };
  const Probe probes[] = {
      {0, 0, 0},   {4, 3, 0},   {5, 0, 1},   {34, 3, 1},  {35, 0, 2},  {39, 3, 2},  {0, 4, 3},   {4, 25, 3},
      {5, 4, 4},   {34, 25, 4}, {35, 4, 5},  {39, 25, 5}, {0, 26, 6},  {4, 29, 6},  {5, 26, 7},  {34, 29, 7},
      {35, 26, 8}, {39, 29, 8}, {20, 15, 4},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(b, p.x, p.y), kN + p.piece) << p.x << "," << p.y;
}

TEST_F(PainterPiecesTest, PiecesOfAnEmptyArtIdPaintNothingAndEndTheirRun) {
  // Edges and centre of zero size: each run must end at once rather than stepping by 0.
  Piece(kN, 5, 4);
  Piece(kN + 1, 7, 4);
  FrameBitmap* b = Bitmap(30, 30);
  DrawFrameBitmap(kN, b, false);
  EXPECT_EQ(At(b, 10, 10), 0);
  DrawScrollBackground(kN + 2, 3, b, 0, 0);  // all pieces absent
  TileArtOverBitmap(kN + 50, b);
  TileArtInRect(0, 0, 30, 30, kN + 50, b);
  SUCCEED();
}

// A server window may name any 32-bit art id for its frame: one whose pieces would pass the largest
// id, or a negative one, paints nothing.
TEST_F(PainterPiecesTest, AFrameIdWhosePiecesPassTheLargestIdPaintsNothing) {
  FrameBitmap* b = Bitmap(30, 30, 7);
  for (int n : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 17, -1,
                std::numeric_limits<int>::min()}) {
    DrawFrameBitmap(n, b, false);
    DrawFrameRect(2, 2, 20, 20, n, b, false);
  }
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(At(b, x, y), 7) << x << "," << y;
}

TEST_F(PainterPiecesTest, RepeatedPiecesAreCutAtTheirRun) {
  NinePieces(kN);
  // 41 wide: the top run from 5 to 36 takes 5 pieces of 7, the last cut at 36.
  FrameBitmap* b = Bitmap(41, 30);
  DrawFrameBitmap(kN, b, true);
  EXPECT_EQ(At(b, 35, 0), kN + 1);
  EXPECT_EQ(At(b, 36, 0), kN + 2);
  EXPECT_EQ(At(b, 36, 29), kN + 8);
  EXPECT_EQ(At(b, 35, 29), kN + 7);
}

// Decorations: top pair 20 x 3 and 10 x 3, the others likewise; each in its own colour.
void DecorationPieces(int n) {
  for (int i = 11; i <= 18; ++i) {
    const bool first = (i % 2) == 1;
    const bool alongX = i == 11 || i == 12 || i == 17 || i == 18;
    const int len = first ? 20 : 10;
    gumptest::PutGumpArt(n + i, alongX ? len : 3, alongX ? 3 : len,
                        std::vector<uint16_t>(static_cast<std::size_t>(len * 3), static_cast<uint16_t>(0x4000 + i)));
  }
}

std::set<uint16_t> Colours(const FrameBitmap* b) {
  std::set<uint16_t> s;
  for (int i = 0; i < b->width * b->height; ++i) s.insert(b->pixels[i]);
  return s;
}

TEST_F(PainterPiecesTest, DecorationsNeedRoomAndCanBeTurnedOff) {
  NinePieces(kN);
  DecorationPieces(kN);
  struct Case {
    const char* name;
    int w, h;
    bool noDecorations;
    std::set<int> pieces;  // decoration pieces expected
  };
  const std::vector<Case> cases = {
      {"room on every side", 200, 200, false, {11, 12, 13, 14, 15, 16, 17, 18}},
      {"flag off", 200, 200, true, {}},
      {"not wider than the pair plus 80", 110, 200, false, {13, 14, 15, 16}},
      {"just wider", 111, 200, false, {11, 12, 13, 14, 15, 16, 17, 18}},
      {"not taller than the pair plus 80", 200, 110, false, {11, 12, 17, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameBitmap* b = Bitmap(c.w, c.h);
    DrawFrameBitmap(kN, b, c.noDecorations);
    std::set<int> found;
    for (uint16_t colour : Colours(b))
      if (colour >= 0x4000) found.insert(colour - 0x4000);
    EXPECT_EQ(found, c.pieces);
  }
}

TEST_F(PainterPiecesTest, DecorationPairsKeepTheirDistance) {
  NinePieces(kN);
  DecorationPieces(kN);
  for (int round = 0; round < 20; ++round) {
    FrameBitmap* b = Bitmap(200, 150);
    DrawFrameBitmap(kN, b, false);
    int a = -1, bb = -1;
    for (int x = 0; x < 200; ++x) {
      if (a < 0 && At(b, x, 0) == 0x4000 + 11) a = x;
      if (bb < 0 && At(b, x, 0) == 0x4000 + 12) bb = x;
    }
    ASSERT_GE(a, 10);
    ASSERT_GE(bb, 10);
    EXPECT_GE(std::abs(a - bb), 20 + 10);
    EXPECT_LT(a + 20, 200 - 9);
  }
}

TEST_F(PainterPiecesTest, DecorationRetryIsBoundedWhenChanceNeverPlacesThePartner) {
  NinePieces(kN);
  DecorationPieces(kN);
  // The random source always answers the same: drawing again never moves the partner away.
  int calls = 0;
  gumpsvc::Get().randomInt = [&calls](int) {
    ++calls;
    return 0;
  };
  FrameBitmap* b = Bitmap(200, 200);
  DrawFrameBitmap(kN, b, false);
  EXPECT_LE(calls, 4 * (1 + kDecorationPlacementTries));
  // The partner then goes to the far end of the edge, still clear of the first piece.
  int a = -1, partner = -1;
  for (int x = 0; x < 200; ++x) {
    if (a < 0 && At(b, x, 0) == 0x4000 + 11) a = x;
    if (partner < 0 && At(b, x, 0) == 0x4000 + 12) partner = x;
  }
  EXPECT_EQ(a, 10);
  EXPECT_EQ(partner, 200 - 10 - 10);
  int left = -1, leftPartner = -1;
  for (int y = 0; y < 200; ++y) {
    if (left < 0 && At(b, 0, y) == 0x4000 + 13) left = y;
    if (leftPartner < 0 && At(b, 0, y) == 0x4000 + 14) leftPartner = y;
  }
  EXPECT_EQ(left, 10);
  EXPECT_EQ(leftPartner, 200 - 10 - 10);
}

TEST_F(PainterPiecesTest, DecorationsAreOpaque) {
  NinePieces(kN);
  DecorationPieces(kN);
  // A top decoration with a transparent pixel overwrites the edge under it.
  std::vector<uint16_t> px(20 * 3, 0x4000 + 11);
  px[0] = 0;
  gumptest::PutGumpArt(kN + 11, 20, 3, px);
  gumpsvc::Get().randomInt = [](int n) { return n > 60 ? 40 : 0; };  // xa = 50, xb = 10
  FrameBitmap* b = Bitmap(200, 200);
  DrawFrameBitmap(kN, b, false);
  EXPECT_EQ(At(b, 50, 0), 0);
  EXPECT_EQ(At(b, 51, 0), 0x4000 + 11);
}

TEST_F(PainterPiecesTest, FrameRectKeepsEveryPieceInsideItsRectangle) {
  NinePieces(kN);
  DecorationPieces(kN);
  FrameBitmap* b = Bitmap(300, 300, 0x0001);
  const ScreenRect r{40, 50, 40 + 200, 50 + 180};
  DrawFrameRect(r.left, r.top, r.Width(), r.Height(), kN, b, false);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      if (!inside) {
        ASSERT_EQ(At(b, x, y), 0x0001) << x << "," << y;
      }
    }
  EXPECT_EQ(At(b, 40, 50), kN);
  EXPECT_EQ(At(b, 239, 229), kN + 8);
  EXPECT_EQ(At(b, 100, 100), kN + 4);
  std::set<int> found;
  for (uint16_t colour : Colours(b))
    if (colour >= 0x4000) found.insert(colour - 0x4000);
  EXPECT_EQ(found.size(), 8u);
}

TEST_F(PainterPiecesTest, TileOverBitmapAndInRect) {
  Piece(kN, 7, 5);
  FrameBitmap* whole = Bitmap(20, 12);
  TileArtOverBitmap(kN, whole);
  for (int i = 0; i < 20 * 12; ++i) ASSERT_EQ(whole->pixels[i], kN);

  // A rectangle past the bitmap's bottom and right: cut at both.
  FrameBitmap* b = Bitmap(30, 20, 1);
  TileArtInRect(10, 12, 40, 40, kN, b);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(At(b, x, y), (x >= 10 && y >= 12) ? kN : 1) << x << "," << y;

  // A rectangle inside the bitmap: nothing beyond it.
  FrameBitmap* c = Bitmap(30, 20, 1);
  TileArtInRect(3, 2, 10, 8, kN, c);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x)
      ASSERT_EQ(At(c, x, y), (x >= 3 && x < 13 && y >= 2 && y < 10) ? kN : 1) << x << "," << y;
}

TEST_F(PainterPiecesTest, ThreePieceBar) {
  Piece(kN, 4, 6);
  Piece(kN + 1, 5, 6);
  Piece(kN + 2, 3, 6);
  FrameBitmap* b = Bitmap(20, 8);
  DrawThreePieceBar(kN, b);
  std::string row;
  for (int x = 0; x < 20; ++x) row += static_cast<char>('0' + (At(b, x, 0) ? At(b, x, 0) - kN : 9));
  EXPECT_EQ(row, "00001111111111111222");
  EXPECT_EQ(At(b, 0, 6), 0) << "only the pieces' height is painted";

  gumptest::ClearArtStore();
  Piece(kN, 4, 6);
  Piece(kN + 2, 3, 6);
  FrameBitmap* c = Bitmap(20, 8);
  DrawThreePieceBar(kN, c);
  EXPECT_EQ(At(c, 0, 0), 0) << "a missing middle piece paints nothing";
}

TEST_F(PainterPiecesTest, HighlightLightensTheMiddleAndTheCapsWhereMasked) {
  // 6-pixel caps whose masks are set in their outer half only.
  std::vector<uint16_t> left(6 * 4, 0), right(6 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) {
      left[static_cast<std::size_t>(y * 6 + x + 3)] = 1;
      right[static_cast<std::size_t>(y * 6 + x)] = 1;
    }
  gumptest::PutGumpArt(kN, 6, 4, left);
  gumptest::PutGumpArt(kN + 1, 6, 4, right);
  const uint16_t base = 0x1084;  // 4, 4, 4
  FrameBitmap* b = Bitmap(120, 10, base);
  HighlightMaskedRow(10, 3, 100, kN, b);
  const uint16_t lit = static_cast<uint16_t>(((base >> 1) & 0x3DEF) + 0x3DEF);
  int litMiddle = 0;
  for (int x = 16; x < 104; ++x) litMiddle += At(b, x, 3) == lit;
  EXPECT_EQ(litMiddle, 88);
  for (int x = 10; x < 16; ++x) EXPECT_EQ(At(b, x, 4), x >= 13 ? lit : base) << x;
  for (int x = 104; x < 110; ++x) EXPECT_EQ(At(b, x, 4), x < 107 ? lit : base) << x;
  EXPECT_EQ(At(b, 50, 2), base) << "above the strip";
  EXPECT_EQ(At(b, 50, 7), base) << "below the strip";
  EXPECT_EQ(At(b, 9, 3), base);
  EXPECT_EQ(At(b, 110, 3), base);
  // A black pixel lightens to a non-zero one, never transparent.
  FrameBitmap* c = Bitmap(20, 4, 0);
  HighlightMaskedRow(0, 0, 20, kN, c);
  EXPECT_NE(At(c, 10, 0), 0);
  // A strip past the bitmap's edges is cut there.
  HighlightMaskedRow(-5, 2, 40, kN, c);
}

TEST_F(PainterPiecesTest, ScrollBackgroundCyclesItsMiddlePieces) {
  Piece(kN, 12, 5);      // top
  Piece(kN + 1, 10, 4);  // middle pieces, 2 narrower than the top
  Piece(kN + 2, 10, 3);
  Piece(kN + 3, 12, 5);  // bottom, as wide as the top
  FrameBitmap* b = Bitmap(12, 40);
  DrawScrollBackground(kN, 2, b, 0, 0);
  std::string column;
  for (int y = 0; y < 40; ++y) column += static_cast<char>('0' + (At(b, 1, y) ? At(b, 1, y) - kN : 9));
  // top 0..4, middle from 4 (one row over the top's last), the last cut at row 35, bottom 34..38.
  EXPECT_EQ(column, "0000111122211112221111222111122211333339");
  EXPECT_EQ(At(b, 0, 10), 0) << "middle pieces one pixel in from the left";
  EXPECT_EQ(At(b, 11, 10), 0);
  EXPECT_EQ(At(b, 0, 36), kN + 3) << "a bottom as wide as the top sits at x 0";
}

}  // namespace
