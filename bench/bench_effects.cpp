// Graphical effects: one gump tick of 500 live effects (flights, bursts in place, bursts on
// mobiles), with the heap allocations of the ticks counted, and 500 effects made from 0x70
// packets and closed.
//
//   ./build/bench/bench_effects --benchmark_repetitions=5 --benchmark_min_time=0.2
// Targets: a tick of 500 effects under 0.5 ms with no allocation (the allocs counter is 0); 500
// made through 0x70 and closed under 2 ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <map>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/world_setup.h"
#include "gump/gump_manager.h"
#include "handlers/effect_packets.h"
#include "render/back_buffer.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "scene/effect_factories.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

// Heap allocations while `g_counting` is set: this program's operator new counts them (and takes
// its memory from malloc, which the matching delete gives back).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using benchworld::kCentre;

// The sample's art, each entry taken out once, so that a lookup neither copies nor allocates.
void UseSampleArt() {
  static const std::map<uint32_t, std::vector<uint8_t>> entries = [] {
    std::map<uint32_t, std::vector<uint8_t>> m;
    const sampledata::IndexedFile art = sampledata::SampleArt();
    for (int32_t id = 0; id < art.Entries(); ++id)
      if (std::vector<uint8_t> bytes = art.Item(id); !bytes.empty()) m[static_cast<uint32_t>(id)] = std::move(bytes);
    return m;
  }();
  DataEntries().lookup = [](int indexFile, int, uint32_t id) -> DataEntry {
    if (indexFile != kArtIndexFile) return {};
    auto it = entries.find(id);
    return it == entries.end() ? DataEntry{} : DataEntry{it->second.data(), it->second.size(), 0};
  };
}

void FreshWorld() {
  CGumpManager::CloseAllGumps();
  benchworld::FreshWorld();
  UseSampleArt();
  SetScreenSize(800, 600);
  CreateBackBuffer(800, 600);
  TheViewScroll() = {MapManager::Geometry().mapWidth * 22 - 400, 2 * kCentre * 22 - 300};
}

// 500 effects that outlive the measured ticks: 200 slow flights to far places, 200 bursts in place
// and 100 bursts on 50 mobiles.
void MakeFiveHundred(std::vector<CMobile*>& mobiles) {
  for (uint32_t i = 0; i < 50; ++i) {
    ObjectUpdate u;
    u.serial = 100 + i;
    u.graphic = 400;
    u.x = static_cast<int16_t>(kCentre - 5 + static_cast<int>(i % 10));
    u.y = static_cast<int16_t>(kCentre - 5 + static_cast<int>(i / 10));
    CObjectManager::HandleMove(u);
    mobiles.push_back(static_cast<CMobile*>(GetObjectBySerial(u.serial)));
  }
  for (int i = 0; i < 500; ++i) {
    EffectRequest r;
    r.graphic = sampledata::effect_art::kLoopingBurst;
    r.sourcePlace = {kCentre - 8 + i % 17, kCentre - 8 + (i / 17) % 17, 0};
    r.speed = 0;
    r.duration = 0;  // 256 ticks
    if (i < 200) {
      r.kind = effect_kind::kMoving;
      r.targetPlace = {r.sourcePlace.x + 40, r.sourcePlace.y - 40, 0};
      NewHuedEffect(r, nullptr, nullptr);
    } else if (i < 400) {
      r.kind = effect_kind::kAtPlace;
      NewHuedEffect(r, nullptr, nullptr);
    } else {
      r.kind = effect_kind::kOnMobile;
      NewHuedEffect(r, mobiles[static_cast<std::size_t>(i % 50)], nullptr);
    }
  }
}

void BM_GumpTickOf500Effects(benchmark::State& state) {
  FreshWorld();
  std::vector<CMobile*> mobiles;
  MakeFiveHundred(mobiles);
  // A few ticks first, so that every list and table has its size.
  for (int i = 0; i < 3; ++i) CGumpManager::Update();
  long allocations = 0;
  int ticks = 0;
  for (auto _ : state) {
    g_allocations = 0;
    g_counting = true;
    CGumpManager::Update();
    g_counting = false;
    allocations += g_allocations;
    state.PauseTiming();
    if (++ticks == 200) {  // before the first effects end: made anew
      CGumpManager::CloseAllGumps();
      CObjectManager::ClearWorld();
      mobiles.clear();
      MakeFiveHundred(mobiles);
      for (int i = 0; i < 3; ++i) CGumpManager::Update();
      ticks = 0;
    }
    dirty_rects::ResetForTests();
    state.ResumeTiming();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  CGumpManager::CloseAllGumps();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_GumpTickOf500Effects)->Unit(benchmark::kMicrosecond);

void BM_FiveHundredMadeBy0x70AndClosed(benchmark::State& state) {
  FreshWorld();
  std::vector<std::vector<uint8_t>> packets;
  for (int i = 0; i < 500; ++i) {
    std::vector<uint8_t> p(28, 0);
    p[0] = 0x70;
    p[1] = static_cast<uint8_t>(i % 3 == 0 ? 0 : 2);  // flights and bursts
    p[10] = static_cast<uint8_t>(sampledata::effect_art::kMissile >> 8);
    p[11] = static_cast<uint8_t>(sampledata::effect_art::kMissile & 0xFF);
    const int x = kCentre - 8 + i % 17, y = kCentre - 8 + (i / 17) % 17;
    p[12] = static_cast<uint8_t>(x >> 8), p[13] = static_cast<uint8_t>(x);
    p[14] = static_cast<uint8_t>(y >> 8), p[15] = static_cast<uint8_t>(y);
    p[17] = static_cast<uint8_t>((x + 9) >> 8), p[18] = static_cast<uint8_t>(x + 9);
    p[19] = static_cast<uint8_t>(y >> 8), p[20] = static_cast<uint8_t>(y);
    p[22] = 5;   // speed
    p[23] = 20;  // duration
    packets.push_back(p);
  }
  for (auto _ : state) {
    for (const auto& p : packets) HandleGraphicalEffect(PacketBytes{p.data(), p.size()});
    CGumpManager::CloseMissileGumps();
    state.PauseTiming();
    dirty_rects::ResetForTests();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 500);
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_FiveHundredMadeBy0x70AndClosed)->Unit(benchmark::kMillisecond);

}  // namespace
