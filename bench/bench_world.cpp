// The world model's hot paths: new items from server updates into the world, the serial lookup
// among 10,000 objects, and moving 1,000 mobiles one cell each.
//
//   ./build/bench/bench_world --benchmark_repetitions=5 --benchmark_min_time=0.2
// Targets: 10,000 new items under 10 ms; a lookup under 50 ns; 1,000 mobiles moved under 1 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/world_setup.h"
#include "core/ks_report.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

using benchworld::FreshWorld;
using benchworld::kCentre;

ObjectUpdate ItemUpdate(uint32_t n) {
  ObjectUpdate u;
  u.serial = 0x40000000u | n;
  u.graphic = sampledata::tile::kBook;
  u.amount = 1;
  // Spread over the 37 x 37 cells of the view, at several heights.
  u.x = static_cast<int16_t>(kCentre - 18 + static_cast<int>(n % 37));
  u.y = static_cast<int16_t>(kCentre - 18 + static_cast<int>((n / 37) % 37));
  u.z = static_cast<int8_t>(n % 16);
  return u;
}

void BM_HandleMoveTenThousandNewItems(benchmark::State& state) {
  FreshWorld();
  std::vector<ObjectUpdate> updates;
  for (uint32_t n = 1; n <= 10000; ++n) updates.push_back(ItemUpdate(n));
  for (auto _ : state) {
    for (const ObjectUpdate& u : updates) CObjectManager::HandleMove(u);
    state.PauseTiming();
    if (Lists().world.Count() != 10000) state.SkipWithError("not every item entered the world");
    CObjectManager::ClearWorld();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_HandleMoveTenThousandNewItems)->Unit(benchmark::kMillisecond);

void BM_GetObjectBySerialAmongTenThousand(benchmark::State& state) {
  FreshWorld();
  for (uint32_t n = 1; n <= 10000; ++n) CObjectManager::HandleMove(ItemUpdate(n));
  std::mt19937 rng(7);
  std::vector<uint32_t> serials(4096);
  for (uint32_t& s : serials) s = 0x40000000u | (1 + rng() % 10000);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GetObjectBySerial(serials[i]));
    i = (i + 1) & 4095;
  }
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_GetObjectBySerialAmongTenThousand);

void BM_MoveThousandMobilesOneCell(benchmark::State& state) {
  FreshWorld();
  std::vector<ObjectUpdate> mobiles;
  for (uint32_t n = 1; n <= 1000; ++n) {
    ObjectUpdate u = ItemUpdate(n);
    u.serial = n;  // a mobile serial
    u.graphic = 400;
    u.direction = 2;
    mobiles.push_back(u);
    CObjectManager::HandleMove(u);
  }
  int step = 1;
  for (auto _ : state) {
    // One cell east, then back west the next time.
    for (ObjectUpdate& u : mobiles) {
      u.x = static_cast<int16_t>(u.x + step);
      u.direction = step > 0 ? 2 : 6;
      CObjectManager::HandleMove(u);
    }
    CObjectManager::UpdateMovement();  // every mobile starts its step: out of its cell, into the next
    state.PauseTiming();
    for (int t = 0; t < 4; ++t) CObjectManager::UpdateMovement();  // the steps finish
    step = -step;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_MoveThousandMobilesOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
