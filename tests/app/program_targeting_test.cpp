// Targeting in the started program: a targeted scroll command reaches the server once the target is
// picked, Escape answers the target cursor with the cancelling 0x6C, and ending the targeting takes
// the placement ghosts away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/main_window.h"
#include "core/app.h"
#include "core/view_state.h"
#include "gump/mouse_manager.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "scene/picking.h"
#include "scene/world_redraw.h"
#include "tests/app/program_child.h"
#include "tests/net/net_fixture.h"
#include "tests/support/test_env.h"
#include "windows/targeting_state.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/placement_preview.h"
#include "world/player_object.h"

namespace {

using programtest::ChildChecks;
using programtest::PumpMessages;
using programtest::StartTheProgram;

using TargetingTest = programtest::StartedProgramTest;

// Packet 0x12 of a text command as the server receives it.
Bytes TextCommand(uint8_t type, const std::string& text) {
  const std::size_t length = 4 + text.size() + 1;
  Bytes b = {0x12, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length), type};
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
  return b;
}

CDynamicObj* MakeItem(uint32_t serial, uint16_t graphic, int x, int y) {
  ObjectUpdate u;
  u.serial = serial;
  u.graphic = graphic;
  u.amount = 1;
  u.x = static_cast<int16_t>(x);
  u.y = static_cast<int16_t>(y);
  CObjectManager::HandleMove(u);
  return GetObjectBySerial(serial);
}

[[noreturn]] void TargetedCommandsAndTheirCancel() {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  InGame() = true;  // the cursor kinds of the world apply
  CDynamicObj* locationScroll = MakeItem(0x40000010, 3827, 60, 60);
  CDynamicObj* objectScroll = MakeItem(0x40000011, 899, 60, 60);
  CDynamicObj* book = MakeItem(0x40000012, 0x0FEF, 62, 61);
  if (!check.Expect(locationScroll && objectScroll && book, "the items were made")) check.End();

  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  auto sent = [&] {
    connection.sock->Flush();
    return connection.ReadPeer();
  };

  // A scroll that asks for a location: the target cursor comes up; the pick sends the command.
  UseObject(locationScroll);
  check.Expect(CApp::Instance().targeting && MouseManager::GetCursorKind() == 19, "the target cursor is up");
  check.Expect(sent().empty(), "nothing is sent before the pick");
  PickTarget(book);
  Bytes got = sent();
  check.Expect(got == TextCommand(0x27, "scroll 62 61 0"), "the location pick sent:" + HexOf(got));
  check.Expect(!CApp::Instance().targeting, "the pick ended the targeting");
  PickTarget(book);
  check.Expect(sent().empty(), "a second pick sends nothing");

  // A scroll that asks for an object.
  UseObject(objectScroll);
  PickTarget(book);
  got = sent();
  check.Expect(got == TextCommand(0x27, "scroll " + std::to_string(0x40000012)), "the object pick sent:" + HexOf(got));

  // Escape with the target cursor up: the cancelling 0x6C; the placement ghosts go with the cursor.
  UseObject(locationScroll);
  new CPreviewObj(0x0FEF, 61, 61);
  platform::headless::InjectMessage(platform::WM_CHAR, 27);
  PumpMessages();
  got = sent();
  const Bytes cancel = {0x6C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
  check.Expect(got == cancel, "Escape sent:" + HexOf(got));
  check.Expect(!CApp::Instance().targeting && MouseManager::GetCursorKind() == 17, "the targeting ended");
  check.Expect(Lists().preview.Empty(), "the placement ghosts are gone");
  PickTarget(book);
  check.Expect(sent().empty(), "a pick after the cancel sends nothing");
  NetSetMainConnection(nullptr);
  check.End();
}

TEST_F(TargetingTest, ATargetedScrollCommandReachesTheServerAndEscapeCancelsTheTarget) {
  EXPECT_EXIT(TargetedCommandsAndTheirCancel(), ::testing::ExitedWithCode(0), "");
}

// In the child: a group preview's ghost goes to the land cell under the pointer, with the game view
// where the window puts it and when it is moved inside the window.
[[noreturn]] void GhostsFollowThePointerInTheGameView() {
  StartTheProgram();
  ChildChecks check;
  CPlayerMobile* player = programtest::PlayerInTheWorld(check);
  MapManager::LoadLandWindow();
  player->CalcStepPosition();
  ApplyWindowMode();
  const PreviewGroup book{0x0FEF, 0, 0, 0, 0};
  if (!check.Expect(g_PlacementPreview && g_PlacementPreview->LoadObjectList(1, &book, 0, 0, 0), "the preview"))
    check.End();
  // The cell under a game-view point, by the world's own pick.
  const int gx = 300, gy = 200;
  const CDrawItem* tile = PickLandTile(gx, gy);
  if (!check.Expect(tile != nullptr, "land under the point")) check.End();
  const int wantX = tile->locX, wantY = tile->locY;
  for (const platform::WindowPoint offset : {platform::WindowPoint{0, 0}, platform::WindowPoint{100, 60}}) {
    GameViewOffset() = offset;
    MouseManager::SetMousePos(gx + offset.x, gy + offset.y);
    WorldPass().beforePass();
    const CPreviewObj* ghost = Lists().preview.Head();
    check.Expect(ghost && ghost->locX == wantX && ghost->locY == wantY,
                 "with the game view at " + std::to_string(offset.x) + ", " + std::to_string(offset.y) +
                     " the ghost stands on the pointer's cell");
    g_PlacementPreview->RemoveGhosts();
  }
  check.End();
}

TEST_F(TargetingTest, APreviewsGhostStandsOnThePointersCellWhereverTheGameViewIs) {
  EXPECT_EXIT(GhostsFollowThePointerInTheGameView(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
