// The game view's click machine as timelines of mouse events and clock steps, each with the
// packets it must send and when; the double click on every kind of object with the criminal
// warning's yes/no box; dragging a status bar out; following; and the found path walked a node at
// a time, turning first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "gump/mouse_manager.h"
#include "gump/yes_no_gump.h"
#include "core/view_state.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/windows/stamp_ticks.h"
#include "tests/windows/window_fixture.h"
#include "windows/game_area_edges.h"
#include "windows/bark_gump.h"
#include "windows/criminal_confirm.h"
#include "windows/path_walk.h"
#include "windows/status_gump.h"
#include "windows/targeting_state.h"
#include "world/party.h"
#include "world/path_manager.h"
#include "world/player_movement.h"

namespace {

using wintest::Bytes;
using wintest::OfId;
using wintest::SerialPacket;
using worldtest::Item;
using worldtest::Mob;
namespace tile = sampledata::tile;

class GameViewTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    player = PlayerAt({300, 200, 340, 260});
    // Two items side by side: the left one ends at x 103.
    left = ItemAt(Item(1), tile::kBook, {80, 80, 103, 120});
    rightItem = ItemAt(Item(2), tile::kBook, {103, 80, 130, 120});
    TakeSent();
  }
  CPlayerMobile* player = nullptr;
  CDynamicObj* left = nullptr;
  CDynamicObj* rightItem = nullptr;
  std::size_t cursorEvent_ = 0;  // the timeline's event being played
};

// One step of a timeline.
struct Event {
  enum Kind { Press, Release, Move, Tick, RPress, RRelease } kind;
  int x = 0, y = 0;
  uint32_t ms = 33;
};
Event Press(int x, int y) { return {Event::Press, x, y}; }
Event Release(int x, int y) { return {Event::Release, x, y}; }
Event MoveTo(int x, int y) { return {Event::Move, x, y}; }
Event Wait(uint32_t ms) { return {Event::Tick, 0, 0, ms}; }

struct Timeline {
  const char* what;
  bool targetCursor;
  std::vector<Event> events;
  // The packets sent (or the target picks made, as the picked serial in a 0x6C-like record) after
  // each event, by event index.
  std::vector<std::pair<std::size_t, Bytes>> expected;
};

TEST_F(GameViewTest, ClickTimelinesSendTheirPacketsAtTheirMoments) {
  const uint32_t L = Item(1), R = Item(2);
  const Bytes lookLeft = SerialPacket(0x09, L), useLeft = SerialPacket(0x06, L);
  const Bytes pickLeft = {0x07, 0x40, 0x00, 0x00, 0x01, 0x00, 0x01};
  // A target pick is recorded as 0xFF and the picked serial.
  const Bytes pickedRight = SerialPacket(0xFF, R);
  const std::vector<Timeline> cases = {
      {"a click looks late, at the press point's object",
       false,
       {Press(101, 100), Release(104, 100), Wait(400), Wait(101)},
       {{3, lookLeft}}},
      {"a click under a target cursor answers at once, at the release point, and the tick sends nothing",
       true,
       {Press(101, 100), Release(104, 100), Wait(600)},
       {{1, pickedRight}}},
      {"a move of 4 pixels is still a click",
       false,
       {Press(90, 100), MoveTo(94, 100), Wait(33), Release(94, 100), Wait(500)},
       {{4, lookLeft}}},
      {"a move of 5 pixels picks the item under the press point up and the release clicks nothing",
       false,
       {Press(90, 100), MoveTo(95, 100), Wait(33), Release(95, 100), Wait(600)},
       {{2, pickLeft}}},
      {"a press held past the double-click time picks the item up",
       false,
       {Press(90, 100), Wait(400), Wait(101), Release(90, 100), Wait(600)},
       {{2, pickLeft}}},
      {"a double click acts on the first press's object even when the second press is far away",
       false,
       {Press(90, 100), Release(90, 100), Wait(100), Press(190, 100), Release(190, 100), Wait(600)},
       {{4, useLeft}}},
  };
  for (const Timeline& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh pair of items each time (a pick-up takes one out of the world).
    left = ItemAt(L, tile::kBook, {80, 80, 103, 120});
    rightItem = ItemAt(R, tile::kBook, {103, 80, 130, 120});
    CObjectManager::DragInProgress() = false;
    std::vector<std::pair<std::size_t, Bytes>> got;
    if (c.targetCursor) {
      CApp::Instance().targeting = true;
      Targeting().callback = [&got, this](CDrawItem* picked) {
        const uint32_t s = picked && picked->IsDynamic() ? static_cast<CDynamicObj*>(picked)->serial : 0;
        got.emplace_back(cursorEvent_, SerialPacket(0xFF, s));
      };
      MouseManager::SetCursor(19);
    }
    TakeSent();
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      cursorEvent_ = i;
      const Event& e = c.events[i];
      switch (e.kind) {
        case Event::Press: h.Move(e.x, e.y), h.Press(e.x, e.y); break;
        case Event::Release: h.Move(e.x, e.y), h.Release(e.x, e.y); break;
        case Event::Move: h.Move(e.x, e.y); break;
        case Event::Tick: h.Tick(e.ms); break;
        default: break;
      }
      for (Bytes& b : TakeSent())
        if (b[0] != 0x34) got.emplace_back(i, std::move(b));
    }
    EXPECT_EQ(got, c.expected);
    CApp::Instance().targeting = false;
    Targeting() = TargetingState{};
    MouseManager::SetCursor(17);
    MouseManager::SetCapture(nullptr);
  }
}

TEST_F(GameViewTest, DoubleClicksUseAttackOrAskFirst) {
  CMobile* innocent = MobileAt(Mob(0x20), {400, 80, 440, 140}, 1);
  CMobile* murderer = MobileAt(Mob(0x21), {460, 80, 500, 140}, 6);
  CDynamicObj* horse = Move(Item(0x30), tile::kBook, 1000, 1000);
  struct Case {
    const char* what;
    CObj* object;
    bool war, mounted, query;
    int facet;
    Bytes packet;  // empty: none
    bool box;
  };
  const uint32_t me = player->serial;
  const std::vector<Case> cases = {
      {"the own mobile on foot asks for the paperdoll", player, false, false, true, 0,
       SerialPacket(0x06, me | 0x80000000u), false},
      {"in war mode too", player, true, false, true, 0, SerialPacket(0x06, me | 0x80000000u), false},
      {"mounted: a use on the own serial", player, false, true, true, 0, SerialPacket(0x06, me), false},
      {"another mobile in peace is used", innocent, false, false, true, 0, SerialPacket(0x06, 0x20), false},
      {"a murderer in war mode is attacked", murderer, true, false, true, 0, SerialPacket(0x05, 0x21), false},
      {"an innocent in war mode, where warnings apply: a question", innocent, true, false, true, 0, {}, true},
      {"without the notoriety query: the attack", innocent, true, false, false, 0, SerialPacket(0x05, 0x20), false},
      {"on a facet without warnings: the attack", innocent, true, false, true, 1, SerialPacket(0x05, 0x20), false},
      {"an item is used", left, false, false, true, 0, SerialPacket(0x06, Item(1)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->warMode = c.war ? 1 : 0;
    if (c.mounted)
      ASSERT_TRUE(horse->EquipOn(player, 25));
    else
      player->mounted = 0;
    Config().notorietyQuery = c.query;
    CApp::Instance().currentFacet = c.facet;
    view->OnDoubleClick(c.object);
    const std::vector<Bytes> sent = TakeSent();
    EXPECT_EQ(sent, c.packet.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.packet});
    EXPECT_EQ(CGumpManager::Modal() != nullptr, c.box);
    if (CGumpManager::Modal()) delete CGumpManager::Modal();
  }

  // The question's two answers: no sends nothing, yes the attack.
  player->warMode = 1;
  Config().notorietyQuery = true;
  CApp::Instance().currentFacet = 0;
  for (bool yes : {false, true}) {
    view->OnDoubleClick(innocent);
    auto* box = static_cast<CYesNoGump*>(CGumpManager::Modal());
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->debugName, "YesNo gump");
    (yes ? box->yesButton : box->noButton)->callback(box);
    EXPECT_EQ(CGumpManager::Modal(), nullptr);
    EXPECT_EQ(TakeSent(), yes ? std::vector<Bytes>{SerialPacket(0x05, 0x20)} : std::vector<Bytes>{});
  }
}

TEST_F(GameViewTest, AHarmfulTargetOnAnInnocentAsksFirstAndAGoneTargetIsCancelled) {
  CMobile* innocent = MobileAt(Mob(0x22), {400, 80, 440, 140}, 1);
  Config().notorietyQuery = true;
  std::vector<uint32_t> picked;
  auto target = [&picked] {
    CApp::Instance().targeting = true;
    Targeting().harm = 1;
    Targeting().cursorId = 0x11223344;
    Targeting().callback = [&picked](CDrawItem* p) { picked.push_back(static_cast<CDynamicObj*>(p)->serial); };
  };
  // Yes: the pick goes to the mobile.
  target();
  view->OnSingleClick(410, 100);
  auto* box = static_cast<CYesNoGump*>(CGumpManager::Modal());
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(CApp::Instance().targeting) << "the targeting ends while the box asks";
  box->yesButton->callback(box);
  EXPECT_EQ(picked, std::vector<uint32_t>{0x22});
  EXPECT_TRUE(TakeSent().empty());
  // Yes after the mobile has gone: the cursor is answered with "no target".
  target();
  view->OnSingleClick(410, 100);
  box = static_cast<CYesNoGump*>(CGumpManager::Modal());
  ASSERT_NE(box, nullptr);
  innocent->Release();
  box->yesButton->callback(box);
  EXPECT_EQ(picked.size(), 1u);
  const std::vector<Bytes> cancel = OfId(TakeSent(), 0x6C);
  ASSERT_EQ(cancel.size(), 1u);
  EXPECT_EQ(Bytes(cancel[0].begin() + 2, cancel[0].begin() + 6), (Bytes{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(CGumpManager::Modal(), nullptr);
  // An item never asks.
  target();
  view->OnSingleClick(90, 100);
  EXPECT_EQ(CGumpManager::Modal(), nullptr);
  EXPECT_EQ(picked.back(), Item(1));
}

// The game view asks before a harmful pick on an innocent on every facet; a bark or a status bar
// asks only where criminal warnings apply (facets 1 and 2 without the feature bit do not).
TEST_F(GameViewTest, TheGameViewAsksOnEveryFacetBarksAndBarsOnlyWhereWarningsApply) {
  CMobile* innocent = MobileAt(Mob(0x23), {400, 80, 440, 140}, 1);
  Config().notorietyQuery = true;
  int picks = 0;
  auto target = [&picks] {
    CApp::Instance().targeting = true;
    Targeting().harm = 1;
    Targeting().callback = [&picks](CDrawItem*) { ++picks; };
  };
  for (const int facet : {0, 1, 2}) {
    SCOPED_TRACE(facet);
    CApp::Instance().currentFacet = facet;
    const bool warns = facet == 0;
    target();
    view->OnSingleClick(410, 100);
    EXPECT_NE(CGumpManager::Modal(), nullptr) << "the game view asks";
    delete CGumpManager::Modal();
    target();
    picks = 0;
    PickTargetObject(innocent);
    EXPECT_EQ(CGumpManager::Modal() != nullptr, warns) << "a bark's or a bar's pick";
    EXPECT_EQ(picks, warns ? 0 : 1);
    if (CGumpManager::Modal()) delete CGumpManager::Modal();
  }
  CApp::Instance().currentFacet = 0;
}

TEST_F(GameViewTest, DraggingAMobileOutMakesItsBarUnderTheMouseAndAsksOnce) {
  CMobile* m = MobileAt(Mob(0x40), {200, 300, 240, 360});
  h.Move(210, 320);
  h.Press(210, 320);
  h.Move(220, 320);
  h.Tick();
  CStatusGump* bar = FindStatusBar(m);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->minimised);
  EXPECT_EQ(MouseManager::Capture(), bar);
  const std::vector<Bytes> asked = OfId(TakeSent(), 0x34);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (Bytes{0x34, 0xED, 0xED, 0xED, 0xED, 4, 0, 0, 0, 0x40}));
  // The bar follows the mouse, grabbed at its centre.
  h.Move(320, 250);
  h.Tick();
  EXPECT_EQ(bar->x + bar->minimisedWidth / 2, 320);
  EXPECT_EQ(bar->y + bar->minimisedHeight / 2, 250);
  h.Release(320, 250);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  // The next click on the world is a plain click.
  h.Move(90, 100);
  h.Click(90, 100);
  h.Tick(600);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{SerialPacket(0x09, Item(1))});
}

TEST_F(GameViewTest, AGhostDragsOutPartyMembersOnly) {
  player->graphic = 402;
  CMobile* stranger = MobileAt(Mob(0x41), {200, 300, 240, 360});
  CMobile* friendly = MobileAt(Mob(0x42), {250, 300, 290, 360});
  Party().slots[0].serial = 0x42;
  view->OnDragStart(210, 320);
  view->OnDragStart(90, 100);
  EXPECT_EQ(FindStatusBar(stranger), nullptr);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(IsLiveObject(left));
  view->OnDragStart(260, 320);
  EXPECT_NE(FindStatusBar(friendly), nullptr);
}

TEST_F(GameViewTest, AltClicksStartAndStopFollowing) {
  CMobile* m = MobileAt(Mob(0x50), {200, 300, 240, 360});
  HoldKeys(true);
  view->OnSingleClick(310, 210);
  view->OnSingleClick(210, 310);
  EXPECT_TRUE(player->following);
  EXPECT_EQ(player->followSerial, m->serial);
  view->OnSingleClick(310, 210);
  EXPECT_FALSE(player->following);
  std::vector<std::string> barks;
  for (CBarkGump* b = player->barks; b; b = b->nextBark) barks.insert(barks.begin(), b->text);
  EXPECT_EQ(barks, (std::vector<std::string>{"Not following.", "Now following.", "Stopped following."}));
  EXPECT_TRUE(TakeSent().empty());  // no look for an Alt-click
}

TEST_F(GameViewTest, AFoundRouteTurnsFirstAndStepsInTheWalkQueuesNumbering) {
  static std::vector<int> requests;
  requests.clear();
  SetPathStepRequestForTests([](int d, int, bool) {
    requests.push_back(d);
    return true;
  });
  // East, then south-east: (1000, 1000) -> (1001, 1000) -> (1002, 1001), facing north.
  PathNode start, middle, goal;
  start.x = 1000, start.y = 1000;
  middle.x = 1001, middle.y = 1000, middle.parent = &start;
  goal.x = 1002, goal.y = 1001, goal.parent = &middle;
  StartPathWalk(&goal, 0);
  for (int i = 0; i < 5; ++i) StepAlongPath();
  // A turn to the east (screen direction 3), the step, a turn to the south-east (4), the step.
  EXPECT_EQ(requests, (std::vector<int>{3, 3, 4, 4}));
  EXPECT_FALSE(ThePathWalker().walking);

  // Three queued steps hold the route back.
  requests.clear();
  StartPathWalk(&goal, 0);
  PlayerWalk().length = 3;
  StepAlongPath();
  EXPECT_TRUE(requests.empty());
  PlayerWalk().length = 0;
  ThePathWalker() = PathWalker{};

  // A right double click on a tile beyond the search's reach: "Can't get there", no route.
  CDrawItem farTile;
  farTile.locX = 1600;
  farTile.locY = 1000;
  Pickable(&farTile, {600, 10, 620, 30});
  h.Move(610, 20);
  h.RPress(610, 20), h.RRelease(610, 20), h.RPress(610, 20), h.RRelease(610, 20);
  EXPECT_FALSE(ThePathWalker().walking);
  ASSERT_NE(player->barks, nullptr);
  EXPECT_EQ(player->barks->text, "Can't get there");
  // The double click's release let the mouse go: the next press belongs to what lies under it.
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

// The game view is a 0 x 0 gump over the world: it draws nothing of its own, so its stamp stays
// while the pointer moves over the world and picks up the hover highlights, and as the ticks pass.
TEST_F(GameViewTest, TheGameViewDrawsNothingAndKeepsItsStamp) {
  const gumptest::StampedPicture shown = gumptest::StampAndDraw(*view);
  ASSERT_TRUE(shown.known);
  view->visible = 0;
  EXPECT_EQ(gumptest::StampAndDraw(*view).pixels, shown.pixels) << "the game view drew something";
  view->visible = 1;
  const uint64_t stamp = wintest::StampOf(*view);
  h.Move(90, 100);
  h.Tick();
  ASSERT_EQ(view->onObj, left);
  EXPECT_EQ(wintest::StampOf(*view), stamp);
  wintest::ExpectStampKeptOverTicks(*view, h);
}

// The edges' stamps follow the game area: the world area dragged by its top edge, resized, and the
// edges hidden and shown.
TEST_F(GameViewTest, TheGameAreaEdgesStampsFollowTheArea) {
  gumptest::Harness::SolidArt(GameAreaEdgeGump::kHorizontalArt, 30, 6, 0x7C00);
  gumptest::Harness::SolidArt(GameAreaEdgeGump::kVerticalArt, 6, 30, 0x03E0);
  // A client area larger than the world area, which lies 20 pixels in.
  ViewState::Instance().client = {800, 600};
  GameViewOffset() = {20, 20};
  CreateGameAreaEdges();
  GameAreaEdgeGump::RelayoutAll();
  GameAreaEdgeGump* top = GameAreaEdge(GameAreaEdgeGump::kTop);
  ASSERT_NE(top, nullptr);
  const auto dragTop = [this](int dx, int dy) {
    h.Move(100, 17), h.Press(100, 17), h.Tick();
    h.Move(100 + dx, 17 + dy), h.Tick(), h.Release(100 + dx, 17 + dy), h.Tick();
  };
  for (int side : {GameAreaEdgeGump::kTop, GameAreaEdgeGump::kLeft}) {
    SCOPED_TRACE(side);
    GameAreaEdgeGump* edge = GameAreaEdge(side);
    ASSERT_NE(edge, nullptr);
    gumptest::ExpectStampFollowsPicture(
        *edge, {
                   {"the area dragged", [&] { dragTop(10, 5); }},
                   {"the area smaller",
                    [] { ViewState::Instance().logicalScreen = {600, 440}, GameAreaEdgeGump::RelayoutAll(); }},
                   {"hidden", [] { ShowGameAreaEdges(false); }},
                   {"shown", [] { ShowGameAreaEdges(true); }},
               });
    wintest::ExpectStampKeptOverTicks(*edge, h);
    ViewState::Instance().logicalScreen = {640, 480};
    GameViewOffset() = {20, 20};
    GameAreaEdgeGump::RelayoutAll();
  }
  EXPECT_NE(top->x, 0);
}

}  // namespace
