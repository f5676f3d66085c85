// What changed on screen since the shown picture: every changed pixel lies in a returned rectangle,
// rows that changed together make one rectangle, rows of the ring that cross its end are compared
// in both pieces, marked rectangles land where the window shows them, and where only what was
// written is compared, changes elsewhere are not looked for.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "render/back_buffer.h"
#include "render/picture_changes.h"

namespace {

// A 64 x 40 ring with a pattern, its shown copy, and the window's start.
struct Pictures {
  BackBuffer bb;
  std::vector<uint16_t> shown;
  int64_t start = 0;
  Pictures() {
    bb.width = 64;
    bb.height = 40;
    bb.pixels.resize(64 * 40);
    for (size_t i = 0; i < bb.pixels.size(); ++i) bb.pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 19);
    shown = bb.pixels;
  }
  // The buffer pixel the window shows at (x, y).
  uint16_t& At(int x, int y) {
    return bb.pixels[static_cast<size_t>((start + static_cast<int64_t>(y) * bb.width + x) % bb.Size())];
  }
  const uint16_t& ShownAt(int x, int y) const {
    return shown[static_cast<size_t>((start + static_cast<int64_t>(y) * bb.width + x) % bb.Size())];
  }
};

bool Covered(const std::vector<ScreenRect>& rects, int x, int y) {
  for (const ScreenRect& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

TEST(PictureChangesTest, RectanglesHoldEveryChangedPixelAndLittleElse) {
  struct Case {
    const char* what;
    int64_t start;
    std::function<void(Pictures&)> change;
    std::vector<ScreenRect> want;
    std::vector<ScreenRect> marked = {};  // repainted rectangles, in the buffer's screen positions
    // Written rectangles, in the same positions: only they are compared (all of the picture without).
    std::optional<std::vector<ScreenRect>> written = std::nullopt;
  };
  const Case cases[] = {
      {"nothing", 0, [](Pictures&) {}, {}},
      {"one pixel", 0, [](Pictures& p) { p.At(5, 7) ^= 1; }, {{5, 7, 6, 8}}},
      {"the first and the last pixel", 0,
       [](Pictures& p) {
         p.At(0, 0) ^= 1;
         p.At(63, 39) ^= 1;
       },
       {{0, 0, 1, 1}, {63, 39, 64, 40}}},
      {"two rows next to each other join, as wide as both", 0,
       [](Pictures& p) {
         p.At(10, 3) ^= 1;
         p.At(40, 4) ^= 1;
       },
       {{10, 3, 41, 5}}},
      {"a row between them that did not change parts them", 0,
       [](Pictures& p) {
         p.At(10, 3) ^= 1;
         p.At(40, 5) ^= 1;
       },
       {{10, 3, 11, 4}, {40, 5, 41, 6}}},
      {"a block of 3 x 2, the ring started mid-row", 64 * 12 + 30,
       [](Pictures& p) {
         for (int y = 20; y < 22; ++y)
           for (int x = 31; x < 34; ++x) p.At(x, y) ^= 0x10;
       },
       {{31, 20, 34, 22}}},
      {"a row that crosses the ring's end, changed in both pieces", 64 * 39 + 50,
       [](Pictures& p) {
         p.At(2, 0) ^= 1;   // before the ring's end
         p.At(20, 0) ^= 1;  // after it
       },
       {{2, 0, 21, 1}}},
      {"a whole row, ends in other blocks than the middle", 0,
       [](Pictures& p) {
         for (int x = 1; x < 63; ++x) p.At(x, 9) ^= 1;
       },
       {{1, 9, 63, 10}}},
      {"changes left and right of a marked span widen it", 0,
       [](Pictures& p) {
         p.At(3, 7) ^= 1;
         p.At(15, 7) ^= 1;
         p.At(50, 7) ^= 1;
       },
       {{3, 7, 51, 8}},
       {{10, 7, 20, 8}}},
      {"a change inside a marked span leaves it as it is", 0, [](Pictures& p) { p.At(15, 7) ^= 1; },
       {{10, 7, 20, 8}},
       {{10, 7, 20, 8}}},
      {"changes at a marked row's very ends", 0,
       [](Pictures& p) {
         p.At(0, 7) ^= 1;
         p.At(63, 7) ^= 1;
       },
       {{0, 7, 64, 8}},
       {{10, 7, 20, 8}}},
      {"a marked row across the ring's end, changed in both pieces", 64 * 39 + 50,
       [](Pictures& p) {
         p.At(2, 0) ^= 1;
         p.At(7, 0) ^= 1;
         p.At(20, 0) ^= 1;
       },
       {{2, 0, 21, 1}},
       {{55, 39, 60, 40}}},  // columns 5 to 10 of the window's first row
      {"only what was written is compared", 0,
       [](Pictures& p) {
         p.At(5, 7) ^= 1;
         p.At(40, 20) ^= 1;
         p.At(12, 7) ^= 1;  // in a written row, outside the written columns
       },
       {{5, 7, 6, 8}},
       {},
       std::vector<ScreenRect>{{0, 5, 10, 10}}},
      {"a written row is compared across its whole written span", 0,
       [](Pictures& p) {
         p.At(2, 7) ^= 1;
         p.At(50, 7) ^= 1;
       },
       {{2, 7, 51, 8}},
       {},
       std::vector<ScreenRect>{{0, 7, 10, 8}, {40, 7, 60, 8}}},
      {"a written rectangle moved by the window's start, across a row's end", 64 * 39 + 50,
       [](Pictures& p) {
         p.At(60, 0) ^= 1;
         p.At(2, 1) ^= 1;
         p.At(10, 1) ^= 1;  // past the written pixels
       },
       {{2, 0, 61, 2}},
       {},
       std::vector<ScreenRect>{{45, 0, 55, 1}}},  // window columns 59 to 63 of row 0, then 0 to 4 of row 1
      {"the same pixels written change nothing", 0, [](Pictures&) {}, {}, {},
       std::vector<ScreenRect>{{0, 0, 64, 40}}},
      {"a marked rectangle is presented though nothing was written", 0, [](Pictures&) {}, {{10, 7, 20, 8}},
       {{10, 7, 20, 8}}, std::vector<ScreenRect>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pictures p;
    p.start = c.start;
    c.change(p);
    const std::vector<ScreenRect> got =
        ChangedScreenRects(p.bb, p.start, p.shown, c.marked, c.written ? &*c.written : nullptr);
    EXPECT_EQ(got, c.want);
    if (c.written) continue;
    for (int y = 0; y < p.bb.height; ++y)
      for (int x = 0; x < p.bb.width; ++x)
        if (p.At(x, y) != p.ShownAt(x, y)) {
          EXPECT_TRUE(Covered(got, x, y)) << x << "," << y;
        }
    EXPECT_TRUE(PresentedRectsHoldPicture(p.bb, p.start, p.shown, got));
  }
}

TEST(PictureChangesTest, MarkedRectanglesLandWhereTheWindowShowsThem) {
  Pictures p;
  p.bb.SetRingOffset(64 * 10);
  // The window shows the ring from its offset: a marked rectangle stays where it is.
  p.start = p.bb.ringOffset;
  EXPECT_EQ(ChangedScreenRects(p.bb, p.start, p.shown, {{4, 5, 8, 7}}), (std::vector<ScreenRect>{{4, 5, 8, 7}}));
  // The game view moved 3 right and 2 down in the window: so does the rectangle.
  p.start = p.bb.ringOffset - 2 * 64 - 3;
  EXPECT_EQ(ChangedScreenRects(p.bb, p.start, p.shown, {{4, 5, 8, 7}}), (std::vector<ScreenRect>{{7, 7, 11, 9}}));
  // Moved past the right edge, its rows go on at the start of the next ones.
  EXPECT_EQ(ChangedScreenRects(p.bb, p.start, p.shown, {{60, 5, 64, 6}}),
            (std::vector<ScreenRect>{{0, 7, 64, 9}}));
  // Marks outside the screen, or empty, add nothing.
  EXPECT_TRUE(ChangedScreenRects(p.bb, p.start, p.shown, {{70, 5, 90, 6}, {5, 5, 5, 9}}).empty());
}

TEST(PictureChangesTest, ManyChangedBandsEndInOneThatCoversTheRest) {
  Pictures p;
  for (int y = 0; y < p.bb.height; ++y) p.At(y, y) ^= 1;
  EXPECT_EQ(ChangedScreenRects(p.bb, 0, p.shown, {}), (std::vector<ScreenRect>{{0, 0, 40, 40}}))
      << "rows that change one after another are one band";
  Pictures q;
  for (int y = 0; y < q.bb.height; y += 3) q.At(y, y) ^= 1;
  EXPECT_EQ(ChangedScreenRects(q.bb, 0, q.shown, {}).size(), 14u);
  Pictures r;
  r.bb.height = 100;
  r.bb.pixels.assign(64 * 100, 0);
  r.shown = r.bb.pixels;
  for (int y = 0; y < 100; y += 2) r.At(y % 64, y) ^= 1;  // 50 bands
  const std::vector<ScreenRect> got = ChangedScreenRects(r.bb, 0, r.shown, {});
  ASSERT_EQ(static_cast<int>(got.size()), kMostPictureChanges);
  EXPECT_EQ(got.back().bottom, 99) << "the last rectangle reaches the last change";
  for (int y = 0; y < 100; y += 2) EXPECT_TRUE(Covered(got, y % 64, y)) << y;
}

// The debug check of the presentation: the presented rectangles hold every change, or they do not.
TEST(PictureChangesTest, PresentedRectanglesHoldThePictureOnlyWhenTheyCoverEveryChange) {
  Pictures p;
  p.start = 64 * 39 + 50;
  p.At(2, 0) ^= 1;
  p.At(20, 0) ^= 1;
  EXPECT_TRUE(PresentedRectsHoldPicture(p.bb, p.start, p.shown, {{0, 0, 64, 1}}));
  EXPECT_FALSE(PresentedRectsHoldPicture(p.bb, p.start, p.shown, {{0, 0, 10, 1}}));
  EXPECT_FALSE(PresentedRectsHoldPicture(p.bb, p.start, p.shown, {}));
}

TEST(PictureChangesTest, NothingToCompareWithoutTheShownCopy) {
  Pictures p;
  p.shown.clear();
  EXPECT_TRUE(ChangedScreenRects(p.bb, 0, p.shown, {{0, 0, 10, 10}}).empty());
}

}  // namespace
