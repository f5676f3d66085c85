// Presentation: unrolling an 800 x 600 ring and converting it to 5-6-5 into a pitched surface,
// against memcpy of the same 960,000 bytes, side by side in each iteration; and PresentBackBuffer
// of an 800 x 600 frame that changed nothing (what an idle client pays per frame) against one whose
// every frame changed one pixel (on the headless backend).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "render/back_buffer.h"

namespace {
double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_UnrollRingVsMemcpy(benchmark::State& state) {
  const bool convert = state.range(0) != 0;
  BackBuffer bb;
  bb.width = 800;
  bb.height = 600;
  bb.pixels.resize(800 * 600);
  for (size_t i = 0; i < bb.pixels.size(); ++i) bb.pixels[i] = static_cast<uint16_t>(i * 31 & 0x7FFF);
  bb.SetRingOffset(800 * 237 + 411);  // the seam in the middle of a row
  const int pitch = 800;              // a texture's pitch
  std::vector<uint16_t> surface(static_cast<size_t>(pitch) * 600), plain(800 * 600);
  double unrollTime = 0, memcpyTime = 0;
  // The library memcpy (not a copy the compiler expands inline).
  void* (*volatile libraryMemcpy)(void*, const void*, size_t) = &std::memcpy;
  bool unrollFirst = false;
  for (auto _ : state) {
    // Alternating which goes first, so neither gains from the other's cache state.
    unrollFirst = !unrollFirst;
    for (int pass = 0; pass < 2; ++pass) {
      bool unroll = (pass == 0) == unrollFirst;
      auto t0 = std::chrono::steady_clock::now();
      if (unroll)
        UnrollRing(bb, bb.ringOffset, surface.data(), pitch, convert);
      else
        libraryMemcpy(plain.data(), bb.pixels.data(), 960000);
      benchmark::ClobberMemory();
      (unroll ? unrollTime : memcpyTime) += Seconds(std::chrono::steady_clock::now() - t0);
    }
  }
  state.counters["unroll_us"] = unrollTime / static_cast<double>(state.iterations()) * 1e6;
  state.counters["memcpy_us"] = memcpyTime / static_cast<double>(state.iterations()) * 1e6;
  state.counters["unroll_over_memcpy"] = unrollTime / memcpyTime;
}
BENCHMARK(BM_UnrollRingVsMemcpy)->ArgName("convert565")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_PresentBackBuffer(benchmark::State& state) {
  const bool changing = state.range(0) != 0;
  platform::SelectBackend(platform::BackendKind::Headless);
  CreateBackBuffer(800, 600);
  BackBuffer& bb = TheBackBuffer();
  for (size_t i = 0; i < bb.pixels.size(); ++i) bb.pixels[i] = static_cast<uint16_t>(i * 31 & 0x7FFF);
  bb.SetRingOffset(800 * 237 + 411);
  PresentBackBuffer();
  int64_t presented = 0;
  for (auto _ : state) {
    // The last pixel: an unchanged frame is compared in full before it is skipped.
    if (changing) bb.pixels.back() ^= 1;
    presented += PresentBackBuffer() ? 1 : 0;
  }
  state.counters["presented"] = static_cast<double>(presented) / static_cast<double>(state.iterations());
  DeleteBackBuffer();
}
BENCHMARK(BM_PresentBackBuffer)->ArgName("changing")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
