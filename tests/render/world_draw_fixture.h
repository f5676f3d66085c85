#pragma once
// The world drawn for the renderer's tests: the world model's fixture (sample tile data, the map
// centre, the program's wiring) with the data files the drawing reads served from memory, as the
// block cache would serve them, a hue table, the body types and a 640 x 480 back buffer. Land cells
// are made here, as the map manager's land window would make them, from a terrain the test gives.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "render/screen_rect.h"
#include "tests/world/world_fixture.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "world/object_pools.h"

namespace rendertest {

// Index and data files by their index row (art 3, animations 5, textures 9), served from memory.
class MemoryDataFiles {
 public:
  void Put(int indexRow, sampledata::IndexedFile file) { files_.insert_or_assign(indexRow, std::move(file)); }
  // Makes the files the program's data entries (until the next wiring); they must outlive that.
  void Install() const;
  // The sample installation's art, animations and textures (made once per test program).
  static const MemoryDataFiles& Sample();

 private:
  std::map<int, sampledata::IndexedFile> files_;
};

struct TerrainCell {
  uint16_t land = 1;
  int8_t z = 0;
};

class WorldDrawTest : public worldtest::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the terrain of cells x0..x1, y0..y1 (and their neighbours one further, for the slopes'
  // light) and makes their land tiles: flat where the four corners agree, sloped elsewhere.
  void MakeLand(int x0, int y0, int x1, int y1, const std::function<TerrainCell(int x, int y)>& terrain);
  CObj* PlaceStatic(uint16_t graphic, int x, int y, int z = 0, uint16_t hue = 0);
  // A mobile as a server update makes it, facing `direction`, standing still.
  CMobile* PlaceMobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction, uint16_t hue = 0);
  // Puts an item on a layer of a mobile as the equipment packets do, and re-files the figure.
  CDynamicObj* Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int layer, uint16_t hue = 0);
  // Files every figure again (their boxes follow their equipment and state).
  void RefileFigures();

  // A full redraw of the world with the view scrolled to (viewX, viewY), as the frame draws it.
  std::vector<uint16_t> Render(int32_t viewX, int32_t viewY);
  // The view scroll that puts the player's anchor in the middle of the screen.
  void CentreViewOnPlayer(int32_t& viewX, int32_t& viewY) const;

  // Tests may serve other files; they are installed by SetUp.
  const MemoryDataFiles* files_ = &MemoryDataFiles::Sample();
  std::vector<CDrawItem*> land_;
};

}  // namespace rendertest
