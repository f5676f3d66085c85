// Land tiles: the flat diamond against an oracle of its shape, its clipping; the sloped cell's
// lights, triangles and back-facing rule; its two triangles covering the cell with no gaps between
// neighbours; textures that are missing, numbered out of range or damaged.
#include <random>

#include "core/le_bytes.h"
#include "render/draw_target.h"
#include "render/pixel_tables.h"
#include "scene/land_draw.h"
#include "tests/scene/world_draw_fixture.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/player_movement.h"
#include "world/view_scroll.h"

namespace rendertest {
namespace {

constexpr uint16_t kTestLand = 5;  // art: each pixel holds its stored index + 1
constexpr uint16_t kTexturedLand = 6;
constexpr uint16_t kUntexturedLand = 7;
constexpr uint16_t kBadTextureLand = 8;
constexpr uint16_t kShortTextureLand = 9;
constexpr uint16_t kSentinel = 0x7C1F;

MemoryDataFiles LandFiles() {
  MemoryDataFiles f;
  sampledata::IndexedFile art(0x8000);
  std::vector<uint8_t> land;
  for (int i = 0; i < kLandImagePixels; ++i) PutLE16(land, static_cast<uint16_t>(i + 1));
  land.resize(2048, 0);
  for (uint16_t id : {uint16_t{0}, kTestLand}) art.Set(id, land);
  f.Put(kArtIndexFile, std::move(art));
  sampledata::IndexedFile tex(0x1000);
  std::vector<uint8_t> square, big, shortOne;
  for (int i = 0; i < 64 * 64; ++i) PutLE16(square, static_cast<uint16_t>(0x2000 + i % 4000));
  for (int i = 0; i < 128 * 128; ++i) PutLE16(big, static_cast<uint16_t>(0x1000 + i % 4000));
  shortOne.assign(square.begin(), square.begin() + 5000);
  tex.Set(10, square);
  tex.Set(11, big, 1);
  tex.Set(12, shortOne);
  f.Put(kTextureIndexFile, std::move(tex));
  return f;
}

class LandDrawTest : public WorldDrawTest {
 protected:
  void SetUp() override {
    files_ = &landFiles_;
    WorldDrawTest::SetUp();
    LandTileData* t = MutableLandTile(kTexturedLand);
    t->texture = 10;
    MutableLandTile(kBadTextureLand)->texture = 4096;
    MutableLandTile(kShortTextureLand)->texture = 12;
    MutableLandTile(kTestLand)->texture = 11;
    pixels_.assign(kW * kH, kSentinel);
    SetDrawTarget(pixels_.data(), kW, kH);
  }
  uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * kW + x)]; }
  void Clear() { std::fill(pixels_.begin(), pixels_.end(), kSentinel); }
  // Writes the four cells whose heights are the corners of cell (x, y) (the cells around stay at
  // height 0); Commit writes the map.
  void SetCorners(uint16_t land, int x, int y, std::array<int8_t, 4> c) {
    SetCell(x, y, land, c[0]);
    SetCell(x + 1, y, land, c[1]);
    SetCell(x + 1, y + 1, land, c[2]);
    SetCell(x, y + 1, land, c[3]);
  }
  // A sloped tile of cell (x, y) made from the written map, as the land window makes one.
  CSlopedLandTile* Sloped(int x, int y) {
    int8_t c[4];
    MapManager::GetCellCorners(x, y, c);
    CSlopedLandTile* t =
        NewSlopedLandTile(MapManager::GetLandTile(x, y), LandCell{static_cast<int16_t>(x), static_cast<int16_t>(y), c[0]}, c);
    t->AddToDrawList();
    land_.push_back(t);
    return t;
  }

  static constexpr int kW = 200, kH = 200;
  MemoryDataFiles landFiles_ = LandFiles();
  std::vector<uint16_t> pixels_;
};

// The flat diamond drawn unclipped, pixel by pixel: which pixels, and which stored pixel each shows.
TEST_F(LandDrawTest, TheFlatDiamondMatchesItsShape) {
  DrawLandTile(kTestLand, 10, 20, ScreenRect{0, 0, kW, kH});
  int rowStart = 0;
  for (int r = 0; r < 44; ++r) {
    const int stored = r < 22 ? 2 * r + 2 : 88 - 2 * r;
    for (int x = 0; x < 44; ++x) {
      // Row r is drawn where |2x - 43| <= 2r + 1 in the upper half and <= 85 - 2r in the lower.
      const bool inside = r < 43 && std::abs(2 * x - 43) <= (r < 22 ? 2 * r + 1 : 85 - 2 * r);
      const uint16_t p = At(10 + x, 20 + r);
      if (!inside) {
        EXPECT_EQ(p, kSentinel) << x << ", " << r;
        continue;
      }
      // The upper half stores exactly what it draws; the lower half one more pixel each side.
      const int first = r < 22 ? 21 - r : r - 22;
      EXPECT_EQ(p, rowStart + (x - first) + 1) << x << ", " << r;
    }
    rowStart += stored;
  }
  // Rows 0..20 store 462 pixels: row 21 draws 44 from column 0, row 22 42 from column 1, starting
  // with its second stored pixel (index 462 + 44 + 1).
  EXPECT_EQ(At(10, 20 + 21), 462 + 1);
  EXPECT_EQ(At(10 + 43, 20 + 21), 462 + 44);
  EXPECT_EQ(At(11, 20 + 22), 507 + 1);
  EXPECT_EQ(At(10, 20 + 22), kSentinel);
  EXPECT_EQ(At(10 + 21, 20 + 43), kSentinel) << "row 43 draws nothing";
}

TEST_F(LandDrawTest, AClippedDiamondDrawsOnlyInsideTheClip) {
  // Clipped to its right half, and to rows 5 to 29: nothing left of column 22 nor outside the rows.
  DrawLandTile(kTestLand, 10, 20, ScreenRect{10 + 22, 25, kW, 50});
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (At(x, y) != kSentinel) {
        EXPECT_GE(x, 32);
        EXPECT_GE(y, 25);
        EXPECT_LT(y, 50);
      }
  EXPECT_NE(At(32, 30), kSentinel);
  // A clip that ends at the tile's left edge draws nothing; the grey form maps through the table.
  Clear();
  DrawLandTile(kTestLand, 10, 20, ScreenRect{0, 0, 10, kH});
  EXPECT_TRUE(std::all_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p == kSentinel; }));
  DrawLandTileGrey(kTestLand, 10, 20, ScreenRect{0, 0, kW, kH});
  EXPECT_EQ(At(10 + 21, 20), GreyTable[1 + 0]);
}

TEST_F(LandDrawTest, SlopedTilesLightTriangleAndFaceAway) {
  struct Case {
    std::array<int8_t, 4> corners;
    int backFacing;
    std::array<int32_t, 6> triangles;
    std::array<int32_t, 2> high;
  };
  const std::vector<Case> cases = {
      {{0, 0, 11, 0}, 1, {0, 1, 3, 1, 2, 3}, {0, 2}},
      {{0, 0, 10, 0}, 0, {0, 1, 3, 1, 2, 3}, {0, 2}},
      {{0, 4, 0, 0}, 0, {0, 1, 2, 2, 3, 0}, {1, 2}},
      {{5, 0, 5, 9}, 0, {0, 1, 2, 2, 3, 0}, {0, 3}},
  };
  for (size_t i = 0; i < cases.size(); ++i) SetCorners(kTexturedLand, 1010 + 4 * static_cast<int>(i), 1000, cases[i].corners);
  SetCorners(kTexturedLand, 1030, 1030, {0, 8, 8, 0});
  SetCorners(kTexturedLand, 1040, 1040, {8, 0, 0, 8});
  SetCell(1000, 1000, kTexturedLand, 0);
  Commit();
  // Heights 0 all around: every cell normal is (0, 0, 968) and every corner light 5.
  CSlopedLandTile* level = Sloped(1000, 1000);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(level->cornerLights[c], 5) << c;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    CSlopedLandTile* t = Sloped(1010 + 4 * static_cast<int>(i), 1000);
    EXPECT_EQ(t->backFacing, c.backFacing);
    EXPECT_EQ(std::vector<int32_t>(t->triangles, t->triangles + 6), std::vector<int32_t>(c.triangles.begin(), c.triangles.end()));
    EXPECT_EQ(t->highCorners[0], c.high[0]);
    EXPECT_EQ(t->highCorners[1], c.high[1]);
  }
  // Slopes are shaded unlike level land and unlike each other, always within 0..15.
  CSlopedLandTile* east = Sloped(1030, 1030);
  CSlopedLandTile* west = Sloped(1040, 1040);
  const std::vector<int32_t> levelLights(4, 5);
  EXPECT_NE(std::vector<int32_t>(east->cornerLights, east->cornerLights + 4), levelLights);
  EXPECT_NE(std::vector<int32_t>(west->cornerLights, west->cornerLights + 4),
            std::vector<int32_t>(east->cornerLights, east->cornerLights + 4));
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(east->cornerLights[c] >= 0 && east->cornerLights[c] <= 15);
}

TEST_F(LandDrawTest, ABackFacingOrUntexturedSlopeIsNotDrawn) {
  struct Case {
    uint16_t land;
    std::array<int8_t, 4> corners;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {kTexturedLand, {0, 0, 10, 0}, true},       {kTexturedLand, {0, 0, 11, 0}, false},
      {kUntexturedLand, {0, 4, 0, 0}, false},     {kBadTextureLand, {0, 4, 0, 0}, false},
      {kShortTextureLand, {0, 4, 0, 0}, false},   {kTestLand, {0, 4, 0, 0}, true},
  };
  for (size_t i = 0; i < cases.size(); ++i) SetCorners(cases[i].land, 1000 + 4 * static_cast<int>(i), 1000, cases[i].corners);
  Commit();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    CSlopedLandTile* t = Sloped(1000 + 4 * static_cast<int>(i), 1000);
    TheViewScroll() = {t->box.left - 50, t->box.top - 50};
    Clear();
    t->Draw(ScreenRect{0, 0, kW, kH});
    const bool drawn = std::any_of(pixels_.begin(), pixels_.end(), [](uint16_t p) { return p != kSentinel; });
    EXPECT_EQ(drawn, c.drawn) << c.land << " " << int(c.corners[2]);
  }
  EXPECT_TRUE(Logged("texture record damaged: shorter than its square")) << "a short texture is reported";
}

// Heights (0, 0, 0, 21): the second triangle's top vertex moves one pixel right; at 20 it does not.
TEST_F(LandDrawTest, ASteepLeftCornerMovesTheSecondTriangle) {
  for (int8_t left : {int8_t{20}, int8_t{21}}) SetCorners(kTexturedLand, 1000 + 4 * left, 1000, {0, 0, 0, left});
  Commit();
  for (int8_t left : {int8_t{20}, int8_t{21}}) {
    CSlopedLandTile* t = Sloped(1000 + 4 * left, 1000);
    TheViewScroll() = {t->box.left - 50, t->isoY * 22 - 100};
    Clear();
    t->Draw(ScreenRect{0, 0, kW, kH});
    std::vector<uint16_t> drawn = pixels_;
    // Expected: the two triangles rasterized from the screen vertices as written for a sloped
    // cell (with L = 50 and T = 100 here): top (L + 22, T - 4 h0 - 1), right (L + 46, T - 4 h1 + 22),
    // bottom (L + 23, T - 4 h2 + 45), left (L, T - 4 h3 + 22). Heights (0, 0, 0, h) split along the
    // top-bottom diagonal: (top, right, bottom), then (bottom, left, top), whose top vertex moves one
    // pixel right when h is over 20.
    Clear();
    const LandTexture tex = GetLandTexture(10);
    const int32_t l = 50, top = 100;
    const LandVertex v[4] = {{l + 22, top - 1, 0, t->cornerLights[0]},
                             {l + 46, top + 22, 1, t->cornerLights[1]},
                             {l + 23, top + 45, 2, t->cornerLights[2]},
                             {l, top - 4 * left + 22, 3, t->cornerLights[3]}};
    const LandVertex first[3] = {v[0], v[1], v[2]};
    LandVertex second[3] = {v[2], v[3], v[0]};
    if (left > 20) second[2].x += 1;
    RasterTexturedTriangle(tex, first, ScreenRect{0, 0, kW, kH});
    RasterTexturedTriangle(tex, second, ScreenRect{0, 0, kW, kH});
    EXPECT_EQ(drawn, pixels_) << int(left);
  }
}

bool InTriangle(double px, double py, const double (&a)[2], const double (&b)[2], const double (&c)[2]) {
  auto cross = [](const double (&p)[2], const double (&q)[2], double x, double y) {
    return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
  };
  const double d1 = cross(a, b, px, py), d2 = cross(b, c, px, py), d3 = cross(c, a, px, py);
  return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

// A patch of sloped cells over random heights: every pixel inside a cell's exact projected shape
// is drawn, so neighbouring triangles leave no gaps.
TEST_F(LandDrawTest, SlopedCellsCoverTheirShapesWithoutGaps) {
  std::mt19937 rng(11);
  for (int round = 0; round < 4; ++round) {
    for (CDrawItem* t : land_) t->Release();
    land_.clear();
    const int x0 = 1000, y0 = 1000, n = 5;
    for (int y = y0 - 1; y <= y0 + n + 1; ++y)
      for (int x = x0 - 1; x <= x0 + n + 1; ++x) SetCell(x, y, kTexturedLand, static_cast<int8_t>(rng() % 7));
    Commit();
    std::vector<CSlopedLandTile*> tiles;
    for (int y = y0; y < y0 + n; ++y)
      for (int x = x0; x < x0 + n; ++x) tiles.push_back(Sloped(x, y));
    const CSlopedLandTile& corner = *tiles.front();
    TheViewScroll() = {corner.box.left - 100, corner.box.top - 20};
    Clear();
    for (CSlopedLandTile* t : tiles) t->Draw(ScreenRect{0, 0, kW, kH});
    int checked = 0;
    for (CSlopedLandTile* t : tiles) {
      const double l = t->box.left - TheViewScroll().x, m = t->isoY * 22 - TheViewScroll().y;
      const double p[4][2] = {{l + 22, m - 4 * t->corners[0]},
                              {l + 44, m - 4 * t->corners[1] + 22},
                              {l + 22, m - 4 * t->corners[2] + 44},
                              {l, m - 4 * t->corners[3] + 22}};
      const int* tri = t->triangles;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const double cx = x + 0.5, cy = y + 0.5;
          if (!InTriangle(cx, cy, p[tri[0]], p[tri[1]], p[tri[2]]) && !InTriangle(cx, cy, p[tri[3]], p[tri[4]], p[tri[5]]))
            continue;
          ++checked;
          ASSERT_NE(At(x, y), kSentinel) << "round " << round << ": a gap at " << x << ", " << y;
        }
    }
    EXPECT_GT(checked, 5000);
  }
}

// The pixels a sloped cell's two triangles draw with its box's left at l and its row's top at top.
void RasterCell(const CSlopedLandTile& t, int32_t l, int32_t top, const ScreenRect& clip) {
  const LandTexture tex = GetLandTexture(10);
  LandVertex v[4] = {{l + 22, top - 4 * t.corners[0] - 1, 0, t.cornerLights[0]},
                     {l + 46, top - 4 * t.corners[1] + 22, 1, t.cornerLights[1]},
                     {l + 23, top - 4 * t.corners[2] + 45, 2, t.cornerLights[2]},
                     {l, top - 4 * t.corners[3] + 22, 3, t.cornerLights[3]}};
  for (int i = 0; i < 2; ++i) {
    const int8_t* c = t.corners;
    if (i == 1 && c[0] == c[1] && c[1] == c[2] && c[3] > c[0] + 20) v[0].x += 1;
    const LandVertex tri[3] = {v[t.triangles[3 * i]], v[t.triangles[3 * i + 1]], v[t.triangles[3 * i + 2]]};
    RasterTexturedTriangle(tex, tri, clip);
  }
}

// A sloped cell keeps its drawn pixels for the next frames (from its second drawing on): drawn
// again, moved, clipped, partly off the target, or with changed lights (drawn anew, then kept
// again), it shows what its triangles draw there.
TEST_F(LandDrawTest, ASlopedCellDrawnAgainShowsWhatItsTrianglesDrawThere) {
  std::mt19937 rng(5);
  const int x0 = 1000, y0 = 1000, n = 3;
  for (int y = y0 - 1; y <= y0 + n + 1; ++y)
    for (int x = x0 - 1; x <= x0 + n + 1; ++x) SetCell(x, y, kTexturedLand, static_cast<int8_t>(rng() % 9) - 2);
  SetCorners(kTexturedLand, x0 + n, y0 + n, {0, 0, 0, 22});  // the steep left corner
  Commit();
  std::vector<CSlopedLandTile*> tiles;
  for (int y = y0; y < y0 + n; ++y)
    for (int x = x0; x < x0 + n; ++x) tiles.push_back(Sloped(x, y));
  tiles.push_back(Sloped(x0 + n, y0 + n));
  struct View {
    const char* name;
    int32_t dx, dy;
    ScreenRect clip;
  };
  const std::vector<View> views = {
      {"first", 0, 0, {0, 0, kW, kH}},          {"again", 0, 0, {0, 0, kW, kH}},
      {"moved", 3, -7, {0, 0, kW, kH}},         {"clipped", 0, 0, {60, 70, 81, 93}},
      {"off the left", 95, 0, {0, 0, kW, kH}},  {"off the bottom", 0, -150, {0, 0, kW, kH}},
      {"nothing", 0, 0, {50, 50, 50, 90}},
  };
  std::vector<uint16_t> drawn;
  auto expectSame = [&](CSlopedLandTile* t, const View& v, const char* when) {
    TheViewScroll() = {t->box.left - 50 + v.dx, t->isoY * 22 - 100 + v.dy};
    Clear();
    t->Draw(v.clip);
    drawn = pixels_;
    Clear();
    RasterCell(*t, t->box.left - TheViewScroll().x, t->isoY * 22 - TheViewScroll().y, v.clip);
    ASSERT_EQ(drawn, pixels_) << v.name << " " << when << ", cell " << t->locX << "," << t->locY;
  };
  for (CSlopedLandTile* t : tiles) {
    if (t->backFacing) continue;
    for (const View& v : views) expectSame(t, v, "");
    for (int c = 0; c < 4; ++c) t->cornerLights[c] = (t->cornerLights[c] + 3 + c) % 16;
    for (const View& v : {views[0], views[1], views[2], views[3]}) expectSame(t, v, "with new lights");
  }
}

// Two triangles rasterized in one pass give the pixels of the two drawn in turn: sharing an edge
// either way round (their rows joined), overlapping, apart, one above the other, one inside the
// other's rows or without height, clipped anywhere (a clip's top below a middle vertex included).
TEST_F(LandDrawTest, TwoTrianglesInOnePassDrawWhatTheyDrawInTurn) {
  const LandTexture tex = GetLandTexture(11);
  std::mt19937 rng(21);
  auto vertex = [&](int corner) {
    return LandVertex{static_cast<int32_t>(rng() % 120) + 20, static_cast<int32_t>(rng() % 120) + 20, corner,
                      static_cast<int32_t>(rng() % 20)};
  };
  auto clipOf = [&](int round) {
    if (round % 3 == 0) return ScreenRect{0, 0, kW, kH};
    const int32_t l = static_cast<int32_t>(rng() % 120), t = static_cast<int32_t>(rng() % 120);
    return ScreenRect{l, t, l + 1 + static_cast<int32_t>(rng() % 80), t + 1 + static_cast<int32_t>(rng() % 80)};
  };
  for (int round = 0; round < 600; ++round) {
    LandVertex a[3] = {vertex(0), vertex(1), vertex(2)}, b[3] = {vertex(2), vertex(3), vertex(0)};
    switch (round % 5) {
      case 0:  // a cell split along its top-bottom diagonal
      case 1:  // the same, the first triangle on the left
        b[0] = a[2];
        b[2] = a[0];
        if (round % 5 == 1) std::swap(a, b);
        break;
      case 2:  // split across: the two share the left-right diagonal
        b[0] = a[1];
        b[2] = a[2];
        break;
      case 3:  // the second without height
        b[1].y = b[0].y;
        b[2].y = b[0].y;
        break;
      default:  // anywhere
        break;
    }
    const ScreenRect clip = clipOf(round);
    Clear();
    RasterTexturedTrianglePair(tex, a, b, clip);
    const std::vector<uint16_t> joined = pixels_;
    Clear();
    RasterTexturedTrianglePairPlain(tex, a, b, clip);
    const std::vector<uint16_t> plain = pixels_;
    Clear();
    RasterTexturedTriangle(tex, a, clip);
    RasterTexturedTriangle(tex, b, clip);
    ASSERT_EQ(joined, pixels_) << "round " << round;
    ASSERT_EQ(plain, pixels_) << "round " << round << ", plain rows";
  }
}

TEST_F(LandDrawTest, DegenerateTrianglesDrawNothingAndReadNothingOutside) {
  const LandTexture tex = GetLandTexture(10);
  const std::vector<std::array<LandVertex, 3>> shapes = {
      {{{10, 10, 0, 0}, {10, 10, 1, 3}, {10, 10, 2, 15}}},  // a point
      {{{10, 10, 0, 0}, {50, 10, 1, 3}, {90, 10, 2, 15}}},  // a horizontal line
      {{{10, 10, 0, 0}, {30, 40, 1, 3}, {50, 70, 2, 15}}},  // collinear
      {{{-500, -500, 0, 0}, {700, 300, 1, 3}, {-20, 900, 2, 15}}},  // far outside the target
  };
  // What each shape may draw: nothing for the zero-height point and line; for the collinear one only
  // pixels along its line (the left edge runs a pixel left of the true edge); the huge one covers the
  // target. Every write stays inside the target and every texel read inside the texture (checked by
  // the sanitizers).
  struct Expect {
    const char* name;
    bool none, alongTheLine, covers;
  };
  const Expect expect[] = {
      {"a point", true, false, false},
      {"a horizontal line", true, false, false},
      {"collinear", false, true, false},
      {"far outside the target", false, false, true},
  };
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const auto& s = shapes[i];
    const LandVertex v[3] = {s[0], s[1], s[2]};
    for (bool grey : {false, true}) {
      Clear();
      if (grey)
        RasterTexturedTriangleGrey(tex, v, ScreenRect{0, 0, kW, kH});
      else
        RasterTexturedTriangle(tex, v, ScreenRect{0, 0, kW, kH});
      int drawn = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          if (At(x, y) == kSentinel) continue;
          ++drawn;
          if (expect[i].alongTheLine) {
            // The line from (10, 10) to (50, 70): x = 10 + (y - 10) * 2 / 3.
            const double lineX = 10 + (y - 10) * 2.0 / 3.0;
            EXPECT_TRUE(y >= 10 && y <= 70 && x >= lineX - 2 && x <= lineX + 1)
                << expect[i].name << (grey ? " (grey)" : "") << ": " << x << ", " << y;
          }
        }
      if (expect[i].none) {
        EXPECT_EQ(drawn, 0) << expect[i].name << (grey ? " (grey)" : "");
      }
      if (expect[i].covers) {
        EXPECT_EQ(drawn, kW * kH) << expect[i].name << (grey ? " (grey)" : "");
      }
      if (expect[i].alongTheLine) {
        EXPECT_GT(drawn, 0) << expect[i].name << ": its rows have width";
      }
    }
  }
}

}  // namespace
}  // namespace rendertest
