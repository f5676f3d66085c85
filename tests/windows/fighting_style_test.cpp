// The fighting-style window: the radio pair of modes, Reset, the arrows and thumbs, and the war-mode
// bytes Apply and OK send.
#include <gtest/gtest.h>

#include <vector>

#include "core/app.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/thumb_gump.h"
#include "tests/gump/gump_harness.h"
#include "windows/fighting_gump.h"
#include "world/world_actions.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Opens the window at (50, 40) on chosen style bytes, drives it by clicks and direct calls, and
// reads the results from button frames, thumb positions and captured packets. Open must write the
// three bytes before it builds the window, which takes its starting state from them. Those bytes
// live in the application singleton, so SetUp saves them and TearDown puts them back for later
// tests. The packet hook captures the fixture, so it is cleared before the fixture goes away,
// after the windows are reset.
class FightingStyleTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    gumptest::Harness::SolidArt(2110, 300, 220, 0x2108);
    gumptest::Harness::SolidArt(2131, 40, 20, 0x2108);
    gumptest::Harness::SolidArt(2117, 10, 14, 0x7C00);
    for (int id = 2111; id <= 2130; ++id) gumptest::Harness::SolidArt(id, 40, 14, 0x03E0);
    WorldActions().sendPacket = [this](const std::vector<uint8_t>& p) { sent.push_back(p); };
    saved = {CApp::Instance().fightingStyle[0], CApp::Instance().fightingStyle[1], CApp::Instance().fightingStyle[2]};
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    WorldActions().sendPacket = nullptr;
    for (int i = 0; i < 3; ++i) CApp::Instance().fightingStyle[i] = saved[i];
    GumpTest::TearDown();
  }
  CFightingGump* Open(uint8_t mode, uint8_t upper, uint8_t lower) {
    uint8_t* s = CApp::Instance().fightingStyle;
    s[0] = mode, s[1] = upper, s[2] = lower;
    auto* w = new CFightingGump(50, 40);
    w->AddGump(nullptr);
    return w;
  }
  std::vector<Bytes> sent;
  std::vector<uint8_t> saved;
};

TEST_F(FightingStyleTest, TheModesActAsARadioPairAndResetSendsNothing) {
  // Mode 1 starts with the first button lit and the sliders shown; 30 and 70 are ordinary values
  // within range.
  CFightingGump* w = Open(1, 30, 70);
  EXPECT_EQ(TheFightingGump(), w);
  EXPECT_EQ(w->firstMode->currentFrame, 1);
  EXPECT_EQ(w->secondMode->currentFrame, 0);
  EXPECT_TRUE(w->upperThumb->visible && w->lowerThumb->visible);
  // A click on the active mode leaves it on.
  h.Click(50 + 151 + 2, 40 + 64 + 2);
  EXPECT_EQ(w->firstMode->currentFrame, 1);
  // The other mode turns it off and hides the sliders.
  h.Click(50 + 85 + 2, 40 + 64 + 2);
  EXPECT_EQ(w->firstMode->currentFrame, 0);
  EXPECT_EQ(w->secondMode->currentFrame, 1);
  EXPECT_FALSE(w->upperThumb->visible || w->lowerThumb->visible);
  // Back to the first mode, so that Reset has something to change: it must light the second mode
  // and hide the sliders again.
  h.Click(50 + 151 + 2, 40 + 64 + 2);
  EXPECT_TRUE(w->upperThumb->visible);
  w->Reset();
  EXPECT_EQ(w->secondMode->currentFrame, 1);
  EXPECT_EQ(w->firstMode->currentFrame, 0);
  EXPECT_FALSE(w->upperThumb->visible);
  // Hidden sliders do not step.
  const int x = w->upperThumb->x;
  // The first argument picks the thumb, true for the upper one, and the second gives the
  // direction.
  w->StepThumb(true, 1);
  EXPECT_EQ(w->upperThumb->x, x);
  // Covers the whole test: neither the mode clicks nor Reset may send a packet before Apply or OK.
  EXPECT_TRUE(sent.empty());
}

TEST_F(FightingStyleTest, ThumbsGiveZeroToAHundredAndApplySendsTheWarModeBytes) {
  CFightingGump* w = Open(1, 0, 250);
  EXPECT_EQ(CFightingGump::ThumbValue(w->upperThumb), 0);
  EXPECT_EQ(w->lowerThumb->x, w->lowerThumb->maxX);  // a value past 100 stands at the end
  EXPECT_EQ(CFightingGump::ThumbValue(w->lowerThumb), 100);
  // The upper thumb already stands at 0, so a step down must leave it there and not go negative.
  w->StepThumb(true, -1);
  EXPECT_EQ(CFightingGump::ThumbValue(w->upperThumb), 0);
  // 200 steps are more than the range needs, which shows that the thumb stops at 100.
  for (int i = 0; i < 200; ++i) w->StepThumb(true, 1);
  EXPECT_EQ(CFightingGump::ThumbValue(w->upperThumb), 100);
  w->StepThumb(false, -1);
  w->Apply();
  const int lower = CFightingGump::ThumbValue(w->lowerThumb);
  // Proves that the single step down took effect; without it the packet check would also pass with
  // the lower thumb stuck at 100.
  EXPECT_LT(lower, 100);
  ASSERT_EQ(sent.size(), 1u);
  // After the id and a zero come the mode, the upper value and the lower value: 1, 100 and
  // whatever the lower thumb now reads.
  EXPECT_EQ(sent[0], (Bytes{0x72, 0, 1, 100, static_cast<uint8_t>(lower)}));
  // Apply also stores the values in the application, not just in the packet.
  EXPECT_EQ(CApp::Instance().fightingStyle[2], lower);
  // OK applies and closes.
  h.Click(50 + 213 + 2, 40 + 177 + 2);
  // One packet from Apply above and one from OK, which sends even though nothing has changed
  // since.
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_EQ(TheFightingGump(), nullptr);
  // The window was the only one open, so closing it must leave the list empty.
  EXPECT_EQ(CGumpManager::Head(), nullptr);
}

}  // namespace
