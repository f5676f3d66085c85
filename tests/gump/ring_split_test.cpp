// The ring back buffer's seam: a rectangle's pieces, gumps drawn at the right pixels across the
// seam, and the world put back exactly after presenting.
#include <gtest/gtest.h>

#include <set>

#include "gump/ring_pieces.h"
#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::NewWindow;

// Every pixel of the rectangle lies in exactly one piece, and every piece on one side of the seam
// (its base maps each of its pixels inside the buffer).
void CheckPieces(const ScreenRect& r, int w, int h, int64_t ring) {
  const RingPieces p = SplitAtRingSeam(r, w, h, ring);
  std::set<int64_t> seen;
  for (int i = 0; i < p.count; ++i) {
    const RingPiece& piece = p.piece[i];
    ASSERT_FALSE(piece.rect.Empty());
    for (int y = piece.rect.top; y < piece.rect.bottom; ++y)
      for (int x = piece.rect.left; x < piece.rect.right; ++x) {
        const int64_t linear = static_cast<int64_t>(y) * w + x;
        const int64_t at = piece.base + linear;
        ASSERT_GE(at, 0);
        ASSERT_LT(at, static_cast<int64_t>(w) * h);
        ASSERT_EQ(at, (ring + linear) % (static_cast<int64_t>(w) * h)) << x << "," << y;
        ASSERT_TRUE(seen.insert(linear).second);
      }
  }
  EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(r.Width()) * r.Height());
}

TEST(RingSplitTest, PiecesCoverTheRectangleOnceAndStayOnOneSideOfTheSeam) {
  const int w = 64, h = 48;
  const ScreenRect rects[] = {{0, 0, 64, 48}, {10, 5, 50, 40}, {0, 20, 64, 21}, {30, 0, 31, 48}, {5, 5, 6, 6}};
  const int64_t rings[] = {0, 1, 63, 64, 65, 64 * 20 + 30, 64 * 47 + 63, 64 * 24};
  for (const ScreenRect& r : rects)
    for (int64_t ring : rings) {
      SCOPED_TRACE(::testing::Message() << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                        << " ring " << ring);
      CheckPieces(r, w, h, ring);
    }
}

TEST(RingSplitTest, ASeamInsideTheRowMakesFourPiecesAndAtARowStartTwo) {
  EXPECT_EQ(SplitAtRingSeam({0, 0, 64, 48}, 64, 48, 64 * 48 - (64 * 20 + 30)).count, 4);
  EXPECT_EQ(SplitAtRingSeam({0, 0, 64, 48}, 64, 48, 64 * 48 - 64 * 20).count, 2);
  EXPECT_EQ(SplitAtRingSeam({0, 0, 64, 48}, 64, 48, 0).count, 1);
  EXPECT_EQ(SplitAtRingSeam({5, 5, 5, 9}, 64, 48, 7).count, 0);
}

class RingDrawTest : public GumpTest {};

TEST_F(RingDrawTest, GumpsLandOnTheirPixelsAcrossTheSeamAndTheWorldComesBackExactly) {
  const int W = 640, H = 480;
  // The seam at screen (300, 200): inside the first window's rows and columns.
  gumptest::SetDefaultRingOffset(static_cast<int64_t>(W) * H - (200LL * W + 300));
  gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  for (int i = 0; i < W * H; ++i) v.pixels[i] = static_cast<uint16_t>(0x0421 + (i % 97));  // the world
  const std::vector<uint16_t> world(v.pixels, v.pixels + W * H);

  NewWindow(250, 150, 120, 100, 0x7C00);
  CGump* second = NewWindow(600, 440, 100, 100, 0x03E0);  // cut by the screen's right and bottom
  (void)second;
  h.Frame();

  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 5) {
      uint16_t want = world[static_cast<std::size_t>((v.ringOffset + static_cast<int64_t>(y) * W + x) % (W * H))];
      if (x >= 250 && x < 370 && y >= 150 && y < 250) want = 0x7C00;
      if (x >= 600 && y >= 440) want = 0x03E0;
      ASSERT_EQ(gumptest::Harness::Presented(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(std::vector<uint16_t>(v.pixels, v.pixels + W * H), world);
  EXPECT_EQ(CGumpManager::SaveUnderCount(), 0);
}

TEST_F(RingDrawTest, AGumpOffTheScreenDrawsAndSavesNothing) {
  NewWindow(-100, 10, 80, 40, 0x7FFF);
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, 640, 480}, 0);
  EXPECT_EQ(CGumpManager::SaveUnderCount(), 0);
  gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(v.pixels[i], 0);
}

TEST(RingSaveUnderTest, TheSaveBufferFollowsAnEightHundredBySixHundredScreen) {
  gumptest::Harness h;
  h.Install(800, 600);
  gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  for (int i = 0; i < 800 * 600; ++i) v.pixels[i] = 0x1234;
  NewWindow(700, 520, 100, 80, 0x7C1F);  // beyond 640 x 480
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(799, 599), 0x7C1F);
  for (int i = 0; i < 800 * 600; ++i) ASSERT_EQ(v.pixels[i], 0x1234) << i;
  h.Uninstall();
}

}  // namespace
