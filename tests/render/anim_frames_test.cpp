// Animation frames: reading entries with every bound checked, placing, drawing (mirrored, hued,
// darkened, clipped), the shadow, and the hit test against what the drawing covers.
#include <algorithm>
#include <functional>
#include <random>

#include "core/le_bytes.h"
#include "render/anim_frames.h"
#include "render/pixel_tables.h"
#include "tests/render/render_fixture.h"
#include "tools/sampledata/lib/anim_writer.h"

namespace {
using rendertest::RenderTest;
using sampledata::AnimPalette;
using sampledata::FramePicture;

constexpr int kW = 96, kH = 80;

// A picture of `w` x `h` around an anchor, filled by `index(x, y)` (0 leaves a pixel out).
template <class F>
FramePicture Picture(int w, int h, int anchorX, int anchorY, F index) {
  FramePicture p{w, h, anchorX, anchorY, std::vector<uint8_t>(static_cast<size_t>(w * h))};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.indices[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(index(x, y));
  return p;
}

AnimPalette GreyPalette() {
  AnimPalette pal{};
  for (int i = 1; i < 256; ++i) pal[static_cast<size_t>(i)] = static_cast<uint16_t>(0x8000 - i);  // never grey
  pal[1] = 0x4210;  // grey (16, 16, 16)
  return pal;
}

class AnimFrameTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    pixels_.assign(kW * kH, 0);
    SetDrawTarget(pixels_.data(), kW, kH);
    TheViewScroll() = {1000, 2000};
  }
  // Entry bytes kept alive for the frames read from them.
  const AnimFrame& Frame(const std::vector<FramePicture>& pictures, uint32_t index = 0) {
    bytes_ = sampledata::EncodeAnimEntry(GreyPalette(), pictures);
    entry_ = ReadAnimEntry(bytes_);
    EXPECT_EQ(ReadAnimFrame(entry_, index, frame_), FrameFind::Found);
    return frame_;
  }
  std::vector<uint16_t> pixels_;
  std::vector<uint8_t> bytes_;
  AnimEntry entry_;
  AnimFrame frame_;
};

// Every pixel a frame draws is a hit, and no other pixel is, mirrored or not, for frames whose runs
// start left of, on and right of the anchor and reach above and below it.
TEST_F(AnimFrameTest, EveryDrawnPixelHitsAndNoOtherDoes) {
  std::mt19937 rng(5);
  for (int round = 0; round < 12; ++round) {
    const int w = 5 + static_cast<int>(rng() % 40), h = 3 + static_cast<int>(rng() % 30);
    const int anchorX = static_cast<int>(rng() % (w + 10)) - 5, anchorY = static_cast<int>(rng() % (h + 6)) - 3;
    std::vector<uint8_t> holes(static_cast<size_t>(w * h));
    for (auto& b : holes) b = rng() % 4 == 0;
    const AnimFrame& f = Frame({Picture(w, h, anchorX, anchorY, [&](int x, int y) {
      return holes[static_cast<size_t>(y * w + x)] ? 0 : 2 + (x + y) % 5;
    })});
    for (bool mirrored : {false, true}) {
      SCOPED_TRACE(testing::Message() << "round " << round << (mirrored ? " mirrored" : ""));
      std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
      const int32_t ax = 1000 + 48, ay = 2000 + 50;
      DrawAnimFrame(mirrored, 0, ax, ay, ScreenRect{0, 0, kW, kH}, entry_.Palette(), f);
      const ScreenRect box = PlaceAnimFrame(f, mirrored, ax, ay);
      int drawn = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const bool painted = pixels_[static_cast<size_t>(y * kW + x)] != 0;
          drawn += painted;
          ASSERT_EQ(painted, AnimFrameHitTest(1000 + x, 2000 + y, mirrored, ax, ay, f)) << x << ", " << y;
          if (painted) {
            EXPECT_GE(1000 + x, box.left);
            EXPECT_LT(1000 + x, box.right);
            EXPECT_GE(2000 + y, box.top);
          }
        }
      EXPECT_GT(drawn, 0);
    }
  }
}

TEST_F(AnimFrameTest, AMirroredRunIsLaidOutRightToLeft) {
  // One run of three pixels, indices 2, 3, 4, starting one column right of the anchor.
  const AnimFrame& f = Frame({Picture(3, 1, -1, 1, [](int x, int) { return 2 + x; })});
  const AnimPalette pal = GreyPalette();
  DrawAnimFrame(false, 0, 1010, 2010, ScreenRect{0, 0, kW, kH}, entry_.Palette(), f);
  DrawAnimFrame(true, 0, 1010, 2020, ScreenRect{0, 0, kW, kH}, entry_.Palette(), f);
  auto at = [&](int x, int y) { return pixels_[static_cast<size_t>(y * kW + x)]; };
  EXPECT_EQ(at(11, 9), pal[2]);
  EXPECT_EQ(at(13, 9), pal[4]);
  // Mirrored: pixel j at column anchor - x - 1 - j.
  EXPECT_EQ(at(8, 19), pal[2]);
  EXPECT_EQ(at(6, 19), pal[4]);
  EXPECT_EQ(at(9, 19), 0);
}

TEST_F(AnimFrameTest, PlacementPutsTheBottomAtLeastAtTheAnchor) {
  struct Case {
    int anchorX, anchorY;
    bool mirrored;
    ScreenRect want;
  };
  // A 10 x 6 picture; its centre is (anchorX, anchorY - 6) after cropping.
  for (const Case& c : std::vector<Case>{{3, 6, false, {97, 194, 107, 200}},
                                         {3, 6, true, {93, 194, 103, 200}},
                                         {3, 2, false, {97, 198, 107, 204}},
                                         {3, 9, false, {97, 191, 107, 200}}}) {
    const AnimFrame& f = Frame({Picture(10, 6, c.anchorX, c.anchorY, [](int, int) { return 1; })});
    EXPECT_EQ(PlaceAnimFrame(f, c.mirrored, 100, 200), c.want) << c.anchorX << ", " << c.anchorY;
  }
}

TEST_F(AnimFrameTest, HueWordsColourPartiallyDarkenOrLeaveThePalette) {
  rendertest::FillTestHues();
  // Index 1 is grey, index 2 is not.
  const AnimFrame& f = Frame({Picture(2, 1, 0, 1, [](int x, int) { return 1 + x; })});
  const AnimPalette pal = GreyPalette();
  const uint16_t* hue7 = HueColors(6);
  struct Case {
    uint16_t word;
    uint16_t before;
    uint16_t wantGrey, wantColour;
  };
  const uint16_t dest = 0x7FFF;
  auto dark = [&](uint16_t p) {
    const uint8_t* row = ShadeTable[p < 0x6000 ? 23 - (p >> 10) : 0];
    return static_cast<uint16_t>(row[31] << 10 | row[31] << 5 | row[31]);
  };
  const std::vector<Case> cases = {
      {0x0000, dest, pal[1], pal[2]},
      {0x8000, dest, pal[1], pal[2]},  // the partial bit alone: no hue
      {7, dest, HueOf(hue7, pal[1]), HueOf(hue7, pal[2])},
      {0x8000 | 7, dest, HueOf(hue7, pal[1]), pal[2]},
      {0x4000 | 7, dest, dark(pal[1]), dark(pal[2])},
      {0xC000 | 7, dest, dark(pal[1]), pal[2]},
      {4000, dest, pal[1], pal[2]},  // outside the hue table: drawn as no hue
  };
  for (const Case& c : cases) {
    pixels_[0] = pixels_[1] = c.before;
    DrawAnimFrame(false, c.word, 1000, 2001, ScreenRect{0, 0, kW, kH}, entry_.Palette(), f);
    EXPECT_EQ(pixels_[0], c.wantGrey) << std::hex << c.word;
    EXPECT_EQ(pixels_[1], c.wantColour) << std::hex << c.word;
  }
}

TEST_F(AnimFrameTest, ClippingSkipsRunsAboveAndEndsAtTheBottom) {
  const AnimFrame& f = Frame({Picture(4, 10, 0, 10, [](int, int) { return 2; })});
  // Rows 2000 + 40 - 10 .. 2000 + 39; the clip keeps rows 33 and 34 and columns 1 and 2.
  DrawAnimFrame(false, 0, 1000, 2040, ScreenRect{1, 33, 3, 35}, entry_.Palette(), f);
  int drawn = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (pixels_[static_cast<size_t>(y * kW + x)]) {
        ++drawn;
        EXPECT_TRUE(x >= 1 && x < 3 && y >= 33 && y < 35) << x << ", " << y;
      }
  EXPECT_EQ(drawn, 4);
}

TEST_F(AnimFrameTest, TheShadowSkipsOddRowsAndLeansRight) {
  // Runs at y offsets -4 (even) and -3 (odd), each two pixels from the anchor's column.
  const AnimFrame& f = Frame({Picture(2, 2, 0, 4, [](int, int) { return 2; })});
  std::fill(pixels_.begin(), pixels_.end(), uint16_t{0x7FFF});
  DrawAnimFrameShadow(false, 1020, 2040, ScreenRect{0, 0, kW, kH}, f);
  std::vector<std::pair<int, int>> halved;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (pixels_[static_cast<size_t>(y * kW + x)] != 0x7FFF) {
        EXPECT_EQ(pixels_[static_cast<size_t>(y * kW + x)], 0x3DEF);
        halved.push_back({x, y});
      }
  // Row -4 lies two rows above the anchor, shifted two columns right; row -3 casts nothing.
  EXPECT_EQ(halved, (std::vector<std::pair<int, int>>{{22, 38}, {23, 38}}));
  std::fill(pixels_.begin(), pixels_.end(), uint16_t{0x7FFF});
  DrawAnimFrameShadow(true, 1020, 2040, ScreenRect{0, 0, kW, kH}, f);
  EXPECT_EQ(pixels_[38 * kW + 20], 0x3DEF);
  EXPECT_EQ(pixels_[38 * kW + 21], 0x3DEF);
}

// Damaged entries and frames: nothing is read past the entry and a bad frame draws nothing.
TEST_F(AnimFrameTest, DamagedEntriesAndFramesDrawNothing) {
  const std::vector<uint8_t> good = sampledata::EncodeAnimEntry(GreyPalette(), {Picture(4, 4, 2, 4, [](int, int) { return 2; })});
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    FrameFind want;
  };
  const std::vector<Case> cases = {
      {"intact", [](std::vector<uint8_t>&) {}, FrameFind::Found},
      {"no end mark", [](std::vector<uint8_t>& b) { b.resize(b.size() - 4); }, FrameFind::NoFrame},
      {"a run longer than the entry",
       [](std::vector<uint8_t>& b) { b[516 + 4 + 8] = 0xFF, b[516 + 4 + 9] |= 0x0F; }, FrameFind::NoFrame},
      {"a frame offset outside the entry", [](std::vector<uint8_t>& b) { StoreLE32(b.data() + 516, 0x7FFFFFF0u); },
       FrameFind::NoFrame},
      {"a frame offset of 0", [](std::vector<uint8_t>& b) { StoreLE32(b.data() + 516, 0); }, FrameFind::NoFrame},
      {"a frame count past the table", [](std::vector<uint8_t>& b) { StoreLE32(b.data() + 512, 1000000u); },
       FrameFind::NoEntry},
      {"shorter than the palette", [](std::vector<uint8_t>& b) { b.resize(300); }, FrameFind::NoEntry},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    c.damage(b);
    AnimEntry e = ReadAnimEntry(b);
    AnimFrame f;
    EXPECT_EQ(ReadAnimFrame(e, 0, f), c.want) << c.what;
    EXPECT_EQ(ReadAnimFrame(e, 1, f), e.Valid() ? FrameFind::OutOfRange : FrameFind::NoEntry) << c.what;
    std::fill(pixels_.begin(), pixels_.end(), uint16_t{0});
    ReadAnimFrame(e, 0, f);
    DrawAnimFrame(false, 0, 1020, 2030, ScreenRect{0, 0, kW, kH}, e.Palette(), f);
    const bool anyDrawn = std::any_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p != 0; });
    EXPECT_EQ(anyDrawn, c.want == FrameFind::Found) << c.what;
  }
  EXPECT_GT(CountReports(ReportLevel::Warning), 0) << "damaged records are reported";
}

TEST(AnimDirections, StoredDirectionAndMirrorByFacing) {
  const int stored[8] = {3, 2, 1, 0, 1, 2, 3, 4};
  const bool mirrored[8] = {true, true, true, false, false, false, false, false};
  for (int f = 0; f < 8; ++f) {
    EXPECT_EQ(StoredAnimDirection(f), stored[f]) << f;
    EXPECT_EQ(IsMirroredFacing(f), mirrored[f]) << f;
    EXPECT_EQ(StoredAnimDirection(f + 8), stored[f]);
  }
}

}  // namespace
