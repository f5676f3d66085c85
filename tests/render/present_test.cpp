// Presenting the back buffer on the headless backend: the ring unrolled (with the game view's
// offset), converted to 5-6-5 unless "use565" already made it so, a lost surface skipping one
// frame, and a picture that did not change presenting nothing. Whatever a test writes into the
// buffer it reports, as the program's writers do: only what was written is compared.
#include <functional>

#include "gump/gump_manager.h"
#include "platform/present.h"
#include "tests/render/render_fixture.h"

namespace {
using platform::headless::LastPresentedFrame;
using rendertest::RenderTest;

class Present : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    CreateBackBuffer(640, 480);
    BackBuffer& bb = TheBackBuffer();
    for (size_t i = 0; i < bb.pixels.size(); ++i) bb.pixels[i] = static_cast<uint16_t>((i * 2654435761u) >> 17);
  }
  // Buffer pixel shown at window pixel (x, y) when the ring starts at d.
  static uint16_t Expected(const BackBuffer& bb, int64_t d, int x, int y, bool convert) {
    int64_t size = bb.Size();
    uint16_t v = bb.pixels[static_cast<size_t>((((d + static_cast<int64_t>(y) * bb.width + x) % size) + size) % size)];
    return convert ? Convert555To565(v) : v;
  }
  void ExpectPresented(int64_t d, bool convert) {
    const BackBuffer& bb = TheBackBuffer();
    const auto& f = LastPresentedFrame();
    ASSERT_EQ(f.width, bb.width);
    ASSERT_EQ(f.height, bb.height);
    for (int y = 0; y < bb.height; ++y)
      for (int x = 0; x < bb.width; ++x)
        ASSERT_EQ(f.pixels[static_cast<size_t>(y * bb.width + x)], Expected(bb, d, x, y, convert)) << x << "," << y;
  }
};

TEST_F(Present, UnrollsTheRing) {
  BackBuffer& bb = TheBackBuffer();
  for (int64_t offset : {int64_t{0}, int64_t{3} * 640, int64_t{12345}, bb.Size() - 1}) {
    bb.SetRingOffset(offset);
    PresentBackBuffer();
    ExpectPresented(offset, true);
  }
  EXPECT_EQ(LastPresentedFrame().presentCount, 4);
}

TEST_F(Present, GameViewOffsetShiftsThePicture) {
  BackBuffer& bb = TheBackBuffer();
  bb.SetRingOffset(100);
  GameViewOffset() = {7, 2};
  PresentBackBuffer();
  ExpectPresented(100 - 2 * 640 - 7, true);
}

TEST_F(Present, PixelsAlreadyIn565AreCopiedUnchanged) {
  SetUse565(true);
  TheBackBuffer().SetRingOffset(777);
  PresentBackBuffer();
  ExpectPresented(777, false);
}

TEST_F(Present, LostSurfaceSkipsOneFrame) {
  PresentBackBuffer();
  platform::headless::LoseSurfaceForTests();
  TheBackBuffer().pixels[0] = 0x7FFF;
  MarkScreenWritten();
  PresentBackBuffer();
  EXPECT_EQ(LastPresentedFrame().presentCount, 1);
  EXPECT_EQ(LastPresentedFrame().skippedCount, 1);
  PresentBackBuffer();
  EXPECT_EQ(LastPresentedFrame().presentCount, 2);
  EXPECT_EQ(LastPresentedFrame().pixels[0], Convert555To565(0x7FFF));
}

TEST_F(Present, LostSurfaceRepaintsTheSamePictureAtTheNextFrame) {
  BackBuffer& bb = TheBackBuffer();
  const uint16_t shown = bb.pixels[0];
  PresentBackBuffer();
  platform::headless::LoseSurfaceForTests();
  bb.pixels[0] = static_cast<uint16_t>(shown ^ 1);
  MarkScreenWritten();
  EXPECT_FALSE(PresentBackBuffer());
  bb.pixels[0] = shown;  // back to the picture shown before the surface was lost
  MarkScreenWritten();
  EXPECT_TRUE(PresentBackBuffer()) << "the new surface shows nothing yet";
  EXPECT_EQ(LastPresentedFrame().presentCount, 2);
}

// After one presentation, each change presents once; presenting again without a change, nothing.
TEST_F(Present, OnlyAChangedPicturePresents) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool presents;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"one pixel", [] { TheBackBuffer().pixels[1234] ^= 1, MarkScreenRectWritten(ScreenRect{594, 1, 595, 2}); }, true},
      {"one pixel, the buffer written anywhere", [] { TheBackBuffer().pixels[1234] ^= 1, MarkScreenWritten(); }, true},
      {"a rectangle written with the same pixels", [] { MarkScreenRectWritten(ScreenRect{0, 0, 640, 480}); }, false},
      {"the ring start", [] { TheBackBuffer().SetRingOffset(640); }, true},
      {"the game view's offset", [] { GameViewOffset() = {3, 1}; }, true},
      {"the pixel format", [] { SetUse565(true); }, true},
      {"marked changed, the same pixels", [] { MarkScreenChanged(); }, true},
      {"a rectangle marked changed, the same pixels", [] { MarkScreenRectChanged(ScreenRect{5, 5, 9, 9}); }, true},
      {"a pixel changed and changed back",
       [] {
         TheBackBuffer().pixels[99] ^= 1;
         TheBackBuffer().pixels[99] ^= 1;
         MarkScreenRectWritten(ScreenRect{99, 0, 100, 1});
       },
       false},
      {"a new buffer", [] { CreateBackBuffer(800, 600); }, true},
  };
  PresentBackBuffer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = LastPresentedFrame().presentCount;
    c.change();
    EXPECT_EQ(PresentBackBuffer(), c.presents);
    EXPECT_FALSE(PresentBackBuffer());
    EXPECT_EQ(LastPresentedFrame().presentCount - before, c.presents ? 1 : 0);
  }
  ExpectPresented(TheBackBuffer().ringOffset - TheBackBuffer().width - 3, false);
}

// Once the window shows a picture, a change presents only the rectangles that changed, and the
// window's whole picture is the new one: at a ring start mid-row, with the game view moved, after
// a marked rectangle, and again whole after the surface was lost or the ring moved.
TEST_F(Present, AChangeSendsOnlyWhatChanged) {
  using platform::PresentRect;
  BackBuffer& bb = TheBackBuffer();
  bb.SetRingOffset(602);
  GameViewOffset() = {2, 1};
  const int64_t d = 640 * 479 + 600;  // the window's picture starts here: its first row crosses the ring's end
  // Window pixel (x, y), written and reported as the buffer's own screen pixel (from the ring offset).
  auto shownAt = [&](int x, int y) -> uint16_t& {
    const int64_t b = (d + static_cast<int64_t>(y) * 640 + x) % bb.Size();
    const int64_t p = (b - bb.ringOffset + bb.Size()) % bb.Size();
    MarkScreenRectWritten(ScreenRect{static_cast<int32_t>(p % 640), static_cast<int32_t>(p / 640),
                                     static_cast<int32_t>(p % 640) + 1, static_cast<int32_t>(p / 640) + 1});
    return bb.pixels[static_cast<size_t>(b)];
  };
  const PresentRect whole{0, 0, 640, 480};
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<PresentRect> sent;
  };
  const Case cases[] = {
      {"the first picture", [] {}, {whole}},
      {"one pixel", [&] { shownAt(100, 200) ^= 1; }, {{100, 200, 1, 1}}},
      {"a row across the ring's end", [&] { shownAt(30, 0) ^= 1, shownAt(630, 0) ^= 1; }, {{30, 0, 601, 1}}},
      {"two places apart", [&] { shownAt(0, 0) ^= 1, shownAt(639, 479) ^= 1; }, {{0, 0, 1, 1}, {639, 479, 1, 1}}},
      {"one of two written places changed",
       [&] {
         shownAt(300, 300) ^= 1;
         shownAt(20, 40);
       },
       {{300, 300, 1, 1}}},
      {"a marked rectangle, moved with the game view", [] { MarkScreenRectChanged(ScreenRect{10, 20, 14, 22}); },
       {{12, 21, 4, 2}}},
      {"the surface lost", [&] {
         PresentBackBuffer();
         platform::headless::LoseSurfaceForTests();
         shownAt(5, 5) ^= 1;
         EXPECT_FALSE(PresentBackBuffer());
       },
       {whole}},
      {"the ring moved", [&] { bb.SetRingOffset(bb.ringOffset + 640); }, {whole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    EXPECT_TRUE(PresentBackBuffer());
    EXPECT_EQ(LastPresentedFrame().changed, c.sent);
    if (c.sent.front() == whole) continue;
    ExpectPresented(d, true);
  }
}

TEST_F(Present, NothingWithoutABackBuffer) {
  DeleteBackBuffer();
  PresentBackBuffer();
  EXPECT_EQ(LastPresentedFrame().presentCount, 0);
}

TEST_F(Present, RingRunsCopyRowByRowIntoAPitchedSurface) {
  // A 4-wide ring copied from position 6 to linear positions 1.. of a surface with pitch 6.
  std::vector<uint16_t> src(16);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint16_t>(0x7C00 | i);
  std::vector<uint16_t> dest(4 * 6, 0);
  CopySpanToSurface(dest.data(), src.data(), 1, 6, 4, 6, 5);
  EXPECT_EQ(dest[1], src[6]);
  EXPECT_EQ(dest[3], src[8]);
  EXPECT_EQ(dest[4], 0) << "the row ends at the ring's width";
  EXPECT_EQ(dest[6], src[9]);
  EXPECT_EQ(dest[7], src[10]);
  std::fill(dest.begin(), dest.end(), 0);
  CopySpan555To565(dest.data(), src.data(), 0, 0, 4, 6, 1);
  EXPECT_EQ(dest[0], (src[0] & 0x1F) | ((src[0] & 0x7FE0) << 1));
}

}  // namespace
