// Status bars and target health bars: the table's eleventh non-party bar, the snap sides, docking
// and undocking with the mouse, a group moving and closing as one, the fill widths, the status
// packets' records and values, the close-status packet sent once and not while a target bar shows
// the mobile, and the party bar's spell answering the next target cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdio>

#include "core/app.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/windows/stamp_ticks.h"
#include "tests/windows/window_fixture.h"
#include "windows/paperdoll_gump.h"
#include "windows/status_gump.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "world/party.h"

namespace {

using wintest::Bytes;
using wintest::OfId;
using worldtest::Mob;

constexpr int kSmallW = 160, kSmallH = 60;
constexpr uint16_t kFill = 0x03E0, kBarBack = 0x2108;

Bytes CloseStatus(uint32_t serial) {
  return {0xBF, 0x00, 0x09, 0x00, 0x0C, static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
          static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
}

class StatusBarTest : public wintest::WindowTest {
 protected:
  CStatusGump* Bar(uint32_t serial, int x, int y, bool small = true) {
    CMobile* m = MobileAt(Mob(serial), {0, 0, 1, 1});
    auto* bar = new CStatusGump(m, small);
    bar->AddGump(nullptr);
    bar->x = x, bar->y = y;
    return bar;
  }
  // Drags a bar by its centre to put its top-left at (x, y) and lets go.
  void DragTo(CStatusGump* bar, int x, int y, bool alt = false) {
    const int gx = bar->x + kSmallW / 2, gy = bar->y + kSmallH / 2;
    h.Move(gx, gy);
    h.Press(gx, gy);
    h.Move(x + kSmallW / 2, y + kSmallH / 2);
    h.Tick();
    HoldKeys(alt);
    h.Release(x + kSmallW / 2, y + kSmallH / 2);
    HoldKeys(false);
  }
};

TEST_F(StatusBarTest, TheEleventhNonPartyBarReusesTheLastSlotWithOneMessage) {
  std::vector<CStatusGump*> bars;
  for (uint32_t i = 0; i < 10; ++i) bars.push_back(Bar(0x100 + i, 0, 0));
  for (int s = 10; s < 20; ++s) EXPECT_EQ(StatusBarInSlot(s), bars[static_cast<std::size_t>(s - 10)]);
  EXPECT_EQ(StatusBarCount(), 10);
  TakeSent();
  CStatusGump* eleventh = Bar(0x200, 0, 0);
  EXPECT_FALSE(PointerRegistry::Instance().Contains(bars[9]));
  EXPECT_EQ(StatusBarInSlot(19), eleventh);
  EXPECT_EQ(StatusBarCount(), 10);
  int messages = 0;
  for (const std::string& l : Journal())
    if (l == "You have too many non-party status bars open, reusing old status bar for new one.") ++messages;
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(OfId(TakeSent(), 0xBF), std::vector<Bytes>{CloseStatus(0x109)});
  // The player's bar outside a party takes no slot; a party member's one of 0 to 9.
  PlayerAt({0, 0, 1, 1});
  auto* own = new CStatusGump(ThePlayer(), false);
  own->AddGump(nullptr);
  EXPECT_EQ(own->slot, -1);
  Party().slots[3].serial = 0x300;
  EXPECT_EQ(Bar(0x300, 0, 0)->slot, 0);
}

TEST_F(StatusBarTest, ASmallBarSnapsToTheSideOfTheLargerOffsetWhenThatSideIsFree) {
  CStatusGump* partner = Bar(1, 200, 200);
  CStatusGump* bar = Bar(2, 0, 0);
  struct Case {
    int dx, dy;
    bool leftTaken;
    uint8_t side;
  };
  const Case cases[] = {
      {-100, 10, false, kSnapLeft}, {100, 10, false, kSnapRight}, {10, -40, false, kSnapAbove},
      {10, 40, false, kSnapBelow},  {160, 0, false, 0},           {0, 60, false, 0},
      {-100, 10, true, 0},  // the slot on that side is taken
  };
  CStatusGump* other = Bar(3, 600, 0);
  for (const Case& c : cases) {
    partner->left = c.leftTaken ? other : nullptr;
    bar->x = partner->x + c.dx;
    bar->y = partner->y + c.dy;
    EXPECT_EQ(SnapTest(*bar, *partner), c.side) << c.dx << ", " << c.dy;
  }
  partner->left = nullptr;
}

TEST_F(StatusBarTest, DockedBarsMoveAndCloseAsOneAndAltUndocks) {
  CStatusGump* a = Bar(1, 200, 200);
  CStatusGump* b = Bar(2, 0, 0);
  DragTo(b, 200 - 100, 210);
  EXPECT_EQ(b->x, 200 - kSmallW);
  EXPECT_EQ(b->y, 200);
  EXPECT_EQ(a->left, b);
  EXPECT_EQ(b->right, a);
  ASSERT_EQ(a->groupFirst, a);
  EXPECT_EQ(b->groupFirst, a);
  EXPECT_EQ(a->groupNext, b);

  // Dragging either member moves both.
  DragTo(a, 300, 250);
  EXPECT_EQ(a->x, 300);
  EXPECT_EQ(b->x, 300 - kSmallW);
  EXPECT_EQ(b->y, 250);

  // Alt while letting go takes a bar out of its group.
  DragTo(b, b->x, b->y + 100, true);
  EXPECT_EQ(b->groupFirst, nullptr);
  EXPECT_EQ(a->groupFirst, nullptr);
  EXPECT_EQ(a->left, nullptr);

  // Docked again, a right click on one closes both.
  DragTo(b, a->x - 100, a->y + 10);
  ASSERT_EQ(b->groupFirst, a);
  h.Move(b->x + 5, b->y + 5);
  h.RPress(b->x + 5, b->y + 5);
  h.RRelease(b->x + 5, b->y + 5);
  EXPECT_FALSE(PointerRegistry::Instance().Contains(a));
  EXPECT_FALSE(PointerRegistry::Instance().Contains(b));
  EXPECT_EQ(OfId(TakeSent(), 0xBF).size(), 2u);
}

// The paperdoll's Status button finds the mobile's bar and takes it out of its group.
TEST_F(StatusBarTest, TheStatusButtonTakesAFoundBarOutOfItsGroup) {
  CStatusGump* a = Bar(1, 200, 200);
  CStatusGump* b = Bar(2, 0, 0);
  DragTo(b, 200 - 100, 210);
  ASSERT_EQ(b->groupFirst, a);
  auto* doll = new CPaperdollGump(300, 0, b->Mobile(), "", 0);
  doll->AddGump(nullptr);
  TakeSent();
  OnPaperdollStatus(doll);
  EXPECT_EQ(b->groupFirst, nullptr);
  EXPECT_EQ(a->groupFirst, nullptr);
  EXPECT_EQ(a->left, nullptr);
  EXPECT_EQ(CGumpManager::Head(), b);
  EXPECT_EQ(OfId(TakeSent(), 0x34).size(), 1u);
}

// Gump id 8 opens a status bar for its mobile: the player's full window, another's small bar; a
// second open raises the one there is.
TEST_F(StatusBarTest, GumpIdEightOpensTheMobilesStatusBar) {
  CPlayerMobile* self = PlayerAt({0, 0, 1, 1});
  CMobile* other = MobileAt(Mob(9), {0, 0, 1, 1});
  for (CMobile* m : {static_cast<CMobile*>(self), other}) {
    CGump* bar = CGumpManager::OpenGump(m, 8, nullptr, false, true);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsStatusGump());
    EXPECT_EQ(static_cast<CStatusGump*>(bar)->Mobile(), m);
    EXPECT_EQ(bar->minimised, m == self ? 0 : 1);
    EXPECT_EQ(CGumpManager::OpenGump(m, 8, nullptr, false, true), bar);
  }
}

// A bar whose mobile has gone takes no click: the game view behind it gets it.
TEST_F(StatusBarTest, ABarWithoutItsMobileIsNotHit) {
  CStatusGump* bar = Bar(5, 100, 100);
  EXPECT_EQ(CGumpManager::GetGumpAt(110, 110, nullptr, true), bar);
  bar->Mobile()->Release();
  ASSERT_TRUE(PointerRegistry::Instance().Contains(bar)) << "the bar waits for its mobile";
  EXPECT_EQ(bar->HitTest(10, 10), 0);
  EXPECT_NE(CGumpManager::GetGumpAt(110, 110, nullptr, true), bar);
}

TEST_F(StatusBarTest, FillWidthsAndTheStatusPacketsValues) {
  struct Case {
    uint32_t current, maximum;
    int bar, target;
  };
  const Case cases[] = {{0, 0, 108, 33}, {150, 100, 108, 33}, {0, 100, 0, 0}, {50, 100, 53, 16}, {1, 100, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(BarFillWidth(109, c.current, c.maximum), c.bar) << c.current << "/" << c.maximum;
    EXPECT_EQ(BarFillWidth(34, c.current, c.maximum), c.target) << c.current << "/" << c.maximum;
  }

  gumptest::Harness::SolidArt(CStatusGump::kFillArt, 109, 11, kFill);
  CStatusGump* bar = Bar(1, 0, 0);
  StatusRecord r;
  std::snprintf(r.name, sizeof r.name, "Orc");
  r.hitPoints = 50;
  r.maxHitPoints = 100;
  StatusBarsTakeRecord(bar->Mobile(), r, false);
  const FrameBitmap* overlay = bar->FrameAt(2);
  ASSERT_NE(overlay, nullptr);
  auto at = [&](int x, int y) { return overlay->pixels[y * overlay->width + x]; };
  EXPECT_EQ(at(34 + 52, 38 + 5), kFill);
  EXPECT_EQ(at(34 + 53, 38 + 5), kBarBack);
  StatusValues v;
  v.hasHits = true;
  v.hitPoints = 100;
  v.maxHitPoints = 100;
  StatusBarsTakeValues(bar->Mobile(), v);
  EXPECT_EQ(at(34 + 107, 38 + 5), kFill);
  EXPECT_EQ(at(34 + 108, 38 + 5), kBarBack);
  // The rename flag opens the name field, holding the name.
  StatusBarsTakeRecord(bar->Mobile(), r, true);
  ASSERT_NE(bar->renameField, nullptr);
  EXPECT_STREQ(bar->renameField->Text(), "Orc");
}

TEST_F(StatusBarTest, CloseStatusGoesOnceAndNotWhileATargetBarShowsTheMobile) {
  CStatusGump* bar = Bar(7, 0, 0);
  CMobile* m = bar->Mobile();
  CTargetGump* target = OpenCombatantGump(m);
  ASSERT_NE(target, nullptr);
  TakeSent();
  delete bar;
  EXPECT_TRUE(OfId(TakeSent(), 0xBF).empty());
  delete target;
  EXPECT_EQ(OfId(TakeSent(), 0xBF), std::vector<Bytes>{CloseStatus(7)});

  // A target bar whose mobile left the world closes on its next tick.
  target = OpenLastTargetGump(m);
  ASSERT_TRUE(IsTargetGumpShown(7));
  m->Release();
  h.Tick();
  EXPECT_FALSE(IsTargetGumpShown(7));
}

TEST_F(StatusBarTest, APartySpellButtonAnswersTheNextTargetCursorWithTheMember) {
  Party().slots[0].serial = 0x44;
  CStatusGump* bar = Bar(0x44, 0, 0);
  EXPECT_TRUE(bar->IsPartyBar());
  TakeSent();
  bar->HandleButtonPress(1);
  const std::vector<Bytes> sent = OfId(TakeSent(), 0x12);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(std::string(sent[0].begin() + 3, sent[0].end()), std::string("\x56" "11\0", 4));
  CDrawItem* picked = nullptr;
  CApp::Instance().targeting = true;
  Targeting().callback = [&picked](CDrawItem* p) { picked = p; };
  bar->Refresh();
  EXPECT_EQ(picked, bar->Mobile());
  EXPECT_EQ(bar->targetPending, 0);
}

// A bar's stamp follows the status packets (name, hits, the poisoned fill, the notoriety hue), its
// place and its visibility; the player's bar also its two forms and war mode.
TEST_F(StatusBarTest, TheDrawStampFollowsTheBar) {
  gumptest::Harness::SolidArt(CStatusGump::kFillArt, 109, 11, kFill);
  gumptest::Harness::SolidArt(CStatusGump::kPoisonedFillArt, 109, 11, 0x7C00);
  gumptest::Harness::SolidArt(CStatusGump::kPlayerWarSmallArt, 160, 60, 0x0421);
  StatusRecord r;
  std::snprintf(r.name, sizeof r.name, "Orc");
  r.hitPoints = 50;
  r.maxHitPoints = 100;
  {
    SCOPED_TRACE("another mobile's small bar");
    CStatusGump* bar = Bar(5, 100, 100);
    CMobile* m = bar->Mobile();
    StatusValues full;
    full.hasHits = true;
    full.hitPoints = full.maxHitPoints = 100;
    gumptest::ExpectStampFollowsPicture(
        *bar, {
                  {"the record", [&] { StatusBarsTakeRecord(m, r, false); }},
                  {"full hits", [&] { StatusBarsTakeValues(m, full); }},
                  {"poisoned", [&] { m->statusFlags |= 0x04, RefreshStatusBarsOf(m); }},
                  {"a murderer", [&] { m->notoriety = 6, RefreshStatusBarsOf(m); }},
                  {"moved", [&] { bar->x += 3; }},
                  {"hidden", [&] { bar->visible = 0; }},
                  {"shown", [&] { bar->visible = 1; }},
              });
    wintest::ExpectStampKeptOverTicks(*bar, h);
    delete bar;
  }
  {
    SCOPED_TRACE("the player's bar");
    PlayerAt({0, 0, 1, 1});
    auto* bar = new CStatusGump(ThePlayer(), false);
    bar->AddGump(nullptr);
    bar->x = bar->y = 20;
    StatusRecord own = r;
    own.strength = 40;
    gumptest::ExpectStampFollowsPicture(
        *bar, {
                  {"the record", [&] { StatusBarsTakeRecord(ThePlayer(), own, false); }},
                  {"stronger", [&] { own.strength = 140, StatusBarsTakeRecord(ThePlayer(), own, false); }},
                  {"the small form", [&] { bar->Minimise(true); }},
                  {"war mode", [&] { ThePlayer()->warMode = 1, RefreshStatusBarsOf(ThePlayer()); }},
                  {"lower hits", [&] { own.hitPoints = 10, StatusBarsTakeRecord(ThePlayer(), own, false); }},
                  {"the full form", [&] { bar->Minimise(false); }},
              });
    wintest::ExpectStampKeptOverTicks(*bar, h);
    delete bar;
  }
  {
    SCOPED_TRACE("a party member's bar");
    gumptest::Harness::SolidArt(2362, 13, 11, 0x7FFF);  // a spell button pressed
    Party().slots[0].serial = Mob(0x44);
    CStatusGump* bar = Bar(0x44, 200, 100);
    ASSERT_TRUE(bar->IsPartyBar());
    CMobile* m = bar->Mobile();
    StatusValues mana;
    mana.hasMana = true;
    mana.mana = 5;
    mana.maxMana = 50;
    const int spellX = 200 + 16 + 4, spellY = 100 + 20 + 4;
    gumptest::ExpectStampFollowsPicture(
        *bar, {
                  {"the record", [&] { StatusBarsTakeRecord(m, r, false); }},
                  {"less mana", [&] { StatusBarsTakeValues(m, mana); }},
                  {"the spell button pressed", [&] { h.Move(spellX, spellY), h.Press(spellX, spellY), h.Tick(); }},
                  {"let go", [&] { h.Release(spellX, spellY), h.Tick(); }},
              });
    wintest::ExpectStampKeptOverTicks(*bar, h);
  }
}

}  // namespace
