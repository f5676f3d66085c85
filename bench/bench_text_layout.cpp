// Laying out and drawing Unicode text, and masking speech against the obscene-word list.
//
//   taskset -c 3 ./build/bench/bench_text_layout --benchmark_repetitions=5 --benchmark_min_time=0.5
// Pinned to one core: drawing into the tall bitmap is bound by memory traffic, so on a busy machine
// an unpinned run varies by half again.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/speech_filters.h"
#include "render/font_manager.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"
#include "tools/sampledata/lib/font_writers.h"

namespace {

// Words of Latin letters with a sprinkling of Cyrillic and CJK, separated by spaces and a few line
// feeds: n characters.
std::u16string SampleText(std::size_t n) {
  std::mt19937 rng(7);
  std::u16string s;
  while (s.size() < n) {
    int len = 2 + static_cast<int>(rng() % 8);
    for (int i = 0; i < len; ++i) {
      unsigned r = rng() % 100;
      if (r < 85)
        s.push_back(static_cast<char16_t>(u'a' + rng() % 26));
      else if (r < 95)
        s.push_back(static_cast<char16_t>(0x430 + rng() % 32));
      else
        s.push_back(static_cast<char16_t>(0x4E00 + rng() % 2000));
    }
    s.push_back(rng() % 40 == 0 ? u'\n' : u' ');
  }
  s.resize(n);
  return s;
}

bool UseSampleFonts(benchmark::State& state) {
  if (sampledata::SampleUnicodeFont(0).empty()) {
    state.SkipWithError("GNU Unifont is not installed");
    return false;
  }
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  UnicodeSetFont(0);
  return true;
}

// 30,000 characters wrapped to 630 pixels and drawn into a bitmap that holds every line.
void BM_LayOutAndDrawUnicode30000(benchmark::State& state) {
  if (!UseSampleFonts(state)) return;
  const std::u16string text = SampleText(30000);
  int32_t width = 0, height = 0, third = 0;
  UnicodeCalcInfoWrap(text.c_str(), 630, &width, &height, &third);
  const int W = 640, H = height + 18;
  std::vector<uint16_t> bitmap(static_cast<std::size_t>(W) * H);
  const ScreenRect clip{0, 0, W, H};
  for (auto _ : state) {
    UnicodeDrawStringWrap(bitmap.data(), 630, W, text.c_str(), 5, 0, 0x7FFF, clip, false);
    benchmark::DoNotOptimize(bitmap.data());
  }
  state.counters["lines"] = height / 18;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LayOutAndDrawUnicode30000)->Unit(benchmark::kMillisecond);

// The same 30,000 characters as 20 screens of 1,500 characters, each wrapped to 630 pixels and
// drawn into one 640 by 480 bitmap (the size of the client's screen), as a journal or a book
// redraws its text.
void BM_LayOutAndDrawUnicode30000InScreens(benchmark::State& state) {
  if (!UseSampleFonts(state)) return;
  const std::u16string text = SampleText(30000);
  std::vector<std::u16string> screens;
  for (std::size_t at = 0; at < text.size(); at += 1500) screens.push_back(text.substr(at, 1500));
  const int W = 640, H = 480;
  std::vector<uint16_t> bitmap(static_cast<std::size_t>(W) * H);
  const ScreenRect clip{0, 0, W, H};
  int32_t tallest = 0;
  for (const std::u16string& s : screens) {
    int32_t width = 0, height = 0, third = 0;
    UnicodeCalcInfoWrap(s.c_str(), 630, &width, &height, &third);
    tallest = std::max(tallest, height);
  }
  for (auto _ : state) {
    for (const std::u16string& s : screens) {
      UnicodeDrawStringWrap(bitmap.data(), 630, W, s.c_str(), 5, 0, 0x7FFF, clip, false);
      benchmark::DoNotOptimize(bitmap.data());
    }
  }
  state.counters["tallest_screen"] = tallest;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LayOutAndDrawUnicode30000InScreens)->Unit(benchmark::kMillisecond);

// Measuring alone, for comparison: the wrapped size of the same text.
void BM_MeasureWrappedUnicode30000(benchmark::State& state) {
  if (!UseSampleFonts(state)) return;
  const std::u16string text = SampleText(30000);
  for (auto _ : state) {
    int32_t width = 0, height = 0, third = 0;
    UnicodeCalcInfoWrap(text.c_str(), 630, &width, &height, &third);
    benchmark::DoNotOptimize(height);
  }
}
BENCHMARK(BM_MeasureWrappedUnicode30000)->Unit(benchmark::kMillisecond);

// A 200-character line against 300 listed words (the table built once, as for the loaded list).
void BM_MaskLine200Against300Words(benchmark::State& state) {
  std::mt19937 rng(11);
  std::vector<std::u16string> words;
  for (int i = 0; i < 300; ++i) {
    std::u16string w;
    for (int n = 3 + static_cast<int>(rng() % 6); n; --n) w.push_back(static_cast<char16_t>(u'a' + rng() % 26));
    words.push_back(w);
  }
  ObsceneWordFilter filter;
  filter.Build(words);
  std::u16string line;
  while (line.size() < 200) {
    line += (rng() % 10 == 0) ? words[rng() % words.size()] : std::u16string(1 + rng() % 7, u'a' + rng() % 26);
    line.push_back(u' ');
  }
  line.resize(200);
  std::u16string work;
  for (auto _ : state) {
    work = line;
    filter.Mask(work.data(), work.size());
    benchmark::DoNotOptimize(work.data());
  }
}
BENCHMARK(BM_MaskLine200Against300Words)->Unit(benchmark::kMicrosecond);

}  // namespace
