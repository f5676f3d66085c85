// The desktop file's, the macros', the tooltip's and the resize outline's costs, in the program's
// wiring on the sample's art and fonts:
// - the records of a save of 100 windows (50 containers over 5 depths holding 10,000 items, 50
//   other windows), without writing the file (limit 1 ms);
// - "macros.txt" of 500 macros of 10 actions read, and written (limit 5 ms each), and the key of
//   the last macro matched (limit 5 us);
// - a tooltip of 500 characters made (limit 0.5 ms);
// - one step of a resize outline (limit 20 us, no allocation: the "allocations" counter).
// Each stands beside its reference, the obvious code for the bare job measured in the same run
// (the `_Reference` benchmarks): the machine is shared, so compare the two, not the times alone.
//
//   taskset -c 3 ./build/bench/bench_desktop_macros --benchmark_repetitions=5 --benchmark_min_time=0.3
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/wire_gump.h"
#include "bench/sample_entries.h"
#include "bench/world_setup.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/desktop_files.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/macro_file.h"
#include "gump/mouse_manager.h"
#include "gump/resize_gump.h"
#include "gump/tooltip_gump.h"
#include "render/graphic_manager.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/font_writers.h"
#include "world/container_obj.h"
#include "world/dynamic_obj.h"
#include "world/player_object.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// Every allocation is counted: the resize step must make none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr uint32_t kPack = 0x40000100u;

void FreshProgram() { benchworld::FreshWindowsWithPlayer(kPack); }

// A window standing for a container's (the saver asks the kind and the object).
class ContainerWindow : public CGump {
 public:
  ContainerWindow(int x, int y, CObj* o) : CGump(x, y, nullptr, o, 1, 200, 180) { AddGump(nullptr); }
  int IsContainerGump() const override { return 1; }
};

void HundredWindows() {
  FreshProgram();
  // The backpack's window (depth 1) and 49 containers below it over depths 2 to 5, holding 10,000
  // items between them; 50 other windows.
  new ContainerWindow(0, 0, GetObjectBySerial(kPack));
  std::vector<uint32_t> level{kPack};
  uint32_t serial = 0x40010000u;
  int items = 0;
  for (int depth = 2; depth <= 5; ++depth) {
    std::vector<uint32_t> next;
    const int count = depth == 5 ? 13 : 12;
    for (int i = 0; i < count; ++i) {
      ContainerItemUpdate u;
      u.serial = serial++;
      u.graphic = 3701;
      u.containerSerial = level[static_cast<std::size_t>(i) % level.size()];
      CObjectManager::AddToContainer(u);
      next.push_back(u.serial);
      const int here = depth == 5 && i == count - 1 ? 10000 - items : 10000 / 49;
      for (int k = 0; k < here; ++k, ++items) {
        ContainerItemUpdate item;
        item.serial = serial++;
        item.graphic = 3821;
        item.containerSerial = u.serial;
        CObjectManager::AddToContainer(item);
      }
      new ContainerWindow(10 * i, 10 * depth, GetObjectBySerial(u.serial));
    }
    level = next;
  }
  for (int i = 0; i < 50; ++i) (new CGump(i, i, nullptr, nullptr, 1, 50, 50))->AddGump(nullptr);
}

void BM_DesktopRecordsOf100Windows(benchmark::State& state) {
  HundredWindows();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> file = BuildDesktopFile(BuildDesktopRecords());
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_DesktopRecordsOf100Windows)->Unit(benchmark::kMicrosecond);

// The reference: one pass over the same windows, each written as a record of its place (and a
// container's serial) into the bytes, with no kinds asked, no depths and no order.
void BM_DesktopRecordsOf100Windows_Reference(benchmark::State& state) {
  HundredWindows();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> file(4, 0);
    for (CGump* g = CGumpManager::Head(); g; g = g->next) {
      uint8_t record[14] = {3};
      std::memcpy(record + 1, &g->x, 4);
      std::memcpy(record + 5, &g->y, 4);
      const uint32_t serial =
          g->object && g->object->IsDynamic() ? static_cast<const CDynamicObj*>(g->object)->serial : 0;
      std::memcpy(record + 9, &serial, 4);
      record[13] = static_cast<uint8_t>(g->minimised != 0);
      file.insert(file.end(), record, record + sizeof record);
    }
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_DesktopRecordsOf100Windows_Reference)->Unit(benchmark::kMicrosecond);

std::vector<MacroRecord> FiveHundredMacros() {
  std::vector<MacroRecord> list;
  for (int i = 0; i < 500; ++i) {
    MacroRecord m = MacroForScanCode(0x10 + i % 40, i & 1, i & 2, i & 4);
    for (int a = 0; a < 10; ++a)
      m.actions.push_back(a % 2 ? MacroAction{kMacroSay, 0, u"say something for the bench " + std::u16string(1, u'a' + a)}
                                : MacroAction{kMacroOpen, kMacroBackpack, u""});
    list.push_back(std::move(m));
  }
  return list;
}

void BM_MacrosFileOf500Read(benchmark::State& state) {
  const std::vector<uint8_t> file = BuildMacrosFile(FiveHundredMacros(), MacroArgumentNames{});
  const std::vector<std::string> keys = PlatformKeyNames();
  for (auto _ : state) {
    MacroFileContents c = ParseMacrosFile(file, keys, MacroArgumentNames{});
    benchmark::DoNotOptimize(c.macros.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_MacrosFileOf500Read)->Unit(benchmark::kMicrosecond);

void BM_MacrosFileOf500Written(benchmark::State& state) {
  const std::vector<MacroRecord> list = FiveHundredMacros();
  for (auto _ : state) {
    std::vector<uint8_t> file = BuildMacrosFile(list, MacroArgumentNames{});
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_MacrosFileOf500Written)->Unit(benchmark::kMicrosecond);

// The references: the same file cut at every byte 10 into lines of bytes, and those lines put back
// together (what any line reader and writer of the file must do at least).
std::vector<std::string> LinesOf(const std::vector<uint8_t>& file) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < file.size(); ++i)
    if (file[i] == 10) {
      lines.emplace_back(reinterpret_cast<const char*>(file.data()) + start, i + 1 - start);
      start = i + 1;
    }
  return lines;
}

void BM_MacrosFileOf500Read_Reference(benchmark::State& state) {
  const std::vector<uint8_t> file = BuildMacrosFile(FiveHundredMacros(), MacroArgumentNames{});
  for (auto _ : state) {
    std::vector<std::string> lines = LinesOf(file);
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_MacrosFileOf500Read_Reference)->Unit(benchmark::kMicrosecond);

void BM_MacrosFileOf500Written_Reference(benchmark::State& state) {
  const std::vector<std::string> lines = LinesOf(BuildMacrosFile(FiveHundredMacros(), MacroArgumentNames{}));
  for (auto _ : state) {
    std::vector<uint8_t> file;
    for (const std::string& line : lines) file.insert(file.end(), line.begin(), line.end());
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_MacrosFileOf500Written_Reference)->Unit(benchmark::kMicrosecond);

void BM_KeyOfTheLastOf500Macros(benchmark::State& state) {
  Macros() = FiveHundredMacros();
  MacroRecord last = MacroForScanCode(0x58, true, true, true);  // F12 with all three: only the last
  Macros().push_back(last);
  int found = -1;
  for (auto _ : state) {
    found = FindMacroForKey(last.virtualKey, true, true, true);
    benchmark::DoNotOptimize(found);
  }
  if (found != 500) state.SkipWithError("the last macro was not found");
  Macros().clear();
}
BENCHMARK(BM_KeyOfTheLastOf500Macros)->Unit(benchmark::kNanosecond);

// The reference: the same 501 keys and modifiers packed in an array of their own, searched.
void BM_KeyOfTheLastOf500Macros_Reference(benchmark::State& state) {
  struct Key {
    int32_t virtualKey;
    bool ctrl, alt, shift;
  };
  std::vector<Key> keys;
  for (const MacroRecord& m : FiveHundredMacros()) keys.push_back({m.virtualKey, m.ctrl, m.alt, m.shift});
  const MacroRecord last = MacroForScanCode(0x58, true, true, true);
  keys.push_back({last.virtualKey, true, true, true});
  std::size_t found = 0;
  for (auto _ : state) {
    const Key* k = keys.data();
    benchmark::DoNotOptimize(k);
    found = 0;
    while (found < keys.size() && !(k[found].virtualKey == last.virtualKey && k[found].ctrl && k[found].alt &&
                                    k[found].shift))
      ++found;
    benchmark::DoNotOptimize(found);
  }
  if (found != 500) state.SkipWithError("the last key was not found");
}
BENCHMARK(BM_KeyOfTheLastOf500Macros_Reference)->Unit(benchmark::kNanosecond);

std::u16string FiveHundredCharacters() {
  std::u16string text;
  while (text.size() < 500) text += u"Opens the window of the player's backpack and its items. ";
  text.resize(500);
  return text;
}

void BM_TooltipOf500Characters(benchmark::State& state) {
  FreshProgram();
  const std::u16string text = FiveHundredCharacters();
  for (auto _ : state) {
    CGump* tip = MakeToolTipGump(text.c_str());
    benchmark::DoNotOptimize(tip);
    delete tip;
  }
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_TooltipOf500Characters)->Unit(benchmark::kMicrosecond);

// The reference: the same text in the same font drawn once, wrapped at the box's width, into a
// buffer of the box's text size (no measuring, no frame, no outline).
void BM_TooltipOf500Characters_Reference(benchmark::State& state) {
  FreshProgram();
  const std::u16string text = FiveHundredCharacters();
  auto* tip = static_cast<ToolTipGump*>(MakeToolTipGump(text.c_str()));
  const int wrap = tip->textBoxWidth - 2;
  FrameBitmap box{static_cast<uint16_t>(tip->textBoxWidth), static_cast<uint16_t>(tip->textBoxHeight), nullptr};
  delete tip;
  std::vector<uint16_t> pixels(static_cast<std::size_t>(box.width) * box.height);
  box.pixels = pixels.data();
  gumpsvc::Services& s = gumpsvc::Get();
  const gumpsvc::UnicodeTextScope font(Config().toolTipFont);
  for (auto _ : state) {
    s.unicodeDrawWrap(text.c_str(), wrap, 1, 1, 0x7FFF, gumpsvc::BitmapTarget(&box),
                      ScreenRect{0, 0, box.width, box.height});
    benchmark::DoNotOptimize(pixels.data());
  }
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_TooltipOf500Characters_Reference)->Unit(benchmark::kMicrosecond);

void BM_ResizeOutlineStep(benchmark::State& state) {
  FreshProgram();
  auto* target = new CGump(100, 100, nullptr, nullptr, 1, 300, 400);
  target->AddGump(nullptr);
  auto* outline = new CResizeGump(100, 100, 300, 400, 150, 150, 600, 500, target, 0);
  int step = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    outline->HandleMouseDrag(200 + (step & 63), 200 + ((step * 7) & 63));
    ++step;
  }
  state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
  delete outline;
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_ResizeOutlineStep)->Unit(benchmark::kMicrosecond);

// The reference: the pixels a step touches, four 2-pixel strips of the outline's largest size
// (600 x 500) cleared and filled white in buffers of their own.
void BM_ResizeOutlineStep_Reference(benchmark::State& state) {
  std::vector<uint16_t> across(600 * 2), down(2 * 500);
  int step = 0;
  for (auto _ : state) {
    const int w = 200 + (step & 63), h = 200 + ((step * 7) & 63);
    for (int strip = 0; strip < 2; ++strip) {
      std::fill(across.begin(), across.end(), 0);
      for (int row = 0; row < 2; ++row) std::fill_n(across.data() + row * 600, w - 1, 0x7FFF);
      std::fill(down.begin(), down.end(), 0);
      std::fill_n(down.data(), 2 * (h - 1), 0x7FFF);
      benchmark::DoNotOptimize(across.data());
      benchmark::DoNotOptimize(down.data());
    }
    ++step;
  }
}
BENCHMARK(BM_ResizeOutlineStep_Reference)->Unit(benchmark::kMicrosecond);

}  // namespace
