// The world drawn headless from the sample installation's art, textures and animations, with a
// world model filled as the server's packets would fill it: land with a hill and a pond, trees,
// a wall, chairs, items on the ground, the dressed player, a rider, an armed woman, a beast, a
// corpse, a hidden figure and a figure seated on a chair. Compared with checked-in golden frames
// (KESTRA_UPDATE_GOLDENS=1 rewrites them, on purpose only).
#include "render/culling.h"
#include "tests/app/stand_ins.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tests/render/world_draw_fixture.h"

namespace rendertest {
namespace {

namespace tile = sampledata::tile;
using worldtest::Item;

void ExpectGolden(const std::string& name, const golden::Image& image) {
  const std::string path = testenv::SourceDir() + "/tests/render/golden/" + name + ".png";
  const std::string drawn = testenv::MakeScratchFolder("golden") + "/" + name + ".png";
  EXPECT_EQ(golden::CompareWithGolden(path, image, drawn), "");
}

using worldtest::Mob;

constexpr uint16_t kGrass = 1, kSand = 3, kWater = 4, kForest = 197;

// A meadow with a round hill to the north-east, a pond with a sandy shore to the south-west and a
// patch of forest floor.
TerrainCell Meadow(int x, int y) {
  const int hx = x - 1006, hy = y - 994;
  const int hill = 14 - 3 * (hx * hx + hy * hy) / 4;
  const int px = x - 993, py = y - 1006, pond = px * px + py * py;
  if (pond < 7) return {kWater, -4};
  if (pond < 14) return {kSand, 0};
  if (hill > 0) return {kGrass, static_cast<int8_t>(hill)};
  if (x >= 1008 && y >= 1006) return {kForest, 0};
  return {kGrass, 0};
}

class WorldGolden : public WorldDrawTest {
 protected:
  void BuildScene() {
    CPlayerMobile* player = MakePlayer(Mob(1), 1000, 1000);
    player->direction = 4;
    player->standing = 1;
    MakeLand(984, 984, 1016, 1016, Meadow);

    for (auto [x, y] : {std::pair{1003, 997}, {1009, 1002}, {995, 993}, {1011, 997}, {1012, 1008}, {1010, 1011}})
      PlaceStatic(tile::kTree, x, y, Meadow(x, y).z);
    for (int x = 994; x <= 998; ++x) PlaceStatic(tile::kWall, x, 1002);
    PlaceStatic(tile::kChairFacingSouth, 1002, 1004);
    PlaceStatic(tile::kChairFacingEast, 1004, 1005);
    PlaceStatic(tile::kCrate, 998, 999);

    Move(Item(100), tile::kBook, 999, 1001);
    Move(Item(101), tile::kCoins, 1001, 1002, 0, 3);
    Move(Item(102), tile::kCoins, 1002, 1001, 0, 40);

    RefileFigures();
    Wear(player, Item(1), tile::kShirt, 5, 38);
    Wear(player, Item(2), tile::kPants, 4, 1109);
    Wear(player, Item(3), tile::kBoots, 3);
    Wear(player, Item(4), tile::kHat, 6, 1150);

    CMobile* rider = PlaceMobile(Mob(2), 400, 1003, 1001, 0, 6);
    Wear(rider, Item(10), tile::kHorseMount, 25);
    Wear(rider, Item(11), tile::kShirt, 5, 90);
    Wear(rider, Item(12), tile::kCloak, 20, 33);
    Wear(rider, Item(13), tile::kPants, 4, 1109);

    CMobile* woman = PlaceMobile(Mob(3), 401, 997, 1003, 0, 2);
    woman->warMode = 1;
    Wear(woman, Item(20), tile::kCloak, 20, 1153);
    Wear(woman, Item(21), tile::kSword, 1);
    Wear(woman, Item(22), tile::kBoots, 3);
    Wear(woman, Item(23), tile::kShirt, 5, 1150);
    Wear(woman, Item(24), tile::kPants, 4, 1170);

    PlaceMobile(Mob(4), 1, 1005, 998, Meadow(1005, 998).z, 3);

    CMobile* hidden = PlaceMobile(Mob(5), 400, 1006, 1004, 0, 5);
    hidden->statusFlags = 0x80;
    Wear(hidden, Item(30), tile::kShirt, 5, 38);

    CMobile* sitter = PlaceMobile(Mob(6), 401, 1002, 1004, 0, 4);
    Wear(sitter, Item(40), tile::kShirt, 5, 150);

    CDynamicObj* corpse = Move(Item(50), tile::kCorpse, 999, 1005, 0, 400);
    corpse->direction = 3;
    static_cast<CCorpse*>(corpse)->wornSerials[5] = Item(51);
    static_cast<CCorpse*>(corpse)->wornSerials[4] = Item(52);
    PutIn(Item(51), tile::kShirt, Item(50), 0, 0);
    PutIn(Item(52), tile::kPants, Item(50), 0, 0);
    if (CDynamicObj* s = GetObjectBySerial(Item(51))) s->hue = s->drawHue = 90;
    RefileFigures();
    UpdateRoofCutoff();
  }
};

TEST_F(WorldGolden, TheMeadowAroundThePlayer) {
  BuildScene();
  int32_t vx = 0, vy = 0;
  CentreViewOnPlayer(vx, vy);
  golden::Image image{640, 480, Render(vx, vy)};
  ExpectGolden("world_meadow", image);
  // The sample's data draws without a damaged record or a missing entry: the only lines are the
  // first calls of the program's stand-ins.
  for (const std::string& line : lines_) {
    const size_t dot = line.find('.'), colon = line.find(':');
    const bool standIn = dot != std::string::npos && colon != std::string::npos && dot < colon &&
                         standins::IsStandIn(line.substr(0, dot), line.substr(dot + 1, colon - dot - 1));
    EXPECT_TRUE(standIn) << line;
  }
}

TEST_F(WorldGolden, TheSameSceneSeenByAGhost) {
  BuildScene();
  ThePlayer()->graphic = 402;
  RefileFigures();
  int32_t vx = 0, vy = 0;
  CentreViewOnPlayer(vx, vy);
  golden::Image image{640, 480, Render(vx, vy)};
  ExpectGolden("world_meadow_ghost", image);
}

}  // namespace
}  // namespace rendertest
