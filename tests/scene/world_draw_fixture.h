#pragma once
// The world drawn for the renderer's tests: the world model's fixture (sample tile data, the map
// centre, the program's wiring) with the data files the drawing reads served from memory
// (tests/support/memory_data_files.h), a hue table, the body types and a 640 x 480 back buffer. Land cells
// are made here, as the map manager's land window would make them, from a terrain the test gives.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/screen_rect.h"
#include "tests/support/memory_data_files.h"
#include "tests/support/world_scene.h"
#include "tests/world/map_fixture.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "world/object_pools.h"

namespace rendertest {

using testsupport::MemoryDataFiles;

using testsupport::TerrainCell;

class WorldDrawTest : public worldtest::MapTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the terrain of cells x0..x1, y0..y1 (and of their neighbours) into the map, opens it and
  // loads the land window around the map centre.
  void MakeLand(int x0, int y0, int x1, int y1, const std::function<TerrainCell(int x, int y)>& terrain);
  // The scene helpers of tests/support/world_scene.h.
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
  // The view scroll the player's drawn position gives (its figure in the middle of the screen).
  void CentreViewOnPlayer(int32_t& viewX, int32_t& viewY) const;

  // Tests may serve other files; they are installed by SetUp.
  const MemoryDataFiles* files_ = &MemoryDataFiles::Sample();
  // Land tiles a test makes itself (released at its end).
  std::vector<CDrawItem*> land_;
};

}  // namespace rendertest
