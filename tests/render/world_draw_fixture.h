#pragma once
// The world drawn for the renderer's tests: the world model's fixture (sample tile data, the map
// centre, the program's wiring) with the data files the drawing reads served from memory
// (tests/support/memory_data_files.h), a hue table, the body types and a 640 x 480 back buffer. Land cells
// are made here, as the map manager's land window would make them, from a terrain the test gives.
#include <cstdint>
#include <functional>
#include <vector>

#include "render/screen_rect.h"
#include "tests/support/memory_data_files.h"
#include "tests/support/world_scene.h"
#include "tests/world/world_fixture.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "world/object_pools.h"

namespace rendertest {

using testsupport::MemoryDataFiles;

using testsupport::TerrainCell;

class WorldDrawTest : public worldtest::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The scene helpers of tests/support/world_scene.h; the land made is released at the end.
  void MakeLand(int x0, int y0, int x1, int y1, const std::function<TerrainCell(int x, int y)>& terrain) {
    std::vector<CDrawItem*> made = testsupport::MakeLand(x0, y0, x1, y1, terrain);
    land_.insert(land_.end(), made.begin(), made.end());
  }
  static CObj* PlaceStatic(uint16_t graphic, int x, int y, int z = 0, uint16_t hue = 0) {
    return testsupport::PlaceStatic(graphic, x, y, z, hue);
  }
  static CMobile* PlaceMobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction, uint16_t hue = 0) {
    return testsupport::PlaceMobile(serial, body, x, y, z, direction, hue);
  }
  static CDynamicObj* Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int layer, uint16_t hue = 0) {
    return testsupport::Wear(mobile, serial, graphic, layer, hue);
  }
  static void RefileFigures() { testsupport::RefileFigures(); }

  // A full redraw of the world with the view scrolled to (viewX, viewY), as the frame draws it.
  std::vector<uint16_t> Render(int32_t viewX, int32_t viewY);
  // The view scroll that puts the player's anchor in the middle of the screen.
  void CentreViewOnPlayer(int32_t& viewX, int32_t& viewY) const;

  // Tests may serve other files; they are installed by SetUp.
  const MemoryDataFiles* files_ = &MemoryDataFiles::Sample();
  std::vector<CDrawItem*> land_;
};

}  // namespace rendertest
