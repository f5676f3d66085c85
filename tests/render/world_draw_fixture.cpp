/*
 * Fills a small game world in memory and draws it to a flat 640 x 480 image for tests to compare.
 * SetUp has to come first: it points the data file lookup at files_, loads the hue table and
 * creates the back buffer that Render draws into. The helpers then file land, statics and mobiles
 * for drawing, and Render scrolls, redraws and copies the picture out. A figure's filing reflects
 * its state at that moment, so the helpers that change a listed figure file it again.
 */
#include "tests/render/world_draw_fixture.h"

#include "core/le_bytes.h"
#include "render/back_buffer.h"
#include "render/culling.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/hue_manager.h"
#include "render/seated_figure.h"
#include "render/view_scroll.h"
#include "render/world_draw_hooks.h"
#include "render/world_redraw.h"
#include "tools/sampledata/lib/anim_writer.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/land_art.h"
#include "world/body_types.h"
#include "world/land_tiles.h"

namespace rendertest {

void MemoryDataFiles::Install() const {
  // The lookup keeps this pointer, so the object must outlive the hook. An unknown index file
  // gives an empty entry.
  DataEntries().lookup = [this](int indexRow, int, uint32_t entry) -> DataEntry {
    auto it = files_.find(indexRow);
    if (it == files_.end()) return {};
    const std::vector<uint8_t>& index = it->second.Index();
    const std::vector<uint8_t>& data = it->second.Data();
    // An index record is 12 bytes: offset, length and one extra value. An index of 36 bytes holds
    // entries 0 to 2, so entry 3 comes back empty.
    if (entry >= index.size() / 12) return {};
    const uint8_t* r = index.data() + 12 * static_cast<size_t>(entry);
    const int32_t offset = LoadLE32s(r), length = LoadLE32s(r + 4);
    if (offset < 0 || length <= 0 || !RangeInside(offset, length, static_cast<int64_t>(data.size()))) return {};
    return DataEntry{data.data() + offset, static_cast<size_t>(length), LoadLE32(r + 8)};
  };
}

const MemoryDataFiles& MemoryDataFiles::Sample() {
  // Built once on the first call and kept until the program ends, so the lookup set by Install can
  // go on pointing into it.
  static const MemoryDataFiles files = [] {
    MemoryDataFiles f;
    f.Put(kArtIndexFile, sampledata::SampleArt());
    f.Put(5, sampledata::SampleAnimations());
    f.Put(9, sampledata::SampleTextures());
    return f;
  }();
  return files;
}

void WorldDrawTest::SetUp() {
  WorldTest::SetUp();
  files_->Install();
  InitBodyTypes();
  HueFileResult hues = ParseHuesFile(sampledata::MakeHuesFile());
  FixHueColors(hues.table);
  g_HueTable = hues.table;
  culling::ResetForTests();
  seated_figure::ResetForTests();
  // Nothing under the mouse, no GM page, no circle of transparency, no effects.
  WorldDrawHooks& d = WorldDraw();
  d.hoveredItem = [] { return static_cast<const CObj*>(nullptr); };
  d.hoveredMobile = [] { return static_cast<const CMobile*>(nullptr); };
  d.gmPageSerial = [] { return 0xFFFFFFFFu; };
  d.inCircleTrans = [](const CObj&) { return false; };
  CreateBackBuffer(640, 480);
}

void WorldDrawTest::TearDown() {
  // Only land is tracked in land_. It is released while the base fixture's world still stands, and
  // the list is cleared so no stale pointers remain.
  for (CDrawItem* t : land_) t->Release();
  land_.clear();
  DeleteBackBuffer();
  TheViewScroll() = {};
  culling::ResetForTests();
  seated_figure::ResetForTests();
  body_types::ResetForTests();
  g_HueTable = {};
  WorldTest::TearDown();
}

void WorldDrawTest::MakeLand(int x0, int y0, int x1, int y1, const std::function<TerrainCell(int, int)>& terrain) {
  // Terrain goes in with a margin, one cell before and two after, before any corner is read back.
  // For 984 to 1016 that is 983 to 1018, so border cells slope towards real neighbours.
  for (int y = y0 - 1; y <= y1 + 2; ++y)
    for (int x = x0 - 1; x <= x1 + 2; ++x) {
      TerrainCell c = terrain(x, y);
      MapManager::SetTestLand(x, y, c.land, c.z);
    }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int8_t corners[4];
      MapManager::GetCellCorners(x, y, corners);
      const uint16_t id = MapManager::GetLandTile(x, y);
      const LandCell cell{static_cast<int16_t>(x), static_cast<int16_t>(y), corners[0]};
      // Four equal corners make a flat tile; one differing height, such as 0, 2, 0, 0, makes a
      // sloped one.
      CDrawItem* t = corners[0] == corners[1] && corners[1] == corners[2] && corners[2] == corners[3]
                         ? static_cast<CDrawItem*>(NewFlatLandTile(id, cell))
                         : static_cast<CDrawItem*>(NewSlopedLandTile(id, cell, corners));
      t->AddToDrawList();
      land_.push_back(t);
    }
}

CObj* WorldDrawTest::PlaceStatic(uint16_t graphic, int x, int y, int z, uint16_t hue) {
  CObj* s = NewStaticObj(graphic);
  s->hue = hue;
  s->UpdateDrawHue();
  s->PlaceInWorld(x, y, z);
  return s;
}

CMobile* WorldDrawTest::PlaceMobile(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction,
                                    uint16_t hue) {
  ObjectUpdate u = Update(serial, body, x, y, z);
  u.direction = direction;
  u.hue = hue;
  CObjectManager::HandleMove(u);
  auto* m = static_cast<CMobile*>(GetObjectBySerial(serial));
  if (!m) return nullptr;
  // Standing still long enough shows the standing frames; the figure is filed again with them.
  m->standing = 1;
  // A mobile that was not listed stays unlisted.
  if (m->inList) {
    m->RemoveFromDrawList();
    m->AddToDrawList();
  }
  return m;
}

CDynamicObj* WorldDrawTest::Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int layer, uint16_t hue) {
  CDynamicObj* item = NewDynamicObj(serial, graphic, 0);
  item->hue = hue;
  item->UpdateDrawHue();
  item->EquipOn(mobile, layer);
  // The wearer is filed again after EquipOn, so that its figure takes in the new item.
  if (mobile->inList) {
    mobile->RemoveFromDrawList();
    mobile->AddToDrawList();
  }
  return item;
}

void WorldDrawTest::RefileFigures() {
  // Only the draw list changes during this walk, so the mobile list's links still lead to the next
  // one.
  for (CMobile* m = Lists().mobiles.Head(); m; m = MobileList::Next(m))
    if (m->inList) {
      m->RemoveFromDrawList();
      m->AddToDrawList();
    }
}

std::vector<uint16_t> WorldDrawTest::Render(int32_t viewX, int32_t viewY) {
  TheViewScroll() = {viewX, viewY};
  // Marks the whole screen, so the redraw does not depend on what an earlier frame left.
  InvalidateScreen();
  RedrawWorld();
  const BackBuffer& bb = TheBackBuffer();
  std::vector<uint16_t> image(static_cast<size_t>(bb.width * bb.height));
  // The back buffer is a ring; unrolling from its offset puts the top left pixel first. The false
  // keeps pixels in their stored format.
  UnrollRing(bb, bb.ringOffset, image.data(), bb.width, false);
  return image;
}

void WorldDrawTest::CentreViewOnPlayer(int32_t& viewX, int32_t& viewY) const {
  const CPlayerMobile* p = ThePlayer();
  int32_t ax = 0, foot = 0, ay = 0;
  if (p) p->FigureAnchor(ax, foot, ay);
  // Half the screen size is taken off: an anchor at (1000, 700) gives a view of (680, 460).
  // Without a player the result is (-320, -240).
  viewX = ax - 320;
  viewY = ay - 240;
}

}  // namespace rendertest
