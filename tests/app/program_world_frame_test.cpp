// The world as the started program draws it: its own start-up on the sample installation, the
// player entered on the island as the login confirmation puts it there (the map centred on it, the
// land and statics windows loaded, the view on its figure), dressed by the server's items, and one
// frame of the program's own: the presented picture is compared with a golden image.
#include <gtest/gtest.h>

#include <string>

#include "app/frame.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/present.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "tests/app/program_child.h"
#include "tests/net/net_fixture.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/player_object.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;
namespace tile = sampledata::tile;

using ProgramWorldFrameTest = programtest::StartedProgramTest;

void WearOn(CMobile* m, uint32_t serial, uint16_t graphic, int layer, uint16_t hue) {
  CDynamicObj* item = NewDynamicObj(serial, graphic, 0);
  item->hue = hue;
  item->UpdateDrawHue();
  item->EquipOn(m, layer);
}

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
  WearOn(player, 0x40000001u, tile::kShirt, 5, 38);
  WearOn(player, 0x40000002u, tile::kPants, 4, 1109);
  WearOn(player, 0x40000003u, tile::kBoots, 3, 0);
  player->standing = 1;
  player->RemoveFromDrawList();
  player->AddToDrawList();
  player->CalcStepPosition();
  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  InvalidateScreen();
  RenderFrame();
  NetSetMainConnection(nullptr);
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  const int w = GetScreenWidth(), h = GetScreenHeight();
  if (!check.Expect(f.width >= w && f.height >= h, "a frame of the logical screen was presented")) check.End();
  golden::Image image;
  image.width = w;
  image.height = h;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) image.pixels.push_back(f.pixels[static_cast<size_t>(row) * f.width + col]);
  check.Expect(golden::WriteGoldenPng(out, image), "the picture was written");
  check.End();
}

TEST_F(ProgramWorldFrameTest, TheIslandAroundThePlayerMatchesItsGoldenImage) {
  const std::string drawn = testenv::MakeScratchFolder("program-island") + "/program_island.png";
  ASSERT_EXIT(DrawTheIslandAroundThePlayer(drawn), ::testing::ExitedWithCode(0), "");
  golden::Image got;
  ASSERT_TRUE(golden::ReadGoldenPng(drawn, got));
  EXPECT_EQ(golden::CompareWithGolden(testenv::SourceDir() + "/tests/app/golden/program_island.png", got, drawn), "");
}

}  // namespace
