// Composed figures on fixture frames whose body, mount and worn items each draw their own columns:
// the hue rules as a table, the layer order by facing, hidden layers, corpses and the boxes.
#include "core/app.h"
#include "handlers/player_state_handlers.h"
#include "net/session_records.h"
#include "render/anim_frames.h"
#include "render/draw_target.h"
#include "render/hue_table.h"
#include "scene/figure_rules.h"
#include "scene/world_draw_hooks.h"
#include "tests/render/render_fixture.h"
#include "tests/scene/world_draw_fixture.h"
#include "tools/sampledata/lib/anim_writer.h"
#include "world/view_scroll.h"

namespace rendertest {
namespace {

using sampledata::AnimPalette;
using sampledata::FramePicture;
using worldtest::Item;
using worldtest::Mob;

constexpr uint16_t kGrey = 0x4210, kRed = 0x7C00;
constexpr int kRow = -10;  // every fixture frame is one row, 10 above the anchor

// The parts of the fixture figure and the columns (from the anchor) only they draw: a grey one
// and a red one.
enum Part { kBody, kMount, kShirt, kLegs, kLeft, kRight, kCloak, kFeet, kHidingRobe, kPartCount };
constexpr int kOwnColumn[kPartCount] = {0, 2, 4, 6, 8, 10, 12, 14, 16};
// Animation ids of the worn parts (people layout), their item graphics and layers.
constexpr int kAnim[kPartCount] = {400, 204, 420, 421, 422, 423, 424, 425, 426};
constexpr uint16_t kGraphic[kPartCount] = {0, sampledata::tile::kHorseMount, 1800, 1801, 1802, 1803, 1804, 1805, 8270};
constexpr int kLayer[kPartCount] = {0, 25, 5, 4, 1, 2, 20, 3, 22};
// Pairs of the layers whose order the facings change: a column where only the two draw.
constexpr Part kOrdered[4] = {kShirt, kLeft, kRight, kCloak};
int PairColumn(int i, int j) { return 40 + i * 4 + j; }

FramePicture Columns(const std::vector<std::pair<int, uint8_t>>& columns) {
  int width = 0;
  for (auto& c : columns) width = std::max(width, c.first + 1);
  FramePicture p{width, 1, 0, -kRow, std::vector<uint8_t>(static_cast<size_t>(width), 0)};
  for (auto& c : columns) p.indices[static_cast<size_t>(c.first)] = c.second;
  return p;
}

// The frames of a part: its own two columns and its pair columns, in the part's own colours
// (index 1 grey, 2 red, 3 the part's identifying colour for the pairs).
std::vector<uint8_t> PartEntry(Part part, int frames) {
  AnimPalette pal{};
  pal[1] = kGrey;
  pal[2] = kRed;
  pal[3] = static_cast<uint16_t>(0x0400 * (part + 1) + 0x0010);  // never grey
  std::vector<std::pair<int, uint8_t>> columns = {{kOwnColumn[part], 1}, {kOwnColumn[part] + 1, 2}};
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (kOrdered[i] == part || kOrdered[j] == part || part == kBody) columns.push_back({PairColumn(i, j), 3});
  return sampledata::EncodeAnimEntry(pal, std::vector<FramePicture>(static_cast<size_t>(frames), Columns(columns)));
}

MemoryDataFiles FigureFiles() {
  MemoryDataFiles f;
  sampledata::IndexedFile anim(sampledata::kAnimEntries);
  for (int dir = 0; dir < 5; ++dir) {
    // Standing (4), and standing mounted (25).
    for (int body : {400, 401})
      for (int action : {4, 25}) anim.Set(sampledata::PeopleEntry(body, action, dir), PartEntry(kBody, 1));
    anim.Set(sampledata::PeopleEntry(400, 21, dir), PartEntry(kBody, 6));
    anim.Set(sampledata::AnimalEntry(204, 2, dir), PartEntry(kMount, 1));
    for (int p = kShirt; p < kPartCount; ++p) {
      for (int action : {4, 25}) anim.Set(sampledata::PeopleEntry(kAnim[p], action, dir), PartEntry(static_cast<Part>(p), 1));
      anim.Set(sampledata::PeopleEntry(kAnim[p], 21, dir), PartEntry(static_cast<Part>(p), 6));
    }
    // Animation 538 on body 401 shows 986 instead: 986 draws the shirt's columns, 538 the legs'.
    anim.Set(sampledata::PeopleEntry(538, 4, dir), PartEntry(kLegs, 1));
    anim.Set(sampledata::PeopleEntry(986, 4, dir), PartEntry(kShirt, 1));
  }
  f.Put(5, std::move(anim));
  return f;
}

class FigureDrawTest : public WorldDrawTest {
 protected:
  void SetUp() override {
    files_ = &figureFiles_;
    WorldDrawTest::SetUp();
    FillTestHues();
    for (int p = kShirt; p < kPartCount; ++p) {
      ItemTileData* t = MutableItemTile(kGraphic[p]);
      t->extra1 = static_cast<uint16_t>(kAnim[p]);
      t->flags = p == kLegs ? TileFlag::PartialHue : 0;
    }
    player_ = MakePlayer(Mob(1), 1000, 1000);
    pixels_.assign(kW * kH, 0);
    SetDrawTarget(pixels_.data(), kW, kH);
  }
  void TearDown() override {
    session_records::ResetForTests();
    CApp::Instance().targeting = false;
    WorldDrawTest::TearDown();
  }
  CMobile* Dressed(uint32_t serial, uint16_t body, std::initializer_list<Part> parts, uint8_t facing = 3) {
    CMobile* m = PlaceMobile(serial, body, 1002, 1000, 0, facing, 100);
    for (Part p : parts) Wear(m, Item(serial * 20 + p), kGraphic[p], kLayer[p], static_cast<uint16_t>(200 + p));
    if (CDynamicObj* mount = m->Equipment(25)) mount->hue = 302;
    return m;
  }
  // Draws a figure alone, its anchor at (kAnchorX, 20) of the target.
  void DrawAlone(CMobile* m) {
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    int32_t ax = 0, foot = 0, ay = 0;
    m->FigureAnchor(ax, foot, ay);
    TheViewScroll() = {ax - kAnchorX, ay - 20};
    m->Draw(ScreenRect{0, 0, kW, kH});
  }
  // The pixel a part drew in its own column (0: grey one, 1: red one); mirrored facings lay the
  // columns out leftwards.
  uint16_t Own(Part p, int which, bool mirrored = false) const {
    const int c = kOwnColumn[p] + which;
    return pixels_[static_cast<size_t>((20 + kRow) * kW + (mirrored ? kAnchorX - c - 1 : kAnchorX + c))];
  }
  // What a pixel of colour `p` becomes under a hue word.
  static uint16_t Hued(uint16_t p, uint16_t word) {
    const int n = word & 0x3FFF;
    if (n == 0) return p;
    const uint16_t* h = HueColors(n - 1);
    if (!h) return p;
    if ((word & 0x8000) && !IsGreyPixel(p)) return p;
    return HueOf(h, p);
  }
  static constexpr int kW = 140, kH = 40, kAnchorX = 70;
  MemoryDataFiles figureFiles_ = FigureFiles();
  CPlayerMobile* player_ = nullptr;
  std::vector<uint16_t> pixels_;
};

TEST_F(FigureDrawTest, HueRulesAsATable) {
  struct Row {
    const char* what;
    std::function<void(CMobile&)> situation;
    uint16_t body, shirt, legs, mount;  // hue words expected on each part
  };
  const uint16_t shirt = 200 + kShirt, legs = (200 + kLegs) | 0x8000;
  const std::vector<Row> rows = {
      {"its own hues", [](CMobile&) {}, 100, shirt, legs, 302},
      {"hidden: grey but its mount", [](CMobile& m) { m.statusFlags = 0x80; }, 995, 995, 995, 302},
      {"seen by a ghost: all grey", [&](CMobile&) { player_->graphic = 402; }, 995, 995, 995, 995},
      {"marked by the server", [](CMobile& m) {
         SessionRecord* r = NewSessionRecord(nullptr);
         r->serialSet[m.serial] = 1;
         CurrentSession() = r;
       }, 8, 8, 8 | 0x8000, 302},
      {"named by the GM page", [](CMobile& m) { WorldDraw().gmPageSerial = [s = m.serial] { return s; }; }, 53, 53,
       53 | 0x8000, 302},
      {"marked and named by the GM page", [](CMobile& m) {
         SessionRecord* r = NewSessionRecord(nullptr);
         r->serialSet[m.serial] = 1;
         CurrentSession() = r;
         WorldDraw().gmPageSerial = [s = m.serial] { return s; };
       }, 368, 368, 368 | 0x8000, 302},
      {"under the mouse while targeting", [](CMobile& m) {
         CApp::Instance().targeting = true;
         m.notoriety = 3;
         WorldDraw().hoveredMobile = [p = &m] { return static_cast<const CMobile*>(p); };
       }, 946, 946, 946 | 0x8000, 302},
      {"under the mouse in war mode, notoriety outside the table", [&](CMobile& m) {
         player_->warMode = 1;
         m.notoriety = 9;
         WorldDraw().hoveredMobile = [p = &m] { return static_cast<const CMobile*>(p); };
       }, 0, 0, 0x8000, 302},
      {"under the mouse, neither targeting nor in war mode", [](CMobile& m) {
         m.notoriety = 3;
         WorldDraw().hoveredMobile = [p = &m] { return static_cast<const CMobile*>(p); };
       }, 100, shirt, legs, 302},
      {"the combatant", [](CMobile& m) {
         m.notoriety = 1;
         CombatantHighlightSerial() = m.serial;
       }, 89, 89, 89 | 0x8000, 302},
      {"hidden and marked: the mark wins", [](CMobile& m) {
         m.statusFlags = 0x80;
         SessionRecord* r = NewSessionRecord(nullptr);
         r->serialSet[m.serial] = 1;
         CurrentSession() = r;
       }, 8, 8, 8 | 0x8000, 302},
  };
  uint32_t serial = 10;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CMobile* m = Dressed(Mob(serial++), 400, {kShirt, kLegs, kMount});
    r.situation(*m);
    DrawAlone(m);
    EXPECT_EQ(Own(kBody, 0), Hued(kGrey, r.body));
    EXPECT_EQ(Own(kShirt, 0), Hued(kGrey, r.shirt));
    EXPECT_EQ(Own(kLegs, 0), Hued(kGrey, r.legs));
    EXPECT_EQ(Own(kLegs, 1), Hued(kRed, r.legs)) << "a partial hue leaves coloured pixels";
    EXPECT_EQ(Own(kMount, 0), Hued(kGrey, r.mount));
    // Back to the neutral state for the next row.
    m->Release();
    player_->graphic = 400;
    player_->warMode = 0;
    CApp::Instance().targeting = false;
    CombatantHighlightSerial() = 0;
    CurrentSession() = nullptr;
    session_records::ResetForTests();
    WorldDraw().gmPageSerial = [] { return 0xFFFFFFFFu; };
    WorldDraw().hoveredMobile = [] { return static_cast<const CMobile*>(nullptr); };
  }
}

TEST_F(FigureDrawTest, ThePlayersOwnFigureKeepsItsHuesButHides) {
  for (Part p : {kShirt, kLegs}) Wear(player_, Item(900 + p), kGraphic[p], kLayer[p], static_cast<uint16_t>(200 + p));
  player_->hue = 100;
  player_->direction = 3;
  player_->standing = 1;
  player_->graphic = 402;  // a ghost: its own figure keeps its hues (and shows body 400's frames)
  DrawAlone(player_);
  EXPECT_EQ(Own(kBody, 0), Hued(kGrey, 100));
  EXPECT_EQ(Own(kShirt, 0), Hued(kGrey, 200 + kShirt));
  // Hidden and mounted: body, items and mount grey.
  player_->graphic = 400;
  player_->statusFlags = 0x80;
  Wear(player_, Item(900 + kMount), kGraphic[kMount], kLayer[kMount], 302);
  DrawAlone(player_);
  EXPECT_EQ(Own(kBody, 0), Hued(kGrey, 995));
  EXPECT_EQ(Own(kShirt, 0), Hued(kGrey, 995));
  EXPECT_EQ(Own(kMount, 0), Hued(kGrey, 995));
}

TEST_F(FigureDrawTest, TheLayerOrderFollowsTheFacing) {
  // The first of each pair is drawn under the second.
  const std::vector<Part> front = {kShirt, kLeft, kRight, kCloak};  // facings 0, 6, 7
  const std::vector<Part> side = {kShirt, kLeft, kCloak, kRight};   // facings 1, 2, 4, 5
  const std::vector<Part> back = {kCloak, kShirt, kLeft, kRight};   // facing 3
  const std::vector<Part>* byFacing[8] = {&front, &side, &side, &back, &side, &side, &front, &front};
  for (int facing = 0; facing < 8; ++facing) {
    CMobile* m = Dressed(Mob(30 + facing), 400, {kShirt, kLeft, kRight, kCloak}, static_cast<uint8_t>(facing));
    for (int i = 0; i < 4; ++i) m->Equipment(kLayer[kOrdered[i]])->hue = m->Equipment(kLayer[kOrdered[i]])->drawHue = 0;
    DrawAlone(m);
    const bool mirrored = IsMirroredFacing(facing);
    const std::vector<Part>& order = *byFacing[facing];
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) {
        const int c = PairColumn(i, j);
        const uint16_t top = pixels_[static_cast<size_t>((20 + kRow) * kW + (mirrored ? kAnchorX - c - 1 : kAnchorX + c))];
        const Part a = kOrdered[i], b = kOrdered[j];
        const bool aFirst = std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
        const Part expected = aFirst ? b : a;
        EXPECT_EQ(top, 0x0400 * (expected + 1) + 0x0010) << "facing " << facing << ": pair " << a << ", " << b;
      }
    m->Release();
  }
}

TEST_F(FigureDrawTest, CoveredLayersAndAnimation538OnBody401) {
  // A robe (layer 22, graphic 8270) hides what is worn under it: layer 13 items and items whose tile
  // layer is 11 or 16; a layer-24 item hides layers 3 and 4.
  MutableItemTile(kGraphic[kFeet])->quality = 11;
  CMobile* m = Dressed(Mob(50), 400, {kShirt, kFeet, kHidingRobe});
  DrawAlone(m);
  EXPECT_NE(Own(kShirt, 0), 0);
  EXPECT_EQ(Own(kFeet, 0), 0) << "tile layer 11 under the 8270 robe";
  EXPECT_NE(Own(kHidingRobe, 0), 0);
  CDynamicObj* legs = NewDynamicObj(Item(60), kGraphic[kLegs], 0);
  legs->EquipOn(m, 4);
  CDynamicObj* overcoat = NewDynamicObj(Item(61), 1806, 0);
  MutableItemTile(1806)->extra1 = 427;  // no frames: draws nothing itself
  overcoat->EquipOn(m, 24);
  DrawAlone(m);
  EXPECT_EQ(Own(kLegs, 0), 0) << "layer 4 under a layer-24 item";
  // Body 401 wearing animation 538 shows 986 (the shirt's columns here).
  CMobile* w = PlaceMobile(Mob(51), 401, 1004, 1000, 0, 3);
  CDynamicObj* odd = NewDynamicObj(Item(62), 1807, 0);
  MutableItemTile(1807)->extra1 = 538;
  odd->EquipOn(w, 5);
  DrawAlone(w);
  EXPECT_NE(Own(kShirt, 0), 0);
  EXPECT_EQ(Own(kLegs, 0), 0);
}

TEST_F(FigureDrawTest, CorpsesShowTheirWornItemsButNotTheirOwnFixedHue) {
  CDynamicObj* c = Move(Item(70), sampledata::tile::kCorpse, 1002, 1000, 0, 400);
  auto* corpse = static_cast<CCorpse*>(c);
  corpse->direction = 3;
  corpse->wornSerials[5] = Item(71);
  PutIn(Item(71), kGraphic[kShirt], Item(70), 0, 0);
  GetObjectBySerial(Item(71))->drawHue = 7;
  corpse->statusFlags = 0x80;
  corpse->RemoveFromDrawList();
  corpse->AddToDrawList();
  std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
  TheViewScroll() = {corpse->isoX * 22 + 1 - kAnchorX, corpse->footY - 20};
  corpse->Draw(ScreenRect{0, 0, kW, kH});
  EXPECT_EQ(Own(kBody, 0), Hued(kGrey, 995)) << "a hidden corpse is grey";
  EXPECT_EQ(Own(kShirt, 0), Hued(kGrey, 7)) << "its items keep their hues";
  // While its mobile still plays the death, the corpse is not drawn.
  AddDeathLink(Item(70), Mob(99), 3, 0);
  std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
  corpse->Draw(ScreenRect{0, 0, kW, kH});
  EXPECT_EQ(Own(kBody, 0), 0);
  ClearDeathLinksForTests();
}

TEST_F(FigureDrawTest, BoxesOfFiguresAndOfMissingFrames) {
  CMobile* m = Dressed(Mob(80), 400, {});
  int32_t ax = 0, foot = 0, ay = 0;
  m->FigureAnchor(ax, foot, ay);
  // The body frame spans the pair columns (40..55) one row above the anchor; a shadow widens the
  // box on the right by half the frame's height (plus its centre y when positive).
  AnimFrame f;
  DataEntry bytes = GetAnimEntryBytes(static_cast<uint32_t>(sampledata::PeopleEntry(400, 4, 0)));
  AnimEntry e = ReadAnimEntry(std::span<const uint8_t>(bytes.data, bytes.size));
  ASSERT_EQ(ReadAnimFrame(e, 0, f), FrameFind::Found);
  const ScreenRect frameBox = PlaceAnimFrame(f, false, ax, ay);
  EXPECT_EQ(m->box.left, frameBox.left);
  EXPECT_EQ(m->box.top, frameBox.top);
  EXPECT_EQ(m->box.right, frameBox.right + ((f.height + std::max(f.centerY, 0)) >> 1));
  EXPECT_EQ(m->footY, foot);
  // A body of 1000 or more, or one without frames, is boxed as its anchor point and draws nothing.
  for (uint16_t body : {uint16_t{1000}, uint16_t{300}}) {
    CMobile* none = PlaceMobile(Mob(81 + body), body, 1004, 1000, 0, 3);
    none->FigureAnchor(ax, foot, ay);
    EXPECT_EQ(none->box, (ScreenRect{ax, ay, ax, ay})) << body;
    DrawAlone(none);
    EXPECT_TRUE(std::all_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p == 0; })) << body;
  }
}

}  // namespace
}  // namespace rendertest
