// Turned art frames and the widening of their boxes.
#include "render/pixel_tables.h"
#include "render/rotated_sprites.h"
#include "tests/render/render_fixture.h"

namespace {
using rendertest::RenderTest;

// Checks art frames turned by an angle of 256 steps to the circle. The rectangle test is plain
// arithmetic; the others encode a small frame, read it back as art, draw it into an in-memory
// target and compare the pixels. The target is refilled between draws within a test, so a pixel
// left by one draw cannot pass for the next.
TEST(RotateBoundingRect, QuarterTurnAndNoTurn) {
  ScreenRect box{0, 0, 40, 20};
  // The centre (20, 10) stays and the half extents 20 and 10 change places: x runs from 10 to 30,
  // y from -10 to 30.
  RotateBoundingRect(64, box);
  EXPECT_EQ(box, (ScreenRect{10, -10, 30, 30}));
  ScreenRect same{3, 4, 17, 10};
  RotateBoundingRect(0, same);
  EXPECT_EQ(same, (ScreenRect{3, 4, 17, 10}));
}

class Rotated : public RenderTest {
 protected:
  // A 5 x 4 frame with distinct pixels, (0, 0) transparent.
  std::vector<uint16_t> px = [] {
    std::vector<uint16_t> p(20);
    // Pixel i is the grey with i in each channel, so none equals the 0x1111 background (channels
    // 4, 8, 17).
    for (int i = 1; i < 20; ++i) p[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 0x421 & 0x7FFF);
    return p;
  }();
  // Members initialise in declaration order: px, then the record encoded from it, then the art
  // read from that record.
  std::vector<uint8_t> bytes = sampledata::EncodeItemArt(5, 4, px);
  ArtImage art = ReadArtImage(bytes.data(), bytes.size());
  static constexpr int kW = 12, kH = 10;
  std::vector<uint16_t> dest = std::vector<uint16_t>(kW * kH, 0x1111);
  void SetUp() override {
    RenderTest::SetUp();
    SetDrawTarget(dest.data(), kW, kH);
  }
  uint16_t At(int x, int y) const { return dest[static_cast<size_t>(y * kW + x)]; }
  uint16_t Src(int x, int y) const { return px[static_cast<size_t>(y * 5 + x)]; }
};

TEST_F(Rotated, AngleZeroCopiesAndHalfTurnFlips) {
  const ScreenRect all{0, 0, kW, kH};
  DrawArtRotated(art, ScreenRect{0, 0, 5, 4}, 1, 2, 0, all);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(At(1 + x, 2 + y), Src(x, y) ? Src(x, y) : 0x1111);

  std::fill(dest.begin(), dest.end(), 0x1111);
  DrawArtRotated(art, ScreenRect{0, 0, 5, 4}, 1, 2, 128, all);
  // Half a turn about (2, 2): destination (i, j) reads source (4 - i, 4 - j), inside the frame.
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) {
      int sx = 4 - i, sy = 4 - j;
      // The row test must come first: for j = 0, sy is 4 and Src would index past the 20 pixels.
      uint16_t want = (sy < 4 && Src(sx, sy)) ? Src(sx, sy) : 0x1111;
      EXPECT_EQ(At(1 + i, 2 + j), want) << i << "," << j;
    }
}

TEST_F(Rotated, WideBoundsDrawOnlyInsideTheClip) {
  // Bounds reaching 5 columns past the frame on both sides; screen column x shows frame column x - 2.
  DrawArtRotated(art, ScreenRect{-5, 0, 10, 4}, -3, 0, 0, ScreenRect{3, 0, 6, kH});
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // The clip's columns 3 to 5 show frame columns 1 to 3. Its bounds are tested before Src,
      // which has no range check of its own.
      bool inside = x >= 3 && x < 6 && y < 4 && Src(x - 2, y) != 0;
      EXPECT_EQ(At(x, y), inside ? Src(x - 2, y) : 0x1111) << x << "," << y;
    }
}

TEST_F(Rotated, HuedAndBlendedForms) {
  rendertest::FillTestHues();
  const ScreenRect all{0, 0, kW, kH};
  DrawArtRotatedHued(art, ScreenRect{0, 0, 5, 4}, 0, 0, 0, all, 9);
  EXPECT_EQ(At(1, 0), g_HueTable[9].colors[GreyLevelTable[Src(1, 0)]]);
  EXPECT_EQ(At(0, 0), 0x1111) << "transparent";
  std::fill(dest.begin(), dest.end(), 0x1111);
  DrawArtRotatedHued(art, ScreenRect{0, 0, 5, 4}, 0, 0, 0, all, kHueCount + 3);
  EXPECT_EQ(At(1, 0), Src(1, 0)) << "a hue outside the table draws no hue";

  SelectBlendTable(2);
  std::fill(dest.begin(), dest.end(), 0x1111);
  DrawArtRotatedBlend(art, ScreenRect{0, 0, 5, 4}, 0, 0, 0, all);
  // Level 2 is stored at index 1 and adds channels up to 31.
  EXPECT_EQ(At(2, 0), BlendThroughTable(BlendTables[1], 0x1111, Src(2, 0)));
  std::fill(dest.begin(), dest.end(), 0x1111);
  DrawArtRotatedHuedBlend(art, ScreenRect{0, 0, 5, 4}, 0, 0, 0, all, 9);
  EXPECT_EQ(At(2, 0), BlendThroughTable(BlendTables[1], 0x1111, g_HueTable[9].colors[(Src(2, 0) >> 5) & 31]));
}

}  // namespace
