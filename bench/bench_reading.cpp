// The reading windows' heavy steps: the large radar's rebuild over land with statics and 50 house
// pieces (the picture built and turned into the frame), the radar's idle check when nothing moved,
// a course map's land counted from a 1 MB run-length file into a 400 x 400 area, a step of a pin's
// drag on that map with 50 pins, and a word typed at the front of a book whose 64 pages are full,
// carried through every one of them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/app.h"

#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "tests/support/gump_test_services.h"
#include "windows/book_editor.h"
#include "windows/course_gump.h"
#include "windows/radar_gump.h"
#include "windows/radar_picture.h"
#include "world/dynamic_obj.h"
#include "world/multimap.h"

namespace {

// A world of varied land, two statics on every cell and 50 house pieces near the centre.
class BenchWorld : public RadarWorld {
 public:
  explicit BenchWorld(int blocksHigh) : blocksHigh_(blocksHigh) {}
  const uint8_t* MapBlock(int32_t block) override {
    std::vector<uint8_t>& b = blocks_[block];
    if (b.empty()) {
      b.assign(196, 0);
      for (int c = 0; c < 64; ++c) {
        const uint16_t id = static_cast<uint16_t>(3 + (block * 7 + c) % 300);
        b[4 + 3 * c] = static_cast<uint8_t>(id);
        b[5 + 3 * c] = static_cast<uint8_t>(id >> 8);
        b[6 + 3 * c] = static_cast<uint8_t>(c % 5);
      }
    }
    return b.data();
  }
  const uint8_t* StaticsBlock(int32_t block, int32_t* length) override {
    std::vector<uint8_t>& r = statics_[block];
    if (r.empty())
      for (int c = 0; c < 64; ++c)
        for (int k = 0; k < 2; ++k) {
          const uint16_t art = static_cast<uint16_t>(100 + (block + c + k) % 900);
          r.insert(r.end(), {static_cast<uint8_t>(art), static_cast<uint8_t>(art >> 8), static_cast<uint8_t>(c % 8),
                             static_cast<uint8_t>(c / 8), static_cast<uint8_t>(k * 10), static_cast<uint8_t>(k), 0});
        }
    *length = static_cast<int32_t>(r.size());
    return r.data();
  }
  uint16_t LandAlias(uint16_t id) override { return id; }
  uint16_t StaticAlias(uint16_t art) override { return art; }
  void MultiPieces(std::vector<RadarPiece>& out) override {
    out.clear();
    for (int i = 0; i < 50; ++i)
      out.push_back(RadarPiece{1000 + i % 10, 1000 + i / 10, 20, static_cast<uint16_t>(0x4000 + 60 + i), 0});
  }
  uint16_t HueColour(int hue, int level) override { return static_cast<uint16_t>(hue * 32 + level); }
  int blocksHigh_;

 private:
  std::map<int32_t, std::vector<uint8_t>> blocks_, statics_;
};

RadarColours& Colours() {
  static RadarColours c = [] {
    RadarColours out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint16_t>(i * 37 & 0x7FFF);
    return out;
  }();
  return c;
}

// The large radar (the 260 x 260 frame): the whole picture built, then turned into the frame.
void BM_LargeRadarRebuild(benchmark::State& state) {
  BenchWorld world(512);
  RadarPicture picture;
  const int side = 260;
  picture.Resize(side / 2, side / 2);
  std::vector<uint16_t> frame(static_cast<std::size_t>(side) * side);
  const uint16_t mask = RadarMaskColour(false);
  RadarView view;
  view.centreX = 1000;
  view.centreY = 1000;
  view.shade = 8;
  picture.Build(world, view, Colours());  // the blocks made once, as a mapped file holds them
  for (auto _ : state) {
    std::fill(frame.begin(), frame.end(), mask);
    picture.Build(world, view, Colours());
    TurnRadarPicture(picture, frame.data(), side, side, mask);
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(BM_LargeRadarRebuild)->Unit(benchmark::kMillisecond);

// The radar's game tick when nothing it shows changed: the check, no rebuild.
void BM_RadarIdleCheck(benchmark::State& state) {
  CGumpManager::ResetForTests();
  gumptest::InstallGumpTestServices();
  gumptest::PutGumpArt(CRadarGump::kLargeArt, 260, 260, std::vector<uint16_t>(260 * 260, RadarMaskColour(false)));
  BenchWorld world(512);
  CRadarGump::SetWorldForTests(&world);
  uint32_t now = 100000;
  gumpsvc::Get().tickCount = [&now] { return now; };
  auto* radar = new CRadarGump(0, 0, CRadarGump::kLargeArt);
  for (auto _ : state) {
    now += 600;  // past the check interval every time: the check runs and finds nothing to do
    radar->Update();
    benchmark::DoNotOptimize(radar->blinkCounter);
  }
  delete radar;
  CRadarGump::SetWorldForTests(nullptr);
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_RadarIdleCheck)->Unit(benchmark::kNanosecond);

// A 1 MB "multimap.rle" of 5120 x 4096 pixels: runs of 1 to 127 pixels, land and sea in turn.
std::vector<uint8_t> MegabyteMultimap() {
  std::vector<uint8_t> f = {0x00, 0x14, 0, 0, 0x00, 0x10, 0, 0};  // 5120, 4096
  uint64_t covered = 0, seed = 12345;
  const uint64_t total = 5120ull * 4096;
  bool land = false;
  while (covered < total && f.size() < (1u << 20)) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const uint8_t run = static_cast<uint8_t>(1 + (seed >> 33) % 40);
    f.push_back(static_cast<uint8_t>((land ? 0x80 : 0) | run));
    covered += run;
    land = !land;
  }
  while (covered < total) {  // the rest as long runs
    f.push_back(0xFF);
    covered += 127;
  }
  return f;
}

void BM_CourseMapLand400x400(benchmark::State& state) {
  static const std::vector<uint8_t> file = MegabyteMultimap();
  const std::optional<MultimapView> map = ReadMultimap(file);
  CourseSection section;
  section.x1 = 0;
  section.y1 = 0;
  section.x2 = 5120;
  section.y2 = 4096;
  section.cellsWide = 400;
  section.cellsHigh = 400;
  LandGrid grid;
  grid.Size(400, 400);
  for (auto _ : state) benchmark::DoNotOptimize(CountSectionLand(*map, section, grid));
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_CourseMapLand400x400)->Unit(benchmark::kMillisecond);

// One step of a pin's drag on a 400 x 400 course map of the world with 50 pins (the window built on
// the 1 MB file): the rubber lines to the lifted pin's neighbours erased and drawn again at the
// pointer, which goes round a circle across the map.
void BM_CourseMapDragStep(benchmark::State& state) {
  char folder[] = "/tmp/kestra-bench-course-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string file = std::string(folder) + "/multimap.rle";
  const std::vector<uint8_t> bytes = MegabyteMultimap();
  if (FILE* f = std::fopen(file.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  CApp::Instance().programFolder = folder;
  CGumpManager::ResetForTests();
  gumptest::InstallGumpTestServices();
  gumptest::PutGumpArt(CCourseGump::kPinArt, 8, 8, std::vector<uint16_t>(64, 0x7C00));
  auto* map = new CCourseMapObj(0x40000100u, 0x14EB, 0, false);
  for (int i = 0; i < 50; ++i)  // a zigzag over the whole map area
    map->EditPoints(1, 0, static_cast<int16_t>(CCourseGump::kMapLeft + 8 * i),
                    static_cast<int16_t>(CCourseGump::kMapTop + (i % 2 ? 380 : 20)));
  auto* window = new CCourseGump(0, 0, CCourseGump::kWorldMapArt, map, 0, 0, 5120, 4096, 400, 400);
  window->AddGump(nullptr);
  window->editMode = 1;
  CoursePoint* pin = map->points;
  for (int i = 0; i < 25; ++i) pin = pin->next;
  window->selectedPin = pin;
  window->BeginPinDrag(pin->x, pin->y);
  if (window->liftedPin != pin) state.SkipWithError("the pin was not lifted");
  int step = 0;
  for (auto _ : state) {
    const double a = 0.05 * step++;
    window->HandleMouseDrag(CCourseGump::kMapLeft + 200 + static_cast<int>(150 * std::cos(a)),
                            CCourseGump::kMapTop + 200 + static_cast<int>(150 * std::sin(a)));
    benchmark::DoNotOptimize(window->lastRubberX);
  }
  if (!window->rubberDrawn) state.SkipWithError("no rubber lines drawn");
  delete window;
  delete map;
  CGumpManager::ResetForTests();
  std::remove(file.c_str());
  std::remove(folder);
}
BENCHMARK(BM_CourseMapDragStep)->Unit(benchmark::kMicrosecond);

// A book on a fixed-width font (6 pixels a character, 18-pixel lines: 9 lines a page).
class BenchBook : public BookEditorHost {
 public:
  explicit BenchBook(int count) : pages(true, count) {}
  int LeftPage() const override { return left; }
  int PageCount() const override { return pages.PageCount(); }
  BookPage* Page(int page) override { return pages.Get(page, left); }
  void TurnForward() override {
    if (left + 1 < PageCount()) left += 2;
  }
  void TurnBack() override {
    if (left > 0) left -= 2;
  }
  BookPages pages;
  int left = 0;
};

BookMeasure FixedWidth() {
  constexpr int kGlyph = 6;
  BookMeasure m;
  m.width = [](const std::u16string& t) { return static_cast<int>(t.size()) * kGlyph; };
  m.countFit = [](const std::u16string& t, int width) { return std::min<int>(static_cast<int>(t.size()), width / kGlyph); };
  m.findWrap = [](const std::u16string& t, int width) {
    int brk = -2, sum = 0;
    for (int j = 0; j < static_cast<int>(t.size()); ++j) {
      if (j > 1 && t[static_cast<std::size_t>(j)] == u' ') brk = j - 1;
      sum += kGlyph;
      if (sum > width) return brk != -2 ? brk : j > 0 ? j - 1 : -2;
    }
    return -2;
  };
  return m;
}

// 64 full pages plus an empty last one; a letter typed at the very front pushes a word down every
// line of every page.
void BM_WordCarriedThrough64FullPages(benchmark::State& state) {
  const std::u16string line = u"abcde fghij klmno pqrst uv";  // 26 characters: a full line
  for (auto _ : state) {
    state.PauseTiming();
    BenchBook book(66);
    BookEditor editor(book, FixedWidth(), 18);
    for (int p = 1; p <= 64; ++p) {
      BookPage* page = book.Page(p);
      page->lineCount = static_cast<uint16_t>(editor.Capacity());
      for (int l = 0; l < editor.Capacity(); ++l) page->lines[static_cast<std::size_t>(l)] = line;
    }
    editor.caretLeft = false;  // page 1 is the first spread's right page
    editor.caretLine = 0;
    editor.caretColumn = 0;
    state.ResumeTiming();
    editor.Key('x');
    benchmark::DoNotOptimize(book.pages.Touched().size());
  }
}
BENCHMARK(BM_WordCarriedThrough64FullPages)->Unit(benchmark::kMicrosecond);

}  // namespace
