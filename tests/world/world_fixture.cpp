/*
 * Gives each test an empty world model and checks afterwards that the test left nothing behind.
 * SetUp resets the global managers, loads the sample tiles and routes reports, packets and the
 * clock to the fixture's own fields; its last act is to note the size of the object registry,
 * which TearDown compares once the objects and gumps are released. In between, the helpers feed
 * updates to the object manager or build a player directly, and ExpectWorldConsistent and
 * Reachable walk the shared lists and the draw grid.
 */
#include "tests/world/world_fixture.h"

#include <set>

#include "app/wire_gump.h"
#include "app/wiring.h"
#include "core/config.h"
#include "gump/gump_manager.h"
#include "render/data_entries.h"
#include "render/unicode_font.h"
#include "scene/draw_manager.h"
#include "tests/support/world_scene.h"
#include "world/party.h"
#include "world/path_manager.h"
#include "world/player_movement.h"

namespace worldtest {

void WorldTest::LoadSampleTiles() {
  std::vector<uint8_t> bytes = sampledata::BuildTileData();
  ParseTileData(bytes, TileTables());
}

void WorldTest::SetUp() {
  KSReport::start();
  config_settings::ResetForTests();
  WireGumpServices();
  // Before the sink: its reading of the skill groups may start the file manager, which says so.
  CGumpManager::startup();
  // Only warnings and errors are kept, so Logged cannot find a message of another level.
  KSReport::SetSinkForTests([this](ReportLevel level, const std::string& t) {
    if (level == ReportLevel::Warning || level == ReportLevel::Error) lines_.push_back(t);
  });
  MapManager::ResetForTests();
  draw_grid::ResetForTests();
  world_data::ResetForTests();
  world_actions::ResetForTests();
  ObjectWindows::ResetForTests();
  CObjectManager::ResetForTests();
  ClearDeathLinksForTests();
  player_walk::ResetForTests();
  PathManager::ResetForTests();
  ResetPartyState();
  LoginPlayerSerial() = 0;
  LoadSampleTiles();
  // Barks and journal lines measure 16-bit text: fonts without glyphs stand in for the files.
  static const std::vector<uint8_t> kNoGlyphs(kUnicodeFontTableBytes, 0);
  // The three images share one static table of zeros, which outlives each fixture, so a pointer
  // kept to it stays valid between tests.
  UseUnicodeFontImages(&kNoGlyphs, &kNoGlyphs, &kNoGlyphs);
  InstallProgramWiring();
  // The world model's tests have no data files: art and animation frames are absent, so statics
  // are boxed as the land diamond and figures as their anchor point.
  DataEntries().lookup = [](int, int, uint32_t) { return DataEntry{}; };
  // Set after the wiring, so that these replace what it installed: packets end up in sent_, and
  // time moves only when a test changes now_.
  WorldActions().sendPacket = [this](const std::vector<uint8_t>& p) { sent_.push_back(p); };
  WorldActions().now = [this] { return now_; };
  MapManager::SetCenter(1000, 1000, 0, 0);
  // Taken last, so that whatever the start-up itself registered belongs to the baseline and is not
  // counted as a leak.
  baselineObjects_ = PointerRegistry::Instance().Size();
}

void WorldTest::TearDown() {
  CObjectManager::ResetForTests();
  CGumpManager::CloseAllGumps();
  // Everything the test made is gone: nothing left in the registry, every pool slot returned.
  EXPECT_EQ(PointerRegistry::Instance().Size(), baselineObjects_);
  EXPECT_EQ(StaticsPool().InUse(), 0u);
  EXPECT_EQ(ItemPool().InUse(), 0u);
  EXPECT_EQ(FlatLandPool().InUse(), 0u);
  EXPECT_EQ(SlopedLandPool().InUse(), 0u);
  EXPECT_EQ(CObjectManager::MobileCount(), 0);
  draw_grid::ResetForTests();
  world_actions::ResetForTests();
  world_data::ResetForTests();
  DataEntries().lookup = &DataEntryFromBlockCache;
  config_settings::ResetForTests();
  // The sink captures this fixture, so it must be gone before the fixture is destroyed. Removing
  // it last still records reports made during the resets above.
  KSReport::SetSinkForTests(nullptr);
}

ObjectUpdate WorldTest::Update(uint32_t serial, uint16_t graphic, int x, int y, int z, uint16_t amount) {
  return testsupport::ServerUpdate(serial, graphic, x, y, z, amount);
}

CDynamicObj* WorldTest::Move(uint32_t serial, uint16_t graphic, int x, int y, int z, uint16_t amount) {
  CObjectManager::HandleMove(Update(serial, graphic, x, y, z, amount));
  // Looked up afresh, so the answer is what the manager has under this serial, whether the update
  // created the object or moved it.
  return GetObjectBySerial(serial);
}

CDynamicObj* WorldTest::PutIn(uint32_t serial, uint16_t graphic, uint32_t containerSerial, int x, int y,
                              uint16_t amount) {
  ContainerItemUpdate c;
  c.serial = serial;
  c.graphic = graphic;
  c.amount = amount;
  c.x = static_cast<int16_t>(x);
  c.y = static_cast<int16_t>(y);
  c.containerSerial = containerSerial;
  CObjectManager::AddToContainer(c);
  return GetObjectBySerial(serial);
}

CPlayerMobile* WorldTest::MakePlayer(uint32_t serial, int x, int y, int z) {
  auto* p = new CPlayerMobile(serial, 400, 0);
  // The map centre moves to the player's cell before the player is placed, so the two agree from
  // the start.
  MapManager::SetCenter(x, y, z, 0);
  p->PlaceInWorld(x, y, z);
  return p;
}

bool WorldTest::Logged(const std::string& fragment) const {
  for (const std::string& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

namespace {

// Searches the cell the item noted when it was listed, not one worked out from its present
// position. The mask keeps each index within 0 to 63.
bool InCell(const CDrawItem* item) {
  for (const CDrawItem* n = DrawMap().table[item->listedCellY & 63][item->listedCellX & 63]; n; n = n->nextDraw)
    if (n == item) return true;
  return false;
}

}  // namespace

// Checks the world list, the serial list, the mobiles and the draw cells in that order. A released
// object ends the whole check through ASSERT, because going on would read its memory; other broken
// rules use EXPECT, so one call can report several.
void WorldTest::ExpectWorldConsistent(const char* where) {
  SCOPED_TRACE(where);
  WorldLists& l = Lists();
  std::set<const CObj*> inWorld;
  std::size_t n = 0;
  for (CObj* o = l.world.Head(); o; o = WorldList::Next(o), ++n) {
    // Must come first: the lines below and the loop's own step to the next node read the object.
    ASSERT_TRUE(IsLiveObject(o)) << "a released object in the world list";
    EXPECT_TRUE(o->inWorldList);
    EXPECT_EQ(o->outOfWorld, 0);
    EXPECT_EQ(o->linkedContainer, nullptr);
    if (o->IsDynamic()) { EXPECT_EQ(static_cast<CDynamicObj*>(o)->container, nullptr); }
    if (WorldList::Next(o)) { EXPECT_EQ(WorldList::Prev(WorldList::Next(o)), o); }
    if (o->inList) { EXPECT_TRUE(InCell(o)) << "listed but not in its cell"; }
    inWorld.insert(o);
  }
  // The nodes walked must match the count the list keeps, which shows a link made or cut without
  // updating it.
  EXPECT_EQ(n, l.world.Count());

  std::size_t s = 0;
  for (CDynamicObj* d = l.serial.Head(); d; d = SerialList::Next(d), ++s) {
    ASSERT_TRUE(IsLiveObject(d)) << "a released object in the serial list";
    CDynamicObj* found = GetObjectBySerial(d->serial);
    ASSERT_NE(found, nullptr) << "serial " << d->serial << " not found";
    // Serials are compared, not pointers: the lookup must find an object with this serial, not
    // necessarily this one.
    EXPECT_EQ(found->serial, d->serial);
    if (d->container) {
      ASSERT_TRUE(IsLiveObject(d->container)) << "container gone";
      // Relies on the set filled by the first pass, so the world list has to be walked before this
      // one.
      EXPECT_EQ(inWorld.count(d), 0u) << "in a container and in the world list";
      auto* c = static_cast<CContainerObj*>(d->container);
      bool worn = c->IsMobile() && static_cast<CMobile*>(c)->FindEquipmentLayer(d) >= 0;
      bool inside = false;
      for (CObj* k = c->contentList.Head(); k; k = ContentList::Next(k))
        if (k == d) inside = true;
      // Unequal means exactly one holds. An item found in neither place fails just as one found in
      // both does.
      EXPECT_NE(worn, inside) << "serial " << d->serial << " must be worn or in the contents, exactly one";
      EXPECT_EQ(d->inList, 0) << "an item in a container is not drawn in the world";
    }
    if (d->IsMobile()) {
      auto* m = static_cast<CMobile*>(d);
      for (int layer = 0; layer < kEquipmentLayers; ++layer)
        if (CDynamicObj* e = m->Equipment(layer)) {
          ASSERT_TRUE(IsLiveObject(e)) << "released item worn on layer " << layer;
          // The opposite direction to the check above, from the wearer to the item, so a link
          // cleared on one side only is caught.
          EXPECT_EQ(e->container, m);
        }
    }
  }
  EXPECT_EQ(s, l.serial.Count());

  int mobiles = 0;
  for (CMobile* m = l.mobiles.Head(); m; m = MobileList::Next(m), ++mobiles) ASSERT_TRUE(IsLiveObject(m));
  EXPECT_EQ(mobiles, CObjectManager::MobileCount());

  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c) {
      const CDrawItem* prev = nullptr;
      for (const CDrawItem* d = DrawMap().table[r][c]; d; prev = d, d = d->nextDraw) {
        ASSERT_TRUE(IsLiveObject(d)) << "a released item in draw cell " << c << "," << r;
        // prev starts at null for each cell, so the first item must have no predecessor.
        EXPECT_EQ(d->prevDraw, prev);
        EXPECT_EQ(d->inList, 1);
        // The table is indexed row first: c is the X cell and r the Y cell.
        EXPECT_EQ(d->listedCellX, c);
        EXPECT_EQ(d->listedCellY, r);
        // Equal heights may follow one another: 0, 5, 5 passes, while 5, 0 fails.
        if (prev) { EXPECT_LE(prev->sortZ, d->sortZ) << "cell " << c << "," << r << " out of order"; }
      }
      // The world pass passes over cells by their union of boxes: a listed item's box set without
      // marking its cell shows here.
      const ScreenRect& u = DrawMap().reach.Cell(DrawMap(), c, r);
      // Each edge of the union must lie on or beyond the item's: a union from 0 to 44 covers a box
      // from 10 to 44, but not one that ends at 45.
      for (const CDrawItem* d = DrawMap().table[r][c]; d; d = d->nextDraw)
        EXPECT_TRUE(u.left <= d->box.left && u.top <= d->box.top && u.right >= d->box.right && u.bottom >= d->box.bottom)
            << "the union of draw cell " << c << "," << r << " misses an item's box";
    }
}

// Compares addresses and never reads through p, so a test may ask about an object already
// released. p must not be null, since an empty equipment layer would match it.
bool WorldTest::Reachable(const void* p) {
  WorldLists& l = Lists();
  for (CObj* o = l.world.Head(); o; o = WorldList::Next(o))
    if (o == p) return true;
  for (CDynamicObj* d = l.serial.Head(); d; d = SerialList::Next(d)) {
    if (d == p) return true;
    if (d->IsContainer())
      for (CObj* k = static_cast<CContainerObj*>(d)->contentList.Head(); k; k = ContentList::Next(k))
        if (k == p) return true;
    if (d->IsMobile())
      for (int layer = 0; layer < kEquipmentLayers; ++layer)
        if (static_cast<CMobile*>(d)->Equipment(layer) == p) return true;
  }
  // These lists are searched separately, so an object that has left the world and serial lists but
  // is still linked in one of them is found.
  for (CObj* o = l.light.Head(); o; o = LightList::Next(o))
    if (o == p) return true;
  for (CObj* o = l.animated.Head(); o; o = AnimList::Next(o))
    if (o == p) return true;
  for (CObj* o = l.foliage.Head(); o; o = FoliageList::Next(o))
    if (o == p) return true;
  for (CObj* o = l.multiComponents.Head(); o; o = MultiCompList::Next(o))
    if (o == p) return true;
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c)
      for (const CDrawItem* d = DrawMap().table[r][c]; d; d = d->nextDraw)
        if (d == p) return true;
  return false;
}

}  // namespace worldtest
