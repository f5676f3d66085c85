// Statics and items: their box from their art, the span their tile flags, hue and highlight choose,
// doubled stacks and stack art, grey hidden items, censored art, see-through foliage and ghosts.
#include "core/config.h"
#include "render/data_entries.h"
#include "render/draw_target.h"
#include "render/hue_table.h"
#include "scene/culling.h"
#include "scene/object_draw.h"
#include "scene/world_draw_hooks.h"
#include "tests/render/render_fixture.h"
#include "tests/scene/world_draw_fixture.h"
#include "tools/sampledata/lib/art_writer.h"
#include "world/land_tiles.h"
#include "world/object_pools.h"
#include "world/view_scroll.h"

namespace rendertest {
namespace {

using worldtest::Item;
using worldtest::Mob;

constexpr uint16_t kGrey = 0x4210, kRed = 0x7C00;
constexpr uint16_t kPlain = 1600;      // 40 x 30: grey, with a red first column
constexpr uint16_t kStackable = 1601;  // stackable, no stack art
constexpr uint16_t kNoArt = 1602;
constexpr uint16_t kGold = 654;        // stack art 654, 655, 656

std::vector<uint16_t> Solid(int w, int h, uint16_t colour, uint16_t firstColumn) {
  std::vector<uint16_t> p(static_cast<size_t>(w * h), colour);
  for (int y = 0; y < h; ++y) p[static_cast<size_t>(y * w)] = firstColumn;
  return p;
}

MemoryDataFiles ObjectFiles() {
  MemoryDataFiles f;
  sampledata::IndexedFile art(0x8000);
  auto item = [&](int id, int w, int h, uint16_t c, uint16_t first) {
    art.Set(0x4000 + id, sampledata::EncodeItemArt(w, h, Solid(w, h, c, first)));
  };
  item(kPlain, 40, 30, kGrey, kRed);
  item(kStackable, 10, 10, kGrey, kGrey);
  for (int i = 0; i < 3; ++i) item(kGold + i, 8, 8, static_cast<uint16_t>(0x0421 * (i + 1)), static_cast<uint16_t>(0x0421 * (i + 1)));
  item(kCensoredFleshArt - 0x4000, 6, 6, 0x03E0, 0x03E0);
  item(6941, 6, 6, kRed, kRed);  // flesh
  art.Set(0, sampledata::LandArtBytes(0x1234));
  f.Put(kArtIndexFile, std::move(art));
  return f;
}

class ObjectDrawTest : public WorldDrawTest {
 protected:
  void SetUp() override {
    files_ = &objectFiles_;
    WorldDrawTest::SetUp();
    MutableItemTile(kStackable)->flags = TileFlag::Stackable;
    player_ = MakePlayer(Mob(1), 1000, 990);
    pixels_.assign(kW * kH, 0);
    SetDrawTarget(pixels_.data(), kW, kH);
    rendertest::FillTestHues();
  }
  // Draws an object alone with its box's top-left at (10, 10) of the target.
  void DrawAlone(CObj* o) {
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    TheViewScroll() = {o->box.left - 10, o->box.top - 10};
    o->Draw(ScreenRect{0, 0, kW, kH});
  }
  uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * kW + x)]; }
  static constexpr int kW = 120, kH = 120;
  MemoryDataFiles objectFiles_ = ObjectFiles();
  CPlayerMobile* player_ = nullptr;
  std::vector<uint16_t> pixels_;
};

TEST(ObjectSpans, FlagsAndSpansAsATable) {
  struct Row {
    uint32_t tileFlags;
    uint16_t hue;
    bool highlighted, grey, blood;
    uint32_t wantFlags;
    SpanFunc wantSpan;
  };
  const std::vector<Row> rows = {
      {0, 0, false, false, false, 0, &SpanCopy},
      {0, 7, false, false, false, 0x2, &SpanHue},
      {0, 0, true, false, false, 0x2, &SpanHue},
      {0x20000, 7, false, false, false, 0x20002, &SpanHue},
      {0x40000, 7, false, false, false, 0x40002, &SpanPartialHue},
      {0x60000, 7, false, false, false, 0x60002, &SpanPartialHue},
      {0x40000, 0, false, false, false, 0x40000, &SpanCopy},
      {0x8, 0, false, false, false, 0x8, &SpanBlend75},
      {0x40008, 0, false, false, false, 0x40008, &SpanBlend75},
      {0x8, 7, false, false, false, 0xA, &SpanHueBlend75},
      {0x20008, 0, false, false, false, 0x20008, &SpanBlend25},
      {0x60008, 0, false, false, false, 0x60008, &SpanBlend25},
      {0x4000A & ~0x2u, 7, false, false, false, 0x4000A, &SpanPartialHueBlend75},
      {0x2000A & ~0x2u, 7, false, false, false, 0x2000A, &SpanCopy},
      {0x48, 0, false, false, false, 0x8, &SpanBlend75},  // other tile flags play no part
      {0x40008, 995, false, true, false, 0x2, &SpanHue},  // grey: the tile flags choose nothing
      {0, 0, false, false, true, 0x10, &SpanCensorBlood},
      {0x8, 7, false, false, true, 0xA, &SpanHueBlend75},  // a hued blood stain keeps its hue
  };
  for (const Row& r : rows) {
    const uint32_t f = ObjectSpanFlags(r.tileFlags, r.hue, r.highlighted, r.grey, r.blood);
    EXPECT_EQ(f, r.wantFlags) << std::hex << r.tileFlags << " hue " << std::dec << r.hue;
    EXPECT_EQ(ObjectSpanFor(f), r.wantSpan) << std::hex << f;
  }
}

TEST_F(ObjectDrawTest, TheBoxComesFromTheArt) {
  CObj* o = PlaceStatic(kPlain, 1000, 1000);
  o->isoX = 100;
  o->isoY = 50;
  o->z = 0;
  o->CalcScreenRect();
  EXPECT_EQ(o->box, (ScreenRect{2180, 1113, 2220, 1143}));
  // Without art: the box of the cell's own flat land diamond at its height; a doubled stack: five
  // pixels wider and taller.
  CObj* bare = PlaceStatic(kNoArt, 1002, 1001, 2);
  CDrawItem* land = NewFlatLandTile(kPlain, LandCell{1002, 1001, 2});
  land->AddToDrawList();
  land_.push_back(land);
  EXPECT_EQ(bare->box, land->box);
  CDynamicObj* stack = Move(Item(1), kStackable, 1000, 1000, 0, 3);
  ASSERT_TRUE(stack->IsDrawnDoubled());
  EXPECT_EQ(stack->box.Width(), 15);
  EXPECT_EQ(stack->box.Height(), 15);
}

TEST_F(ObjectDrawTest, DoubledStacksAndStackArt) {
  CDynamicObj* stack = Move(Item(1), kStackable, 1000, 1000, 0, 3);
  DrawAlone(stack);
  EXPECT_EQ(At(10, 10), kGrey);
  EXPECT_EQ(At(10 + 14, 10 + 14), kGrey) << "the second copy, 5 right and down";
  EXPECT_EQ(At(10 + 12, 10 + 2), 0);
  // Gold: art 654 + 0x4000 for one coin, + 0x4001 up to five, + 0x4002 above.
  for (auto [amount, art] : {std::pair{1, 0}, {4, 1}, {5, 1}, {6, 2}}) {
    CDynamicObj* gold = Move(Item(10 + amount), kGold, 1002, 1000, 0, static_cast<uint16_t>(amount));
    DrawAlone(gold);
    EXPECT_EQ(At(10, 10), 0x0421 * (art + 1)) << amount;
  }
}

TEST_F(ObjectDrawTest, HuesHighlightsAndHiddenItems) {
  CDynamicObj* item = Move(Item(1), kPlain, 1000, 1000);
  DrawAlone(item);
  EXPECT_EQ(At(10, 10), kRed);
  EXPECT_EQ(At(20, 20), kGrey);
  // Under the mouse, a hue-less item takes hue 53.
  WorldDraw().hoveredItem = [&] { return static_cast<const CObj*>(item); };
  DrawAlone(item);
  EXPECT_EQ(At(20, 20), HueOf(HueColors(52), kGrey));
  WorldDraw().hoveredItem = [] { return static_cast<const CObj*>(nullptr); };
  // The player's hover serial highlights it too.
  player_->hoverSerial = Item(1);
  DrawAlone(item);
  EXPECT_EQ(At(20, 20), HueOf(HueColors(52), kGrey));
  player_->hoverSerial = 0;
  // A partial hue colours only the grey pixels.
  item->drawHue = 9;
  MutableItemTile(kPlain)->flags = TileFlag::PartialHue;
  DrawAlone(item);
  EXPECT_EQ(At(20, 20), HueOf(HueColors(8), kGrey));
  EXPECT_EQ(At(10, 10), kRed);
  // Hidden: grey hue 995 whatever the tile flags say.
  item->statusFlags = 0x80;
  MutableItemTile(kPlain)->flags = TileFlag::PartialHue | 0x8;
  DrawAlone(item);
  EXPECT_EQ(At(10, 10), HueOf(HueColors(994), kRed));
  EXPECT_EQ(At(20, 20), HueOf(HueColors(994), kGrey));
}

TEST_F(ObjectDrawTest, NeverDrawnGraphicsArtlessItemsAndCensoredArt) {
  for (uint16_t g : {uint16_t{1}, uint16_t{8600}, uint16_t{8610}}) {
    CObj* o = PlaceStatic(g, 1000, 1000);
    DrawAlone(o);
    EXPECT_TRUE(std::all_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p == 0; })) << g;
  }
  MutableItemTile(kPlain)->flags = 0x10000;
  DrawAlone(PlaceStatic(kPlain, 1001, 1000));
  EXPECT_TRUE(std::all_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p == 0; }));
  MutableItemTile(kPlain)->flags = 0;
  // No art: the land image of art 0 in the cell's diamond.
  DrawAlone(PlaceStatic(kNoArt, 1002, 1000));
  EXPECT_EQ(At(10 + 21, 10) & 0xFFF0, 0x1230);
  // Flesh shows art 0x6127 while "CensorFlesh" is on.
  CObj* flesh = PlaceStatic(6941, 1003, 1000);
  DrawAlone(flesh);
  EXPECT_EQ(At(10, 10), kRed);
  Config().censorFlesh = true;
  flesh->AddToDrawList();
  DrawAlone(flesh);
  EXPECT_EQ(At(10, 10), 0x03E0);
  Config().censorFlesh = false;
}

TEST_F(ObjectDrawTest, FoliageInFrontOfThePlayerIsSeenThroughAndGhostsAreTranslucent) {
  // A foliage static right in front of the player, overlapping its figure.
  MutableItemTile(kPlain)->flags = TileFlag::Foliage;
  player_->box = ScreenRect{0, 0, 1 << 30, 1 << 30};
  CObj* bush = PlaceStatic(kPlain, 1001, 991);
  UpdateRoofCutoff();
  ASSERT_EQ(bush->IsCulled(), 1) << "foliage in front of the player is culled";
  std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
  TheViewScroll() = {bush->box.left - 10, bush->box.top - 10};
  WorldPass().drawCulledFoliage(*bush, ScreenRect{0, 0, kW, kH});
  EXPECT_EQ(At(20, 20), Blend25(0, kGrey)) << "drawn see-through, mostly the background";
  EXPECT_EQ(ItemTileFlags(kPlain), TileFlag::Foliage) << "the tile's flags are restored";
  // A placement ghost is always translucent.
  MutableItemTile(kPlain)->flags = 0;
  CPreviewObj ghost(kPlain, 1004, 1000);
  DrawAlone(&ghost);
  EXPECT_EQ(At(20, 20), Blend75(0, kGrey));
  EXPECT_EQ(ItemTileFlags(kPlain), 0u);
}

}  // namespace
}  // namespace rendertest
