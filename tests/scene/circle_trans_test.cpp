// The circle of transparency: radius and position clamps, the blend it picks, the pixels at its
// centre and rim, which objects fade, and the span on a scrolled ring.
#include "render/art.h"
#include "render/draw_target.h"
#include "render/spans.h"
#include "scene/circle_trans.h"
#include "tests/scene/effects_fixture.h"
#include "world/object_pools.h"

namespace {
using effecttest::EffectWorld;

// The base fixture resets the circle and makes a 640 x 480 back buffer before each test, so no
// radius or position carries over from one test to the next.
class Circle : public EffectWorld {};

TEST_F(Circle, RadiusAndPositionAreClampedAndPickTheBlend) {
  struct Case {
    // The radius is held within 2 to 256. For a power of two the shift is the base 2 logarithm of
    // the squared radius, as 64 * 64 = 4096 = 2^12 gives 12; for other radii it is 0 and the blend
    // divides.
    int32_t asked, r, shift;
    CircleTrans::Blend blend;
  };
  const Case cases[] = {{1, 2, 2, &CircleTrans::BlendShift},     {2, 2, 2, &CircleTrans::BlendShift},
                        {64, 64, 12, &CircleTrans::BlendShift},  {60, 60, 0, &CircleTrans::BlendDivide},
                        {256, 256, 16, &CircleTrans::BlendShift}, {300, 256, 16, &CircleTrans::BlendShift},
                        {-7, 2, 2, &CircleTrans::BlendShift},    {3, 3, 0, &CircleTrans::BlendDivide}};
  for (const Case& c : cases) {
    CircleTrans::SetRadius(c.asked);
    const CircleTrans::State& s = CircleTrans::Current();
    EXPECT_EQ(s.r, c.r) << c.asked;
    EXPECT_EQ(s.r2, c.r * c.r);
    EXPECT_EQ(s.shift, c.shift) << c.asked;
    EXPECT_EQ(s.blend, c.blend) << c.asked;
  }
  EXPECT_EQ(CircleTrans::Current().cx, 320) << "the middle of the 640 x 480 screen at start";
  // Each coordinate is clamped to the screen by itself, the last row being 479.
  CircleTrans::SetPosition(-5, 10000);
  EXPECT_EQ(CircleTrans::Current().cx, 0);
  EXPECT_EQ(CircleTrans::Current().cy, 479);
  CircleTrans::SetRadius(10);
  // The box reaches r + 1 from the centre on each side and is not cut to the screen: around (0,
  // 479) with radius 10 it runs from -11 to 11 and from 468 to 490.
  EXPECT_EQ(CircleTrans::Box(), (ScreenRect{-11, 468, 11, 490}));
}

TEST_F(Circle, TheSettingsMoveAndResizeIt) {
  // Assigning the setting is enough: the circle must follow at once, without a call to SetRadius
  // or SetPosition.
  Config().circleTransRadius = 32;
  EXPECT_EQ(CircleTrans::Current().r, 32);
  Config().circleTransX = 100;
  Config().circleTransY = 90;
  EXPECT_EQ(CircleTrans::Current().cx, 100);
  EXPECT_EQ(CircleTrans::Current().cy, 90);
  // The left edge depends on both radius and position, so it has to be worked out again when
  // either changes: 100 - 32 - 1 = 67.
  EXPECT_EQ(CircleTrans::Current().left, 100 - 32 - 1);
}

TEST_F(Circle, BothBlendsGiveTheSameExactQuotient) {
  for (int32_t r : {3, 60, 64, 100, 255, 256}) {
    CircleTrans::SetRadius(r);
    const int32_t r2 = r * r;
    // About a hundred distances per radius. The lower bound of 1 is needed for radius 3, where 9 /
    // 97 is 0 and the loop would never advance.
    for (int32_t d2 = 0; d2 <= r2; d2 += std::max(1, r2 / 97)) {
      const uint16_t sprite = 0x7FFF & static_cast<uint16_t>(d2 * 2654435761u >> 11);
      const uint16_t back = 0x7FFF & static_cast<uint16_t>(d2 * 40503u + 17);
      uint16_t want = 0;
      for (int at : {0, 5, 10}) {
        // Each five-bit channel is weighted by the squared distance and rounded down. With radius
        // 64 and d2 1024, a sprite channel of 31 over 0 gives 31 * 1024 / 4096 = 7.
        const int32_t s = (sprite >> at) & 31, b = (back >> at) & 31;
        want = static_cast<uint16_t>(want | ((s * d2 + b * (r2 - d2)) / r2) << at);
      }
      ASSERT_EQ(CircleTrans::BlendDivide(sprite, back, d2), want) << "r " << r << " d2 " << d2;
      // The shift blend works only for a radius that selects it, here 64 and 256; for the others
      // the shift is 0 and does not stand for the squared radius.
      if (CircleTrans::Current().blend == &CircleTrans::BlendShift) {
        ASSERT_EQ(CircleTrans::BlendShift(sprite, back, d2), want) << "r " << r << " d2 " << d2;
      }
    }
  }
}

// One row of 200 sprite pixels drawn through the circle with its left end at column x0, row y.
std::vector<uint16_t> RowThroughCircle(int32_t x0, int32_t y, SpanFunc span, uint16_t sprite, uint16_t back) {
  // The target of the one row (a row never crosses the ring's seam).
  const DrawTarget t = TheBackBuffer().TargetFor({0, y, 640, y + 1});
  // An ASSERT would not compile here, since it returns without a value and this function returns a
  // vector.
  EXPECT_TRUE(t.Valid());
  SetDrawTarget(t);
  std::vector<uint16_t> src(200, sprite);
  for (int i = 0; i < 200; ++i) *t.At(x0 + i, y) = back;
  // The span gets a pointer into the back buffer and no coordinates, so DrawSpan must work out the
  // column and row from the pointer to measure the distance to the centre.
  CircleTrans::DrawSpan(span, t.At(x0, y), src.data(), 200);
  std::vector<uint16_t> out(200);
  for (int i = 0; i < 200; ++i) out[static_cast<size_t>(i)] = *t.At(x0 + i, y);
  return out;
}

TEST_F(Circle, TheCentreShowsTheBackgroundAndTheRimTheSprite) {
  CircleTrans::SetRadius(64);
  CircleTrans::SetPosition(320, 240);
  const uint16_t sprite = 0x7C1F, back = 0x03E0;
  // The row starts at column 220, so index 100 is the centre column 320 and the offsets from 100
  // are distances along the row.
  std::vector<uint16_t> row = RowThroughCircle(220, 240, &SpanCopy, sprite, back);
  EXPECT_EQ(row[100], back) << "the exact centre";
  EXPECT_EQ(row[100 - 64], sprite) << "distance r";
  EXPECT_EQ(row[100 + 64], sprite);
  EXPECT_EQ(row[0], sprite) << "outside the circle the span draws alone";
  // At half the radius the squared distance is a quarter of r2, so the sprite counts for one
  // quarter: its channels of 31 give 7, and the background's green of 31 gives 23. The pixel
  // matches neither colour.
  EXPECT_NE(row[100 - 32], sprite);
  EXPECT_NE(row[100 - 32], back);
  // A row outside the circle is drawn unchanged by the span.
  EXPECT_EQ(RowThroughCircle(220, 100, &SpanCopy, sprite, back)[100], sprite);
  // Another span: the sprite pixel is what the span writes over the background.
  CurrentHueIndex = -1;
  // The sprite pixels are 0, which this span skips. The background is then blended with itself,
  // and the weights add up to r2, so it comes out unchanged.
  std::vector<uint16_t> transparent = RowThroughCircle(220, 240, &SpanCopyTransparent, 0, back);
  EXPECT_EQ(transparent[100 - 40], back) << "a transparent pixel stays transparent inside the circle";
}

TEST_F(Circle, TheSpanFindsItsPlaceOnAScrolledRing) {
  CircleTrans::SetRadius(60);
  CircleTrans::SetPosition(320, 240);
  const std::vector<uint16_t> flat = RowThroughCircle(220, 250, &SpanCopy, 0x7FFF, 0x0010);
  // Moves the ring by 333 rows and 123 columns, so a pixel's place in memory no longer matches its
  // place on the screen. The rows agree only if the span takes the offset back out.
  TheBackBuffer().SetRingOffset(640 * 333 + 123);
  const std::vector<uint16_t> scrolled = RowThroughCircle(220, 250, &SpanCopy, 0x7FFF, 0x0010);
  EXPECT_EQ(flat, scrolled);
  TheBackBuffer().SetRingOffset(0);
}

TEST_F(Circle, OnlyTallStaticsInTheCircleFade) {
  CPlayerMobile* player = MakePlayer(worldtest::Mob(1), 1000, 1000, 0);
  CircleTrans::SetRadius(128);
  CircleTrans::SetPosition(320, 260);
  struct Case {
    const char* what;
    uint16_t graphic;
    // With the wall 20 high, z -15 puts its top at 5, equal to the player's z + 5, which is not
    // enough; -14 puts it at 6 and it fades. The offset 12, -12 moves the wall 24 * 22 = 528
    // pixels sideways, far outside the radius of 128.
    int dx, dy, z;
    bool dynamic;
    bool fades;
  };
  // The wall is 20 high: its top z + 20 is compared with the player's z + 5.
  const Case cases[] = {
      {"a wall at the player", sampledata::tile::kWall, 1, 1, 0, false, true},
      {"a wall whose top is player z + 5", sampledata::tile::kWall, 1, 1, -15, false, false},
      {"one unit higher", sampledata::tile::kWall, 1, 1, -14, false, true},
      {"a wall far away", sampledata::tile::kWall, 12, -12, 0, false, false},
      {"an item on the ground", sampledata::tile::kWall, 1, 1, 0, true, false},
      {"a graphic of 6038..6066", 6040, 1, 1, 30, false, false},
      {"a graphic just past them", 6067, 1, 1, 30, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CObj* o = nullptr;
    if (c.dynamic) {
      o = Move(worldtest::Item(50), c.graphic, 1000 + c.dx, 1000 + c.dy, c.z);
    } else {
      o = NewStaticObj(c.graphic);
      o->PlaceInWorld(1000 + c.dx, 1000 + c.dy, c.z);
    }
    // Makes both graphics tall enough to fade, with a top of 30 + 30 = 60, so the graphic's number
    // alone decides between 6040 and 6067.
    if (c.graphic >= 6038) TileTables().item[c.graphic].height = 30;
    EXPECT_EQ(IsInCircleTrans(o), c.fades);
    o->RemoveFromWorld();
    o->Release();
  }
  EXPECT_FALSE(IsInCircleTrans(player)) << "a mobile never fades";
  EXPECT_FALSE(IsInCircleTrans(nullptr));
  CObj* wall = NewStaticObj(sampledata::tile::kWall);
  wall->PlaceInWorld(1001, 1001, 0);
  // The wall stands where the first case faded, so the missing player is the only reason for the
  // different answer.
  player->Release();
  EXPECT_FALSE(IsInCircleTrans(wall)) << "without a player nothing fades";
  wall->RemoveFromWorld();
  wall->Release();
}

TEST_F(Circle, ArtThroughTheCircleIsClippedLikeAnyArt) {
  // A 40 x 30 block of one colour drawn over the circle's centre and cut by a clip rectangle.
  std::vector<uint16_t> px(40 * 30, 0x7FFF);
  const std::vector<uint8_t> bytes = sampledata::EncodeItemArt(40, 30, px);
  const ArtImage art = ReadArtImage(bytes.data(), bytes.size());
  CircleTrans::SetRadius(16);
  CircleTrans::SetPosition(320, 240);
  BackBuffer& bb = TheBackBuffer();
  // Black everywhere, so a 0 below means either that nothing was drawn or that the background
  // shows through.
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0});
  SetDrawTarget(bb.TargetFor({0, 0, 640, 480}));
  // The block would cover columns 300 to 339 and rows 230 to 259; the clip leaves columns 305 to
  // 329 and rows up to 249.
  DrawArtThroughCircle(&SpanCopy, art, ScreenRect{305, 0, 330, 250}, 300, 230);
  const DrawTarget t = bb.TargetFor({0, 0, 640, 480});
  EXPECT_EQ(*t.At(304, 235), 0) << "left of the clip";
  // 15 columns and 9 rows from the centre give 225 + 81 = 306, more than 16 * 16 = 256, so the
  // sprite is drawn unblended.
  EXPECT_EQ(*t.At(305, 231), 0x7FFF) << "outside the circle";
  EXPECT_EQ(*t.At(320, 240), 0) << "the centre shows the background";
  EXPECT_EQ(*t.At(306, 250), 0) << "the clip's bottom is exclusive";
  EXPECT_EQ(*t.At(306, 249), 0x7FFF);
  EXPECT_EQ(*t.At(330, 235), 0) << "right of the clip";
  DrawArtThroughCircle(&SpanCopy, ArtImage{}, ScreenRect{0, 0, 640, 480}, 0, 0);  // nothing, no fault
}

}  // namespace
