// The world as the started program draws it: its own start-up on the sample installation, the
// player entered on the island as the login confirmation puts it there (the map centred on it, the
// land and statics windows loaded, the view on its figure), dressed by the server's items, the world
// entered as the login completes it (the sample's default desktop opens the journal over the view's
// corner), and one frame of the program's own: the presented picture is compared with a golden image.
#include <gtest/gtest.h>

#include <string>

#include "app/frame.h"
#include "app/main_window.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "tests/app/program_child.h"
#include "tests/net/net_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/world_scene.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;
namespace tile = sampledata::tile;

using ProgramWorldFrameTest = programtest::StartedProgramTest;

// In the child: the island around the player, one frame, its logical screen written to `out`.
[[noreturn]] void DrawTheIslandAroundThePlayer(const std::string& out) {
  StartTheProgram();
  ChildChecks check;
  CPlayerMobile* player = ThePlayer();
  if (!check.Expect(player != nullptr, "the start-up made the player")) check.End();
  const int x = sampledata::kIslandCentreX, y = sampledata::kIslandCentreY, z = sampledata::SampleLandAt(x, y).z;
  player->SetSerial(1);
  player->graphic = player->drawGraphic = 400;
  player->direction = 4;
  MapManager::SetCenter(x, y, z, 0);
  player->PlaceInWorld(x, y, z);
  MapManager::LoadLandWindow();
  MapManager::LoadStatics();
  player->standing = 1;
  testsupport::Wear(player, 0x40000001u, tile::kShirt, 5, 38);
  testsupport::Wear(player, 0x40000002u, tile::kPants, 4, 1109);
  testsupport::Wear(player, 0x40000003u, tile::kBoots, 3, 0);
  player->CalcStepPosition();
  // The world entry the login-complete packet makes: the login screens close.
  ApplyWindowMode();
  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  InvalidateScreen();
  RenderFrame();
  NetSetMainConnection(nullptr);
  check.Expect(programtest::WritePresentedRegion(out, 0, 0, GetScreenWidth(), GetScreenHeight()),
               "a frame of the logical screen was presented and written");
  check.End();
}

TEST_F(ProgramWorldFrameTest, TheIslandAroundThePlayerMatchesItsGoldenImage) {
  const std::string drawn = testenv::MakeScratchFolder("program-island") + "/program_island.png";
  ASSERT_EXIT(DrawTheIslandAroundThePlayer(drawn), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(programtest::CompareWithAppGolden(drawn, "program_island"), "");
}

}  // namespace
