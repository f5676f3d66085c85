// Speech and barks as the program runs them, with the sample installation's fonts: 1,000 speech
// packets (0xAE, 0x1C, 0xC1 with arguments) to barks over 50 mobiles and the journal; 50
// overlapping 200 x 45 barks drawn with the covered blend; 300 barks of 100 objects re-placed
// after the view moved; a 128-character line matched against 2,000 keywords.
//
//   taskset -c 3 ./build/bench/bench_speech --benchmark_repetitions=5 --benchmark_min_time=0.3
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/world_setup.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "net/dispatch_table.h"
#include "net/unicode_speech.h"
#include "render/back_buffer.h"
#include "render/bitmap_font.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/font_writers.h"
#include "tools/testshard/lib/shard_speech.h"
#include "windows/bark_gump.h"
#include "windows/text_manager.h"
#include "world/view_scroll.h"

namespace {

// Both the number of mobiles placed and the divisor that spreads the speech over them; sharing it
// keeps each packet's serial among those placed. PlaceMobiles sets 50 out as five rows of ten.
constexpr int kMobiles = 50;

// Brings fonts, screen, view and gumps to a known start for the benchmarks that draw or place
// text. The keyword benchmark works on plain strings and doesn't need it.
void WithSampleFonts() {
  benchworld::FreshWorld();
  const std::vector<uint8_t>& fonts = sampledata::SampleFontsMul();
  FontManager::InstallFonts(ParseFontsFile(fonts.data(), fonts.size()));
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  ViewState::ResetForTests();
  SetScreenSize(640, 480);
  // The back buffer is made only when there is none, so later calls go on using the first one.
  if (!TheBackBuffer().Exists()) CreateBackBuffer(640, 480);
  // The re-placing benchmark leaves the scroll at 3 or -3, which would otherwise carry over into
  // the next run.
  TheViewScroll() = ViewScroll{};
  CGumpManager::ResetForTests();
  TextManager::ResetForTests();
}

// Mobiles in a row, each with a screen box of its own.
std::vector<CMobile*> PlaceMobiles(int count) {
  std::vector<CMobile*> out;
  for (int i = 0; i < count; ++i) {
    ObjectUpdate u;
    u.serial = 0x100u + static_cast<uint32_t>(i);
    u.graphic = 400;
    u.x = static_cast<int16_t>(benchworld::kCentre + (i % 10) - 5);
    u.y = static_cast<int16_t>(benchworld::kCentre + (i / 10) - 3);
    // The lookup on the next line relies on this update having put a mobile under the serial,
    // because the cast and the pointer are used without a test.
    CObjectManager::HandleMove(u);
    auto* m = static_cast<CMobile*>(GetObjectBySerial(u.serial));
    // Boxes are 40 x 60, spaced 60 across and 90 down: i = 37 gives 430 to 470 across and 330 to
    // 390 down. Fifty mobiles end exactly at 480, the screen's height; with 100, the rows from the
    // sixth on start at 510 or lower, below the screen.
    m->box = ScreenRect{(i % 10) * 60 + 10, (i / 10) * 90 + 60, (i % 10) * 60 + 50, (i / 10) * 90 + 120};
    out.push_back(m);
  }
  return out;
}

void BM_ThousandSpeechPacketsToBarksAndTheJournal(benchmark::State& state) {
  WithSampleFonts();
  PlaceMobiles(kMobiles);
  std::vector<testshard::Packet> packets;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t serial = 0x100u + static_cast<uint32_t>(i % kMobiles);
    const std::string n = std::to_string(i);
    // The three kinds take turns, 334 of the first and 333 of each other. As 50 isn't a multiple
    // of 3, each mobile gets all three kinds among its 20 packets.
    switch (i % 3) {
      case 0:
        packets.push_back(testshard::MakeUnicodeSpeech(serial, 0, 52, 3, "Speaker", u"Well met, traveller, number " +
                                                                                        std::u16string(n.begin(), n.end())));
        break;
      case 1: packets.push_back(testshard::MakeAsciiSpeech(serial, 0, 52, 3, "Speaker", "Buy my wares, line " + n)); break;
      default:
        packets.push_back(testshard::MakeLocalizedMessage(serial, 0, 52, 500011, "Speaker", u"Speaker\tGood day to you"));
        break;
    }
  }
  for (auto _ : state) {
    // The first byte of a packet is its id, which picks the handler, so the table lookup is part
    // of the measured time.
    for (const testshard::Packet& p : packets) PacketHandlerFor(p[0])(PacketBytes(p.data(), p.size()));
    // Barks and journal are emptied off the clock, so each pass begins without the last one's
    // 1,000 messages. The mobiles stay, having been placed once before the loop.
    state.PauseTiming();
    CGumpManager::CloseAllGumps();
    TextManager::ResetForTests();
    state.ResumeTiming();
  }
  CGumpManager::CloseAllGumps();
}
BENCHMARK(BM_ThousandSpeechPacketsToBarksAndTheJournal)->Unit(benchmark::kMillisecond);

void BM_FiftyOverlappingBarksDrawnBlended(benchmark::State& state) {
  WithSampleFonts();
  std::vector<CMobile*> mobiles = PlaceMobiles(kMobiles);
  // 200 x 45 barks (three lines of wrapped text), each lying over the one before.
  const std::string text(90, 'm');
  for (int i = 0; i < kMobiles; ++i) {
    CBarkGump* b = CBarkGump::Create(mobiles[static_cast<std::size_t>(i)], text.c_str(), 52, 3, nullptr, 0);
    // Steps of 20 pixels make a 200-wide bark share 180 pixels of width with its neighbour in the
    // row. The last one, i = 49, sits at 280, 180, so the whole pile stays inside the 640 x 480
    // screen.
    b->x = 100 + (i % 10) * 20;
    b->y = 100 + (i / 10) * 20;
  }
  const ScreenRect screen{0, 0, 640, 480};
  for (auto _ : state) {
    CGumpManager::DrawAllGumps(screen, 0);
    benchmark::ClobberMemory();
  }
  int w = 0, h = 0;
  // Goes through the whole list and keeps the size of the last bark found, reported so that a
  // change in wrapping shows in the results. Both stay 0 if there is none.
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBarkGump()) w = g->width, h = g->height;
  state.counters["bark_w"] = w;
  state.counters["bark_h"] = h;
  CGumpManager::CloseAllGumps();
}
BENCHMARK(BM_FiftyOverlappingBarksDrawnBlended)->Unit(benchmark::kMicrosecond);

void BM_ReplaceThreeHundredBarksOfAHundredObjects(benchmark::State& state) {
  WithSampleFonts();
  std::vector<CMobile*> mobiles = PlaceMobiles(100);
  for (CMobile* m : mobiles)
    for (int k = 0; k < 3; ++k) m->AddBark("Hail and well met", 52, 3);
  int step = 0;
  for (auto _ : state) {
    // The scroll switches between -3 and 3, starting at -3, so each pass finds the view moved: by
    // 3 pixels the first time and by 6 after that.
    TheViewScroll().x = (step & 1) ? 3 : -3;
    ++step;
    CGumpManager::RepositionBarks();
    benchmark::ClobberMemory();
  }
  CGumpManager::CloseAllGumps();
}
BENCHMARK(BM_ReplaceThreeHundredBarksOfAHundredObjects)->Unit(benchmark::kMicrosecond);

void BM_A128CharacterLineAgainst2000Keywords(benchmark::State& state) {
  std::vector<SpeechKeyword> table;
  for (int i = 0; i < 2000; ++i) {
    const std::string w = "word" + std::to_string(i);
    // A quarter of the keywords take each form: plain, star in front, star behind, star at both
    // ends. The words in the line below, 1999, 7 and 3, all leave 3 when divided by 4, so their
    // entries have both stars.
    switch (i % 4) {
      case 0: table.push_back({w, static_cast<uint16_t>(i)}); break;
      case 1: table.push_back({"*" + w, static_cast<uint16_t>(i)}); break;
      case 2: table.push_back({w + "*", static_cast<uint16_t>(i)}); break;
      default: table.push_back({"*" + w + "*", static_cast<uint16_t>(i)}); break;
    }
  }
  std::string line = "i would like to speak of word1999 and word7 and the weather in town, if you please, ";
  while (line.size() < 128) line += "word3 ";
  // The sentence has 84 characters, and eight fillers of six bring it to 132. The cut to exactly
  // 128 leaves "wo" of the last filler.
  line.resize(128);
  for (auto _ : state) benchmark::DoNotOptimize(MatchSpeechKeywords(line, table));
}
BENCHMARK(BM_A128CharacterLineAgainst2000Keywords)->Unit(benchmark::kMicrosecond);

}  // namespace
