// The shared button callbacks: the two answers of the context-menu question, and the height
// limits of the vertical resize handle.
#include <gtest/gtest.h>

#include "core/config.h"
#include "core/saved_options.h"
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

}  // namespace
