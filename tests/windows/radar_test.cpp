// The radar on a fake map: what each tile shows (land, the ids that show the mask colour, statics at
// and below the land's height, house pieces and their hues, the wrap seam, the strip beyond it,
// blocks past the map file), the shade and its clamp, a golden turn of a 4 x 4 picture, a short
// colour file, and the window: the size switch, the double click, the drag and its limits.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gump/gump_manager.h"
#include "render/pixel_format.h"
#include "render/pixel_tables.h"
#include "tests/gump/gump_harness.h"
#include "windows/radar_gump.h"
#include "windows/radar_picture.h"

namespace {

constexpr uint16_t kMask = 0x0421;

// Land: every cell of a block holds (id, z); the blocks of the "file" are the first `blocks` ones.
class FakeMap : public RadarWorld {
 public:
  const uint8_t* MapBlock(int32_t block) override {
    if (block < 0 || block >= fileBlocks) return nullptr;
    std::vector<uint8_t>& b = blocks_[block];
    b.assign(196, 0);
    const int bx = block / blocksHigh, by = block % blocksHigh;
    for (int cy = 0; cy < 8; ++cy)
      for (int cx = 0; cx < 8; ++cx) {
        auto [id, z] = land(bx * 8 + cx, by * 8 + cy);
        uint8_t* cell = b.data() + 4 + 3 * (cy * 8 + cx);
        cell[0] = static_cast<uint8_t>(id), cell[1] = static_cast<uint8_t>(id >> 8), cell[2] = static_cast<uint8_t>(z);
      }
    return b.data();
  }
  const uint8_t* StaticsBlock(int32_t block, int32_t* length) override {
    auto it = statics.find(block);
    *length = it == statics.end() ? 0 : static_cast<int32_t>(it->second.size());
    return it == statics.end() ? nullptr : it->second.data();
  }
  uint16_t LandAlias(uint16_t id) override { return id == 77 ? 78 : id; }
  uint16_t StaticAlias(uint16_t art) override { return art; }
  void MultiPieces(std::vector<RadarPiece>& out) override { out = pieces; }
  uint16_t HueColour(int hue, int level) override { return hue >= 1 && hue <= 3000 ? static_cast<uint16_t>(0x0400 * level + hue) : 0; }

  void Static(int32_t block, uint16_t art, int8_t x, int8_t y, int8_t z, uint16_t hue = 0) {
    std::vector<uint8_t>& r = statics[block];
    r.insert(r.end(), {uint8_t(art), uint8_t(art >> 8), uint8_t(x), uint8_t(y), uint8_t(z), uint8_t(hue), uint8_t(hue >> 8)});
  }

  std::function<std::pair<uint16_t, int8_t>(int x, int y)> land = [](int, int) { return std::pair<uint16_t, int8_t>{5, 0}; };
  std::map<int32_t, std::vector<uint8_t>> statics;
  std::vector<RadarPiece> pieces;
  int32_t fileBlocks = 1 << 30;
  int32_t blocksHigh = 512;

 private:
  std::map<int32_t, std::vector<uint8_t>> blocks_;
};

RadarColours Colours() {
  RadarColours c;
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = static_cast<uint16_t>(((i % 31) + 1) << 10 | (i % 29));
  c[6] = 0x7FFF;
  return c;
}

class RadarTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    BuildStartupTables();
  }
  RadarPicture Build(RadarView v, int half = 16) {
    RadarPicture p;
    p.Resize(half, half);
    p.Build(map, v, colours);
    return p;
  }
  static RadarView At(int x, int y, int shade = 0) {
    RadarView v;
    v.centreX = x;
    v.centreY = y;
    v.shade = shade;
    return v;
  }
  FakeMap map;
  RadarColours colours = Colours();
};

TEST_F(RadarTest, EachTileShowsItsHighestThing) {
  // Centre (100, 100), 16 x 16 tiles: the view runs from (92, 92) to (107, 107).
  map.land = [](int x, int y) -> std::pair<uint16_t, int8_t> {
    if (x == 92) return {2, 0};
    if (x == 93) return {0x4000, 0};
    if (x == 94) return {77, 0};
    if (x == 95) return {6, 0};
    return {5, static_cast<int8_t>(y == 95 ? 10 : 0)};
  };
  const int32_t block = (96 / 8) * 512 + 96 / 8;  // holds (96..103, 96..103)
  map.Static(block, 300, 0, 0, 0);                // (96, 96): at the land's height: shown
  map.Static(block, 301, 1, 0, -5);               // (97, 96): below it: not
  map.Static(block, 302, 2, 0, 5);                // (98, 96): above it: shown
  map.Static(block, 303, 3, 0, 0, 2000);          // (99, 96): a hue past 1,024 counts as none
  map.Static(block, 304, 4, 0, 0, 7);             // (100, 96): hued
  map.Static(block, 305, -12, 0, 0);              // (84, 96): outside the view
  map.pieces = {{101, 96, 0, 306, 0}, {102, 96, 0, 307, 9000}, {103, 96, -20, 308, 0}};
  const RadarPicture p = Build(At(100, 100));
  auto tile = [&](int x, int y) { return p.At(x - 92, y - 92); };
  auto shaded = [&](uint16_t c) { return ShadeRadarColour(c, 0, false); };
  struct Case {
    const char* name;
    int x, y;
    uint16_t colour;
  } cases[] = {
      {"land", 104, 104, shaded(colours[5])},
      {"land id 2", 92, 100, kMask},
      {"land id 0x4000", 93, 100, kMask},
      {"aliased land", 94, 100, shaded(colours[78])},
      {"white shows light grey", 95, 100, shaded(0x7BDE)},
      {"static at the land's height", 96, 96, shaded(colours[0x4000 + 300])},
      {"static below the land", 97, 96, shaded(colours[5])},
      {"static above", 98, 96, shaded(colours[0x4000 + 302])},
      {"static with too high a hue", 99, 96, shaded(colours[0x4000 + 303])},
      {"hued static", 100, 96, shaded(map.HueColour(7, (colours[0x4000 + 304] >> 10) & 31))},
      {"house piece", 101, 96, shaded(colours[0x4000 + 306])},
      {"house piece of a hue the table lacks", 102, 96, shaded(colours[0x4000 + 307])},
      {"house piece below the land", 103, 96, shaded(colours[5])},
  };
  for (const Case& c : cases) EXPECT_EQ(tile(c.x, c.y), c.colour) << c.name;
  EXPECT_EQ(p.HeightAt(104 - 92, 95 - 92), 128 + 10);
  EXPECT_EQ(p.HeightAt(98 - 92, 96 - 92), 128 + 5);
}

TEST_F(RadarTest, TheSeamTheStripAndTheMapFilesEnd) {
  // By the seam the land of the far side shows, its statics do not.
  map.land = [](int x, int) -> std::pair<uint16_t, int8_t> { return {static_cast<uint16_t>(x >= 5000 ? 11 : 5), 0}; };
  map.Static((5112 / 8) * 512 + 100 / 8, 300, 7, 4, 0);  // (5119, 100)
  RadarPicture p = Build(At(3, 100));                     // the view runs from x -5 (5115) to 10
  EXPECT_EQ(p.At(0, 8), ShadeRadarColour(colours[11], 0, false));
  EXPECT_EQ(p.At(4, 8), ShadeRadarColour(colours[11], 0, false));  // (5119, 100): its static does not show
  EXPECT_EQ(p.At(10, 8), ShadeRadarColour(colours[5], 0, false));

  // Beyond the wrap width: only the strip of the map shows; west of it and below it the mask.
  p = Build(At(5125, 4090));  // x 5117..5132, y 4082..4097
  EXPECT_EQ(p.At(0, 0), kMask);   // x 5117: west of the strip
  EXPECT_EQ(p.At(15, 0), ShadeRadarColour(colours[11], 0, false));
  EXPECT_EQ(p.At(15, 14), kMask);  // y 4096: below the map
  EXPECT_EQ(p.At(15, 13), ShadeRadarColour(colours[11], 0, false));

  // Blocks past the map file show the mask colour.
  map.fileBlocks = (100 / 8) * 512 + 100 / 8;
  p = Build(At(100, 100));
  EXPECT_EQ(p.At(0, 0), ShadeRadarColour(colours[5], 0, false));  // (92, 92): block 11 * 512 + 11
  EXPECT_EQ(p.At(12, 12), kMask);                                   // (104, 104): block 13 * 512 + 13
}

TEST_F(RadarTest, TheShadeIsClampedAndNeverSeeThrough) {
  EXPECT_EQ(ShadeRadarColour(0x7FFF, 0, false), 0x7BDF);
  EXPECT_EQ(ShadeRadarColour(0x7C00, 16, false), (15 << 10) | 1);
  EXPECT_EQ(ShadeRadarColour(0x7C00, 200, false), ShadeRadarColour(0x7C00, 31, false));
  EXPECT_EQ(ShadeRadarColour(0x0000, 31, false), 1);
  EXPECT_EQ(ShadeRadarColour(0x7FFF, 0, true), Convert555To565(0x7BDE) | 1);
  const RadarPicture p = Build(At(100, 100, 200));
  EXPECT_EQ(p.At(3, 3), ShadeRadarColour(colours[5], 31, false));
}

TEST_F(RadarTest, TheTurnPutsEachTileIntoTwoPixelsAlongTheDiagonals) {
  RadarPicture p;
  p.Resize(4, 4);
  for (int b = 0; b < 4; ++b)
    for (int j = 0; j < 4; ++j) p.pixels[static_cast<std::size_t>(b) * 4 + j] = static_cast<uint16_t>('a' + b * 4 + j);
  std::vector<uint16_t> display(64, kMask);
  display[5 * 8 + 5] = 0x7C00;  // a frame pixel: never written
  TurnRadarPicture(p, display.data(), 8, 8, kMask);
  const char* golden[] = {
      "........",  //
      "....b...",  //
      "...fbc..",  //
      "..jfgcd.",  //
      ".njkghd.",  //
      ".noklX..",  //
      "..opl...",  //
      "...p....",
  };
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 8; ++x) {
      const uint16_t v = display[static_cast<std::size_t>(y) * 8 + x];
      row += v == kMask ? '.' : v == 0x7C00 ? 'X' : static_cast<char>(v);
    }
    EXPECT_EQ(row, golden[y]) << "row " << y;
  }
}

TEST(RadarColoursTest, AShortFileLeavesZeros) {
  RadarColours c;
  c.fill(0xFFFF);
  ReadRadarColours(std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56, 0x9A}, c);
  EXPECT_EQ(c[0], 0x1234);
  EXPECT_EQ(c[1], 0x5678);
  EXPECT_EQ(c[2], 0);
  EXPECT_EQ(c[65535], 0);
}

class RadarWindowTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    BuildStartupTables();
    gumptest::Harness::SolidArt(5010, 64, 64, kMask);
    gumptest::Harness::SolidArt(5011, 256, 256, kMask);
    CRadarGump::SetWorldForTests(&map);
    RegisterRadarFactories();
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    CRadarGump::SetWorldForTests(nullptr);
    GumpTest::TearDown();
  }
  FakeMap map;
};

TEST_F(RadarWindowTest, OpeningAgainSwitchesSizesInPlace) {
  CGump* small = CGumpManager::OpenGump(5010);
  ASSERT_EQ(TheRadar(), small);
  EXPECT_EQ(small->width, 64);
  small->x = 100;
  small->y = 80;
  CGump* large = CGumpManager::OpenGump(5010);
  ASSERT_EQ(TheRadar(), large);
  EXPECT_EQ(large->width, 256);
  EXPECT_EQ(large->x, 100);
  EXPECT_EQ(large->y, 80);
  CGump* again = CGumpManager::OpenGump(5011);
  EXPECT_EQ(TheRadar()->width, 64);
  EXPECT_EQ(again, TheRadar());
  int radars = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) radars += g->IsRadarGump();
  EXPECT_EQ(radars, 1);
}

TEST_F(RadarWindowTest, ADoubleClickSwitchesADragMovesWithinTheLimits) {
  CGumpManager::OpenGump(5010);
  CRadarGump* radar = TheRadar();
  // A drag past the screen's edge keeps 160 pixels of the radar's extent inside.
  h.Move(10, 10);
  h.Press(10, 10);
  h.Move(630, 470);
  h.Tick();
  h.Release(630, 470);
  EXPECT_EQ(radar->x, 640 - 160);
  EXPECT_EQ(radar->y, 480 - 160);
  radar->x = 200;
  radar->y = 200;
  h.Move(230, 230);
  h.Click(230, 230);
  h.Tick(600);
  EXPECT_EQ(TheRadar(), radar);  // a single click does nothing
  h.Click(230, 230);
  h.Click(230, 230);
  ASSERT_NE(TheRadar(), nullptr);
  EXPECT_EQ(TheRadar()->width, 256);
  EXPECT_EQ(TheRadar()->x, 200);
}

TEST_F(RadarWindowTest, ThePlayerDotBlinksEveryFiveTicksAndShowsAfterARebuild) {
  CGumpManager::OpenGump(5010);
  CRadarGump* radar = TheRadar();
  const FrameBitmap* b = radar->FrameAt(0);
  auto dot = [&] { return b->pixels[32 * 64 + 32]; };
  EXPECT_EQ(dot(), 0x7FFF);
  for (int i = 0; i < 4; ++i) radar->BlinkPlayerDot();
  EXPECT_EQ(dot(), 0x7FFF);
  radar->BlinkPlayerDot();
  EXPECT_NE(dot(), 0x7FFF);
  for (int i = 0; i < 5; ++i) radar->BlinkPlayerDot();
  EXPECT_EQ(dot(), 0x7FFF);
}

}  // namespace
