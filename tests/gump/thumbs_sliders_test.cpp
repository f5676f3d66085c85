// Thumbs, check boxes, sliders and the option scroll bar, driven through the real mouse routing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gump/button_gump.h"
#include "gump/thumb_gump.h"
#include "gump_harness.h"

namespace {

using gumptest::Harness;

// One scroll report as the owner received it. Equality lets whole report lists be compared in
// order, so a missing, extra or repeated report fails the test.
struct ScrollEvent {
  int position, range;
  bool operator==(const ScrollEvent& o) const { return position == o.position && range == o.range; }
};
// googletest finds this operator by the type's namespace and prints a failed comparison as
// (20/164) instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ScrollEvent& e) { return os << "(" << e.position << "/" << e.range << ")"; }

// A window that records what its controls tell it.
struct Owner : CGump, OptScrollOwner {
  // The origin (100, 100) is what turns a control's own coordinates into screen ones in the tests
  // below: a control at (10, 21) is pressed from screen (110, 121).
  Owner() : CGump(100, 100, nullptr, nullptr, 1, 300, 250) {}
  // A thumb placed straight in the owner reports here, while the option scroll bar reports through
  // OnScrollPos. Both fill the same list, so a test should use only one of the two sources.
  void HandleScroll(int position, int range, CGump*) override { scrolls.push_back({position, range}); }
  void HandleChildNotify(CGump* child) override { notified.push_back(child); }
  void HandleRButtonUp(int, int) override { ++rightUps; }
  void OnScrollStep(int direction, CGump*) override { steps.push_back(direction); }
  void OnScrollPos(int position, int range, CGump*) override { scrolls.push_back({position, range}); }
  std::vector<ScrollEvent> scrolls;
  std::vector<CGump*> notified;
  // The directions in the order they came: 0 from the up button, 1 from the down button.
  std::vector<int> steps;
  int rightUps = 0;
};

class ControlDragTest : public gumptest::GumpTest {
 protected:
  // The harness must be set up before a gump is made. The owner is added without a parent, so
  // controls added to it can be found by the mouse.
  void SetUp() override {
    GumpTest::SetUp();
    owner = new Owner;
    owner->AddGump(nullptr);
  }
  // Moves the pointer and runs one update, as the drag reaches the capture gump there.
  void DragTo(int x, int y) {
    h.Move(x, y);
    h.Tick();
  }
  Owner* owner = nullptr;
};

constexpr int kThumbArt = 400, kThumbHoverArt = 401;

TEST_F(ControlDragTest, ThumbTrackEndsAndSetPosition) {
  // The art comes first because the constructor takes the thumb's size from it: the far ends
  // checked below are 200 - 15 = 185 and 130 - 15 = 115. The length thus counts from the parent's
  // origin, not from the thumb's start.
  Harness::SolidArt(kThumbArt, 15, 15, 0x1234);
  CThumbGump v(10, 21, true, 200, owner, kThumbArt);
  EXPECT_EQ(v.minY, 21);
  EXPECT_EQ(v.maxY, 185);
  EXPECT_EQ(v.minX, 10);
  EXPECT_EQ(v.maxX, 10);
  CThumbGump hz(30, 5, false, 130, owner, kThumbArt);
  EXPECT_EQ(hz.minX, 30);
  EXPECT_EQ(hz.maxX, 115);
  struct Case {
    int value, range, vy, hx;
  };
  // The offset is value * (span + 1) / range, then held to the track. Vertically the span is 185 -
  // 21 = 164, so 1/2 gives 21 + 165 / 2 = 103, and 7/7 gives 186, which is cut to 185.
  const Case cases[] = {
      {0, 7, 21, 30},
      {7, 7, 185, 115},           // the end of the track, not one past it
      {1, 2, 21 + 165 / 2, 30 + 86 / 2},
      {50, 100, 21 + 165 * 50 / 100, 30 + 86 * 50 / 100},
      {3, 0, 185, 115},           // a range below 1 counts as 1
      {-5, 10, 21, 30},           // never before the start
      {1 << 30, 3, 185, 115},     // no overflow on large values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << "/" << c.range);
    v.SetPosition(c.value, c.range);
    hz.SetPosition(c.value, c.range);
    EXPECT_EQ(v.y, c.vy);
    EXPECT_EQ(v.x, 10);
    EXPECT_EQ(hz.x, c.hx);
    EXPECT_EQ(hz.y, 5);
  }
  // Here the pair is a place in a text and the text's length: 200 of 400 lands at 21 + 82 = 103,
  // the same spot as SetPosition(1, 2).
  v.FitToText(0, 400);
  EXPECT_EQ(v.y, 21);
  v.FitToText(200, 400);
  EXPECT_EQ(v.y, 21 + 165 / 2);
  v.FitToText(400, 400);
  EXPECT_EQ(v.y, 185);
}

TEST_F(ControlDragTest, ThumbDragEventTable) {
  Harness::SolidArt(kThumbArt, 15, 15, 0x1234);
  auto* thumb = new CThumbGump(10, 21, true, 200, owner, kThumbArt);
  thumb->AddGump(owner);
  // The thumb covers screen (110, 121) .. (125, 136).
  struct Step {
    const char* what;
    int x, y;  // pointer, screen
    int thumbY;
    std::vector<ScrollEvent> reported;  // everything so far
  };
  // The press at (115, 125) grabs the thumb 5 right of and 4 below its corner, and that offset is
  // kept: pointer y 145 gives 145 - 100 - 4 = 41. The report is the distance from the start, 41 -
  // 21 = 20, out of 185 - 21 = 164.
  const std::vector<Step> steps = {
      {"press", 115, 125, 21, {}},
      {"drag down 20", 115, 145, 41, {{20, 164}}},
      {"drag sideways: a vertical thumb keeps its x", 160, 145, 41, {{20, 164}, {20, 164}}},
      {"past the end", 115, 420, 185, {{20, 164}, {20, 164}, {164, 164}}},
      {"back past the start", 115, 20, 21, {{20, 164}, {20, 164}, {164, 164}, {0, 164}}},
      {"release reports the final place", 115, 20, 21, {{20, 164}, {20, 164}, {164, 164}, {0, 164}, {0, 164}}},
  };
  // The first row presses, the last releases and those between drag. The owner's list is not
  // cleared on the way, so each row holds all reports up to it and the rows can't be reordered.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(s.what);
    if (i == 0) {
      h.Move(s.x, s.y);
      h.Press(s.x, s.y);
      // The capture keeps the drag going when the pointer leaves the thumb, as the later rows at y
      // 420 and y 20 do.
      EXPECT_EQ(MouseManager::Capture(), thumb);
      EXPECT_EQ(thumb->dragging, 1);
    } else if (i + 1 == steps.size()) {
      h.Release(s.x, s.y);
      EXPECT_EQ(MouseManager::Capture(), nullptr);
      EXPECT_EQ(thumb->dragging, 0);
    } else {
      DragTo(s.x, s.y);
    }
    EXPECT_EQ(thumb->x, 10);
    EXPECT_EQ(thumb->y, s.thumbY);
    EXPECT_EQ(owner->scrolls, s.reported);
  }
  // No longer dragging: pointer moves leave it alone.
  DragTo(115, 200);
  EXPECT_EQ(thumb->y, 21);
}

TEST_F(ControlDragTest, ThumbHoverPictureAndRightButton) {
  Harness::SolidArt(kThumbArt, 15, 15, 0x1234);
  Harness::SolidArt(kThumbHoverArt, 15, 15, 0x4321);
  auto* thumb = new CThumbGump(10, 21, true, 200, owner, kThumbArt);
  thumb->hoverArt = kThumbHoverArt;
  thumb->AddGump(owner);
  // The frame is one array of 640-pixel rows, so this index is screen (115, 125), a point inside
  // the thumb.
  EXPECT_EQ(Harness::Frame()[125 * 640 + 115], 0x1234);
  DragTo(115, 125);
  EXPECT_EQ(thumb->hovered, 1);
  EXPECT_EQ(Harness::Frame()[125 * 640 + 115], 0x4321);
  DragTo(300, 300);
  EXPECT_EQ(thumb->hovered, 0);
  // A right click on the thumb is not kept by it: the owner gets the release.
  h.RPress(115, 125);
  h.RRelease(115, 125);
  EXPECT_EQ(owner->rightUps, 1);
}

constexpr int kOff = 410, kOn = 411, kDisOff = 412, kDisOn = 413, kHoverOff = 414, kHoverOn = 415;

// The toggle tests give each art a solid colour equal to its id, so one pixel inside the picture
// tells which art was drawn.
uint16_t PictureAt(CToggleControlGump* t) { return FramePixel(t->FrameAt(0), 2, 2); }

TEST_F(ControlDragTest, ToggleSizeLabelAndClicks) {
  for (int id = kOff; id <= kHoverOn; ++id) Harness::SolidArt(id, 13, 14, static_cast<uint16_t>(id));
  // Built-in font: 6 pixels a character; 13 + 18 + 4 = 35, made even.
  auto* t = new CToggleControlGump(20, 30, owner, kOff, kOn, 1, 902, "abc", 0, kDisOff, kDisOn);
  t->AddGump(owner);
  EXPECT_EQ(t->width, 36);
  EXPECT_EQ(t->height, 14);
  EXPECT_EQ(PictureAt(t), kOff);
  bool labelPainted = false;
  // The search starts at 13 + 4 = 17, right of the picture and its gap, so a nonzero pixel can
  // only come from the label.
  for (int y = 0; y < 14; ++y)
    for (int x = 17; x < 36; ++x) labelPainted |= FramePixel(t->FrameAt(0), x, y) != 0;
  EXPECT_TRUE(labelPainted);
  // The toggle stands at screen (120, 130) and is 36 x 14, so this is its last pixel, (155, 143),
  // well away from the picture.
  EXPECT_EQ(CGumpManager::GetGumpAt(120 + 35, 130 + 13), t) << "the whole rectangle is live";

  struct Step {
    const char* what;
    bool disabled;
    uint8_t state;
    uint16_t picture;
    std::size_t notifications;
  };
  // The notification counts run on from row to row. The disabled row still expects the press and
  // the capture to be taken and let go; only the state and the count must stay put.
  const Step steps[] = {
      {"click turns it on", false, 1, kOn, 1},
      {"click turns it off", false, 0, kOff, 2},
      {"disabled ignores the click", true, 0, kOff, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    t->disabled = s.disabled;
    h.Press(125, 135);
    EXPECT_EQ(t->pressed, 1);
    h.Release(125, 135);
    EXPECT_EQ(t->pressed, 0);
    EXPECT_EQ(MouseManager::Capture(), nullptr);
    EXPECT_EQ(t->state, s.state);
    // A disabled toggle has pictures of its own, so the third row's picture is not compared; the
    // next test covers those.
    if (!s.disabled) {
      EXPECT_EQ(PictureAt(t), s.picture);
    }
    EXPECT_EQ(owner->notified.size(), s.notifications);
  }
  EXPECT_EQ(owner->notified.back(), t);
}

TEST_F(ControlDragTest, TogglePictureFollowsHoverDisabledAndState) {
  for (int id = kOff; id <= kHoverOn; ++id) Harness::SolidArt(id, 12, 12, static_cast<uint16_t>(id));
  auto* t = new CToggleControlGump(20, 30, owner, kOff, kOn, 1, 902, "x", 1, kDisOff, kDisOn);
  t->AddGump(owner);
  EXPECT_EQ(PictureAt(t), kOn) << "initial state on";
  // Writing the fields directly does not repaint the bitmap, hence the Redraw after each change.
  // Hover changes made by DragTo repaint without one.
  t->disabled = 1;
  t->Redraw();
  EXPECT_EQ(PictureAt(t), kDisOn);
  t->state = 0;
  t->Redraw();
  EXPECT_EQ(PictureAt(t), kDisOff);
  // A disabled toggle still shows its hover picture.
  t->hoverArt = kHoverOff;
  t->hoverOnArt = kHoverOn;
  DragTo(125, 135);
  EXPECT_EQ(t->hovered, 1);
  EXPECT_EQ(PictureAt(t), kHoverOff);
  t->state = 1;
  t->Redraw();
  EXPECT_EQ(PictureAt(t), kHoverOn);
  // This point is still inside the owner but off the toggle, so only the hover ends and the
  // disabled picture for state 1 returns.
  DragTo(390, 340);
  EXPECT_EQ(t->hovered, 0);
  EXPECT_EQ(PictureAt(t), kDisOn);
  // Presented: the bitmap's picture at the control's place.
  EXPECT_EQ(Harness::Frame()[135 * 640 + 125], kDisOn);
}

// The slider hands back its listenerArgument, not its value; the tests read the value from the
// slider itself.
struct Listener : SliderListener {
  std::vector<int32_t> args;
  void OnChange(int32_t a) override { args.push_back(a); }
};

class SliderDragTest : public ControlDragTest {
 protected:
  // These arts must exist before a slider is built, since its width is summed from them: 8 + 3 *
  // 32 + 8 = 112.
  void SetUp() override {
    ControlDragTest::SetUp();
    Harness::SolidArt(213, 8, 10, 0x0101);
    Harness::SolidArt(214, 32, 10, 0x0202);
    Harness::SolidArt(215, 8, 10, 0x0303);
    Harness::SolidArt(216, 6, 10, 0x0404);
  }
};

TEST_F(SliderDragTest, TrackAndValues) {
  CSliderGump s;
  EXPECT_EQ(s.width, 8 + 3 * 32 + 8);
  EXPECT_EQ(s.height, 10);
  EXPECT_EQ(s.IsDisposable(), 0);
  ASSERT_NE(s.knob, nullptr);
  EXPECT_EQ(s.knob->parent, &s);
  const FrameBitmap* b = s.FrameAt(0);
  EXPECT_EQ(FramePixel(b, 0, 0), 0x0101);
  EXPECT_EQ(FramePixel(b, 8, 5), 0x0202);
  EXPECT_EQ(FramePixel(b, 103, 9), 0x0202);
  EXPECT_EQ(FramePixel(b, 104, 0), 0x0303);

  Listener listener;
  s.listener = &listener;
  s.listenerArgument = 3;
  s.minimum = 10;
  s.maximum = 60;
  struct Case {
    int x, value;
  };
  // The value is minimum + x * (maximum - minimum) / 96, rounded down and held to the maximum.
  // With 10 to 60, x 48 gives 10 + 25 = 35, x 1 gives 10 + 50 / 96 = 10 and x 2 gives 10 + 100 /
  // 96 = 11.
  const Case cases[] = {{48, 35}, {0, 10}, {96, 60}, {107, 60}, {1, 10}, {2, 11}};
  for (const Case& c : cases) {
    s.OnThumbMoved(c.x);
    EXPECT_EQ(s.value, c.value) << c.x;
  }
  // One call for each move, even from 96 to 107 where the value stays 60.
  EXPECT_EQ(listener.args, std::vector<int32_t>(std::size(cases), 3));
  // A wide range: the product of x and the range does not fit 32 bits.
  s.minimum = 0;
  s.maximum = 100000000;
  s.OnThumbMoved(96);
  EXPECT_EQ(s.value, 100000000);
  s.OnThumbMoved(48);
  EXPECT_EQ(s.value, 50000000);
}

TEST_F(SliderDragTest, KnobDragEventTable) {
  auto* s = new CSliderGump;
  s->x = 20;
  s->y = 40;
  s->minimum = 10;
  s->maximum = 60;
  Listener listener;
  s->listener = &listener;
  s->listenerArgument = 9;
  s->AddGump(owner);
  // Slider at screen (120, 140); the knob at its left end.
  struct Step {
    const char* what;
    int px, py;
    int knobX, value;
    std::size_t told;
  };
  // The knob is grabbed 2 pixels in, so pointer x 170 puts it at 170 - 120 - 2 = 48. Unlike the
  // plain thumb above, a drag that leaves the knob's x unchanged tells the listener nothing, so
  // the vertical row stays at 1.
  const Step steps[] = {
      {"press the knob", 122, 145, 0, 0, 0},
      {"drag right 48", 170, 145, 48, 35, 1},
      {"vertical moves keep the knob on the track", 170, 300, 48, 35, 1},
      {"past the right end: width - 5", 400, 145, 107, 60, 2},
      {"back past the left end", 0, 145, 0, 10, 3},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE(st.what);
    if (i == 0) {
      h.Move(st.px, st.py);
      h.Press(st.px, st.py);
      EXPECT_EQ(MouseManager::Capture(), s->knob);
    } else {
      DragTo(st.px, st.py);
    }
    EXPECT_EQ(s->knob->x, st.knobX);
    EXPECT_EQ(s->knob->y, 0);
    // The press alone does not work out a value, so the 0 in the first row is only a filler.
    if (i > 0) {
      EXPECT_EQ(s->value, st.value);
    }
    EXPECT_EQ(listener.args.size(), st.told);
  }
  h.Release(0, 145);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  EXPECT_EQ(s->knob->dragging, 0);
  DragTo(200, 145);
  EXPECT_EQ(s->knob->x, 0);
}

class OptScrollBarEventsTest : public ControlDragTest {
 protected:
  void SetUp() override {
    ControlDragTest::SetUp();
    Harness::SolidArt(250, 15, 15, 0x0011);
    Harness::SolidArt(251, 15, 15, 0x0012);
    Harness::SolidArt(252, 15, 15, 0x0021);
    Harness::SolidArt(253, 15, 15, 0x0022);
    Harness::SolidArt(254, 15, 10, 0x0033);
    Harness::SolidArt(255, 15, 6, 0x0055);
    Harness::SolidArt(256, 15, 7, 0x0066);
    Harness::SolidArt(257, 15, 6, 0x0077);
    // The owner is passed twice, once as the parent gump and once as the receiver of steps and
    // positions.
    bar = new OptScrollBar(owner, owner);
    bar->SetRect(10, 10, 120);
  }
  OptScrollBar* bar = nullptr;
};

TEST_F(OptScrollBarEventsTest, LayoutAfterSetRect) {
  EXPECT_EQ(bar->parent, owner);
  EXPECT_EQ(bar->width, 15);
  EXPECT_EQ(bar->height, 120);
  EXPECT_EQ(bar->down->y, 105);
  EXPECT_EQ(bar->up->y, 0);
  ASSERT_NE(bar->thumb, nullptr);
  EXPECT_EQ(bar->thumb->parent, bar);
  // The thumb's track lies between the buttons: it starts under the 15-pixel up button and ends at
  // 105 - 10 = 95, the down button's top less the thumb's height.
  EXPECT_EQ(bar->thumb->minY, 15);
  EXPECT_EQ(bar->thumb->maxY, 95);
  const FrameBitmap* b = bar->FrameAt(0);
  EXPECT_EQ(FramePixel(b, 3, 0), 0x0077);
  EXPECT_EQ(FramePixel(b, 3, 6), 0x0066);
  // The 7-pixel middle art does not divide the 108 rows between the two 6-pixel ends, so its last
  // copy is cut short; the bottom end must still begin exactly at 120 - 6 = 114.
  EXPECT_EQ(FramePixel(b, 3, 113), 0x0066);
  EXPECT_EQ(FramePixel(b, 3, 114), 0x0055);
  EXPECT_EQ(FramePixel(b, 3, 119), 0x0055);
  bar->SetThumbPos(5, 0);
  EXPECT_EQ(bar->thumb->y, 95);
  bar->SetThumbPos(0, 10);
  EXPECT_EQ(bar->thumb->y, 15);
  // A second SetRect replaces the thumb for the new track.
  bar->SetRect(10, 10, 80);
  EXPECT_EQ(bar->down->y, 65);
  // Read through bar->thumb again, as a pointer kept from before SetRect would name the old thumb.
  // The new end is 65 - 10 = 55.
  EXPECT_EQ(bar->thumb->maxY, 55);
}

TEST_F(OptScrollBarEventsTest, ButtonsStepTheOwner) {
  // Bar at screen (110, 110): up button 110..125, down button at 215..230.
  h.Click(115, 115);
  h.Click(115, 220);
  EXPECT_EQ(owner->steps, (std::vector<int>{0, 1}));
}

TEST_F(OptScrollBarEventsTest, HoldingTheTrackRepeatsTheButtonOnTheThumbsSide) {
  struct Case {
    const char* what;
    int thumbValue;
    int pressY;  // screen
    int direction;
  };
  // Value 0 of 1 puts the thumb at screen y 125 to 135, above the press at 170. Value 1 of 1 puts
  // it at 205 to 215, below the press at 150.
  const Case cases[] = {
      {"below the thumb: down", 0, 170, 1},
      {"above the thumb: up", 1, 150, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    owner->steps.clear();
    bar->SetThumbPos(c.thumbValue, 1);
    h.Move(115, c.pressY);
    h.Tick();
    h.Press(115, c.pressY);
    EXPECT_EQ(MouseManager::Capture(), bar);
    EXPECT_EQ(bar->pressed, 1);
    CButtonGump* target = c.direction ? bar->down : bar->up;
    // The button on that side shows its pressed frame although the pointer is on the track, not on
    // the button.
    EXPECT_EQ(target->currentFrame, 1);
    EXPECT_EQ(owner->steps.size(), 1u);
    // The bar is under the pointer and holds the capture: two countdown steps a tick.
    const std::size_t expected[] = {1, 1, 2, 4, 6};
    for (std::size_t n : expected) {
      h.Tick();
      EXPECT_EQ(owner->steps.size(), n);
    }
    h.Release(115, c.pressY);
    EXPECT_EQ(bar->pressed, 0);
    EXPECT_EQ(target->currentFrame, 0);
    EXPECT_EQ(MouseManager::Capture(), nullptr);
    // A tick after the release must add nothing: the total stays at one step from the press and
    // five repeats.
    h.Tick();
    EXPECT_EQ(owner->steps.size(), 6u);
    EXPECT_EQ(owner->steps, std::vector<int>(6, c.direction));
  }
}

TEST_F(OptScrollBarEventsTest, ThumbMovesReachTheOwnerAsPositions) {
  // The thumb at screen (110, 125) .. (125, 135).
  h.Move(115, 128);
  h.Press(115, 128);
  EXPECT_EQ(MouseManager::Capture(), bar->thumb);
  DragTo(115, 168);
  h.Release(115, 168);
  ASSERT_FALSE(owner->scrolls.empty());
  // The thumb is grabbed 3 pixels down, so pointer y 168 puts it at 168 - 110 - 3 = 55 in the bar:
  // 55 - 15 = 40 out of 95 - 15 = 80. The release repeats the same position.
  EXPECT_EQ(owner->scrolls.front(), (ScrollEvent{40, 80}));
  EXPECT_EQ(owner->scrolls.back(), (ScrollEvent{40, 80}));
  // Pressing the thumb must not count as pressing the track around it, which would step the owner.
  EXPECT_TRUE(owner->steps.empty());
}

}  // namespace
