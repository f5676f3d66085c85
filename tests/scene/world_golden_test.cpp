// The sample island drawn headless from the sample installation (map, statics, art, textures and
// animations read through the data cache), with a world model filled as the server's packets would
// fill it: the dressed player at the island's centre, a rider, an armed woman, a beast, a corpse, a
// hidden figure, a figure seated on a chair, chairs and items on the ground. Compared with
// checked-in golden frames (KESTRA_UPDATE_GOLDENS=1 rewrites them, on purpose only).
#include "render/data_entries.h"
#include "scene/culling.h"
#include "tests/app/stand_ins.h"
#include "tests/render/golden_png.h"
#include "tests/scene/world_draw_fixture.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/map_writer.h"
#include "world/map_manager.h"

namespace rendertest {
namespace {

namespace tile = sampledata::tile;
using worldtest::Item;

void ExpectGolden(const std::string& name, const golden::Image& image) {
  const std::string path = testenv::SourceDir() + "/tests/scene/golden/" + name + ".png";
  const std::string drawn = testenv::MakeScratchFolder("golden") + "/" + name + ".png";
  EXPECT_EQ(golden::CompareWithGolden(path, image, drawn), "");
}

using worldtest::Mob;

int8_t Ground(int x, int y) { return sampledata::SampleLandAt(x, y).z; }

class WorldGolden : public WorldDrawTest {
 protected:
  // The sample installation's island as the program loads it (map, statics, art, animations and
  // textures through the data cache), the player at its centre, and what the server's packets put
  // around: dressed figures, a rider, a beast, a corpse, items, a hidden figure and one on a chair.
  void BuildScene() {
    UseSampleInstallation();
    DataEntries().lookup = &DataEntryFromBlockCache;
    const int cx = sampledata::kIslandCentreX, cy = sampledata::kIslandCentreY;
    CPlayerMobile* player = MakePlayer(Mob(1), cx, cy, Ground(cx, cy));
    player->direction = 4;
    player->standing = 1;
    MapManager::LoadLandWindow();
    MapManager::LoadStatics();

    PlaceStatic(tile::kChairFacingSouth, cx + 2, cy + 4, Ground(cx + 2, cy + 4));
    PlaceStatic(tile::kChairFacingEast, cx + 4, cy + 5, Ground(cx + 4, cy + 5));
    PlaceStatic(tile::kCrate, cx - 2, cy - 1, Ground(cx - 2, cy - 1));
    Move(Item(100), tile::kBook, cx - 1, cy + 1, Ground(cx - 1, cy + 1));
    Move(Item(101), tile::kCoins, cx + 1, cy + 2, Ground(cx + 1, cy + 2), 3);
    Move(Item(102), tile::kCoins, cx + 2, cy + 1, Ground(cx + 2, cy + 1), 40);
    Move(Item(103), tile::kBread, cx, cy + 3, Ground(cx, cy + 3), 4);

    RefileFigures();
    Wear(player, Item(1), tile::kShirt, 5, 38);
    Wear(player, Item(2), tile::kPants, 4, 1109);
    Wear(player, Item(3), tile::kBoots, 3);
    Wear(player, Item(4), tile::kHat, 6, 1150);

    CMobile* rider = PlaceMobile(Mob(2), 400, cx + 3, cy + 1, Ground(cx + 3, cy + 1), 6);
    Wear(rider, Item(10), tile::kHorseMount, 25);
    Wear(rider, Item(11), tile::kShirt, 5, 90);
    Wear(rider, Item(12), tile::kCloak, 20, 33);
    Wear(rider, Item(13), tile::kPants, 4, 1109);

    CMobile* woman = PlaceMobile(Mob(3), 401, cx - 3, cy + 3, Ground(cx - 3, cy + 3), 2);
    woman->warMode = 1;
    Wear(woman, Item(20), tile::kCloak, 20, 1153);
    Wear(woman, Item(21), tile::kSword, 1);
    Wear(woman, Item(22), tile::kBoots, 3);
    Wear(woman, Item(23), tile::kShirt, 5, 1150);
    Wear(woman, Item(24), tile::kPants, 4, 1170);

    PlaceMobile(Mob(4), 1, cx + 1, cy - 3, Ground(cx + 1, cy - 3), 3);

    CMobile* hidden = PlaceMobile(Mob(5), 400, cx + 5, cy + 4, Ground(cx + 5, cy + 4), 5);
    hidden->statusFlags = 0x80;
    Wear(hidden, Item(30), tile::kShirt, 5, 38);

    CMobile* sitter = PlaceMobile(Mob(6), 401, cx + 2, cy + 4, Ground(cx + 2, cy + 4), 4);
    Wear(sitter, Item(40), tile::kShirt, 5, 150);

    CDynamicObj* corpse = Move(Item(50), tile::kCorpse, cx - 1, cy + 5, Ground(cx - 1, cy + 5), 400);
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

TEST_F(WorldGolden, TheIslandAroundThePlayer) {
  BuildScene();
  int32_t vx = 0, vy = 0;
  CentreViewOnPlayer(vx, vy);
  golden::Image image{640, 480, Render(vx, vy)};
  ExpectGolden("world_island", image);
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
  ExpectGolden("world_island_ghost", image);
}

}  // namespace
}  // namespace rendertest
