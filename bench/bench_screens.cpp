// The settings and creation screens, in the program started headless on the sample installation:
//  - a "prof.txt" of 2,000 blocks with one category naming all, read and linked (target: < 5 ms);
//  - the options window built from a description of 500 rows and drawn (target: < 20 ms), and one
//    step of a slider dragged (target: < 1 ms, without allocation; the allocations are counted);
//  - a credits frame of 5,000 lines, against a 640 x 480 copy measured in the same run (target:
//    under 3 times the copy).
//
//   ./build/bench/bench_screens --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "bench/started_program.h"
#include "core/language_manager.h"
#include "gump/gump_manager.h"
#include "render/back_buffer.h"
#include "screens/credits_screen.h"
#include "screens/options_gump.h"
#include "screens/profession_file.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/language_writers.h"

// Heap allocations: this program's operator new counts them (and takes its memory from malloc,
// which the matching delete gives back).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// 500 rows over the eight option tabs: check boxes, sliders and radio groups in turn.
std::vector<std::u16string> LargeDescription() {
  std::vector<std::u16string> e = {u"notice"};
  for (int tab = 0; tab < 10; ++tab) {
    if (tab == 4 || tab == 9) continue;
    e.insert(e.end(), {u"##", u"#TAB" + std::u16string(1, static_cast<char16_t>(u'0' + tab)), u"Tab", u"A tab of many rows."});
    for (int i = 0; i < 63 - (tab == 0 ? 4 : 0); ++i) {
      e.push_back(u"A row label long enough to wrap over the width of the window once or twice, row " +
                  std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
      e.push_back(i % 3 == 0 ? u"#CHECKBOX%AlwaysRun" : i % 3 == 1 ? u"#SLIDER[0-255]%SoundVol"
                                                                   : u"#RADIO[640x480|800x600|1024x768]%FullScreenRes");
    }
  }
  e.push_back(u"#END");
  return e;
}

bool StartOnce() {
  return benchprogram::StartOnce("screens", [](const std::string& folder) {
    sampledata::SectionContent options;
    options.name = "options";
    options.strings = LargeDescription();
    return sampledata::WriteFile(folder, "language/options.enu", sampledata::BuildLanguageSection(options));
  });
}

void BM_ProfessionFileOf2000Blocks(benchmark::State& state) {
  // The category names every profession, twenty names a "Children" line (a line holds 254 characters).
  std::string text = "Begin\nName all\nType Category\nTopLevel true\n";
  for (int i = 0; i < 2000; ++i) text += (i % 20 ? " p" : "Children p") + std::to_string(i) + (i % 20 == 19 ? "\n" : "");
  text += "End\n";
  for (int i = 0; i < 2000; ++i)
    text += "Begin\nName p" + std::to_string(i) + "\nTrueName \"Profession " + std::to_string(i) + "\"\nDesc " +
            std::to_string(i % 50) + "\nGump 5560\nSkill Magery 50\nSkill Tactics 30\nSkill Healing 20\n" +
            "Stat Str 40\nStat Dex 20\nStat Int 20\nEnd\n";
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (auto _ : state) {
    std::vector<ProfessionRecord> r = ParseProfessions(bytes);
    LinkProfessionParents(r);
    benchmark::DoNotOptimize(r.back().parent);
    if (r.size() != 2001 || r.back().parent != 0 || r.front().children.size() != 2000) state.SkipWithError("not linked");
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ProfessionFileOf2000Blocks)->Unit(benchmark::kMillisecond);

void BM_OptionsWindowOf500RowsBuiltAndDrawn(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no sample installation");
    return;
  }
  std::size_t rows = 0;
  for (auto _ : state) {
    CGump* w = NewOptionsGump();
    rows = static_cast<OptionsGump*>(w)->rows.size();
    w->AddGump(nullptr);
    const ScreenRect all{0, 0, 640, 480};
    CGumpManager::DrawAllGumps(all, 0);
    delete w;
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OptionsWindowOf500RowsBuiltAndDrawn)->Unit(benchmark::kMillisecond);

void BM_OptionsSliderDragStep(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no sample installation");
    return;
  }
  auto* w = static_cast<OptionsGump*>(NewOptionsGump());
  w->AddGump(nullptr);
  const std::vector<OptionsGump::LaidOutRow> laidOut = w->LayOutRows();
  OptionItem* slider = nullptr;
  int top = 0;
  for (const auto& r : laidOut)
    if (r.row->key == u"SoundVol") {
      slider = r.row;
      top = r.top;
      break;
    }
  if (!slider) {
    state.SkipWithError("no slider row");
    return;
  }
  int x = 70;
  long allocations = 0;
  for (auto _ : state) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    slider->OnClick(x, top + 5, top);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    x = x >= 200 ? 70 : x + 3;
  }
  state.counters["allocations"] = static_cast<double>(allocations);
  delete w;
}
BENCHMARK(BM_OptionsSliderDragStep)->Unit(benchmark::kMicrosecond);

CreditsScreen* LongCredits() {
  static CreditsScreen* credits = [] {
    auto* c = new CreditsScreen;
    std::string text = "! defaultfont 1\n";
    for (int i = 0; i < 5000; ++i) text += "A line of the credits, number " + std::to_string(i) + "\n";
    c->LoadFrom({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    c->rise = 240;  // a full screen of lines
    return c;
  }();
  return credits;
}

void BM_CreditsFrameOf5000Lines(benchmark::State& state) {
  if (!StartOnce()) {
    state.SkipWithError("no sample installation");
    return;
  }
  CreditsScreen* c = LongCredits();
  for (auto _ : state) {
    c->Draw();
    benchmark::DoNotOptimize(TheBackBuffer().pixels.data());
  }
  state.counters["lines"] = static_cast<double>(c->lines.size());
}
BENCHMARK(BM_CreditsFrameOf5000Lines)->Unit(benchmark::kMicrosecond);

// The reference: one 640 x 480 picture copied.
void BM_Copy640x480(benchmark::State& state) {
  std::vector<uint16_t> from(640 * 480, 0x1234), to(640 * 480, 0);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Copy640x480)->Unit(benchmark::kMicrosecond);

}  // namespace
