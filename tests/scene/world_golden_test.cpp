// The sample island drawn headless from the sample installation (map, statics, art, textures and
// animations read through the data cache), with a world model filled as the server's packets would
// fill it: the dressed player at the island's centre, a rider, an armed woman, a beast, a corpse, a
// hidden figure, a figure seated on a chair, chairs and items on the ground. Compared with
// checked-in golden frames (KESTRA_UPDATE_GOLDENS=1 rewrites them, on purpose only). Then frames
// of the scene changing, redrawn rectangle by rectangle, against full redraws.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "render/back_buffer.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "scene/world_redraw.h"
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

// Frames of the same scene where things change between them: the world pass redraws only the dirty
// rectangles (those the changes dirty and a few more, painted over with a marker first), and the
// picture must be the one a full redraw gives. A cell passed over wrongly leaves the land drawn
// where an item belongs.
class DirtyRedraw : public WorldGolden {
 protected:
  std::vector<uint16_t> Picture() const {
    const BackBuffer& bb = TheBackBuffer();
    std::vector<uint16_t> image(static_cast<size_t>(bb.width * bb.height));
    UnrollRing(bb, bb.ringOffset, image.data(), bb.width, false);
    return image;
  }
  // How many pixels differ, and the first of them.
  static std::string Difference(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int width) {
    size_t n = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && n++ == 0) first = i;
    if (n == 0) return "";
    return std::to_string(n) + " pixels differ, the first at (" + std::to_string(first % width) + ", " +
           std::to_string(first / width) + ")";
  }
};

TEST_F(DirtyRedraw, RedrawingTheDirtyRectanglesGivesTheFullRedrawsPicture) {
  BuildScene();
  const int cx = sampledata::kIslandCentreX, cy = sampledata::kIslandCentreY;
  int32_t vx = 0, vy = 0;
  CentreViewOnPlayer(vx, vy);
  const int w = 640, h = 480;
  CObj* mast = nullptr;
  int32_t mastTop = 0;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<ScreenRect> alsoDirty;
  };
  const std::vector<Step> steps = {
      {"a figure steps to the next cell", [&] { Move(Mob(3), 401, cx - 2, cy + 3, Ground(cx - 2, cy + 3)); }, {}},
      {"a figure turns", [&] {
         GetObjectBySerial(Mob(2))->direction = 2;
         RefileFigures();
       },
       {}},
      // High up on a cell near the bottom of the view, the mast's box reaches hundreds of pixels
      // above its cell.
      {"a tall item is put high up",
       [&] {
         mast = PlaceStatic(tile::kMast, cx + 4, cy + 6, Ground(cx + 4, cy + 6) + 100);
         mastTop = mast->box.top - vy;
       },
       {}},
      {"only the top of the tall item is dirty", [] {}, {}},
      {"rectangles on the screen's edges", [] {},
       {{0, 0, 24, 24}, {w - 24, h - 24, w, h}, {0, h - 6, w, h}, {w - 5, 0, w, h}, {0, 0, 3, h}, {100, 0, 180, 2}}},
      {"the tall item is taken away", [&] { mast->Release(); }, {}},
      {"several changes in one frame, the rectangles overlapping",
       [&] {
         Move(Mob(2), 400, cx + 2, cy + 1, Ground(cx + 2, cy + 1));
         GetObjectBySerial(Item(100))->Release();
         Move(Item(104), tile::kCoins, cx - 2, cy + 2, Ground(cx - 2, cy + 2), 25);
         Move(Mob(4), 1, cx, cy - 3, Ground(cx, cy - 3));
       },
       {{200, 150, 330, 260}, {260, 200, 420, 300}}},
  };
  std::vector<uint16_t> full = Render(vx, vy);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    for (const ScreenRect& r : step.alsoDirty) DirtyRect(r);
    if (std::string(step.what) == "only the top of the tall item is dirty") {
      ASSERT_LT(mastTop, 100) << "the mast reaches up into the view";
      DirtyRect(ScreenRect{0, std::max(mastTop, 0), w, std::max(mastTop, 0) + 40});
    }
    const DirtyRectList& l = TheDirtyRectList();
    ASSERT_GT(l.count, 0);
    ASSERT_FALSE(l.fullRedraw);
    // What the last frame left in the rectangles must not matter: they are painted over.
    for (int i = 0; i < l.count; ++i) {
      const ScreenRect e = IntersectRects(l.entries[static_cast<size_t>(i)], ScreenRect{0, 0, w, h});
      const DrawTarget t = TheBackBuffer().TargetFor(e);
      ASSERT_TRUE(t.Valid());
      for (int32_t y = e.top; y < e.bottom; ++y) std::fill_n(t.At(e.left, y), e.Width(), uint16_t{0x7C1F});
    }
    RedrawWorld();
    const std::vector<uint16_t> redrawn = Picture();
    full = Render(vx, vy);
    EXPECT_EQ(Difference(redrawn, full, w), "");
    ExpectWorldConsistent(step.what);
  }
}

}  // namespace
}  // namespace rendertest
