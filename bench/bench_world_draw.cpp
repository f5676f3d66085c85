// Drawing the world: a full redraw of an 800 x 600 view of a dense scene (land, two statics a cell,
// 30 dressed mobiles; on level land and on hills) against a memcpy of the frame, a few small dirty
// rectangles a frame over the level scene (people walking in a town), one full figure, flat and
// sloped land tiles, a screen covered with sloped tiles (redrawn, and drawn for the first time),
// and picking on the dense scene. The sample installation's art, animations and textures are
// served from memory.
//
//   ./build/bench/bench_world_draw --benchmark_repetitions=5 --benchmark_min_time=0.2
// Targets: the full redraw under 2 ms; a figure with a mount and ten layers under 100 us; a flat
// land tile under 0.5 us, a sloped textured one under 3 us, about 1,000 sloped tiles under 3 ms;
// PickDrawItem under 50 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "bench/world_setup.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/draw_target.h"
#include "render/graphic_manager.h"
#include "scene/culling.h"
#include "scene/picking.h"
#include "scene/world_draw_hooks.h"
#include "scene/world_redraw.h"
#include "tests/support/memory_data_files.h"
#include "tests/support/world_scene.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/body_types.h"
#include "world/draw_grid.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

namespace {

namespace tile = sampledata::tile;
using testsupport::TerrainCell;

using benchworld::kCentre;
constexpr int kWidth = 800, kHeight = 600;

// Rolling land: hills of up to 12 steps on grass, so about half the cells are sloped.
TerrainCell Hills(int x, int y) {
  const int h = ((x * 7 + y * 13) % 9 == 0) ? 6 : ((x / 3 + y / 2) % 3) * 2;
  return {1, static_cast<int8_t>(h)};
}

// Land tiles made straight from a terrain, flat where a cell's four corners agree and sloped
// elsewhere. (No map is open: the slopes' lights are those of level surroundings, which costs the
// drawing the same.)
std::vector<CDrawItem*> MakeLand(int x0, int y0, int x1, int y1, const std::function<TerrainCell(int, int)>& terrain) {
  std::vector<CDrawItem*> made;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const int8_t c[4] = {terrain(x, y).z, terrain(x + 1, y).z, terrain(x + 1, y + 1).z, terrain(x, y + 1).z};
      const LandCell cell{static_cast<int16_t>(x), static_cast<int16_t>(y), c[0]};
      const uint16_t land = terrain(x, y).land;
      CDrawItem* t = c[0] == c[1] && c[1] == c[2] && c[2] == c[3] ? static_cast<CDrawItem*>(NewFlatLandTile(land, cell))
                                                                  : static_cast<CDrawItem*>(NewSlopedLandTile(land, cell, c));
      t->AddToDrawList();
      made.push_back(t);
    }
  return made;
}

struct World {
  std::vector<CDrawItem*> land;
  // Everything made goes: the land, the objects, the player.
  void Release() {
    for (CDrawItem* t : land) t->Release();
    land.clear();
    CObjectManager::ResetForTests();
  }
};

// A fresh world with the sample's tile data, animations and art, the view centred on the player.
void FreshWorld() {
  culling::ResetForTests();
  benchworld::FreshWorld();
  testsupport::MemoryDataFiles::Sample().Install();
  InitBodyTypes();
  testsupport::LoadSampleHues();
  WorldDrawHooks& d = WorldDraw();
  d.hoveredItem = [] { return static_cast<const CObj*>(nullptr); };
  d.hoveredMobile = [] { return static_cast<const CMobile*>(nullptr); };
  d.gmPageSerial = [] { return 0xFFFFFFFFu; };
  SetScreenSize(kWidth, kHeight);
  CreateBackBuffer(kWidth, kHeight);
}

void Dress(CMobile* m, uint32_t& serial, bool tenLayers) {
  using testsupport::Wear;
  Wear(m, serial++, tile::kShirt, 5, 38);
  Wear(m, serial++, tile::kPants, 4, 1109);
  Wear(m, serial++, tile::kBoots, 3);
  Wear(m, serial++, tile::kHat, 6, 90);
  Wear(m, serial++, tile::kCloak, 20, 33);
  Wear(m, serial++, tile::kSword, 1);
  if (!tenLayers) return;
  // Four more layers in the clothes of the sample: gloves, a tunic, a sash and a skirt.
  Wear(m, serial++, tile::kShirt, 7, 150);
  Wear(m, serial++, tile::kShirt, 13, 160);
  Wear(m, serial++, tile::kPants, 10, 170);
  Wear(m, serial++, tile::kPants, 24 - 1, 180);
}

TerrainCell Level(int, int) { return {1, 0}; }

// The dense scene: land over the view (level, or hills where most cells slope), two statics on
// every cell, 30 dressed mobiles, the player.
World DenseScene(bool hills) {
  FreshWorld();
  World w;
  w.land = MakeLand(kCentre - 24, kCentre - 24, kCentre + 24, kCentre + 24, hills ? Hills : Level);
  auto* player = new CPlayerMobile(1, 400, 0);
  player->PlaceInWorld(kCentre, kCentre, 0);
  player->standing = 1;
  player->direction = 4;
  uint32_t serial = 0x40000001u;
  Dress(player, serial, false);
  for (int y = kCentre - 18; y <= kCentre + 18; ++y)
    for (int x = kCentre - 18; x <= kCentre + 18; ++x) {
      const int z = hills ? Hills(x, y).z : 0;
      testsupport::PlaceStatic((x + y) % 3 ? tile::kCrate : tile::kWall, x, y, z);
      testsupport::PlaceStatic((x * y) % 2 ? tile::kBook : tile::kBread, x, y, z + 4);
    }
  std::mt19937 rng(1);
  for (uint32_t i = 0; i < 30; ++i) {
    const int x = kCentre - 8 + static_cast<int>(rng() % 17), y = kCentre - 8 + static_cast<int>(rng() % 17);
    const int z = hills ? Hills(x, y).z : 0;
    CMobile* m = testsupport::PlaceMobile(100 + i, i % 2 ? 400 : 401, x, y, z, static_cast<uint8_t>(rng() % 8));
    Dress(m, serial, false);
    if (i % 5 == 0) testsupport::Wear(m, serial++, tile::kHorseMount, 25);
  }
  UpdateRoofCutoff();
  int32_t ax = 0, foot = 0, ay = 0;
  player->FigureAnchor(ax, foot, ay);
  TheViewScroll() = {ax - kWidth / 2, ay - kHeight / 2};
  return w;
}

void FullRedraw() {
  InvalidateScreen();
  RedrawWorld();
}

void BM_MemcpyOfTheFrame(benchmark::State& state) {
  std::vector<uint16_t> from(kWidth * kHeight, 0x1234), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * 2));
}
BENCHMARK(BM_MemcpyOfTheFrame)->Unit(benchmark::kMicrosecond);

// Range 0: level land; range 1: hills.
void BM_FullRedrawOfADenseScene(benchmark::State& state) {
  World w = DenseScene(state.range(0) != 0);
  int sloped = 0;
  for (CDrawItem* t : w.land) sloped += t->IsSlopedLandTile();
  state.counters["sloped share"] = static_cast<double>(sloped) / static_cast<double>(w.land.size());
  for (auto _ : state) {
    FullRedraw();
    benchmark::DoNotOptimize(TheBackBuffer().pixels.data());
  }
  w.Release();
}
BENCHMARK(BM_FullRedrawOfADenseScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A frame of a town where people walk: a few small rectangles (a figure's size, scattered over the
// view) dirtied and redrawn with their light pass. Range: rectangles a frame.
void BM_FewSmallDirtyRectsOverADenseTown(benchmark::State& state) {
  World w = DenseScene(false);
  FullRedraw();
  std::mt19937 rng(5);
  std::vector<ScreenRect> rects(64);
  for (ScreenRect& r : rects) {
    const int x = static_cast<int>(rng() % (kWidth - 60)), y = static_cast<int>(rng() % (kHeight - 90));
    r = ScreenRect{x, y, x + 60, y + 90};
  }
  const size_t perFrame = static_cast<size_t>(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < perFrame; ++i) DirtyRect(rects[(next + i) & 63]);
    next = (next + perFrame) & 63;
    RedrawWorld();
    benchmark::DoNotOptimize(TheBackBuffer().pixels.data());
  }
  w.Release();
}
BENCHMARK(BM_FewSmallDirtyRectsOverADenseTown)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_FigureWithMountAndTenLayers(benchmark::State& state) {
  FreshWorld();
  World w;
  auto* player = new CPlayerMobile(1, 400, 0);
  player->PlaceInWorld(kCentre, kCentre, 0);
  CMobile* m = testsupport::PlaceMobile(2, 400, kCentre + 1, kCentre + 1, 0, 2);
  uint32_t serial = 0x40000001u;
  Dress(m, serial, true);
  testsupport::Wear(m, serial++, tile::kHorseMount, 25);
  std::vector<uint16_t> target(200 * 200);
  SetDrawTarget(target.data(), 200, 200);
  int32_t ax = 0, foot = 0, ay = 0;
  m->FigureAnchor(ax, foot, ay);
  TheViewScroll() = {ax - 100, ay - 150};
  for (auto _ : state) {
    m->Draw(ScreenRect{0, 0, 200, 200});
    benchmark::DoNotOptimize(target.data());
  }
  w.Release();
}
BENCHMARK(BM_FigureWithMountAndTenLayers)->Unit(benchmark::kMicrosecond);

// One land tile drawn again and again: flat (range 0) or sloped and textured (range 1).
void BM_LandTile(benchmark::State& state) {
  FreshWorld();
  World w;
  // Sloped: the east corners of the cell stand 4 higher than the west ones.
  w.land = MakeLand(kCentre, kCentre, kCentre, kCentre, [&](int x, int) {
    return TerrainCell{1, static_cast<int8_t>(state.range(0) && x > kCentre ? 4 : 0)};
  });
  CDrawItem* t = w.land.front();
  if ((t->IsSlopedLandTile() != 0) != (state.range(0) != 0)) state.SkipWithError("not the kind of tile asked for");
  std::vector<uint16_t> target(100 * 100);
  SetDrawTarget(target.data(), 100, 100);
  TheViewScroll() = {t->box.left - 20, t->box.top - 20};
  for (auto _ : state) {
    t->Draw(ScreenRect{0, 0, 100, 100});
    benchmark::DoNotOptimize(target.data());
  }
  w.Release();
}
BENCHMARK(BM_LandTile)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A screen of sloped tiles as the world pass draws them: the isometric grid laid over a 1280 x 720
// target (about a thousand cells overlap it), each tile clipped to the screen. Every cell is sloped
// as the single tile above, one side 4 steps higher than the other, in ridges.
// How a screen of sloped cells is drawn: every time as a cell never drawn, every time as the
// second drawing (the one that keeps its pixels), or again with the pixels kept.
enum class SlopedDrawing { kFirst, kSecond, kAgain };

void ScreenOfSlopedTiles(benchmark::State& state, SlopedDrawing drawing) {
  FreshWorld();
  World w;
  w.land = MakeLand(kCentre - 24, kCentre - 24, kCentre + 24, kCentre + 24,
                    [](int x, int) { return TerrainCell{1, static_cast<int8_t>((x % 2) * 4)}; });
  constexpr int32_t tw = 1280, th = 720;
  std::vector<uint16_t> target(static_cast<size_t>(tw) * static_cast<size_t>(th));
  SetDrawTarget(target.data(), tw, th);
  const CDrawItem* centre = w.land[w.land.size() / 2];
  TheViewScroll() = {centre->box.left + 22 - tw / 2, centre->box.top + 22 - th / 2};
  const ScreenRect screen{TheViewScroll().x, TheViewScroll().y, TheViewScroll().x + tw, TheViewScroll().y + th};
  std::vector<CSlopedLandTile*> onScreen;
  for (CDrawItem* t : w.land)
    if (t->IsSlopedLandTile() && !IntersectRects(t->box, screen).Empty()) onScreen.push_back(static_cast<CSlopedLandTile*>(t));
  const auto drawAll = [&] {
    for (CSlopedLandTile* t : onScreen) t->Draw(ScreenRect{0, 0, tw, th});
  };
  for (auto _ : state) {
    if (drawing != SlopedDrawing::kAgain) {
      state.PauseTiming();
      for (CSlopedLandTile* t : onScreen) t->sprite.Forget();
      if (drawing == SlopedDrawing::kSecond) drawAll();
      state.ResumeTiming();
    }
    drawAll();
    benchmark::DoNotOptimize(target.data());
  }
  state.counters["sloped tiles"] = static_cast<double>(onScreen.size());
  w.Release();
}
void BM_AScreenOfSlopedTiles(benchmark::State& state) { ScreenOfSlopedTiles(state, SlopedDrawing::kAgain); }
void BM_AScreenOfSlopedTilesDrawnFirst(benchmark::State& state) { ScreenOfSlopedTiles(state, SlopedDrawing::kFirst); }
void BM_AScreenOfSlopedTilesDrawnSecond(benchmark::State& state) { ScreenOfSlopedTiles(state, SlopedDrawing::kSecond); }
BENCHMARK(BM_AScreenOfSlopedTilesDrawnFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AScreenOfSlopedTilesDrawnSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AScreenOfSlopedTiles)->Unit(benchmark::kMillisecond);

void BM_PickDrawItemOnADenseScene(benchmark::State& state) {
  World w = DenseScene(true);
  std::mt19937 rng(9);
  std::vector<std::pair<int, int>> points(1024);
  for (auto& p : points) p = {static_cast<int>(rng() % kWidth), static_cast<int>(rng() % kHeight)};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PickDrawItem(points[i].first, points[i].second, 0));
    i = (i + 1) & 1023;
  }
  w.Release();
}
BENCHMARK(BM_PickDrawItemOnADenseScene)->Unit(benchmark::kMicrosecond);

}  // namespace
