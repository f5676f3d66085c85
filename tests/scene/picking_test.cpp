// Picking: what PickDrawItem answers under a point is what the drawing put on top there, over a
// scene of land, statics, items, stacks, dressed figures, riders, beasts, corpses and a seated
// figure; the land diamond's thresholds; the land tile nearest a point; what is never picked.
#include <random>

#include "render/draw_target.h"
#include "scene/culling.h"
#include "scene/picking.h"
#include "tests/scene/world_draw_fixture.h"
#include "world/draw_grid.h"
#include "world/draw_item.h"
#include "world/land_tiles.h"
#include "world/view_scroll.h"

namespace rendertest {
namespace {

using worldtest::Item;
using worldtest::Mob;
namespace tile = sampledata::tile;

constexpr int kW = 320, kH = 240;

class PickingTest : public WorldDrawTest {
 protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    player_ = MakePlayer(Mob(1), 1000, 1000);
    player_->standing = 1;
    player_->direction = 4;
    RefileFigures();
  }
  CPlayerMobile* player_ = nullptr;
  uint32_t next_ = 10;
};

// The item each screen pixel shows, found by drawing every listed item alone, in the drawing's
// order, and noting the pixels it paints. Pixels painted by the extra band parts of big figures
// are marked: picking passes over those parts by design (the land in front answers there).
struct IdBuffer {
  std::vector<const CDrawItem*> top = std::vector<const CDrawItem*>(kW * kH, nullptr);
  std::vector<uint8_t> band = std::vector<uint8_t>(kW * kH, 0);
};

IdBuffer DrawIds(bool withLand) {
  IdBuffer ids;
  std::vector<uint16_t> scratch(kW * kH, 0);
  SetDrawTarget(scratch.data(), kW, kH);
  const ScreenRect screen{0, 0, kW, kH};
  const ScreenRect world{DrawViewX(), DrawViewY(), DrawViewX() + kW, DrawViewY() + kH};
  ForEachDrawCell([&](int, int, CDrawItem* head) {
    for (CDrawItem* item = head; item; item = item->nextDraw) {
      const ScreenRect& b = item->box;
      if (!(b.top <= world.bottom && b.bottom >= world.top && b.left <= world.right && b.right >= world.left)) continue;
      if (item->IsCulled() || (!withLand && item->IsLandTile())) continue;
      std::fill(scratch.begin(), scratch.end(), uint16_t{0});
      item->Draw(screen);
      const bool isBand = item->IsBigMobComponent();
      const CDrawItem* owner = isBand ? static_cast<CBigMobComponent*>(item)->myOwner : item;
      for (size_t i = 0; i < scratch.size(); ++i)
        if (scratch[i]) {
          ids.top[i] = owner;
          ids.band[i] = isBand;
        }
    }
  });
  return ids;
}

TEST_F(PickingTest, ThePickedItemIsTheOneDrawnOnTop) {
  MakeLand(985, 985, 1015, 1015, [](int, int) { return TerrainCell{1, 0}; });
  std::mt19937 rng(3);
  // Objects in a grid of slots three cells apart, each of a random kind.
  for (int y = 994; y <= 1006; y += 3)
    for (int x = 994; x <= 1006; x += 3) {
      if (x == 1000 && y == 1000) continue;
      const uint8_t facing = static_cast<uint8_t>(rng() % 8);
      switch (rng() % 11) {
        case 0: PlaceStatic(tile::kTree, x, y); break;
        case 1: PlaceStatic(tile::kWall, x, y); break;
        case 2: PlaceStatic(tile::kCrate, x, y); break;
        case 3: Move(Item(next_++), tile::kBook, x, y); break;
        case 4: Move(Item(next_++), tile::kBread, x, y, 0, 4); break;  // drawn twice
        case 5: Move(Item(next_++), tile::kCoins, x, y, 0, 12); break;
        case 6: {
          CMobile* m = PlaceMobile(Mob(next_++), rng() % 2 ? 400 : 401, x, y, 0, facing);
          Wear(m, Item(next_++), tile::kShirt, 5, 38);
          Wear(m, Item(next_++), tile::kCloak, 20, 33);
          Wear(m, Item(next_++), tile::kSword, 1);
          if (rng() % 3 == 0) m->statusFlags = 0x80;
          break;
        }
        case 7: {
          CMobile* m = PlaceMobile(Mob(next_++), 400, x, y, 0, facing);
          Wear(m, Item(next_++), tile::kHorseMount, 25);
          Wear(m, Item(next_++), tile::kHat, 6, 90);
          break;
        }
        case 8: PlaceMobile(Mob(next_++), 1, x, y, 0, facing); break;
        case 9: {
          // A corpse without worn items: picking tests its body frame only.
          CDynamicObj* c = Move(Item(next_++), tile::kCorpse, x, y, 0, 400);
          c->direction = facing;
          c->RemoveFromDrawList();
          c->AddToDrawList();
          break;
        }
        case 10: {
          PlaceStatic(tile::kChairFacingSouth, x, y);
          CMobile* m = PlaceMobile(Mob(next_++), 401, x, y, 0, 4);
          Wear(m, Item(next_++), tile::kShirt, 5, 150);
          break;
        }
      }
    }
  RefileFigures();
  int32_t vx = 0, vy = 0;
  CentreViewOnPlayer(vx, vy);
  TheViewScroll() = {vx + 160, vy + 120};
  const IdBuffer all = DrawIds(true), objects = DrawIds(false);
  int compared = 0, onObjects = 0;
  for (int i = 0; i < 6000; ++i) {
    const int x = static_cast<int>(rng() % kW), y = static_cast<int>(rng() % kH);
    const size_t p = static_cast<size_t>(y * kW + x);
    if (all.band[p] || objects.band[p]) continue;
    ++compared;
    ASSERT_EQ(PickDrawItem(x, y, 0), all.top[p]) << "at " << x << ", " << y;
    ASSERT_EQ(PickDrawItem(x, y, 1), objects.top[p]) << "land excluded, at " << x << ", " << y;
    onObjects += objects.top[p] != nullptr;
  }
  EXPECT_GT(compared, 5000);
  EXPECT_GT(onObjects, 300) << "the points met objects, not only land";
}

TEST(LandDiamond, Thresholds) {
  struct Case {
    int dx, dy;
    bool hit;
  };
  for (Case c : std::vector<Case>{{10, 10, false}, {10, 11, true}, {0, 21, true},   {0, 22, true}, {0, 23, false},
                                  {22, 0, true},   {23, 0, false}, {43, 21, true},  {44, 21, false}, {22, 43, true},
                                  {21, 43, true},  {21, 44, false}, {22, 44, false}, {43, 22, true}, {30, 35, true}})
    EXPECT_EQ(InLandDiamond(c.dx, c.dy), c.hit) << c.dx << ", " << c.dy;
}

TEST_F(PickingTest, LandTilesBoxEdgesAndWhatIsNeverPicked) {
  MakeLand(998, 998, 1003, 1003, [](int, int) { return TerrainCell{1, 0}; });
  CDrawItem* tile = LandTileAt(1002, 1000);
  ASSERT_NE(tile, nullptr);
  TheViewScroll() = {tile->box.left - 100, tile->box.top - 100};
  // The box's right and bottom edges are outside it; with land excluded bare land answers nothing.
  EXPECT_EQ(PickDrawItem(100 + 22, 100 + 10, 0), tile);
  EXPECT_EQ(PickDrawItem(100 + 22, 100 + 10, 1), nullptr);
  EXPECT_EQ(PickLandTile(100 + 22, 100 + 22), tile);
  // Land above the height cut is never picked.
  MapManager::GetHeightCut() = HeightCut{true, -1};
  EXPECT_NE(PickDrawItem(100 + 22, 100 + 10, 0), tile);
  MapManager::GetHeightCut() = HeightCut{};
  // A static's transparent pixels let the search go on to what was drawn before it; a culled one
  // is passed over.
  CObj* crate = PlaceStatic(tile::kCrate, 1002, 1000, 0);
  const int32_t cx = crate->box.left - TheViewScroll().x, cy = crate->box.top - TheViewScroll().y;
  EXPECT_EQ(PickDrawItem(cx, cy, 0), tile) << "the crate's corner pixel is transparent";
  EXPECT_EQ(PickDrawItem(cx + crate->box.Width() / 2, cy + 8, 0), crate);
  CObj* above = PlaceStatic(tile::kCrate, 1002, 1000, 40);
  Culling().roofCutoff = 30;
  EXPECT_EQ(above->IsCulled(), 1);
  const int32_t ax = above->box.left - TheViewScroll().x + above->box.Width() / 2, ay = above->box.top - TheViewScroll().y + 8;
  EXPECT_NE(PickDrawItem(ax, ay, 1), above);
  Culling().roofCutoff = kNoRoof;
  EXPECT_EQ(PickDrawItem(ax, ay, 1), above);
}

TEST_F(PickingTest, TheNearestLandTileAndItsTieToTheLaterCell) {
  // Two flat tiles whose boxes both hold a point at equal distance from their centres: the one in
  // the later cell of the drawing order answers.
  MakeLand(1000, 1000, 1001, 1001, [](int, int) { return TerrainCell{1, 0}; });
  CDrawItem* a = LandTileAt(1000, 1000);
  CDrawItem* b = LandTileAt(1001, 1000);  // one cell east: half a tile right and down
  ASSERT_TRUE(a && b);
  TheViewScroll() = {0, 0};
  // Halfway between the two centres.
  const int32_t px = (a->box.left + a->box.right + b->box.left + b->box.right) / 4;
  const int32_t py = (a->box.top + a->box.bottom + b->box.top + b->box.bottom) / 4;
  EXPECT_EQ(PickLandTile(px, py), b);
  EXPECT_EQ(PickLandTile(a->box.left + 22, a->box.top + 5), a);
  EXPECT_EQ(PickLandTile(-5, -5), nullptr);
}

TEST_F(PickingTest, AHiddenLayerIsNeitherDrawnNorPicked) {
  CMobile* m = PlaceMobile(Mob(2), 400, 1002, 1000, 0, 3);
  Wear(m, Item(3), tile::kBoots, 3);
  Wear(m, Item(4), tile::kPants, 4);
  int32_t ax = 0, foot = 0, ay = 0;
  m->FigureAnchor(ax, foot, ay);
  TheViewScroll() = {ax - 100, ay - 150};
  std::vector<uint16_t> scratch(200 * 200);
  SetDrawTarget(scratch.data(), 200, 200);
  // Over the figure's box, the figure is picked exactly where it is drawn; covering layers 3 and 4
  // with a layer-24 item takes the boots and pants out of both.
  auto drawnAndPicked = [&] {
    std::fill(scratch.begin(), scratch.end(), uint16_t{0});
    m->Draw(ScreenRect{0, 0, 200, 200});
    int drawn = 0;
    const ScreenRect b{m->box.left - TheViewScroll().x - 2, m->box.top - TheViewScroll().y - 2,
                       m->box.right - TheViewScroll().x + 2, m->box.bottom - TheViewScroll().y + 2};
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool painted = scratch[static_cast<size_t>(y * 200 + x)] != 0;
        drawn += painted;
        if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
          EXPECT_EQ(PickDrawItem(x, y, 1) == m, painted) << x << ", " << y;
        else
          EXPECT_FALSE(painted) << "drawn outside its box at " << x << ", " << y;
      }
    return drawn;
  };
  const int dressed = drawnAndPicked();
  CDynamicObj* cover = NewDynamicObj(Item(5), 1999, 0);
  cover->EquipOn(m, 24);
  const int covered = drawnAndPicked();
  EXPECT_LT(covered, dressed);
  EXPECT_GT(covered, 0);
}

}  // namespace
}  // namespace rendertest
