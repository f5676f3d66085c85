// Push buttons through the real mouse routing: press, release, ticks and moves scripted on the
// headless harness, with a window that records what its buttons tell it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "core/ks_report.h"
#include "gump_harness.h"

namespace {

using gumptest::Harness;

std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
  if (g_log) g_log->push_back(s);
}
void LoggingCallback(CGump*) { Log("cb"); }

// A window that records its buttons' reports.
struct RecordingWindow : CGump {
  RecordingWindow(int x_, int y_, int w, int h) : CGump(x_, y_, nullptr, nullptr, 1, w, h) {}
  void HandleButtonPress(int id) override { Log("press:" + std::to_string(id)); }
  void HandleChildNotify(CGump*) override { Log("notify"); }
  void HandleRButtonUp(int px, int py) override { Log("rup:" + std::to_string(px) + "," + std::to_string(py)); }
};

constexpr int kDisabledHue = 960;
constexpr int kUp = 100, kDown = 101, kHover = 102, kFlash = 103;
constexpr uint16_t kUpColour = 0x001F, kDownColour = 0x03E0, kHoverColour = 0x7C00, kFlashColour = 0x7FFF;

class ButtonEventsTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    g_log = &log;
    Harness::SolidArt(kUp, 20, 10, kUpColour);
    Harness::SolidArt(kDown, 20, 10, kDownColour);
    Harness::SolidArt(kHover, 20, 10, kHoverColour);
    Harness::SolidArt(kFlash, 20, 10, kFlashColour);
    window = new RecordingWindow(100, 100, 200, 100);
    window->AddGump(nullptr);
  }
  void TearDown() override {
    g_log = nullptr;
    GumpTest::TearDown();
  }
  CButtonGump* AddButton(int mode, ButtonCallback cb, int id, bool report) {
    auto* b = new CButtonGump(10, 10, window, mode, 0, cb, kUp, kDown);
    b->buttonId = id;
    b->reportFlag = report ? 1 : 0;
    b->AddGump(window);
    return b;
  }
  std::string Joined() const {
    std::string s;
    for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
  }

  std::vector<std::string> log;
  RecordingWindow* window = nullptr;
};

// Screen points on and off the button at (110, 110) .. (130, 120).
constexpr int kOnX = 115, kOnY = 115, kOffX = 250, kOffY = 180;

enum class Step { Press, Release, ReleaseOff, MoveOn, MoveOff, Tick };
struct Expect {
  Step step;
  int frame;
  const char* log;  // everything reported so far
};
struct ButtonCase {
  const char* name;
  int mode;
  bool report;
  bool disabled;
  std::vector<Expect> steps;
};

TEST_F(ButtonEventsTest, EventTableOfPushToggleAndAutoRepeat) {
  using S = Step;
  const std::vector<ButtonCase> cases = {
      {"push reports on release",
       CButtonGump::kPush, true, false,
       {{S::MoveOn, 0, ""}, {S::Press, 1, ""}, {S::Release, 0, "press:7"}}},
      {"push dragged off still fires",
       CButtonGump::kPush, true, false,
       {{S::MoveOn, 0, ""}, {S::Press, 1, ""}, {S::MoveOff, 1, ""}, {S::Tick, 1, ""}, {S::ReleaseOff, 0, "press:7"}}},
      {"push without report flag runs the callback only",
       CButtonGump::kPush, false, false,
       {{S::Press, 1, ""}, {S::Release, 0, "cb"}}},
      {"disabled push fires nothing",
       CButtonGump::kPush, true, true,
       {{S::Press, 0, ""}, {S::Release, 0, ""}}},
      {"toggle flips on release and notifies after the callback",
       CButtonGump::kToggle, true, false,
       {{S::Press, 0, ""},
        {S::Release, 1, "press:7 notify"},
        {S::Press, 1, "press:7 notify"},
        {S::Release, 0, "press:7 notify press:7 notify"}}},
      {"disabled toggle keeps its state",
       CButtonGump::kToggle, true, true,
       {{S::Press, 0, ""}, {S::Release, 0, ""}}},
      {"auto-repeat held under the pointer: twice per tick after the delay",
       CButtonGump::kAutoRepeat, true, false,
       {{S::MoveOn, 0, ""},
        {S::Press, 1, "press:7"},
        {S::Tick, 1, "press:7"},
        {S::Tick, 1, "press:7"},
        {S::Tick, 1, "press:7 press:7"},
        {S::Tick, 1, "press:7 press:7 press:7 press:7"},
        {S::Release, 0, "press:7 press:7 press:7 press:7"},
        {S::Tick, 0, "press:7 press:7 press:7 press:7"}}},
      {"auto-repeat held off the button: once per tick after five",
       CButtonGump::kAutoRepeat, false, false,
       {{S::MoveOn, 0, ""},
        {S::Press, 1, "cb"},
        {S::MoveOff, 1, "cb"},
        {S::Tick, 1, "cb"},
        {S::Tick, 1, "cb"},
        {S::Tick, 1, "cb"},
        {S::Tick, 1, "cb"},
        {S::Tick, 1, "cb"},
        {S::Tick, 1, "cb cb"},
        {S::Tick, 1, "cb cb cb"},
        {S::ReleaseOff, 0, "cb cb cb"}}},
      {"disabled auto-repeat fires neither at the press nor on ticks",
       CButtonGump::kAutoRepeat, true, true,
       {{S::MoveOn, 0, ""}, {S::Press, 0, ""}, {S::Tick, 0, ""}, {S::Tick, 0, ""}, {S::Tick, 0, ""},
        {S::Release, 0, ""}}},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    window->pressedButtonId = 0;
    ButtonCallback cb = c.report ? CallHandleButtonPress : LoggingCallback;
    CButtonGump* b = AddButton(c.mode, cb, 7, c.report);
    b->disabled = c.disabled ? 1 : 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Expect& e = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      switch (e.step) {
        case S::Press: h.Press(kOnX, kOnY); break;
        case S::Release: h.Release(kOnX, kOnY); break;
        case S::ReleaseOff: h.Release(kOffX, kOffY); break;
        case S::MoveOn: h.Move(kOnX, kOnY); h.Tick(); break;
        case S::MoveOff: h.Move(kOffX, kOffY); break;
        case S::Tick: h.Tick(); break;
      }
      EXPECT_EQ(b->currentFrame, e.frame);
      EXPECT_EQ(Joined(), e.log);
      if (e.step == S::Press) {
        EXPECT_EQ(MouseManager::Capture(), b) << "a press takes the capture, disabled or not";
      }
      if (e.step == S::Release || e.step == S::ReleaseOff) {
        EXPECT_EQ(MouseManager::Capture(), nullptr);
      }
    }
    EXPECT_EQ(window->pressedButtonId, c.report && !c.disabled ? 7 : 0);
    delete b;
  }
}

TEST_F(ButtonEventsTest, PressRaisesTheOwnerAndClearsItsRepeatCounter) {
  CButtonGump* b = AddButton(CButtonGump::kPush, LoggingCallback, 1, false);
  b->disabled = 1;
  CGump* front = gumptest::NewWindow(0, 0, 50, 50);
  ASSERT_EQ(CGumpManager::Head(), front);
  window->repeatCounter = 9;
  h.Press(kOnX, kOnY);
  EXPECT_EQ(CGumpManager::Head(), window);
  EXPECT_EQ(window->repeatCounter, 0);
  EXPECT_EQ(b->pressed, 1);
  h.Release(kOnX, kOnY);
  EXPECT_EQ(b->pressed, 0);
}

TEST_F(ButtonEventsTest, ACallbackThatClosesTheWindowEndsTheReleaseSafely) {
  std::vector<std::string> reports;
  KSReport::SetSinkForTests([&reports](ReportLevel, const std::string& text) { reports.push_back(text); });
  RecordingWindow* const first = window;
  for (int mode : {CButtonGump::kPush, CButtonGump::kToggle}) {
    SCOPED_TRACE(mode);
    window = new RecordingWindow(100, 100, 200, 100);
    window->AddGump(nullptr);
    AddButton(mode, CloseOwnerCallback, 3, true);
    h.Press(kOnX, kOnY);
    h.Release(kOnX, kOnY);  // the toggle would notify its (now deleted) owner next
    EXPECT_EQ(CGumpManager::Head(), first);
    EXPECT_EQ(MouseManager::Capture(), nullptr);
    EXPECT_TRUE(log.empty());
  }
  KSReport::SetSinkForTests(nullptr);
  EXPECT_TRUE(reports.empty()) << "closing a window from its button is no fault: " << reports.front();
}

TEST_F(ButtonEventsTest, AutoRepeatCallbackClosingTheWindowStopsTheRepeat) {
  AddButton(CButtonGump::kAutoRepeat, CloseOwnerCallback, 0, false);
  h.Move(kOnX, kOnY);
  h.Tick();
  h.Press(kOnX, kOnY);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  window = nullptr;
  h.Tick();
  h.Release(kOnX, kOnY);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

TEST_F(ButtonEventsTest, MinimiseButtonShowsOnlyWhileItsWindowIsRestored) {
  CButtonGump* minimise = AddButton(CButtonGump::kPush, MinimizeOwnerCallback, 0, false);
  h.Click(kOnX, kOnY);
  EXPECT_EQ(window->minimised, 1);
  EXPECT_EQ(CGumpManager::GetGumpAt(window->x + 15, window->y + 15), window)
      << "a button shown while restored is not found while its window is minimised";
  window->Restore();
  EXPECT_EQ(CGumpManager::GetGumpAt(kOnX, kOnY), minimise);
}

TEST_F(ButtonEventsTest, RightButtonGoesToTheOwnerWithButtonCoordinates) {
  AddButton(CButtonGump::kPush, LoggingCallback, 0, false);
  h.RPress(kOnX, kOnY);
  h.RRelease(kOnX, kOnY);
  EXPECT_EQ(Joined(), "rup:5,5");
}

TEST_F(ButtonEventsTest, HitTestFollowsTheUpArtUnlessTurnedOff) {
  // Up art with a transparent left half.
  std::vector<uint16_t> px(20 * 10, 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 10; x < 20; ++x) px[static_cast<std::size_t>(y * 20 + x)] = kUpColour;
  gumptest::PutGumpArt(kUp, 20, 10, px);
  CButtonGump* b = AddButton(CButtonGump::kPush, LoggingCallback, 0, false);
  EXPECT_EQ(CGumpManager::GetGumpAt(112, 112), window) << "transparent pixel: the owner gets the click";
  EXPECT_EQ(CGumpManager::GetGumpAt(125, 112), b);
  b->pixelHitTest = 0;
  EXPECT_EQ(CGumpManager::GetGumpAt(112, 112), b);
  EXPECT_EQ(CGumpManager::GetGumpAt(131, 112), window) << "outside the rectangle";
  b->visible = 0;
  EXPECT_EQ(b->HitTest(15, 5), 0);
}

TEST_F(ButtonEventsTest, RectangleButtonIsEvenWideDrawsNothingAndIsLiveEverywhere) {
  auto* b = new CButtonGump(CButtonGump::Rect{10, 20, 28, 29}, window, CButtonGump::kPush, 0, LoggingCallback);
  b->AddGump(window);
  EXPECT_EQ(b->width, 20);
  EXPECT_EQ(b->height, 10);
  EXPECT_EQ(b->x, 10);
  EXPECT_EQ(b->y, 20);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(b->HitTest(x, y), 1);
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(115, 125), 0);
  h.Click(115, 125);
  EXPECT_EQ(Joined(), "cb");
}

TEST_F(ButtonEventsTest, SizeComesFromTheUpArtOrTheDownArt) {
  Harness::SolidArt(200, 33, 7, 1);
  auto* onlyDown = new CButtonGump(0, 0, window, CButtonGump::kPush, 0, nullptr, 0, 200);
  onlyDown->AddGump(window);
  EXPECT_EQ(onlyDown->width, 33);
  EXPECT_EQ(onlyDown->height, 7);
  auto* none = new CButtonGump(0, 0, window, CButtonGump::kPush, 0, nullptr, 0, 0);
  none->AddGump(window);
  EXPECT_EQ(none->width, 0);
  EXPECT_EQ(none->height, 0);
  // A null callback is skipped.
  none->pixelHitTest = 0;
  none->HandleLButtonDown(0, 0);
  none->HandleLButtonUp(0, 0);
}

TEST_F(ButtonEventsTest, DrawPicksOnePictureByState) {
  const uint16_t grey = [] {
    gumpsvc::SetSpanHue(kDisabledHue);
    uint16_t out = 0;
    gumpsvc::SpanHue(&out, &kUpColour, 1);
    return out;
  }();
  const uint16_t greyDown = [] {
    gumpsvc::SetSpanHue(kDisabledHue);
    uint16_t out = 0;
    gumpsvc::SpanHue(&out, &kDownColour, 1);
    return out;
  }();
  struct Case {
    const char* name;
    int frame, hovered, disabled, flashOn, withHover, withFlash;
    uint16_t expected;
  };
  const Case cases[] = {
      {"up", 0, 0, 0, 0, 1, 1, kUpColour},
      {"down", 1, 1, 0, 1, 1, 1, kDownColour},
      {"down disabled is greyed", 1, 0, 1, 0, 1, 1, greyDown},
      {"hovered", 0, 1, 0, 1, 1, 1, kHoverColour},
      {"hovered without hover art", 0, 1, 0, 0, 0, 1, kUpColour},
      {"flashing", 0, 0, 0, 1, 1, 1, kFlashColour},
      {"flash without flash art", 0, 0, 0, 1, 1, 0, kUpColour},
      {"disabled is greyed", 0, 0, 1, 0, 1, 1, grey},
      {"disabled never hovers", 0, 1, 1, 0, 1, 1, grey},
      {"disabled still flashes unchanged", 0, 1, 1, 1, 1, 1, kFlashColour},
  };
  CButtonGump* b = AddButton(CButtonGump::kPush, nullptr, 0, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b->currentFrame = c.frame;
    b->hovered = c.hovered;
    b->disabled = c.disabled;
    b->flashOn = c.flashOn;
    b->hoverArt = c.withHover ? kHover : 0;
    b->flashArt = c.withFlash ? kFlash : 0;
    Harness::Frame();
    EXPECT_EQ(Harness::Presented(115, 115), c.expected);
  }
  b->currentFrame = 1;
  b->downArt = 0;
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(115, 115), 0) << "down without down art draws nothing";
}

TEST_F(ButtonEventsTest, FlashShowsInTheLastUpdatesOfEachCycle) {
  CButtonGump* b = AddButton(CButtonGump::kPush, nullptr, 0, false);
  std::string seen;
  for (int i = 1; i <= 24; ++i) {
    b->Update();
    seen += b->flashOn ? '*' : '.';
  }
  EXPECT_EQ(seen, "..........**..........**");
  b->flashPeriod = 12;
  b->flashLength = 6;
  b->flashCounter = 0;
  seen.clear();
  for (int i = 1; i <= 19; ++i) {
    b->Update();
    seen += b->flashOn ? '*' : '.';
  }
  EXPECT_EQ(seen, "............*******");
}

TEST_F(ButtonEventsTest, HoverFollowsThePointer) {
  CButtonGump* b = AddButton(CButtonGump::kPush, nullptr, 0, false);
  h.Move(kOnX, kOnY);
  h.Tick();
  EXPECT_EQ(b->hovered, 1);
  h.Move(kOffX, kOffY);
  h.Tick();
  EXPECT_EQ(b->hovered, 0);
}

struct RecordingListener : SliderListener {
  std::vector<int32_t> calls;
  void OnChange(int32_t a) override { calls.push_back(a); }
};

TEST_F(ButtonEventsTest, SimpleButtonTellsItsListenerAndIgnoresItsTopRowAndLeftColumn) {
  Harness::SolidArt(300, 16, 16, 0x1111);
  Harness::SolidArt(301, 16, 16, 0x2222);
  Harness::SolidArt(302, 16, 16, 0x3333);
  RecordingListener listener;
  auto* b = new CSimpleButtonGump(300, 301, 302, &listener, 42);
  b->MoveGump(20, 20, true, nullptr, false);
  b->AddGump(window);
  EXPECT_EQ(b->width, 16);
  EXPECT_EQ(b->IsDisposable(), 0);
  EXPECT_EQ(CGumpManager::GetGumpAt(120, 125), window) << "left column";
  EXPECT_EQ(CGumpManager::GetGumpAt(125, 120), window) << "top row";
  EXPECT_EQ(CGumpManager::GetGumpAt(121, 121), b);

  Harness::Frame();
  EXPECT_EQ(Harness::Presented(125, 125), 0x1111);
  h.Move(125, 125);
  h.Tick();
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(125, 125), 0x2222);
  h.Press(125, 125);
  Harness::Frame();
  EXPECT_EQ(Harness::Presented(125, 125), 0x3333);
  h.Release(kOffX, kOffY);
  EXPECT_EQ(listener.calls, std::vector<int32_t>{42});
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  EXPECT_EQ(b->pressed, 0);
}

}  // namespace
