// Buttons, thumbs, toggles, sliders, the option scroll bar and the background painters, driven
// through the real mouse manager with scripted clicks and ticks.
#include <gtest/gtest.h>

#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/thumb_gump.h"
#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::Harness;

// A window that counts what its controls tell it.
struct Owner : CGump {
  // Covers the screen from (100, 100) up to but not including (400, 300). A child at (10, 10)
  // therefore starts at (110, 110), and x = 400 is just outside the window.
  Owner() : CGump(100, 100, nullptr, nullptr, 1, 300, 200) { AddGump(nullptr); }
  void HandleButtonPress(int id) override { pressedIds.push_back(id); }
  void HandleChildNotify(CGump*) override { ++notifies; }
  void HandleScroll(int position, int range, CGump*) override {
    lastPos = position;
    lastRange = range;
    ++scrolls;
  }
  std::vector<int> pressedIds;
  int notifies = 0, scrolls = 0, lastPos = -1, lastRange = -1;
};

// The button callback is a plain function and cannot carry a test's own state, so the count is
// global and has to be set back before each use.
int g_fired = 0;
void CountFire(CGump*) { ++g_fired; }

class ButtonTest : public GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    g_fired = 0;
    Harness::SolidArt(10, 20, 10, 0x7FFF);
    Harness::SolidArt(11, 20, 10, 0x03E0);
  }
};

// Runs one press and release per row of the table, checking the callback count, the shown frame,
// the notifications and the capture at each stage.
TEST_F(ButtonTest, EventTable) {
  struct Case {
    const char* name;
    int mode;
    bool reportFlag;
    bool dragOff;
    // The fired columns are running totals, not steps: auto-repeat has 1 and 1 because the release
    // adds nothing to the firing at the press.
    int firedAfterPress, firedAfterRelease, frameWhileHeld, frameAfter, notifies;
  } cases[] = {
      {"push fires on release", CButtonGump::kPush, false, false, 0, 1, 1, 0, 0},
      {"push released off the button still fires", CButtonGump::kPush, false, true, 0, 1, 1, 0, 0},
      {"toggle flips on release and notifies after the callback", CButtonGump::kToggle, false, false, 0, 1, 0, 1, 1},
      {"auto-repeat fires at the press only", CButtonGump::kAutoRepeat, false, false, 1, 1, 1, 0, 0},
      {"report flag writes the id first", CButtonGump::kPush, true, false, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_fired = 0;
    auto* owner = new Owner;
    auto* b = new CButtonGump(10, 10, owner, c.mode, 0, c.reportFlag ? CallHandleButtonPress : CountFire, 10, 11);
    b->buttonId = 42;
    b->reportFlag = c.reportFlag;
    b->AddGump(owner);
    h.Press(115, 115);
    EXPECT_EQ(MouseManager::Capture(), b);
    EXPECT_EQ(g_fired, c.firedAfterPress);
    EXPECT_EQ(b->currentFrame, c.frameWhileHeld);
    h.Release(c.dragOff ? 400 : 115, 115);
    // With the report flag the callback is CallHandleButtonPress, which reaches the owner and
    // leaves g_fired alone, so the firings are counted from the ids the owner received.
    EXPECT_EQ(c.reportFlag ? static_cast<int>(owner->pressedIds.size()) : g_fired, c.firedAfterRelease);
    if (c.reportFlag) {
      EXPECT_EQ(owner->pressedIds.front(), 42);
    }
    EXPECT_EQ(b->currentFrame, c.frameAfter);
    EXPECT_EQ(owner->notifies, c.notifies);
    EXPECT_EQ(MouseManager::Capture(), nullptr);
    // Each case builds its window at the same place, so the old one has to leave the tree before
    // the next press.
    delete owner;
  }
}

// Two counts per tick take the countdown from 5 to 3 to 1. In the third tick the first count
// reaches 0 and the second fires.
TEST_F(ButtonTest, AutoRepeatCountsDownTwicePerTickUnderThePointerAndOnceOffIt) {
  auto* owner = new Owner;
  auto* b = new CButtonGump(10, 10, owner, CButtonGump::kAutoRepeat, 0, CountFire, 10, 11);
  b->AddGump(owner);
  h.Move(115, 115);
  h.Press(115, 115);
  EXPECT_EQ(g_fired, 1);
  h.Tick();
  h.Tick();
  EXPECT_EQ(g_fired, 1);  // countdown 5 -> 1
  h.Tick();
  EXPECT_EQ(g_fired, 2);  // 1 -> 0, then fire
  h.Tick();
  // The countdown is not started again after a firing, so both counts of this tick fire and the
  // total goes from 2 to 4.
  EXPECT_EQ(g_fired, 4);
  h.Move(400, 400);
  h.Tick();
  // Off the button there is a single count per tick, which adds one. The button keeps firing there
  // because it still holds the capture.
  EXPECT_EQ(g_fired, 5);
  h.Release(400, 400);
  h.Tick();
  EXPECT_EQ(g_fired, 5);
}

// The capture keeps the release with the disabled button, so the click does not pass to the window
// behind it.
TEST_F(ButtonTest, DisabledButtonsFireNothingButStillTakeTheCapture) {
  auto* owner = new Owner;
  auto* b = new CButtonGump(10, 10, owner, CButtonGump::kPush, 0, CountFire, 10, 11);
  b->disabled = 1;
  b->AddGump(owner);
  h.Press(115, 115);
  EXPECT_EQ(MouseManager::Capture(), b);
  h.Release(115, 115);
  EXPECT_EQ(g_fired, 0);
}

TEST_F(ButtonTest, PixelHitTestAndTheRectangleConstructor) {
  // The second of the four pixels is 0, which is transparent: the pixel test misses there, and the
  // plain rectangle test hits.
  gumptest::PutGumpArt(12, 4, 1, {0x7FFF, 0, 0x7FFF, 0x7FFF});
  CButtonGump art(0, 0, nullptr, CButtonGump::kPush, 0, nullptr, 12, 0);
  EXPECT_EQ(art.HitTest(0, 0), 1);
  EXPECT_EQ(art.HitTest(1, 0), 0);
  art.pixelHitTest = 0;
  EXPECT_EQ(art.HitTest(1, 0), 1);
  // Both edges of the rectangle count: 9 - 5 + 1 = 5 rows. Across, 28 - 10 + 1 = 19 becomes the
  // even width 20, so (19, 4) is the last pixel that hits.
  CButtonGump rect(CButtonGump::Rect{10, 5, 28, 9}, nullptr, CButtonGump::kPush, 0, nullptr);
  EXPECT_EQ(rect.width, 20);
  EXPECT_EQ(rect.height, 5);
  EXPECT_EQ(rect.HitTest(19, 4), 1);
}

// A cycle is 12 updates long, and 24 updates cover two of them, which also shows that the counter
// starts over properly.
TEST_F(ButtonTest, FlashShowsInUpdatesElevenAndTwelveOfEachCycle) {
  CButtonGump b(0, 0, nullptr, CButtonGump::kPush, 0, nullptr, 10, 11);
  std::vector<int> on;
  for (int i = 1; i <= 24; ++i) {
    b.Update();
    if (b.flashOn) on.push_back(i);
  }
  EXPECT_EQ(on, (std::vector<int>{11, 12, 23, 24}));
}

// The button sits in the owner's corner, so the pixel at (100, 100) is its first. It must be
// neither the plain up colour nor the hover colour, although hovered is set.
TEST_F(ButtonTest, DisabledDrawsGreyedUpArtButTheFlashArtAsItIs) {
  auto* owner = new Owner;
  auto* b = new CButtonGump(0, 0, owner, CButtonGump::kPush, 0, nullptr, 10, 11);
  b->disabled = 1;
  b->hoverArt = 11;
  b->hovered = 1;
  b->AddGump(owner);
  Harness::Frame();
  const uint16_t greyed = Harness::Presented(100, 100);
  EXPECT_NE(greyed, 0x7FFF);
  EXPECT_NE(greyed, 0x03E0);  // no hover art while disabled
  Harness::SolidArt(13, 20, 10, 0x001F);
  b->flashArt = 13;
  // The flash art wins over the disabled look and is drawn in its own colour, so an exact
  // comparison is possible here.
  b->flashOn = 1;
  b->hovered = 0;
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(100, 100), 0x001F);
}

// The button's corner coincides with the owner's, so screen (100, 100) is its own (0, 0), which
// falls through to the owner. (101, 101) is the first point that hits, and the click hands the
// listener the constructor's last argument.
TEST_F(ButtonTest, SimpleButtonIgnoresItsTopRowAndLeftColumn) {
  struct Listener : SliderListener {
    void OnChange(int32_t a) override { got = a; }
    int got = -1;
  } listener;
  auto* owner = new Owner;
  auto* b = new CSimpleButtonGump(10, 10, 11, &listener, 7);
  b->AddGump(owner);
  EXPECT_EQ(CGumpManager::GetGumpAt(100, 100), owner);
  EXPECT_EQ(CGumpManager::GetGumpAt(101, 101), b);
  h.Click(101, 101);
  EXPECT_EQ(listener.got, 7);
}

class ThumbSliderTest : public GumpTest {};

// The thumb is 15 high on a track ending at 200, so its top can go from 21 to 200 - 15 = 185. That
// travel of 164 is the range reported to the owner.
TEST_F(ThumbSliderTest, VerticalThumbStopsAtTheTrackEndAndReportsPositions) {
  Harness::SolidArt(254, 10, 15, 0x7FFF);
  auto* owner = new Owner;
  auto* thumb = new CThumbGump(0, 21, true, 200, owner, 254);
  thumb->AddGump(owner);
  EXPECT_EQ(thumb->maxY, 185);
  thumb->SetPosition(0, 9);
  EXPECT_EQ(thumb->y, 21);
  thumb->SetPosition(9, 9);
  EXPECT_EQ(thumb->y, 185);
  // Back to the top, so that the press below lands on the thumb.
  thumb->SetPosition(0, 9);
  struct Step {
    // The thumb is gripped 5 pixels below its top and keeps that distance: a pointer at 176 gives
    // 176 - 100 - 5 = 71, reported as position 50. The other two steps run past the ends and are
    // held at 185 and 21.
    int pointerY, wantY;
  } steps[] = {{100 + 21 + 5 + 50, 71}, {100 + 21 + 5 + 500, 185}, {0, 21}};
  h.Move(105, 100 + 21 + 5);
  h.Press(105, 100 + 21 + 5);
  for (const Step& s : steps) {
    h.Move(105, s.pointerY);
    h.Tick();
    EXPECT_EQ(thumb->y, s.wantY);
    EXPECT_EQ(owner->lastPos, s.wantY - 21);
    EXPECT_EQ(owner->lastRange, 164);
  }
  const int before = owner->scrolls;
  h.Release(105, 0);
  // The release reports the position once more, even though the thumb has not moved since the last
  // tick.
  EXPECT_EQ(owner->scrolls, before + 1);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

// The knob is gripped 2 pixels from its left edge, so a pointer at 150 puts it at 150 - 100 - 2 =
// 48. Dragging far beyond the slider holds the knob at 145 and the value at the maximum, 60.
TEST_F(ThumbSliderTest, SliderValueFromTheKnobAndItsTravel) {
  for (int id : {213, 214, 215}) Harness::SolidArt(id, 30, 10, 0x7FFF);
  Harness::SolidArt(216, 8, 10, 0x03E0);
  struct Listener : SliderListener {
    void OnChange(int32_t a) override {
      arg = a;
      ++calls;
    }
    int arg = -1, calls = 0;
  } listener;
  auto* owner = new Owner;
  auto* slider = new CSliderGump;
  slider->AddGump(owner);
  slider->minimum = 10;
  slider->maximum = 60;
  slider->listener = &listener;
  // The listener is handed this argument, not the slider's value. It has to read the value from
  // the slider itself.
  slider->listenerArgument = 3;
  EXPECT_EQ(slider->width, 150);
  h.Move(102, 102);
  h.Press(102, 102);
  h.Move(150, 102);
  h.Tick();
  EXPECT_EQ(slider->knob->x, 48);
  EXPECT_EQ(slider->value, 35);
  EXPECT_EQ(listener.arg, 3);
  h.Move(1000, 102);
  h.Tick();
  EXPECT_EQ(slider->knob->x, 145);
  EXPECT_EQ(slider->value, 60);
  h.Release(1000, 102);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

TEST_F(ThumbSliderTest, ToggleWidthClicksAndDisabling) {
  Harness::SolidArt(210, 15, 12, 0x7FFF);
  Harness::SolidArt(211, 15, 12, 0x03E0);
  auto* owner = new Owner;
  // Label "abc": 18 pixels in the built-in font; 15 + 18 + 4 = 37, rounded up to 38.
  auto* t = new CToggleControlGump(0, 0, owner, 210, 211, 1, 902, "abc", 0, 210, 211);
  t->AddGump(owner);
  EXPECT_EQ(t->width, 38);
  h.Click(105, 105);
  EXPECT_EQ(t->state, 1);
  EXPECT_EQ(owner->notifies, 1);
  // Disabling keeps the state the toggle already has. The same click now changes nothing and tells
  // the owner nothing, so both counts stay at 1.
  t->disabled = 1;
  h.Click(105, 105);
  EXPECT_EQ(t->state, 1);
  EXPECT_EQ(owner->notifies, 1);
}

// A press on the track below the thumb steps once at once and repeats while held. The test asks
// only for more than one step in four ticks, so it does not fix the repeat rate, but each step
// must go down.
TEST_F(ThumbSliderTest, OptionScrollBarTrackPressRepeatsTheDownButton) {
  for (int id : {250, 251, 252, 253}) Harness::SolidArt(id, 10, 10, 0x7FFF);
  Harness::SolidArt(254, 10, 10, 0x03E0);
  for (int id : {255, 256, 257}) Harness::SolidArt(id, 10, 10, 0x1111);
  struct Steps : OptScrollOwner {
    void OnScrollStep(int d, CGump*) override { dirs.push_back(d); }
    void OnScrollPos(int, int, CGump*) override {}
    std::vector<int> dirs;
  } steps;
  auto* owner = new Owner;
  auto* bar = new OptScrollBar(owner, &steps);
  bar->SetRect(0, 0, 100);
  h.Move(105, 170);  // on the track below the thumb
  h.Press(105, 170);
  EXPECT_EQ(steps.dirs, (std::vector<int>{1}));
  for (int i = 0; i < 4; ++i) h.Tick();
  h.Release(105, 170);
  EXPECT_GT(steps.dirs.size(), 1u);
  for (int d : steps.dirs) EXPECT_EQ(d, 1);
}

class PainterTest : public GumpTest {};

// A nine-piece frame from 500 on: each piece a solid colour of its own offset + 1.
void NinePieces(int n, int size) {
  // The colours start at 1 because 0 stands for an unpainted pixel. A pixel's value thus tells
  // which piece was painted there.
  for (int i = 0; i < 9; ++i) Harness::SolidArt(n + i, size, size, static_cast<uint16_t>(i + 1));
}

// Pieces of 4 pixels in a 14 by 10 frame put the right column at x 10 to 13 and the bottom row at
// y 6 to 9. That leaves the centre 6 by 2 pixels, at y 4 and 5, which is why the middle samples
// use y = 5.
TEST_F(PainterTest, NinePieceFramePlacesEveryPiece) {
  NinePieces(500, 4);
  FrameBitmap* b = AllocFrameBitmap(14, 10);
  DrawFrameBitmap(500, b, true);
  auto at = [b](int x, int y) { return FramePixel(b, x, y); };
  EXPECT_EQ(at(0, 0), 1);
  EXPECT_EQ(at(5, 0), 2);
  EXPECT_EQ(at(13, 0), 3);
  EXPECT_EQ(at(0, 5), 4);
  EXPECT_EQ(at(6, 5), 5);
  EXPECT_EQ(at(13, 5), 6);
  EXPECT_EQ(at(0, 9), 7);
  EXPECT_EQ(at(6, 9), 8);
  EXPECT_EQ(at(13, 9), 9);
  FreeFrameBitmap(b);
}

TEST_F(PainterTest, AFrameWithoutTopEdgePaintsOnlyItsCorner) {
  NinePieces(500, 4);
  // Replaces the top edge with art of no size, which cannot be repeated to fill a width. The
  // painter has to stop after the first corner instead of looping.
  gumptest::PutGumpArt(501, 0, 0, {});
  FrameBitmap* b = AllocFrameBitmap(14, 10);
  DrawFrameBitmap(500, b, false);
  EXPECT_EQ(FramePixel(b, 0, 0), 1);
  EXPECT_EQ(FramePixel(b, 6, 5), 0);
  FreeFrameBitmap(b);
}

TEST_F(PainterTest, DecorationsNeedRoomAndTheirRetryIsBounded) {
  NinePieces(500, 4);
  for (int i = 11; i <= 18; ++i) Harness::SolidArt(500 + i, 6, 6, 0x7C00);
  // A generator that always gives the same number: the second piece can never be placed apart
  // by chance; the painter still ends.
  gumpsvc::Get().randomInt = [this](int) {
    // This generator takes the place of the one in the service table, so it has to do the counting
    // that the bound below relies on.
    ++h.randomCalls;
    return 0;
  };
  FrameBitmap* big = AllocFrameBitmap(200, 200);
  DrawFrameBitmap(500, big, false);
  // A generous ceiling, not the exact number of tries. It only has to tell a bounded retry from an
  // endless one.
  EXPECT_LT(h.randomCalls, 1000);
  FrameBitmap* small = AllocFrameBitmap(90, 90);  // 90 <= 6 + 6 + 80: no decorations
  DrawFrameBitmap(500, small, false);
  for (int x = 0; x < 90; ++x) EXPECT_NE(FramePixel(small, x, 0), 0x7C00);
  FreeFrameBitmap(big);
  FreeFrameBitmap(small);
}

// The rectangle covers 10 to 21 both ways. The check goes both directions: a gap inside fails as
// well as a pixel painted outside.
TEST_F(PainterTest, FrameRectStaysInsideItsRectangle) {
  NinePieces(500, 4);
  FrameBitmap* b = AllocFrameBitmap(40, 40);
  DrawFrameRect(10, 10, 12, 12, 500, b, true);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= 10 && x < 22 && y >= 10 && y < 22;
      ASSERT_EQ(FramePixel(b, x, y) != 0, inside) << x << "," << y;
    }
  FreeFrameBitmap(b);
}

// The 40 by 40 area reaches past the 30 by 20 bitmap on the right and at the bottom. The last
// pixel (29, 19) belongs to a tile that is cut on both sides, and the pixels just left of and
// above the start stay blank.
TEST_F(PainterTest, TileInRectIsCutAtTheBitmapBottom) {
  Harness::SolidArt(600, 7, 7, 5);
  FrameBitmap* b = AllocFrameBitmap(30, 20);
  TileArtInRect(5, 10, 40, 40, 600, b);
  EXPECT_EQ(FramePixel(b, 29, 19), 5);
  EXPECT_EQ(FramePixel(b, 4, 19), 0);
  EXPECT_EQ(FramePixel(b, 5, 9), 0);
  FreeFrameBitmap(b);
}

// The middle piece is 8 wide under a top piece of 10, which leaves one blank column on each side:
// x = 0 is empty and x = 1 painted.
TEST_F(PainterTest, ScrollMiddlePiecesSitCentredAndHighlightLightensByMask) {
  Harness::SolidArt(700, 10, 5, 1);
  Harness::SolidArt(701, 8, 5, 2);
  Harness::SolidArt(702, 10, 5, 3);
  FrameBitmap* b = AllocFrameBitmap(10, 40);
  DrawScrollBackground(700, 1, b, 0, 0);
  EXPECT_EQ(FramePixel(b, 0, 10), 0);
  EXPECT_EQ(FramePixel(b, 1, 10), 2);
  EXPECT_EQ(FramePixel(b, 5, 38), 3);  // the bottom piece sits one pixel up
  EXPECT_EQ(FramePixel(b, 5, 39), 0);
  FreeFrameBitmap(b);

  // The first mask lights the left half of its 6 pixels and the second the right half. In a row of
  // 100 they cover 0 to 5 and 94 to 99, so 3 and 94 stay dark, while 50, between the masks, is
  // lightened in full.
  gumptest::PutGumpArt(800, 6, 1, {1, 1, 1, 0, 0, 0});
  gumptest::PutGumpArt(801, 6, 1, {0, 0, 0, 1, 1, 1});
  FrameBitmap* row = AllocFrameBitmap(100, 1);
  HighlightMaskedRow(0, 0, 100, 800, row);
  EXPECT_NE(FramePixel(row, 0, 0), 0);
  EXPECT_EQ(FramePixel(row, 3, 0), 0);
  EXPECT_NE(FramePixel(row, 50, 0), 0);
  EXPECT_EQ(FramePixel(row, 94, 0), 0);
  EXPECT_NE(FramePixel(row, 99, 0), 0);
  FreeFrameBitmap(row);
}

}  // namespace
