// The gump layer's per-frame costs: CGumpManager::DrawAllGumps with 20 windows on an 800 x 600
// ring back buffer (the seam inside the screen, save-under and restore included), and
// CGumpManager::GetGumpAt over 100 top-level gumps, and the draw stamp of the windows a player
// keeps open (about 800 KB of bitmaps in the town at rest), against a memcpy of the same bytes.
//
//   taskset -c 3 ./build/bench/bench_gumps --benchmark_repetitions=5 --benchmark_min_time=0.3
// Pinned to one core: the drawing is bound by memory traffic (the save-under copies), so on a busy
// machine an unpinned run can take twice as long.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/view_state.h"
#include "gump/draw_stamp.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "render/graphic_manager.h"
#include "tests/support/gump_test_services.h"

namespace {

void SetUpScreen(int w, int h) {
  CGumpManager::ResetForTests();
  MouseManager::ResetForTests();
  gumptest::InstallGumpTestServices();
  ViewState::ResetForTests();
  ViewState::Instance().client = {w, h};
  SetScreenSize(w, h);
  gumptest::CreateDefaultBackBuffer(w, h);
  // Presenting is the renderer's cost, not the gump layer's.
  gumpsvc::Get().present = [](const ScreenRect&) {};
  CGumpManager::startup();
}

// A window of w x h with a bitmap holding transparent holes (every 8th pixel).
CGump* Window(int x, int y, int w, int h) {
  auto* g = new CGump(x, y, nullptr, nullptr, 1, w, h);
  FrameBitmap* b = g->SetFrameBitmap(0, w, h);
  for (int i = 0; i < w * h; ++i) b->pixels[i] = (i & 7) ? static_cast<uint16_t>(0x4210 | (i & 0x1F)) : 0;
  g->AddGump(nullptr);
  return g;
}

void BM_DrawAllGumps20Windows800x600(benchmark::State& state) {
  SetUpScreen(800, 600);
  gumptest::SetDefaultRingOffset(800LL * 600 - (300LL * 800 + 377));  // the seam mid-screen
  for (int i = 0; i < 20; ++i) Window((i % 5) * 150, (i / 5) * 140, 240, 200);
  const ScreenRect screen{0, 0, 800, 600};
  for (auto _ : state) {
    CGumpManager::DrawAllGumps(screen, 1);
    benchmark::ClobberMemory();
  }
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_DrawAllGumps20Windows800x600)->Unit(benchmark::kMicrosecond);

// The bytes of the bitmaps the town's open windows stamp every frame.
constexpr std::size_t kStampedBytes = 800 * 1024;

void BM_DrawStampOfTheOpenWindows(benchmark::State& state) {
  std::vector<uint16_t> pixels(kStampedBytes / 2);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 13);
  for (auto _ : state) {
    DrawStamp s;
    s.AddBytes(pixels.data(), kStampedBytes);
    benchmark::DoNotOptimize(s.Value());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStampedBytes));
}
BENCHMARK(BM_DrawStampOfTheOpenWindows)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfTheOpenWindows(benchmark::State& state) {
  std::vector<uint16_t> from(kStampedBytes / 2, 0x1234), to(kStampedBytes / 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kStampedBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kStampedBytes));
}
BENCHMARK(BM_MemcpyOfTheOpenWindows)->Unit(benchmark::kMicrosecond);

void BM_GetGumpAt100Gumps(benchmark::State& state) {
  SetUpScreen(800, 600);
  // 100 windows, the point under only the back-most one (every earlier one is tested and missed).
  Window(700, 500, 50, 50);
  for (int i = 0; i < 99; ++i) Window((i % 10) * 60, (i / 10) * 45, 50, 40);
  for (auto _ : state) benchmark::DoNotOptimize(CGumpManager::GetGumpAt(720, 520));
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_GetGumpAt100Gumps)->Unit(benchmark::kMicrosecond);

}  // namespace
