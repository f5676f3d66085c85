// Figures seated on chairs: who sits, the facing a chair allows, the bending remap tables, the
// chair's back drawn again in front, and the hit test against what the drawing shows.
#include <algorithm>
#include <functional>

#include "render/draw_target.h"
#include "scene/seated_figure.h"
#include "tests/render/render_fixture.h"
#include "tests/scene/world_draw_fixture.h"
#include "world/view_scroll.h"

namespace rendertest {
namespace {

using worldtest::Item;
using worldtest::Mob;
namespace tile = sampledata::tile;

class SeatedTest : public WorldDrawTest {
 protected:
  void SetUp() override {
    WorldDrawTest::SetUp();
    player_ = MakePlayer(Mob(1), 1000, 1000);
    pixels_.assign(kW * kH, 0);
    SetDrawTarget(pixels_.data(), kW, kH);
  }
  // A mobile on a chair of `graphic` at (1003, 1000).
  CMobile* Sitter(uint16_t chair, uint8_t facing, int chairZ = 0, uint16_t body = 400) {
    if (chair_) chair_->Release();
    chair_ = PlaceStatic(chair, 1003, 1000, chairZ);
    return PlaceMobile(Mob(next_++), body, 1003, 1000, 0, facing);
  }
  // The topmost painted row.
  int TopRow() const {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (pixels_[static_cast<size_t>(y * kW + x)]) return y;
    return kH;
  }
  void DrawAlone(CMobile* m) {
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    int32_t ax = 0, foot = 0, ay = 0;
    m->FigureAnchor(ax, foot, ay);
    TheViewScroll() = {ax - kW / 2, ay - 100};
    m->Draw(ScreenRect{0, 0, kW, kH});
  }
  static constexpr int kW = 128, kH = 160;
  CPlayerMobile* player_ = nullptr;
  CObj* chair_ = nullptr;
  std::vector<uint16_t> pixels_;
  uint32_t next_ = 10;
};

TEST_F(SeatedTest, TheNearestFacingTheChairAllows) {
  // Chair 1113 allows facings 0 and 4 (mask 5).
  CMobile* m = Sitter(1113, 1);
  ASSERT_TRUE(IsSeatedOnChair(*m));
  struct Case {
    int facing, want;
  };
  for (Case c : std::vector<Case>{{1, 0}, {2, 4}, {0, 0}, {3, 4}, {5, 4}, {7, 0}, {6, 0}}) {
    ASSERT_TRUE(IsSeatedOnChair(*m));
    EXPECT_EQ(NearestChairFacing(c.facing), c.want) << c.facing;
  }
  EXPECT_EQ(FindChairRow(1113)->facingMask, 5);
  EXPECT_EQ(FindChairRow(100), nullptr);
  // Without a remembered chair (the last mobile asked does not sit) no facing matches: the opposite.
  m->stepFrames = 2;
  ASSERT_FALSE(IsSeatedOnChair(*m));
  for (int f = 0; f < 8; ++f) EXPECT_EQ(NearestChairFacing(f), (f + 4) & 7) << f;
}

TEST_F(SeatedTest, WhoSits) {
  struct Case {
    const char* what;
    std::function<CMobile*()> make;
    bool sits;
  };
  const std::vector<Case> cases = {
      {"a person on a chair", [&] { return Sitter(tile::kChairFacingSouth, 4); }, true},
      {"a chair two heights lower", [&] { return Sitter(tile::kChairFacingSouth, 4, -2); }, false},
      {"a chair one height lower", [&] { return Sitter(tile::kChairFacingSouth, 4, -1); }, true},
      {"a ghost", [&] { return Sitter(tile::kChairFacingSouth, 4, 0, 402); }, false},
      {"a beast", [&] { return Sitter(tile::kChairFacingSouth, 4, 0, 1); }, false},
      {"a rider", [&] {
         CMobile* m = Sitter(tile::kChairFacingSouth, 4);
         Wear(m, Item(next_++), tile::kHorseMount, 25);
         return m;
       }, false},
      {"a stepping person", [&] {
         CMobile* m = Sitter(tile::kChairFacingSouth, 4);
         m->stepFrames = 3;
         return m;
       }, false},
      {"on a bench for the standing only, standing", [&] { return Sitter(3315, 2); }, true},
      {"on a bench for the standing only, walking", [&] {
         CMobile* m = Sitter(3315, 2);
         m->standing = 0;
         return m;
       }, false},
  };
  for (const Case& c : cases) {
    CMobile* m = c.make();
    EXPECT_EQ(IsSeatedOnChair(*m), c.sits) << c.what;
    m->Release();
  }
}

TEST_F(SeatedTest, TheRemapTablesBendTheFigure) {
  // Facing 0: image row 26 shows source row 0; rows above show the pixel at index 0.
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(SeatRemapIndex(0, 26, k), std::clamp(k - 3, 0, 63));
    EXPECT_EQ(SeatRemapIndex(0, 10, k), 0);
    EXPECT_EQ(SeatRemapIndex(3, 30, k), 4 * 64 + std::clamp(k + 3, 0, 63));
  }
  // Facings 2 and 4: the upper body 12 rows down, a band, the legs 8 rows down and 8 columns aside.
  EXPECT_EQ(SeatRemapIndex(1, 40, 20), 28 * 64 + 20);
  EXPECT_EQ(SeatRemapIndex(1, 60, 20), (60 - 12 + 1) * 64 + 20 - 2);
  EXPECT_EQ(SeatRemapIndex(2, 60, 20), (60 - 12 + 1) * 64 + 20 + 2);
  EXPECT_EQ(SeatRemapIndex(1, 100, 20), 92 * 64 + 12);
  EXPECT_EQ(SeatRemapIndex(2, 100, 60), 92 * 64 + 63);
  EXPECT_EQ(SeatRemapIndex(1, 127, 0), 119 * 64 + 0);
}

// Every pixel the seated drawing shows is a hit, and no other pixel is.
TEST_F(SeatedTest, DrawingAndHitTestAgree) {
  for (uint8_t facing : {uint8_t{2}, uint8_t{4}, uint8_t{0}, uint8_t{6}}) {
    // Facings 0 and 6 on chairs without a back drawn in front.
    const uint16_t chair = facing == 2 ? tile::kChairFacingEast : facing == 4 ? tile::kChairFacingSouth
                           : facing == 0 ? 1113 : 1114;
    CMobile* m = Sitter(chair, facing);
    Wear(m, Item(next_++), tile::kShirt, 5, 38);
    Wear(m, Item(next_++), tile::kPants, 4);
    ASSERT_TRUE(IsSeatedOnChair(*m));
    DrawAlone(m);
    // The box holds what is drawn; inside it (and a little around it) drawing and hit test agree.
    const ScreenRect b{m->box.left - TheViewScroll().x, m->box.top - TheViewScroll().y, m->box.right - TheViewScroll().x,
                       m->box.bottom - TheViewScroll().y};
    int drawn = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool painted = pixels_[static_cast<size_t>(y * kW + x)] != 0;
        drawn += painted;
        if (painted) {
          ASSERT_TRUE(x >= b.left && x < b.right && y >= b.top && y < b.bottom) << int(facing) << ": " << x << ", " << y;
        }
        if (x < b.left - 2 || x >= b.right + 2 || y < b.top - 2 || y >= b.bottom + 2) continue;
        ASSERT_EQ(painted, m->HitTestSeated(x + TheViewScroll().x, y + TheViewScroll().y) != 0)
            << "facing " << int(facing) << " at " << x << ", " << y;
      }
    EXPECT_GT(drawn, 200) << int(facing);
    m->Release();
  }
}

TEST_F(SeatedTest, AChairWithABackIsDrawnAgainInFrontAndMovesTheFigure) {
  // Chairs 2897 and 2904 both seat facing 6 and draw their back (width 1) again in front; 2904 moves
  // the figure 8 rows down. Without art a chair draws the land image of art 0 (colour 1 here) in its
  // box: its back shows from one pixel left of its centre line to its right edge.
  CMobile* high = Sitter(2897, 6);
  ASSERT_TRUE(IsSeatedOnChair(*high));
  DrawAlone(high);
  const int topWithoutOffset = TopRow();
  high->Release();
  CMobile* low = Sitter(2904, 6);
  ASSERT_TRUE(IsSeatedOnChair(*low));
  EXPECT_EQ(NearestChairFacing(6), 6);
  DrawAlone(low);
  EXPECT_EQ(TopRow(), topWithoutOffset + 8);
  const int32_t centre = (chair_->box.left + chair_->box.right) / 2 - TheViewScroll().x;
  const int32_t right = chair_->box.right - TheViewScroll().x;
  int back = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (pixels_[static_cast<size_t>(y * kW + x)] == 1) {
        ++back;
        EXPECT_TRUE(x >= centre - 1 && x < right) << x << ", " << y;
      }
  EXPECT_GT(back, 0);
}

// The hidden player on a chair is drawn grey, so its box holds its drawing; another hidden mobile
// is not drawn and boxed at its base point only.
TEST_F(SeatedTest, AHiddenPlayerSeatedKeepsTheBoxOfItsDrawing) {
  chair_ = PlaceStatic(tile::kChairFacingSouth, 1000, 1000, 0);
  player_->direction = 4;
  player_->statusFlags |= 0x80;
  player_->RemoveFromDrawList();
  player_->AddToDrawList();
  ASSERT_TRUE(IsSeatedOnChair(*player_));
  DrawAlone(player_);
  const ScreenRect b = player_->box;
  EXPECT_GT(b.right - b.left, 20);
  EXPECT_GT(b.bottom - b.top, 40);
  int drawn = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (pixels_[static_cast<size_t>(y * kW + x)]) {
        ++drawn;
        const int wx = x + TheViewScroll().x, wy = y + TheViewScroll().y;
        ASSERT_TRUE(wx >= b.left && wx < b.right && wy >= b.top && wy < b.bottom) << x << ", " << y;
      }
  EXPECT_GT(drawn, 200);

  CMobile* other = Sitter(tile::kChairFacingSouth, 4);
  other->statusFlags |= 0x80;
  other->RemoveFromDrawList();
  other->AddToDrawList();
  EXPECT_EQ(other->box.left, other->box.right) << "another hidden mobile: a point";
  EXPECT_EQ(other->box.top, other->box.bottom);
}

// A seated figure's hue word without the partial bit picks the table entry at the whole word less
// one; past the table's 3000 entries (a word with bit 0x4000, as 0x4005 becomes) that is entry 0,
// the entry of hue 1.
TEST_F(SeatedTest, AHueWordPastTheTableColoursWithItsFirstEntry) {
  FillTestHues();
  auto drawnWith = [&](uint16_t hue) {
    CMobile* m = Sitter(tile::kChairFacingSouth, 4);
    m->hue = hue;
    EXPECT_TRUE(IsSeatedOnChair(*m));
    DrawAlone(m);
    m->Release();
    return pixels_;
  };
  const std::vector<uint16_t> plain = drawnWith(0), first = drawnWith(1), past = drawnWith(0x4001);
  EXPECT_NE(first, plain) << "hue 1 colours the figure";
  EXPECT_EQ(past, first);
}

}  // namespace
}  // namespace rendertest
