// The dirty list: splitting at the seam, disjointness, overflow, scrolling; and a randomized run
// against a bitmap oracle of the damaged pixels.
#include <random>

#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

class DirtyRects : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Make(640, 480);
  }
  void Make(int w, int h) {
    CreateBackBuffer(w, h);
    RedrawWorld();  // consume the full redraw of a new buffer
  }
  DirtyRectList& L() { return TheDirtyRectList(); }
  // Copies the live part of the list, the first count entries, so later calls cannot change it.
  // Emptied entries are included.
  std::vector<ScreenRect> Entries() { return {L().entries.begin(), L().entries.begin() + L().count}; }
  // The sum equals the number of covered pixels only while the rectangles are disjoint.
  static int Area(const std::vector<ScreenRect>& v) {
    int a = 0;
    for (auto& r : v) a += r.Empty() ? 0 : r.Width() * r.Height();
    return a;
  }
};

TEST_F(DirtyRects, NoSplitWithTheRingAtZero) {
  // With no seam to split at, the rectangle is only clipped to the screen: left -5 becomes 0 and
  // right 700 becomes 640.
  DirtyRect(ScreenRect{-5, 100, 700, 300});
  ASSERT_EQ(L().count, 1);
  EXPECT_EQ(L().entries[0], (ScreenRect{0, 100, 640, 300}));
}

TEST_F(DirtyRects, StraddlingRectanglesSplitAtTheSeam) {
  BackBuffer& bb = TheBackBuffer();
  // Seam S = W*H - ringOffset at row 200, column 300.
  bb.SetRingOffset(bb.Size() - (200 * 640 + 300));
  DirtyRect(ScreenRect{100, 150, 500, 250});
  auto e = Entries();
  ASSERT_EQ(e.size(), 4u) << "seam column inside the rectangle";
  EXPECT_EQ(Area(e), 400 * 100);
  for (auto& r : e) EXPECT_TRUE(bb.IsSeamFree(r));
  // Positions run row by row, so (299, 200) is the last pixel before the seam and (300, 200) the
  // first after it. Columns left of 300 are therefore cut at row 201, the others at row 200.
  EXPECT_EQ(e[0], (ScreenRect{100, 150, 300, 201}));
  EXPECT_EQ(e[1], (ScreenRect{300, 150, 500, 200}));
  EXPECT_EQ(e[2], (ScreenRect{300, 200, 500, 250}));
  EXPECT_EQ(e[3], (ScreenRect{100, 201, 300, 250}));

  // Only the count is reset; the ring offset, and with it the seam, stays in place for the next
  // case.
  L().count = 0;
  DirtyRect(ScreenRect{300, 150, 500, 250});
  e = Entries();
  ASSERT_EQ(e.size(), 2u) << "seam column at the left edge";
  EXPECT_EQ(e[0], (ScreenRect{300, 150, 500, 200}));
  EXPECT_EQ(e[1], (ScreenRect{300, 200, 500, 250}));

  L().count = 0;
  DirtyRect(ScreenRect{10, 150, 300, 250});
  e = Entries();
  // The right edge is exclusive, so the last column is 299 and the single cut falls at row 201.
  ASSERT_EQ(e.size(), 2u) << "seam column at the right edge";
  EXPECT_EQ(e[0], (ScreenRect{10, 150, 300, 201}));
}

TEST_F(DirtyRects, ListStaysDisjoint) {
  DirtyRect(ScreenRect{10, 10, 50, 50});
  DirtyRect(ScreenRect{10, 10, 50, 50});
  EXPECT_EQ(L().count, 1) << "the same rectangle twice";
  // The 40 by 40 square already listed is kept, and the new pieces cover just the remaining 10000
  // - 1600 = 8400 pixels.
  DirtyRect(ScreenRect{0, 0, 100, 100});
  auto e = Entries();
  EXPECT_EQ(e.size(), 5u) << "a rectangle around an existing one adds four pieces";
  EXPECT_EQ(Area(e), 100 * 100);
  DirtyRect(ScreenRect{20, 20, 30, 30});
  EXPECT_EQ(L().count, 5) << "already covered";
}

TEST_F(DirtyRects, OverflowBecomesOneFullRedraw) {
  TheBackBuffer().pixels[12345] = 0x7777;
  // Single pixels 20 apart, 32 to a row, never overlap, so each one takes an entry of its own.
  for (int i = 0; i < 256; ++i) DirtyRect(ScreenRect{(i % 32) * 20, (i / 32) * 20, (i % 32) * 20 + 1, (i / 32) * 20 + 1});
  ASSERT_EQ(L().count, 256);
  EXPECT_FALSE(L().fullRedraw);
  // This pixel is not covered yet and needs a 257th entry, which the normal list does not have.
  DirtyRect(ScreenRect{300, 300, 301, 301});
  ASSERT_EQ(L().count, 1);
  EXPECT_EQ(L().entries[0], (ScreenRect{0, 0, 640, 480}));
  EXPECT_TRUE(L().fullRedraw);
  EXPECT_EQ(TheBackBuffer().pixels[12345], 0) << "the buffer is cleared";
  DirtyRect(ScreenRect{1, 1, 2, 2});
  EXPECT_EQ(L().count, 1) << "ignored until the next world pass";

  // Ends the pending full redraw; while it lasts, the DirtyRect calls below would be ignored.
  RedrawWorld();
  L().largeList = true;
  // Rows are 15 apart here because 1000 pixels need 32 rows: the last is at 31 * 15 = 465, still
  // on the screen, where a step of 20 would reach 620.
  for (int i = 0; i < 1000; ++i) DirtyRect(ScreenRect{(i % 32) * 20, (i / 32) * 15, (i % 32) * 20 + 1, (i / 32) * 15 + 1});
  EXPECT_EQ(L().count, 1000) << "the large list holds 1024";
  EXPECT_FALSE(L().fullRedraw);
}

TEST_F(DirtyRects, NullAndDeathFade) {
  DirtyRect(nullptr);
  DirtyRect_Internal(nullptr);
  EXPECT_TRUE(Reported("DirtyRect: r == 0\n"));
  EXPECT_TRUE(Reported("DirtyRect_Internal: r == 0\n"));
  // While the counter is above zero, neither a rectangle nor a whole-screen invalidation leaves a
  // mark in the list.
  DeathFadeCounter() = 3;
  DirtyRect(ScreenRect{0, 0, 10, 10});
  InvalidateScreen();
  EXPECT_EQ(L().count, 0);
  EXPECT_FALSE(L().fullRedraw);
  DeathFadeCounter() = 0;
}

TEST_F(DirtyRects, ScrollMovesTheRingAndDirtiesTheExposedStrips) {
  BackBuffer& bb = TheBackBuffer();
  ScrollView(0, 0);
  EXPECT_EQ(bb.ringOffset, 0);
  EXPECT_EQ(L().count, 0);
  ScrollView(22, 11);
  // The offset wraps backwards by 22 + 11 * 640 = 7062, from 0 to 307200 - 7062 = 300138, which
  // gives ringX 618 and ringY 468.
  EXPECT_EQ(bb.ringOffset, bb.Size() - (22 + 11 * 640));
  EXPECT_EQ(bb.ringX, bb.ringOffset % 640);
  EXPECT_EQ(bb.ringY, bb.ringOffset / 640);
  auto e = Entries();
  int area = Area(e);
  // The left strip has full height and the top strip leaves out its 22 columns, so the shared
  // corner counts once: 10560 + 6798 = 17358.
  EXPECT_EQ(area, 22 * 480 + (640 - 22) * 11);
  for (auto& r : e) EXPECT_TRUE(bb.IsSeamFree(r));
}

TEST_F(DirtyRects, RectangleScrolledOffStaysEmpty) {
  DirtyRect(ScreenRect{600, 10, 640, 20});
  ScrollView(50, 0);
  ASSERT_GE(L().count, 1);
  // The entry moves to columns 650 and up and is emptied in place, not removed, so code that walks
  // the list must expect empty entries.
  EXPECT_TRUE(L().entries[0].Empty());
}

TEST_F(DirtyRects, ClearGameViewRowsClearsTheScreenInRingAddressing) {
  Make(700, 500);
  BackBuffer& bb = TheBackBuffer();
  // A non-zero fill lets the zeros counted below stand for cleared pixels.
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{5});
  // Puts the seam at row 3, column 100, inside the area to be cleared, so the clearing has to wrap
  // around the end of the buffer.
  bb.SetRingOffset(bb.Size() - 700 * 3 - 100);
  ClearGameViewRows();
  int cleared = 0;
  for (uint16_t p : bb.pixels) cleared += p == 0;
  EXPECT_EQ(cleared, 640 * 480);
  // The count alone would accept the wrong pixels, so both ends of each screen row are looked up
  // through the ring mapping.
  for (int y = 0; y < 480; ++y)
    for (int x : {0, 639}) EXPECT_EQ(bb.pixels[static_cast<size_t>(bb.PositionOf(y * 700 + x))], 0);
}

// Random damage and scrolling against a bitmap of the pixels that must be redrawn.
class DirtyOracle : public DirtyRects, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DirtyOracle, ListMatchesTheDamagedPixels) {
  auto [bw, bh] = GetParam();
  Make(bw, bh);
  const int sw = 640, sh = 480;
  std::vector<uint8_t> oracle(static_cast<size_t>(sw * sh), 0), seen(static_cast<size_t>(sw * sh));
  // A fixed seed per buffer width makes a failing step repeatable.
  std::mt19937 rng(1234 + bw);
  auto rnd = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<unsigned>(hi - lo + 1)); };
  int overflows = 0;
  for (int step = 0; step < 500; ++step) {
    // Out of 100 steps, about 2 are bursts, 68 rectangles, 27 scrolls and 3 world redraws.
    int op = rnd(0, 99);
    if (op < 2) {
      // A burst of scattered single pixels: enough to reach the cap.
      for (int i = 0; i < 300; ++i) {
        int x = rnd(0, sw - 1), y = rnd(0, sh - 1);
        // Read before the call, because the call itself can overflow the list and set the flag.
        bool pending = L().fullRedraw;
        DirtyRect(ScreenRect{x, y, x + 1, y + 1});
        if (!pending) oracle[static_cast<size_t>(y * sw + x)] = 1;
        if (L().fullRedraw) std::fill(oracle.begin(), oracle.end(), 1);
      }
    } else if (op < 70) {
      // Positions reach past the screen edges, so some rectangles are clipped and others miss the
      // screen entirely. About 8 steps in 100 use large sizes.
      int x = rnd(-60, sw), y = rnd(-60, sh), w = rnd(1, op < 10 ? 400 : 60), h = rnd(1, op < 10 ? 300 : 60);
      ScreenRect r{x, y, x + w, y + h};
      bool pending = L().fullRedraw;
      DirtyRect(r);
      if (!pending)
        for (int yy = std::max(y, 0); yy < std::min(y + h, sh); ++yy)
          for (int xx = std::max(x, 0); xx < std::min(x + w, sw); ++xx) oracle[static_cast<size_t>(yy * sw + xx)] = 1;
    } else if (op < 97) {
      int dx = rnd(-30, 30), dy = rnd(-30, 30);
      // One scroll in ten may move further than the 640 pixel width, which exposes the whole
      // screen.
      if (rnd(0, 9) == 0) dx = rnd(-700, 700);
      bool pending = L().fullRedraw;
      ScrollView(dx, dy);
      if (!pending) {
        // A second array is needed, since shifting in place would read flags that were already
        // overwritten.
        std::vector<uint8_t> moved(oracle.size(), 0);
        for (int y = 0; y < sh; ++y)
          for (int x = 0; x < sw; ++x) {
            // Damage moves with the picture: pixel (x, y) now shows what was at (x - dx, y - dy).
            // With dx = 22, columns 0 to 21 have no source and count as damaged.
            int ox = x - dx, oy = y - dy;
            bool exposed = ox < 0 || oy < 0 || ox >= sw || oy >= sh;
            moved[static_cast<size_t>(y * sw + x)] = exposed ? 1 : oracle[static_cast<size_t>(oy * sw + ox)];
          }
        oracle = moved;
      }
    } else {
      RedrawWorld();
      std::fill(oracle.begin(), oracle.end(), 0);
    }
    if (L().fullRedraw) {
      std::fill(oracle.begin(), oracle.end(), 1);
      // Counts the steps that end with a full redraw pending, so one overflow can count several
      // times until RedrawWorld runs.
      overflows += step == 0 ? 0 : 1;
    }
    // Disjoint, seam-free, inside the screen, and together exactly the damaged pixels.
    std::fill(seen.begin(), seen.end(), 0);
    const BackBuffer& bb = TheBackBuffer();
    for (int i = 0; i < L().count; ++i) {
      const ScreenRect& e = L().entries[static_cast<size_t>(i)];
      if (e.Empty()) continue;
      ASSERT_TRUE(e.left >= 0 && e.top >= 0 && e.right <= sw && e.bottom <= sh);
      ASSERT_TRUE(bb.IsSeamFree(e)) << "step " << step;
      // The old value must be 0 on each visit, so a pixel covered by two entries fails here.
      for (int y = e.top; y < e.bottom; ++y)
        for (int x = e.left; x < e.right; ++x) ASSERT_EQ(seen[static_cast<size_t>(y * sw + x)]++, 0) << "overlap";
    }
    // Equality works both ways: a damaged pixel missing from the list fails, and so does a listed
    // pixel that was not damaged.
    ASSERT_EQ(seen, oracle) << "step " << step;
  }
  EXPECT_GT(overflows, 0) << "the run should reach the list's cap at least once";
}

// The first buffer is exactly the screen size; the second is larger, so its row length differs
// from the screen width.
INSTANTIATE_TEST_SUITE_P(BufferSizes, DirtyOracle, ::testing::Values(std::pair{640, 480}, std::pair{700, 500}));

}  // namespace
