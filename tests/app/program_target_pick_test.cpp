// The server's target cursor in the started program against the test shard, clicked in the game
// view with the mouse: the vendor's Appraise asks for an object; a click on bare ground ends the
// request with the cancelling 0x6C (no appraisal comes back, the cursor goes down, the next click is
// an ordinary click again); a click on the vendor answers with the vendor and opens the last-target
// bar over it, once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/app.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "platform/headless/headless.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/shard.h"
#include "windows/item_actions.h"
#include "windows/map_gump.h"
#include "windows/popup_menu.h"
#include "windows/target_gump.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

namespace {

class TargetPickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("target-pick"), "");
  }
};

using shardplay::EndChild;
using shardplay::Pump;

constexpr uint16_t kAppraiseTag = 3;
constexpr uint32_t kAppraiseCursor = 0x00A99A15u;
constexpr char kAppraisal[] = "That would fetch a fair price.";

using shardplay::Settle;

bool ChooseAppraise(testshard::Server& shard) {
  RequestContextMenu(testshard::items::kVendor);
  if (!Pump(shard, [] { return PopupMenu().menu != nullptr; })) return false;
  CPopupMenuMgr* menu = PopupMenu().menu;
  for (int y = 0; y < menu->height; ++y) {
    const int row = menu->RowAt(menu->width / 2, y);
    if (row >= 0 && menu->tags[static_cast<std::size_t>(row)] == kAppraiseTag) {
      menu->HandleLButtonUp(menu->width / 2, y);
      return Pump(shard, [] { return CApp::Instance().targeting; });
    }
  }
  return false;
}

bool InJournal(const std::string& line) {
  for (const TextLine& l : TextManager::Lines())
    if (!l.unicode && l.text.find(line) != std::string::npos) return true;
  return false;
}

// A game-view point where an object pick finds nothing but the land is there: bare ground.
bool BareGround(int& x, int& y) {
  for (y = 100; y < 380; y += 7)
    for (x = 100; x < 540; x += 7) {
      CDrawItem* land = WorldActions().pickDrawItem(x, y, 0);
      if (land && land->IsLandTile() && !WorldActions().pickDrawItem(x, y, 1)) return true;
    }
  return false;
}

// A game-view point inside the object's box where the pick finds the object.
bool PointOn(const CDrawItem* object, int& x, int& y) {
  const ViewScroll& view = TheViewScroll();
  for (y = object->box.top - view.y; y < object->box.bottom - view.y; ++y)
    for (x = object->box.left - view.x; x < object->box.right - view.x; ++x)
      if (WorldActions().pickDrawItem(x, y, 1) == object) return true;
  return false;
}

// A left click at a game-view point, as the mouse gives it to the program.
void Click(int x, int y) {
  x += GameViewOffset().x;
  y += GameViewOffset().y;
  MouseManager::OnMouseMove(x, y);
  MouseManager::SetMousePos(x, y);
  MouseManager::OnLButtonDown(x, y);
  MouseManager::OnLButtonUp(x, y);
}

// The target answers the shard got for the appraisal's cursor: (serial, x, y) of each.
struct TargetAnswer {
  uint32_t serial;
  uint16_t x, y;
};
std::vector<TargetAnswer> Answers(const testshard::Server& shard) {
  std::vector<TargetAnswer> out;
  for (const auto& r : shard.ReceivedPackets()) {
    const testshard::Packet& p = r.packet;
    if (p.size() < 19 || p[0] != 0x6C) continue;
    const uint32_t cursor = static_cast<uint32_t>(p[2] << 24 | p[3] << 16 | p[4] << 8 | p[5]);
    if (cursor != kAppraiseCursor) continue;
    out.push_back({static_cast<uint32_t>(p[7] << 24 | p[8] << 16 | p[9] << 8 | p[10]),
                   static_cast<uint16_t>(p[11] << 8 | p[12]), static_cast<uint16_t>(p[13] << 8 | p[14])});
  }
  return out;
}

std::size_t LastTargetBars() {
  std::size_t n = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* bar = dynamic_cast<CTargetGump*>(g); bar && bar->kind == CTargetGump::kLastTarget) ++n;
  return n;
}

[[noreturn]] void AppraiseOnGroundThenOnTheVendor() {
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, [] {
    return InGame() && ThePlayer() && GameView() && GetObjectBySerial(testshard::items::kVendor);
  }));
  // The question a new installation asks at the first world entry would take the clicks on the view.
  shardplay::AnswerTheStartUpQuestion();
  Settle(shard);
  auto* vendor = static_cast<CMobile*>(GetObjectBySerial(testshard::items::kVendor));

  // Appraise, then bare ground: the cancel, and nothing appraised.
  CHILD_EXPECT(ChooseAppraise(shard));
  int gx = 0, gy = 0;
  CHILD_EXPECT(BareGround(gx, gy));
  Click(gx, gy);
  CHILD_EXPECT(Pump(shard, [&] { return Answers(shard).size() == 1; }));
  const TargetAnswer cancel = Answers(shard).front();
  CHILD_EXPECT(cancel.serial == 0 && cancel.x == 0xFFFF && cancel.y == 0xFFFF);
  CHILD_EXPECT(!CApp::Instance().targeting && MouseManager::GetCursorKind() != 19);
  Settle(shard);
  CHILD_EXPECT(!InJournal(kAppraisal));

  // Appraise again, then the vendor: answered with its serial; its bar opens over it, in the gump
  // list and drawn; the shard appraises.
  CHILD_EXPECT(ChooseAppraise(shard));
  int vx = 0, vy = 0;
  CHILD_EXPECT(PointOn(vendor, vx, vy));
  Click(vx, vy);
  CHILD_EXPECT(Pump(shard, [&] { return Answers(shard).size() == 2; }));
  CHILD_EXPECT(Answers(shard).back().serial == testshard::items::kVendor);
  CHILD_EXPECT(Pump(shard, [] { return InJournal(kAppraisal); }));
  CHILD_EXPECT(IsTargetGumpShown(testshard::items::kVendor) && LastTargetBars() == 1);
  CHILD_EXPECT(LastTargetSerial() == testshard::items::kVendor);

  // The same vendor again: no second bar.
  CHILD_EXPECT(ChooseAppraise(shard));
  Click(vx, vy);
  CHILD_EXPECT(Pump(shard, [&] { return Answers(shard).size() == 3; }));
  CHILD_EXPECT(LastTargetBars() == 1);
  EndChild(true);
}

TEST_F(TargetPickTest, AClickOnBareGroundCancelsTheAppraisalAndOneOnTheVendorOpensItsBar) {
  EXPECT_EXIT(AppraiseOnGroundThenOnTheVendor(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
