// The stack amount window: opened for a pile picked up without an amount, its keys, its slider and
// its OK.
#include <gtest/gtest.h>

#include "gump/gump_manager.h"
#include "gump/thumb_gump.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/drag_gump.h"
#include "windows/stack_gump.h"
#include "world/object_manager.h"

namespace itemtest {
namespace {

// Each test starts with the amount window already open on a pile of 50 coins, because asking for
// the pile with amount 0 opens the window instead of picking it up. The tests then drive it by
// keys, slider or mouse, and compare its amount and text, and in some cases the bytes sent.
constexpr uint32_t kCoins = Item(0x300);

class StackGumpTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    PutGump(2140, 180, 60, 0x0842);
    PutGump(2117, 10, 10, 0x7FFF);
    PutGump(2141, 20, 16, 0x03E0);
    PutGump(2142, 20, 16, 0x01E0);
    coins = PutItem(kCoins, kCoinGraphic, kBackpack, 80, 100, 50);
    // The mouse must be in place first, since the window takes its position from it: 300 - 50 =
    // 250 and 200 - 37 = 163.
    h.Move(300, 200);
    CObjectManager::GetObject(coins, 0);
    // A fatal failure here also skips the test body, so no test uses a null stack.
    ASSERT_NE(coins->stackGump, nullptr);
    stack = static_cast<CStackGump*>(coins->stackGump);
    TakeSent();
  }
  CDynamicObj* coins = nullptr;
  CStackGump* stack = nullptr;
};

TEST_F(StackGumpTest, OpensAtTheMouseWithTheWholeStack) {
  EXPECT_EQ(stack->x, 250);
  EXPECT_EQ(stack->y, 163);
  EXPECT_EQ(stack->amount, 50u);
  EXPECT_EQ(stack->text, "50");
  EXPECT_EQ(CGumpManager::Focus(), stack);
  EXPECT_EQ(stack->width % 8, 0);
}

// Keys: the first one replaces the text, a leading 0 is not typed, a digit past the stack is taken
// back, Backspace removes the last digit.
TEST_F(StackGumpTest, KeysTable) {
  struct Case {
    const char* typed;
    const char* text;
    uint32_t amount;
  } cases[] = {{"7", "7", 7}, {"0", "", 0}, {"05", "5", 5}, {"49", "49", 49}, {"51", "5", 5}, {"99", "9", 9},
               {"12\b", "1", 1}, {"\b", "", 0}, {"50", "50", 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Makes the next key the first again, so it replaces the 50. In "51" the 5 replaces it, then
    // 51 exceeds the pile and the 1 is dropped.
    stack->typed = 0;
    stack->text = "50";
    h.Type(c.typed);
    EXPECT_EQ(stack->text, c.text);
    EXPECT_EQ(stack->amount, c.amount);
  }
}

TEST_F(StackGumpTest, EnterPicksUpTheAmountTyped) {
  h.Type("12");
  h.Key(13);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{PickUpBytes(kCoins, 12)});
  EXPECT_NE(TheDragGump(), nullptr);
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
}

TEST_F(StackGumpTest, TheSliderSetsTheAmountAndFollowsTheKeys) {
  CThumbGump* slider = stack->slider;
  ASSERT_NE(slider, nullptr);
  const int range = slider->maxX - slider->minX;
  stack->HandleScroll(range / 2, range, slider);
  EXPECT_EQ(stack->amount, 25u);
  EXPECT_EQ(stack->text, "25");
  // The 1 replaces the slider's 25 rather than extending it, and the thumb moves to a fifth of its
  // travel.
  h.Type("10");
  EXPECT_EQ(slider->x, slider->minX + 10 * (range + 1) / 50);
}

TEST_F(StackGumpTest, ARightClickClosesWithoutPickingUp) {
  const int x = stack->x + 5, y = stack->y + 5;
  h.RPress(x, y);
  h.RRelease(x, y);
  EXPECT_EQ(coins->stackGump, nullptr);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(TheDragGump(), nullptr);
}

}  // namespace
}  // namespace itemtest
