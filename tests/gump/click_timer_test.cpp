// The click timing of the windows that keep only a click state: a press raises the window and
// keeps the press point, a second press inside the double-click time makes the release a double
// click, and a held press whose time runs out turns into a drag.
#include <gtest/gtest.h>

#include "gump/click_machine.h"
#include "gump/gump_manager.h"
#include "tests/gump/gump_harness.h"

namespace {

using ClickTimerTest = gumptest::GumpTest;

TEST_F(ClickTimerTest, PressesTicksAndReleases) {
  CGump* back = gumptest::NewWindow(0, 0, 50, 50, 0x0101);
  gumptest::NewWindow(100, 100, 50, 50, 0x0202);
  ClickMachine m;

  m.ClickTimerPress(*back, 7, 8);
  EXPECT_EQ(CGumpManager::Head(), back) << "the press raises the window";
  EXPECT_EQ(back->pressX, 7);
  EXPECT_EQ(back->pressY, 8);
  EXPECT_EQ(m.State(), 1);
  m.ClickTimerRelease();
  h.now += h.doubleClick;  // exactly the double-click time: not yet run out
  m.ClickTimerTick();
  EXPECT_EQ(m.State(), 1);
  m.ClickTimerPress(*back, 7, 8);
  EXPECT_EQ(m.State(), 2);
  EXPECT_EQ(m.ClickTimerRelease(), ClickMachine::Event::DoubleClick);
  EXPECT_EQ(m.State(), 0);

  // A single click whose time runs out with the button up is forgotten; held, it becomes a drag.
  m.ClickTimerPress(*back, 1, 1);
  m.ClickTimerRelease();
  h.now += h.doubleClick + 1;
  m.ClickTimerTick();
  EXPECT_EQ(m.State(), 0);
  EXPECT_FALSE(m.Dragging());
  m.ClickTimerPress(*back, 1, 1);
  h.now += h.doubleClick + 1;
  m.ClickTimerTick();
  EXPECT_TRUE(m.Dragging());
  EXPECT_EQ(m.ClickTimerRelease(), ClickMachine::Event::None) << "the end of a drag is no click";
  EXPECT_FALSE(m.Dragging());
  EXPECT_EQ(m.State(), 0);

  // The clock wrapping past 32 bits still measures the time unsigned.
  h.now = 0xFFFFFF00u;
  m.ClickTimerPress(*back, 1, 1);
  h.now = 0x100;
  m.ClickTimerTick();
  EXPECT_TRUE(m.Dragging()) << "0x200 ms passed";
}

}  // namespace
