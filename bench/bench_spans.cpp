// The span functions: the copy span against memcpy of the same rows (measured side by side in each
// iteration), and the pixel rates of the transparent copy and the hue spans.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "render/hue_table.h"
#include "render/spans.h"

namespace {
constexpr int kW = 800, kH = 600;

struct Screen {
  std::vector<uint16_t> src = std::vector<uint16_t>(kW * kH);
  std::vector<uint16_t> dst = std::vector<uint16_t>(kW * kH);
  explicit Screen(int zeroPercent) {
    std::mt19937 rng(3);
    for (auto& p : src) p = (static_cast<int>(rng() % 100) < zeroPercent) ? 0 : static_cast<uint16_t>((rng() & 0x7FFF) | 1);
    for (int i = 0; i < kHueCount; ++i)
      for (int c = 0; c < kHueColorCount; ++c) g_HueTable[static_cast<size_t>(i)].colors[static_cast<size_t>(c)] = static_cast<uint16_t>(c * 0x421);
  }
  void Rows(SpanFunc f) {
    for (int y = 0; y < kH; ++y) f(dst.data() + y * kW, src.data() + y * kW, kW);
  }
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CopySpanVsMemcpy(benchmark::State& state) {
  Screen s(0);
  double spanTime = 0, memcpyTime = 0;
  // The library memcpy, called per row as the span does (not a copy the compiler expands inline).
  void* (*volatile libraryMemcpy)(void*, const void*, size_t) = &std::memcpy;
  bool spanFirst = false;
  for (auto _ : state) {
    // Alternating which goes first, so neither gains from the other's cache state.
    spanFirst = !spanFirst;
    for (int pass = 0; pass < 2; ++pass) {
      bool span = (pass == 0) == spanFirst;
      auto t0 = std::chrono::steady_clock::now();
      if (span)
        s.Rows(SpanCopy);
      else
        for (int y = 0; y < kH; ++y) libraryMemcpy(s.dst.data() + y * kW, s.src.data() + y * kW, kW * 2);
      benchmark::ClobberMemory();
      (span ? spanTime : memcpyTime) += Seconds(std::chrono::steady_clock::now() - t0);
    }
  }
  double pixels = static_cast<double>(state.iterations()) * kW * kH;
  state.counters["span_Mpix_s"] = pixels / spanTime / 1e6;
  state.counters["memcpy_Mpix_s"] = pixels / memcpyTime / 1e6;
  state.counters["span_vs_memcpy"] = memcpyTime / spanTime;
}
BENCHMARK(BM_CopySpanVsMemcpy)->Unit(benchmark::kMicrosecond);

template <SpanFunc F>
void BM_Span(benchmark::State& state) {
  Screen s(static_cast<int>(state.range(0)));
  CurrentHueIndex = 37;
  for (auto _ : state) {
    s.Rows(F);
    benchmark::DoNotOptimize(s.dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_Span<SpanCopyTransparent>)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Span<SpanHue>)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Span<SpanHueTransparent>)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Span<SpanPartialHue>)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Span<SpanTranslucent>)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Span<SpanBlend75>)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Span<SpanBlendTable>)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
