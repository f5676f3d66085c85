// Drawing a whole 800 x 600 screen of gump art (runs of mixed lengths, some transparent) through
// the transparent copy span into the back buffer's draw target.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "app/wiring.h"
#include "render/data_entries.h"
#include "render/gump_art.h"
#include "tools/sampledata/lib/art_writers.h"

namespace {

void BM_DrawGumpScreen(benchmark::State& state) {
  const int w = 800, h = 600;
  std::vector<uint16_t> px(static_cast<size_t>(w * h));
  std::mt19937 rng(8);
  for (size_t i = 0; i < px.size();) {
    size_t run = 1 + rng() % 24;
    uint16_t c = rng() % 5 == 0 ? 0 : static_cast<uint16_t>(rng() & 0x7FFF);
    for (size_t k = 0; k < run && i < px.size(); ++k) px[i++] = c;
  }
  std::vector<uint8_t> entry = sampledata::EncodeGumpArt(w, h, px);
  InstallProgramWiring();
  DataEntries().lookup = [&](int, int, uint32_t) { return DataEntry{entry.data(), entry.size(), sampledata::GumpExtra(w, h)}; };
  std::vector<uint16_t> screen(static_cast<size_t>(w * h));
  for (auto _ : state) {
    DrawGump(SpanCopyTransparent, 1, 0, 0, screen.data(), w, h);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations() * w * h);
  InstallProgramWiring();
}
BENCHMARK(BM_DrawGumpScreen)->Unit(benchmark::kMillisecond);

}  // namespace
