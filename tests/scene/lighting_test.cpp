// Lighting: the light level, the kinds and their amounts, where a light shines and what hides it,
// the light files' checks, and both passes against a per-pixel reference written from the rules
// (no blocks, direct arithmetic in place of the tables) on random rectangles, lights and layouts.
#include <algorithm>
#include <random>

#include "render/light_files.h"
#include "scene/light_kinds.h"
#include "scene/light_passes.h"
#include "scene/light_sources.h"
#include "scene/world_redraw.h"
#include "tests/scene/effects_fixture.h"
#include "world/land_tiles.h"
#include "world/object_pools.h"
#include "world/player_movement.h"

namespace {
using effecttest::EffectWorld;
namespace light_tile = sampledata::light_tile;

// Checks the night level from a global level, a personal light and two switches. Without dark
// nights the wanted level is global minus personal, held to 0..31: 20 and 5 give 15, 13 and 20
// give 0, 40 and 0 give 31.
TEST(LightLevel, FollowsTheLevelsDarkNightsAndTheGhostBody) {
  struct Case {
    int32_t global, personal;
    bool darkNights, seesInTheDark;
    int32_t want;
  };
  // With dark nights, globals 10 and 12 still subtract plainly (12 and 2 give 10), while from 13
  // up the result can be darker: 13 and 9 give 8 instead of 4, and 20 and 0 give 24. At 13 and 10
  // it is back to the plain 3. The fourth column forces 0 whatever the other inputs are.
  const Case cases[] = {
      {0, 0, false, false, 0},   {31, 0, false, false, 31},  {40, 0, false, false, 31},
      {20, 0, false, false, 20}, {20, 0, true, false, 24},   {13, 9, true, false, 8},
      {10, 0, true, false, 10},  {13, 20, false, false, 0},  {13, 20, true, false, 0},
      {13, 8, true, false, 10},  {13, 10, true, false, 3},   {13, 14, true, false, 0},
      {12, 2, true, false, 10},  {20, 5, false, false, 15},  {20, 0, false, true, 0},
      {20, 0, true, true, 0},    {0, 0, false, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LightPassLevelFor(c.global, c.personal, c.darkNights, c.seesInTheDark), c.want)
        << "G " << c.global << " P " << c.personal << " dark nights " << c.darkNights;
  // More personal light never makes the night darker.
  for (int32_t g = 13; g <= 31; ++g)
    for (int32_t p = 1; p <= 40; ++p)
      EXPECT_LE(LightPassLevelFor(g, p, true, false), LightPassLevelFor(g, p - 1, true, false)) << "G " << g << " P " << p;
}

// The kind is chosen by ranges and single values of the graphic number, so the table pairs numbers
// on both sides of an edge: 2554 is White and 2555 Orange, 2580 Orange and 2581 White. A changed
// range shows up here first.
TEST(LightKinds, GraphicsPickTheirColour) {
  struct Case {
    uint32_t graphic;
    LightKind kind;
  };
  // The last row holds a graphic wider than 16 bits: 0x10000 + 2555 must stay White. If the lookup
  // cut its argument to 16 bits, it would see 2555 and answer Orange.
  const Case cases[] = {
      {0, LightKind::White},         {2554, LightKind::White},      {2555, LightKind::Orange},
      {2580, LightKind::Orange},     {2581, LightKind::White},      {4012, LightKind::Orange},
      {3553, LightKind::SoftOrange}, {12955, LightKind::SoftOrange}, {15930, LightKind::SoftOrange},
      {3629, LightKind::DimWhite},   {3632, LightKind::DimWhite},   {3633, LightKind::Red},
      {7979, LightKind::Red},        {3690, LightKind::Violet},     {14693, LightKind::White},
      {14695, LightKind::Violet},    {3948, LightKind::Blue},       {8148, LightKind::Blue},
      {6570, LightKind::White},      {6571, LightKind::Yellow},     {4017, LightKind::Yellow},
      {5703, LightKind::SoftYellow}, {6227, LightKind::SoftYellow}, {7885, LightKind::Green},
      {14633, LightKind::Green},     {15883, LightKind::Green},     {15884, LightKind::White},
      {0x10000 + 2555, LightKind::White},
  };
  for (const Case& c : cases) EXPECT_EQ(LightKindOf(c.graphic), c.kind) << c.graphic;
  for (uint16_t lamp : sampledata::SampleLamps()) EXPECT_NE(static_cast<int>(LightKindOf(lamp)), -1);
}

// The kind amounts as the colour table reads, for intensity v.
void SpecAmounts(LightKind k, int v, int& r, int& g, int& b) {
  // Curve A, used for Orange, climbs fast and is already full at v = 14. It needs exactly one
  // entry for each v from 0 to 31, and v is used as an index unchecked, so callers clamp it first.
  static const int A[32] = {0, 1, 2, 4, 6, 8, 11, 14, 17, 20, 23, 26, 29, 30, 31, 31, 31, 31, 31, 31, 31, 31,
                            31, 31, 31, 31, 31, 31, 31, 31, 31, 31};
  // Curve B, shared by DimWhite and SoftYellow, stays 0 up to v = 7 and ends at 27, so these kinds
  // do not lift full darkness completely even at the brightest shape byte.
  static const int B[32] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10,
                            11, 12, 13, 15, 17, 19, 21, 23, 25, 27};
  // C starts at v = 16 and doubles its slope from 20: 16 gives 1, 19 gives 4, 20 gives 6, 31 gives
  // 28.
  auto C = [](int x) { return x < 16 ? 0 : (x < 20 ? x - 15 : 2 * x - 34); };
  // D is the faint red part of Violet: 0 up to v = 23, then 24 gives 1 and 31 gives 8.
  auto D = [](int x) { return x < 24 ? 0 : x - 23; };
  // Clearing the three first lets a case set just the channels its kind lights; Red, for one,
  // leaves green and blue at 0.
  r = g = b = 0;
  switch (k) {
    case LightKind::White: r = g = b = v; break;
    case LightKind::DimWhite: r = g = b = B[v]; break;
    case LightKind::Blue: r = g = v / 2, b = v; break;
    case LightKind::Green: g = C(v); break;
    case LightKind::Violet: r = D(v), b = C(v); break;
    case LightKind::Red: r = v; break;
    case LightKind::Orange: r = A[v], g = A[v] / 2; break;
    case LightKind::SoftOrange: r = C(v), g = C(v) / 2; break;
    case LightKind::Yellow: r = g = C(v); break;
    case LightKind::SoftYellow: r = g = B[v]; break;
  }
}

// The amount tables are indexed by the raw shape byte, not by the clamped intensity, so the 256
// possible bytes are tried for each kind. SpecAmounts works the same numbers out from the curves.
TEST(LightKinds, AmountsFollowTheCurvesAndShapeBytesCountAsZeroTo31) {
  for (int k = 0; k < kLightKindCount; ++k) {
    const LightAmounts& a = AmountsOf(static_cast<LightKind>(k));
    for (int raw = 0; raw < 256; ++raw) {
      // The cast to int8_t must come before the clamp. Byte 200 becomes -56 and clamps to 0;
      // clamped as an unsigned value it would be 31, full light in place of none.
      const int v = std::clamp(static_cast<int>(static_cast<int8_t>(raw)), 0, 31);
      int r, g, b;
      SpecAmounts(static_cast<LightKind>(k), v, r, g, b);
      ASSERT_EQ(a.red[raw], r) << "kind " << k << " byte " << raw;
      ASSERT_EQ(a.green[raw], g) << "kind " << k << " byte " << raw;
      ASSERT_EQ(a.blue[raw], b) << "kind " << k << " byte " << raw;
    }
  }
  EXPECT_EQ(MonoAmounts()[200], 0) << "a negative byte is no light";
  EXPECT_EQ(MonoAmounts()[40], 31) << "a byte past 31 is full light";
}

// An index record: offset, length, width, height.
void PutRecord(std::vector<uint8_t>& index, int32_t offset, int32_t length, uint16_t w, uint16_t h) {
  // Numbers are written low byte first, giving 12 bytes a record: 4 for the offset, 4 for the
  // length, 2 for the width, 2 for the height. The cast to unsigned keeps the bit pattern of a
  // negative offset, so -1 is stored as four 0xFF bytes.
  for (uint32_t v : {static_cast<uint32_t>(offset), static_cast<uint32_t>(length)})
    for (int i = 0; i < 4; ++i) index.push_back(static_cast<uint8_t>(v >> (8 * i)));
  for (uint16_t v : {w, h}) {
    index.push_back(static_cast<uint8_t>(v));
    index.push_back(static_cast<uint8_t>(v >> 8));
  }
}

TEST(LightFiles, RecordsWithoutAWholeShapeGiveNoLight) {
  // The limits below are measured against these 100 bytes: record 1 would end at 90 + 16 = 106 and
  // is refused, while record 5 ends at 84 + 16 = 100 and is the last position that fits.
  std::vector<uint8_t> data(100, 5);
  std::vector<uint8_t> index;
  PutRecord(index, 0, 16, 4, 4);     // 0: fine
  PutRecord(index, 90, 16, 4, 4);    // 1: runs past the data
  PutRecord(index, -5, 16, 2, 2);    // 2: before the data
  PutRecord(index, 10, 0, 0, 7);     // 3: no width
  PutRecord(index, -1, 0, 0, 0);     // 4: an empty slot
  PutRecord(index, 84, 16, 4, 4);    // 5: ends exactly at the end
  // Offset plus length is 0x80000000 here, one past the largest signed 32-bit number, and width
  // times height does not fit in 32 bits either. A bounds check done in 32-bit arithmetic could
  // wrap and accept the record.
  PutRecord(index, 0x7FFFFFF0, 16, 0xFFFF, 0xFFFF);  // 6: far outside
  index.resize(index.size() + 5, 0);  // 7: half a record
  const LightShapes s = ReadLightShapes(index, data);
  EXPECT_TRUE(s.shapes[0].Valid());
  EXPECT_EQ(s.shapes[0].width, 4);
  EXPECT_FALSE(s.shapes[1].Valid());
  EXPECT_FALSE(s.shapes[2].Valid());
  EXPECT_FALSE(s.shapes[3].Valid());
  EXPECT_FALSE(s.shapes[4].Valid());
  EXPECT_TRUE(s.shapes[5].Valid());
  EXPECT_FALSE(s.shapes[6].Valid());
  EXPECT_FALSE(s.shapes[7].Valid());
  // Records 0 and 5 are the usable ones. Six slots are invalid but the rejected count is 4, so two
  // of the six are passed over without being counted as damaged.
  EXPECT_EQ(s.usable, 2);
  EXPECT_EQ(s.rejected, 4);
  EXPECT_EQ(ReadLightShapes({}, {}).usable, 0);
}

TEST(LightFiles, TheSampleHoldsAHundredRoundShapes) {
  const sampledata::IndexedFile f = sampledata::SampleLightFiles();
  const LightShapes s = ReadLightShapes(f.Index(), f.Data());
  EXPECT_EQ(s.usable, 100);
  EXPECT_EQ(s.shapes[0].width, 32);
  EXPECT_EQ(s.shapes[99].width, 160);
  const LightShape& mid = s.shapes[50];
  // Shape bytes lie row by row, so the middle is half the height times the width plus half the
  // width. It holds full light, and byte 0, the top left corner, is dark because the shape is
  // round.
  EXPECT_EQ(mid.bytes[(mid.height / 2) * mid.width + mid.width / 2], 31);
  EXPECT_EQ(mid.bytes[0], 0);
}

class Lighting : public EffectWorld {
 protected:
  void SetUp() override {
    EffectWorld::SetUp();
    AddBystanderPlayer();
  }
  // A static lamp of a graphic with a light id at a cell.
  CObj* Lamp(uint16_t graphic, int x, int y, int z, int lightId) {
    // The light id is stored in the direction byte before the lamp is placed, because placing
    // marks the light's footprint for redrawing and the footprint's size depends on the id. The
    // caller undoes this with RemoveFromWorld, then Release.
    CObj* s = NewStaticObj(graphic);
    s->direction = static_cast<uint8_t>(lightId);
    s->PlaceInWorld(x, y, z);
    return s;
  }
  DrawTarget Whole() { return TheBackBuffer().TargetFor({0, 0, 640, 480}); }
  void Fill(uint16_t v) { std::fill(TheBackBuffer().pixels.begin(), TheBackBuffer().pixels.end(), v); }
  // Reads by screen position through a draw target, whereas Fill writes the stored pixels
  // directly; for a uniform colour the storage order makes no difference.
  uint16_t At(int x, int y) { return *Whole().At(x, y); }
};

TEST_F(Lighting, DaylightWithoutLightsChangesNothingAndLevel31IsBlack) {
  Fill(0x5A5A & 0x7FFF);
  RenderColoredLights({0, 0, 640, 480}, Whole());
  EXPECT_EQ(At(10, 10), 0x5A5A & 0x7FFF);
  // A channel is scaled by (32 - level) / 32 in whole numbers, so at 31 even a full channel gives
  // 31 * 1 / 32 = 0.
  GlobalLightLevel() = 31;
  RenderColoredLights({0, 0, 640, 480}, Whole());
  RenderMonoLights({0, 0, 640, 480}, Whole());
  EXPECT_EQ(At(639, 479), 0);
}

TEST_F(Lighting, WithoutLightFilesTheLevelStillShades) {
  // The reset must leave no shapes behind, so the lamp below has light id 30 but nothing to shine
  // with. The pixel checked is at the middle of the view, where the lamp stands, and gets the
  // night level alone.
  thelightthingie::ResetForTests();
  Lamp(sampledata::tile::kLantern, 1000, 1000, 0, 30);
  GlobalLightLevel() = 16;
  Fill(0x7FFF);
  LightPass({0, 0, 640, 480}, Whole());
  EXPECT_EQ(At(320, 240), 15 << 10 | 15 << 5 | 15) << "31 * (32 - 16) / 32";
}

TEST_F(Lighting, AStaticLampLightsItsFootprintAroundTheArtBottom) {
  CObj* lamp = Lamp(sampledata::tile::kLantern, 1000, 1000, 0, 0);  // a 32 x 32 shape
  PlacedLight p;
  // The footprint is centred on cx and 22 pixels above cy. For the 32 x 32 shape, left is 320 - 16
  // = 304 and top is 240 - 16 - 22 = 202; right and bottom are 32 further on.
  ASSERT_TRUE(PlaceLight(lamp, true, p));
  // cx = isoX * 22 - view x = 320; cy = isoY * 22 - view y + 43 = 240 (the art bottom).
  EXPECT_EQ(p.footprint, (ScreenRect{304, 202, 336, 234}));
  EXPECT_EQ(p.kind, LightKind::White);
  // At the darkest level the ground turns black wherever no light falls, so the pixels checked
  // below show the footprint's edges. The shape's middle takes 31 off the darkness of 31 and
  // leaves the white pixel unchanged.
  GlobalLightLevel() = 31;
  Fill(0x7FFF);
  RenderColoredLights({0, 0, 640, 480}, Whole());
  EXPECT_EQ(At(320, 218), 0x7FFF) << "full light at the shape's middle";
  EXPECT_EQ(At(303, 218), 0) << "darkness outside";
  EXPECT_EQ(At(336, 218), 0) << "right is exclusive";
}

TEST_F(Lighting, LightIdsComeFromTheDirectionByteOrTheWornItemsTileData) {
  struct Case {
    uint16_t graphic;
    int direction;
    bool coloured;
    int32_t want;
  };
  // For 15874 the coloured form ignores the direction byte and gives 2, while the plain form gives
  // the byte itself, 150. For the lantern the byte is used even in the coloured form.
  const Case cases[] = {
      {sampledata::tile::kLantern, 7, true, 7},  {sampledata::tile::kLantern, 150, true, 150},
      {15874, 150, true, 2},                     {15874, 150, false, 150},
      {14612, 99, true, 2},                      {14633, 5, false, 5},
  };
  for (const Case& c : cases) {
    CObj* s = Lamp(c.graphic, 1000, 1000, 0, c.direction);
    EXPECT_EQ(LightIdOf(s, c.coloured), c.want) << c.graphic;
    PlacedLight p;
    // The sample has shapes 0 to 99, so an id of 150 can be read but not placed: PlaceLight has to
    // return false for it.
    EXPECT_EQ(PlaceLight(s, c.coloured, p), c.want < 100) << c.graphic << " coloured " << c.coloured;
    s->RemoveFromWorld();
    s->Release();
  }
}

TEST_F(Lighting, ATorchLightsAroundItsBearerAndFollowsHisStep) {
  CMobile* bearer = MakeMobile(worldtest::Mob(7), 1000, 1000);
  ASSERT_NE(bearer, nullptr);
  CDynamicObj* torch = Move(worldtest::Item(8), light_tile::kTorch, 1000, 1000);
  ASSERT_TRUE(torch->EquipOn(bearer, 2));
  EXPECT_EQ(LightHolder(torch), bearer);
  EXPECT_EQ(LightIdOf(torch, true), light_tile::kTorchLight) << "a worn light reads its tile's extra word";
  PlacedLight p;
  ASSERT_TRUE(PlaceLight(torch, true, p));
  EXPECT_EQ(p.kind, LightKind::Orange);
  const int size = sampledata::SampleLightSize(light_tile::kTorchLight);
  // cx = (x - y + mapW) * 22 - step offset - view x + 1; cy = (x + y) * 22 + (5 - drawZ) * 4 - view y.
  const int32_t cx = 321, cy = 240 - 43 + (5 - bearer->drawZ) * 4;
  // The static rule adds 43 to reach 240, so the cell's own row is at 240 - 43 = 197, and a
  // bearer's light starts from there. The half size is rounded down before the full size is added,
  // which keeps width and height exact for an odd size too.
  EXPECT_EQ(p.footprint, (ScreenRect{cx - size / 2, cy - size / 2 - 22, cx - size / 2 + size, cy - size / 2 - 22 + size}));
  // The bearer's step offsets are subtracted from the light's position: 10 across moves it 10
  // left, and -6 down moves it 6 lower.
  bearer->stepOffsetX = 10;
  bearer->stepOffsetY = -6;
  PlacedLight moved;
  ASSERT_TRUE(PlaceLight(torch, true, moved));
  EXPECT_EQ(moved.footprint.left, p.footprint.left - 10);
  EXPECT_EQ(moved.footprint.top, p.footprint.top + 6);
  // The player's own light follows the walk's step offsets the other way.
  DeletePlayerObject();
  CPlayerMobile* player = MakePlayer(worldtest::Mob(9), 1000, 1000);
  CDynamicObj* own = Move(worldtest::Item(10), light_tile::kTorch, 1000, 1000);
  ASSERT_TRUE(own->EquipOn(player, 1));
  // For the player the offset is read from the walk state and added, so 4 moves the light 4 to the
  // right.
  PlayerWalk().stepOffsetX = 4;
  PlacedLight mine;
  ASSERT_TRUE(PlaceLight(own, true, mine));
  EXPECT_EQ(mine.footprint.left, (1000 - 1000 + MapManager::Geometry().mapWidth) * 22 - TheViewScroll().x + 1 + 4 - size / 2);
  // The walk state is shared and outlives this test's objects, so the offset is put back to 0.
  PlayerWalk().stepOffsetX = 0;
}

TEST_F(Lighting, WhatStandsInTheNextCellHidesALamp) {
  // A tile whose flags carry 0x4 (a window, say): it never hides a light.
  constexpr uint16_t kSeeThrough = 105;
  TileTables().item[kSeeThrough].flags = 0x4;
  enum Kind { kStatic, kLand, kMobile };
  struct Case {
    const char* what;
    Kind kind;
    uint16_t graphic;
    int z;
    bool culled;
    bool hides;
  };
  // A cover must stand at least 5 above the lamp to hide it, so static and land are both tried at
  // 5 and at 4. The three other rows that do not hide stand at 30, which shows that the tile flag,
  // the culling or being a mobile decides, not the height.
  const Case cases[] = {
      {"a wall 5 above", kStatic, sampledata::tile::kWall, 5, false, true},
      {"a wall 4 above", kStatic, sampledata::tile::kWall, 4, false, false},
      {"a floor far above", kStatic, sampledata::tile::kFlatTile, 30, false, true},
      {"a see-through tile", kStatic, kSeeThrough, 30, false, false},
      {"a culled wall", kStatic, sampledata::tile::kWall, 30, true, false},
      {"land 5 above", kLand, 3, 5, false, true},
      {"land 4 above", kLand, 3, 4, false, false},
      {"a mobile far above", kMobile, 400, 30, false, false},
  };
  // One lamp serves the whole table; each case puts its cover in cell (1001, 1001) and takes it
  // away again, so covers do not add up.
  CObj* lamp = Lamp(sampledata::tile::kLantern, 1000, 1000, 0, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDrawItem* cover = nullptr;
    if (c.kind == kStatic) {
      CObj* o = NewStaticObj(c.graphic);
      o->PlaceInWorld(1001, 1001, c.z);
      // The wall stays in the world but leaves the draw list, which is what culled means here;
      // hiding a light depends on the list.
      if (c.culled) o->RemoveFromDrawList();
      cover = o;
    } else if (c.kind == kLand) {
      // A land tile is not placed in the world, so it has to be added to the draw list by hand
      // before it can cover anything.
      cover = NewFlatLandTile(c.graphic, LandCell{1001, 1001, static_cast<int8_t>(c.z)});
      cover->AddToDrawList();
    } else {
      cover = MakeMobile(worldtest::Mob(77), 1001, 1001, c.z);
    }
    EXPECT_EQ(IsLightCovered(LightHolder(lamp)), c.hides);
    PlacedLight p;
    EXPECT_TRUE(PlaceLight(lamp, true, p)) << "covering is the pass's own test";
    // Land is not a world object, and casting it to CObj would be wrong, hence the test. The
    // removal from the draw list below also runs for items that have already left it, such as the
    // culled wall.
    if (cover->IsWorldObject()) static_cast<CObj*>(cover)->RemoveFromWorld();
    cover->RemoveFromDrawList();
    cover->Release();
  }
  lamp->RemoveFromWorld();
  lamp->Release();
}

TEST_F(Lighting, PlacingMovingAndRemovingALampDirtiesItsFootprint) {
  // Starting from an empty list ensures that what is found later comes from placing this lamp.
  dirty_rects::ResetForTests();
  CObj* lamp = Lamp(sampledata::tile::kLantern, 1000, 1000, 0, 0);
  const DirtyRectList& l = TheDirtyRectList();
  // Every pixel of the footprint lies in some listed rectangle (the list keeps them disjoint, so the
  // lamp's own box may have split it).
  auto covers = [&](const ScreenRect& want) {
    // A full redraw covers the footprint whatever the entries hold.
    if (l.fullRedraw) return true;
    for (int32_t y = want.top; y < want.bottom; ++y)
      for (int32_t x = want.left; x < want.right; ++x) {
        bool in = false;
        for (int i = 0; i < l.count && !in; ++i) {
          const ScreenRect& e = l.entries[static_cast<std::size_t>(i)];
          in = x >= e.left && x < e.right && y >= e.top && y < e.bottom;
        }
        if (!in) return false;
      }
    return true;
  };
  EXPECT_TRUE(covers({304, 202, 336, 234}));
  // Without this second reset the rectangles left from placing the lamp would satisfy the check
  // after its removal.
  dirty_rects::ResetForTests();
  lamp->RemoveFromWorld();
  EXPECT_TRUE(covers({304, 202, 336, 234})) << "the light it leaves is redrawn too";
  lamp->Release();
}

// ---------------------------------------------------------------------------------------------
// Both passes against the reference.

struct RefLight {
  // The footprint is in screen pixels with right and bottom exclusive. The shape is an own copy of
  // the bytes, row by row, and width is the step from one row to the next. The test fills these
  // fields by position, so their order matters.
  ScreenRect footprint;
  std::vector<uint8_t> shape;
  int width;
  LightKind kind;
};

// Works out the expected frame from an untouched copy. Pixels outside r are returned as they were,
// so comparing whole frames also catches a pass that draws past its rectangle.
std::vector<uint16_t> Reference(const std::vector<uint16_t>& before, const ScreenRect& r, int level,
                                const std::vector<RefLight>& lights, bool coloured, bool use565) {
  std::vector<uint16_t> out = before;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Darkness is kept per channel, starts at the level, and each light takes its amount off.
      // Stopping at 0 after each light gives the same result in whatever order the lights come:
      // level 20 with amounts 15 and 10 ends at 0 either way.
      int d[3] = {level, level, level};
      for (const RefLight& l : lights) {
        const ScreenRect& f = l.footprint;
        if (x < f.left || x >= f.right || y < f.top || y >= f.bottom) continue;
        const int v = std::clamp(static_cast<int>(static_cast<int8_t>(l.shape[static_cast<size_t>((y - f.top) * l.width + x - f.left)])), 0, 31);
        int a[3];
        if (coloured)
          SpecAmounts(l.kind, v, a[0], a[1], a[2]);
        else
          a[0] = a[1] = a[2] = v;
        for (int c = 0; c < 3; ++c) d[c] = std::max(0, d[c] - a[c]);
      }
      const uint16_t p = before[static_cast<size_t>(y * 640 + x)];
      // The input is read as 5 bits a channel in both modes; use565 changes just how the result is
      // packed.
      const int ch[3] = {(p >> 10) & 31, (p >> 5) & 31, p & 31};
      int s[3];
      for (int c = 0; c < 3; ++c) s[c] = ch[c] * (32 - d[c]) / 32;
      // In the 565 form the 5-bit green goes into the upper five of its six bits and the lowest
      // stays 0, so an unshaded white 0x7FFF becomes 0xFFDF.
      out[static_cast<size_t>(y * 640 + x)] =
          static_cast<uint16_t>(use565 ? (s[0] << 11 | s[1] << 6 | s[2]) : (s[0] << 10 | s[1] << 5 | s[2]));
    }
  return out;
}

TEST_F(Lighting, BothPassesMatchThePerPixelReference) {
  // Shapes of every kind of byte: a gradient, bytes past 31 and negative ones.
  std::vector<uint8_t> index, data;
  std::mt19937 rng(21);
  // Widths run from 20 to 111 and heights from 16 to 79, mostly not multiples of a power of two,
  // so rows and footprints end at uneven positions.
  for (int id = 0; id < 8; ++id) {
    const int w = 20 + id * 13, h = 16 + id * 9;
    PutRecord(index, static_cast<int32_t>(data.size()), w * h, static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    // About one byte in seven can take any value; the others lie in 0..33, so 32 and 33 also test
    // the upper clamp.
    for (int i = 0; i < w * h; ++i) data.push_back(static_cast<uint8_t>(i % 7 == 0 ? rng() % 256 : rng() % 34));
  }
  thelightthingie::UseFileImages(index, data);
  const uint16_t graphics[] = {sampledata::tile::kLantern, light_tile::kOrangeLamp, light_tile::kVioletLamp,
                               light_tile::kGreenLamp,     light_tile::kBlueLamp,   light_tile::kSoftYellowLamp,
                               light_tile::kDimWhiteLamp,  light_tile::kRedLamp};
  std::vector<CObj*> lamps;
  for (int i = 0; i < 24; ++i) {
    const uint16_t g = graphics[rng() % 8];
    lamps.push_back(Lamp(g, 990 + static_cast<int>(rng() % 20), 990 + static_cast<int>(rng() % 20), 0,
                         static_cast<int>(rng() % 8)));
  }
  for (bool use565 : {false, true})
    for (bool coloured : {true, false}) {
      SetUse565(use565);
      std::vector<RefLight> refs;
      for (CObj* lamp : lamps) {
        PlacedLight p;
        // The reference leaves out lights that cannot be placed or are covered. PlaceLight does
        // not test for covering, so it is asked separately here.
        if (!PlaceLight(lamp, coloured, p) || IsLightCovered(p.holder)) continue;
        const LightShape& s = p.shape;
        // The footprint by the rule for statics, independently of the code's.
        const int32_t cx = lamp->isoX * 22 - TheViewScroll().x, cy = lamp->isoY * 22 - 4 * lamp->z - TheViewScroll().y + 43;
        const ScreenRect f{cx - s.width / 2, cy - s.height / 2 - 22, cx - s.width / 2 + s.width, cy - s.height / 2 - 22 + s.height};
        ASSERT_EQ(p.footprint, f);
        refs.push_back({f, std::vector<uint8_t>(s.bytes, s.bytes + s.width * s.height), s.width, LightKindOf(lamp->graphic)});
      }
      // Guards against an empty comparison: with few or no lights left, both sides would agree on
      // plain shading alone.
      ASSERT_GT(refs.size(), 5u);
      for (int round = 0; round < 12; ++round) {
        // Levels reach 32, one past the darkest. The reference therefore gets LightPassLevel(),
        // the level the passes work with, and not this raw number.
        GlobalLightLevel() = static_cast<int32_t>(rng() % 33);
        std::vector<uint16_t>& px = TheBackBuffer().pixels;
        for (uint16_t& v : px) v = static_cast<uint16_t>(rng() & 0x7FFF);
        // A copy is needed because px refers to the back buffer itself, which the pass shades in
        // place.
        const std::vector<uint16_t> before = px;
        int32_t x0 = static_cast<int32_t>(rng() % 600), y0 = static_cast<int32_t>(rng() % 440);
        if (round == 0) x0 = y0 = 0;
        // The first round shades the whole frame. Later rectangles are at least one pixel in size
        // and stay inside it: x0 = 599 allows a width of 1 to 41, so right is at most 640.
        const ScreenRect r = round == 0 ? ScreenRect{0, 0, 640, 480}
                                        : ScreenRect{x0, y0, x0 + 1 + static_cast<int32_t>(rng() % (640 - x0)),
                                                     y0 + 1 + static_cast<int32_t>(rng() % (480 - y0))};
        const std::vector<uint16_t> want = Reference(before, r, LightPassLevel(), refs, coloured, use565);
        if (coloured)
          RenderColoredLights(r, TheBackBuffer().TargetFor(r));
        else
          RenderMonoLights(r, TheBackBuffer().TargetFor(r));
        int wrong = 0, first = -1;
        for (size_t i = 0; i < want.size(); ++i)
          if (px[i] != want[i]) {
            ++wrong;
            if (first < 0) first = static_cast<int>(i);
          }
        ASSERT_EQ(wrong, 0) << "565 " << use565 << " coloured " << coloured << " rect " << r.left << "," << r.top << ","
                            << r.right << "," << r.bottom << " first at " << first % 640 << "," << first / 640;
      }
    }
  // The pixel format is a global setting, so it is put back for the tests that follow.
  SetUse565(false);
  for (CObj* lamp : lamps) {
    lamp->RemoveFromWorld();
    lamp->Release();
  }
}

// A golden frame: night over a patterned ground, a lamp of every colour and a torch bearer.
TEST_F(Lighting, NightWithLampsOfEveryColourMatchesItsGoldenFrame) {
  DrawNightScene();
  ExpectGolden("night_lamps", kNightFrame);
}

TEST_F(Lighting, TheRingScrolledShadesTheSamePicture) {
  Lamp(light_tile::kOrangeLamp, 1000, 1000, 0, 40);
  Lamp(light_tile::kGreenLamp, 1003, 999, 0, 20);
  GlobalLightLevel() = 22;
  std::vector<uint16_t> screen(640 * 480);
  // The multiplication scatters the values so that neighbouring pixels differ; a row or pixel read
  // from the wrong place in the ring then shows up as a mismatch.
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint16_t>((i * 2654435761u >> 7) & 0x7FFF);
  // Stores the same picture at a given ring offset, shades it and returns it in screen order, so
  // that results for different offsets can be compared directly.
  auto shade = [&](int64_t ring) {
    BackBuffer& bb = TheBackBuffer();
    // The offset must be set before the pixels are written, since PositionOf uses it to find where
    // a screen pixel is stored.
    bb.SetRingOffset(ring);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) bb.pixels[static_cast<size_t>(bb.PositionOf(y * 640 + x))] = screen[static_cast<size_t>(y * 640 + x)];
    // Rectangles on each side of the seam, as the dirty list splits them.
    for (const ScreenRect& r : {ScreenRect{0, 0, 640, 200}, ScreenRect{0, 200, 640, 480}}) {
      DrawTarget t = bb.TargetFor(r);
      if (t.Valid()) RenderColoredLights(r, t);
    }
    std::vector<uint16_t> out(640 * 480);
    // Copies the ring back into plain rows of 640, which removes the offset from the result and
    // leaves just the shading to compare.
    UnrollRing(bb, bb.ringOffset, out.data(), 640, false);
    return out;
  };
  // A ring of 280 rows puts the seam between rows 199 and 200.
  EXPECT_EQ(shade(0), shade(640 * 280));
}

}  // namespace
