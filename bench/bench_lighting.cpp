// The light passes over an 800 x 600 screen at night, and a static drawn through the circle of
// transparency.
//
//   ./build/bench/bench_lighting --benchmark_repetitions=5 --benchmark_min_time=0.2
// Targets: the coloured pass without lights under 1.5 ms; with 200 lights of 96 x 96 in view under
// 8 ms; 2,000 light objects of which 20 in view within 1.5 x the time of those 20 alone; the plain
// pass no slower than the coloured; a 128 x 128 static through the circle (divide blend) under
// 100 us.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/world_setup.h"
#include "render/art.h"
#include "render/back_buffer.h"
#include "render/graphic_manager.h"
#include "render/light_manager.h"
#include "render/pixel_tables.h"
#include "scene/circle_trans.h"
#include "scene/light_levels.h"
#include "scene/light_passes.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/light_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/tile_data.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

namespace {

using benchworld::kCentre;
constexpr int kW = 800, kH = 600;
constexpr int kLight96 = 50;  // the sample's shape of 96 x 96

// A world of the sample tiles and light shapes, an 800 x 600 screen at night centred on (1000, 1000).
void NightWorld() {
  benchworld::FreshWorld();
  BuildStartupTables();
  SetScreenSize(kW, kH);
  CreateBackBuffer(kW, kH);
  TheViewScroll() = {(MapManager::Geometry().mapWidth) * 22 - kW / 2, 2 * kCentre * 22 - kH / 2};
  const sampledata::IndexedFile lights = sampledata::SampleLightFiles();
  thelightthingie::UseFileImages(lights.Index(), lights.Data());
  ResetLightLevels();
  GlobalLightLevel() = 20;
  std::mt19937 rng(5);
  for (uint16_t& p : TheBackBuffer().pixels) p = static_cast<uint16_t>(rng() & 0x7FFF);
}

// n lamps in view (within the screen), and `away` more far outside it.
void PlaceLamps(int n, int away) {
  std::mt19937 rng(11);
  for (int i = 0; i < n + away; ++i) {
    CObj* s = NewStaticObj(sampledata::tile::kLantern);
    s->direction = kLight96;
    const int d = static_cast<int>(rng() % 15) - 7, e = static_cast<int>(rng() % 11) - 5;
    if (i < n)
      s->PlaceInWorld(kCentre + (d + e) / 2, kCentre + (e - d) / 2, 0);
    else
      s->PlaceInWorld(kCentre + 26 + d, kCentre - 26 + e, 0);  // some 1,100 pixels to the right
  }
}

template <void (*Pass)(const ScreenRect&, const DrawTarget&)>
void RunPass(benchmark::State& state, int lamps, int away) {
  NightWorld();
  PlaceLamps(lamps, away);
  std::vector<uint16_t> picture = TheBackBuffer().pixels;
  const ScreenRect all{0, 0, kW, kH};
  const DrawTarget t = TheBackBuffer().TargetFor(all);
  for (auto _ : state) {
    Pass(all, t);
    state.PauseTiming();
    TheBackBuffer().pixels = picture;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
  CObjectManager::ResetForTests();
  thelightthingie::ResetForTests();
}

void BM_ColouredPassNoLights(benchmark::State& s) { RunPass<&RenderColoredLights>(s, 0, 0); }
void BM_ColouredPass200Lights96(benchmark::State& s) { RunPass<&RenderColoredLights>(s, 200, 0); }
void BM_ColouredPass20Lights(benchmark::State& s) { RunPass<&RenderColoredLights>(s, 20, 0); }
void BM_ColouredPass2000ObjectsOf20InView(benchmark::State& s) { RunPass<&RenderColoredLights>(s, 20, 1980); }
void BM_PlainPassNoLights(benchmark::State& s) { RunPass<&RenderMonoLights>(s, 0, 0); }
void BM_PlainPass200Lights96(benchmark::State& s) { RunPass<&RenderMonoLights>(s, 200, 0); }
BENCHMARK(BM_ColouredPassNoLights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredPass200Lights96)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredPass20Lights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColouredPass2000ObjectsOf20InView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPassNoLights)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPass200Lights96)->Unit(benchmark::kMillisecond);

void BM_StaticThroughTheCircleDivideBlend(benchmark::State& state) {
  NightWorld();
  std::vector<uint16_t> px(128 * 128);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint16_t>(((i * 2654435761u >> 9) & 0x7FFF) | 1);
  const std::vector<uint8_t> bytes = sampledata::EncodeItemArt(128, 128, px);
  const ArtImage art = ReadArtImage(bytes.data(), bytes.size());
  CircleTrans::SetRadius(60);  // not a power of two: the divide blend
  CircleTrans::SetPosition(kW / 2, kH / 2);
  if (CircleTrans::Current().blend != &CircleTrans::BlendDivide) state.SkipWithError("not the divide blend");
  const ScreenRect all{0, 0, kW, kH};
  SetDrawTarget(TheBackBuffer().TargetFor(all));
  for (auto _ : state) DrawArtThroughCircle(&SpanCopy, art, all, kW / 2 - 64, kH / 2 - 64);
  state.SetItemsProcessed(state.iterations() * 128 * 128);
  CircleTrans::ResetForTests();
}
BENCHMARK(BM_StaticThroughTheCircleDivideBlend)->Unit(benchmark::kMicrosecond);

}  // namespace
