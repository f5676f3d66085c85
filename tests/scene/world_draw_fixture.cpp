/*
 * Sets up the world that the renderer's tests draw, and turns a drawn frame into a plain image.
 * SetUp installs the data files, tables and hooks and then makes the back buffer; TearDown
 * releases the test's land tiles and resets the shared state. In between, a test lays land with
 * MakeLand, takes a view from CentreViewOnPlayer and hands it to Render.
 */
#include "tests/scene/world_draw_fixture.h"

#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/hue_table.h"
#include "scene/culling.h"
#include "scene/seated_figure.h"
#include "scene/world_draw_hooks.h"
#include "scene/world_redraw.h"
#include "world/body_types.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/view_scroll.h"

namespace rendertest {

void WorldDrawTest::SetUp() {
  MapTest::SetUp();
  files_->Install();
  InitBodyTypes();
  testsupport::LoadSampleHues();
  culling::ResetForTests();
  seated_figure::ResetForTests();
  // Nothing under the mouse, no GM page.
  WorldDrawHooks& d = WorldDraw();
  d.hoveredItem = [] { return static_cast<const CObj*>(nullptr); };
  d.hoveredMobile = [] { return static_cast<const CMobile*>(nullptr); };
  d.gmPageSerial = [] { return 0xFFFFFFFFu; };
  CreateBackBuffer(640, 480);
}

void WorldDrawTest::TearDown() {
  for (CDrawItem* t : land_) t->Release();
  land_.clear();
  DeleteBackBuffer();
  TheViewScroll() = {};
  culling::ResetForTests();
  seated_figure::ResetForTests();
  body_types::ResetForTests();
  g_HueTable = {};
  MapTest::TearDown();
}

void WorldDrawTest::MakeLand(int x0, int y0, int x1, int y1, const std::function<TerrainCell(int, int)>& terrain) {
  // Writes one cell more on the low side and two more on the high side: x0 = 10 and x1 = 12 fill
  // columns 9 to 14.
  for (int y = y0 - 1; y <= y1 + 2; ++y)
    for (int x = x0 - 1; x <= x1 + 2; ++x) {
      const TerrainCell c = terrain(x, y);
      SetCell(x, y, c.land, c.z);
    }
  Commit();
  files_->Install();  // opening the cache leaves the program's data entries in place
  MapManager::Invalidate();
  MapManager::LoadLandWindow();
}

std::vector<uint16_t> WorldDrawTest::Render(int32_t viewX, int32_t viewY) {
  TheViewScroll() = {viewX, viewY};
  // With the whole screen marked, the redraw does not depend on which rectangles were dirty
  // before.
  InvalidateScreen();
  RedrawWorld();
  const BackBuffer& bb = TheBackBuffer();
  std::vector<uint16_t> image(static_cast<size_t>(bb.width * bb.height));
  // The buffer is a ring that starts at ringOffset. Unrolling it puts pixel (x, y) at y * width +
  // x.
  UnrollRing(bb, bb.ringOffset, image.data(), bb.width, false);
  return image;
}

void WorldDrawTest::CentreViewOnPlayer(int32_t& viewX, int32_t& viewY) const {
  // As the program does: the player's drawn position sets the view.
  if (CPlayerMobile* p = ThePlayer()) p->CalcStepPosition();
  viewX = TheViewScroll().x;
  viewY = TheViewScroll().y;
}

}  // namespace rendertest
