// The shared button callbacks: the two answers of the context-menu question, and the height
// limits of the vertical resize handle and the outline it opens.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/config.h"
#include "core/saved_options.h"
#include "gump/mouse_manager.h"
#include "gump/shared_callbacks.h"
#include "tests/gump/gump_harness.h"

namespace {

using gumptest::GumpTest;

TEST_F(GumpTest, EachAnswerOfTheContextMenuQuestionSetsTheOptionAndClosesTheBox) {
  struct Case {
    void (*answer)(CGump*);
    bool before, after;
  };
  const Case cases[] = {
      {&SetShiftForContextOff, true, false},
      {&SetShiftForContextOn, false, true},
  };
  for (const Case& c : cases) {
    Config().shiftForContext = c.before;
    CGump* box = gumptest::NewWindow(10, 10, 50, 30);
    c.answer(box);
    EXPECT_EQ(Config().shiftForContext, c.after);
    EXPECT_EQ(GetSavedOnOffConfigOption(u"ShiftForContext"), c.after);
    EXPECT_EQ(CGumpManager::Head(), nullptr) << "the box is gone";
  }
  Config().shiftForContext = false;
}

TEST(VerticalResizeLimits, TheHeightGoesFrom220To20PixelsAboveTheScreensBottomAndNeverBelow220) {
  struct Case {
    int y, screen, maximum;
  };
  const Case cases[] = {{0, 480, 460}, {100, 600, 480}, {300, 480, 220}, {470, 480, 220}, {900, 480, 220}};
  for (const Case& c : cases) {
    const VerticalResizeLimits l = VerticalResizeLimitsFor(c.y, c.screen);
    EXPECT_EQ(l.minimum, 220);
    EXPECT_EQ(l.maximum, c.maximum) << c.y << " on " << c.screen;
  }
}

// A window that records the sizes it is told.
class TallWindow : public CGump {
 public:
  TallWindow() : CGump(100, 40, nullptr, nullptr, 1, 200, 300) { AddGump(nullptr); }
  void Resize(int w, int h, int) override { told.push_back({w, h}); }
  std::vector<std::pair<int, int>> told;
};

TEST_F(GumpTest, TheVerticalResizeOutlineKeepsTheWidthAndHoldsTheHeightWithinItsLimits) {
  struct Case {
    int dragX, dragY;  // on the screen
    int width, height;
  };
  // The window's top is at y 40 of a 480-pixel screen: heights from 220 to 420.
  const Case cases[] = {{400, 200, 200, 220}, {150, 500, 200, 420}, {330, 400, 200, 360}};
  for (const Case& c : cases) {
    auto* window = new TallWindow;
    window->pressX = 190;
    window->pressY = 290;
    OnVerticalResizeButton(window);
    CGump* outline = CGumpManager::Head();
    ASSERT_NE(outline, window) << "no outline stands over the window";
    EXPECT_EQ(MouseManager::Capture(), outline);
    h.Move(c.dragX, c.dragY);
    h.Tick();
    h.Release(c.dragX, c.dragY);
    ASSERT_EQ(window->told.size(), 1u);
    EXPECT_EQ(window->told[0], std::make_pair(c.width, c.height)) << c.dragX << ", " << c.dragY;
    EXPECT_EQ(CGumpManager::Head(), window) << "the outline is gone";
    delete window;
  }
}

}  // namespace
