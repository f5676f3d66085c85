// The server-described windows and the rich text, against the budgets their issue gives:
//   a 0xB0 layout of 2,000 controls in 60 KB, parsed and first drawn: under 10 ms;
//   a redraw of a 200-control window: under 1 ms;
//   a 30,000-character HTML document: parse, render at 400 x 400, one typed key: each under 5 ms;
//   a chat text box of 2,048 lines: a redraw under 0.3 ms, a line added when full under 20 us.
//
//   taskset -c 3 ./build/bench/bench_server_windows --benchmark_repetitions=5 --benchmark_min_time=0.3
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/view_state.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "gump/html_box.h"
#include "gump/html_document.h"
#include "gump/mouse_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_table.h"
#include "render/unicode_font.h"
#include "tests/support/gump_test_services.h"
#include "tools/sampledata/lib/font_writers.h"
#include "windows/generic_gump.h"

namespace {

// Every benchmark here calls this first, so none depends on which ran before it. The managers are
// reset before any service, font or art is put in, and CGumpManager::startup() comes last, with
// the screen, fonts, hues and art already in place.
void SetUp() {
  CGumpManager::ResetForTests();
  MouseManager::ResetForTests();
  gumptest::InstallGumpTestServices();
  gumptest::ClearArtStore();
  ViewState::ResetForTests();
  // The view's client size, the screen size and the back buffer all take the same 800 x 600;
  // change them together.
  ViewState::Instance().client = {800, 600};
  SetScreenSize(800, 600);
  gumptest::CreateDefaultBackBuffer(800, 600);
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  // The colour depends on c alone, so each hue gets the same ramp: entry 0 is 0x2108, entry 1 is
  // 0x2529.
  for (int i = 0; i < kHueCount; ++i)
    for (int c = 0; c < kHueColorCount; ++c)
      g_HueTable[static_cast<std::size_t>(i)].colors[static_cast<std::size_t>(c)] = static_cast<uint16_t>(0x2108 + c * 0x0421 % 0x7FFF);
  auto solid = [](int id, int w, int h, uint16_t colour) {
    gumptest::PutGumpArt(id, w, h, std::vector<uint16_t>(static_cast<std::size_t>(w * h), colour));
  };
  // These ids have to match the ones Layout writes into its commands: 100 for gumppic, 200 and 201
  // for button, 210 and 211 for checkbox and radio. The run of nine from 300 starts at the id its
  // resizepic names.
  solid(100, 40, 30, 0x1234);
  solid(200, 60, 22, 0x2345);
  solid(201, 60, 22, 0x3456);
  solid(210, 16, 16, 0x4567);
  solid(211, 16, 16, 0x5678);
  for (int i = 0; i < 9; ++i) solid(300 + i, 10, 10, 0x0842);
  for (int i = 0; i < 9; ++i) solid(3500 + i, 8, 8, 0x0842);
  for (int id : {250, 251, 252, 253, 254, 256}) solid(id, 15, 15, 0x1111);
  CGumpManager::startup();
}

// A layout of n controls of every common kind over a 600 x 500 window, and its text lines.
std::string Layout(int n, std::vector<std::u16string>& lines) {
  // The caller's vector is emptied and refilled with exactly 100 lines. The commands that show
  // text end in i % 100, so their line index stays within 0 to 99.
  lines.clear();
  for (int i = 0; i < 100; ++i) lines.push_back(u"A line of text number " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
  std::string layout = "{resizepic 0 0 300 600 500}";
  // Counting starts at 1 because the resizepic is already the first control: n = 2000 gives 1,999
  // commands here and 2,000 in all.
  for (int i = 1; i < n; ++i) {
    // Positions are scattered but repeatable, and each corner stays inside the 600 x 500
    // background. For i = 15, x is 555 % 540 = 15 and y is 795 % 460 = 335.
    const int x = (i * 37) % 540, y = (i * 53) % 460;
    char b[96];
    switch (i % 8) {
      case 0: std::snprintf(b, sizeof b, "{gumppic %d %d 100}", x, y); break;
      case 1: std::snprintf(b, sizeof b, "{text %d %d %d %d}", x, y, i % 1000, i % 100); break;
      case 2: std::snprintf(b, sizeof b, "{button %d %d 200 201 1 0 %d}", x, y, i); break;
      case 3: std::snprintf(b, sizeof b, "{checkbox %d %d 210 211 %d %d}", x, y, i % 2, i); break;
      case 4: std::snprintf(b, sizeof b, "{radio %d %d 210 211 0 %d}", x, y, i); break;
      case 5: std::snprintf(b, sizeof b, "{croppedtext %d %d 80 18 5 %d}", x, y, i % 100); break;
      case 6: std::snprintf(b, sizeof b, "{textentry %d %d 120 20 7 %d %d}", x, y, i, i % 100); break;
      default: std::snprintf(b, sizeof b, "{text %d %d 4 %d}", x, y, i % 100); break;
    }
    // A blank inside each brace, as layouts often have.
    std::string command(b);
    // The first blank goes in after the opening brace. The second uses the size as it is after
    // that insertion, so it lands just before the closing brace: "{gumppic 1 2 100}" becomes "{
    // gumppic 1 2 100 }".
    command.insert(1, " ");
    command.insert(command.size() - 1, " ");
    layout += command;
  }
  return layout;
}

void BM_GenericGump2000ControlsParseAndFirstDraw(benchmark::State& state) {
  SetUp();
  std::vector<std::u16string> lines;
  const std::string layout = Layout(2000, lines);
  state.counters["layout_bytes"] = static_cast<double>(layout.size());
  for (auto _ : state) {
    // A new window is made on each pass, so the bitmap asked for is that window's first.
    // Construction and drawing are timed together; the delete falls in the paused part.
    auto* g = new GenericGump(10, 10, layout, lines, 1, 2);
    benchmark::DoNotOptimize(g->CurrentBitmap());
    state.PauseTiming();
    delete g;
    state.ResumeTiming();
  }
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_GenericGump2000ControlsParseAndFirstDraw)->Unit(benchmark::kMillisecond);

void BM_GenericGump200ControlsRedraw(benchmark::State& state) {
  SetUp();
  std::vector<std::u16string> lines;
  auto* g = new GenericGump(10, 10, Layout(200, lines), lines, 1, 2);
  // The window is parsed once, before the loop, so only repeated drawing of the same controls is
  // timed.
  for (auto _ : state) {
    g->Redraw();
    benchmark::ClobberMemory();
  }
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_GenericGump200ControlsRedraw)->Unit(benchmark::kMicrosecond);

// 30,000 characters of styled text with links, in paragraphs.
std::u16string LongDocument() {
  std::u16string text;
  const std::u16string words[] = {u"the ", u"<B>harbour</B> ", u"is ", u"open ", u"<A HREF=\"http://k/\">again</A> ",
                                  u"and ", u"<I>ships</I> ", u"sail ", u"to ", u"the ", u"isles. "};
  int i = 0;
  // The length counts the tags as well as the words, so the visible text is shorter than 30,000
  // characters. The last piece may carry the string a little past the limit.
  while (text.size() < 30000) {
    text += words[i % 11];
    // The count goes up before the test, so the first break follows the sixtieth piece, words[59 %
    // 11] = words[4], the link. The next follows words[119 % 11] = words[9], so breaks don't keep
    // falling after the same word.
    if (++i % 60 == 0) text += u"<BR>";
  }
  return text;
}

void BM_HtmlDocumentParse30k(benchmark::State& state) {
  SetUp();
  const std::u16string text = LongDocument();
  for (auto _ : state) {
    // The constructor does the parsing. The document lives for one pass, so its destruction is
    // part of the measured time too.
    HTMLDocument d(text, 0, 0x7FFF);
    benchmark::DoNotOptimize(d.runs.size());
  }
}
BENCHMARK(BM_HtmlDocumentParse30k)->Unit(benchmark::kMillisecond);

void BM_HtmlDocumentRender30kAt400x400(benchmark::State& state) {
  SetUp();
  HTMLDocument d(LongDocument(), 0, 0x7FFF);
  // The buffer's 400 x 400 pixels must agree with the width and height given to Render and with
  // the clip rectangle.
  std::vector<uint16_t> pixels(400 * 400);
  const ScreenRect clip{0, 0, 400, 400};
  for (auto _ : state) benchmark::DoNotOptimize(d.Render(pixels.data(), 400, 400, &clip, 0, -1, -1, true));
}
BENCHMARK(BM_HtmlDocumentRender30kAt400x400)->Unit(benchmark::kMillisecond);

void BM_HtmlBoxTypedKeyIn30k(benchmark::State& state) {
  SetUp();
  // An editable box holds its text in one run: 30,000 characters of plain words.
  std::u16string text;
  while (text.size() < 30000) text += u"words that wrap in the box ";
  auto* box = new HTMLBox(nullptr, 0, kHtmlFrameless, false, true);
  // The 27-character phrase is repeated 1,112 times, giving 30,024 characters.
  box->SetText(text, 0x7FFF);
  box->SetRect(0, 0, 400, 400);
  // Caret and selection end are equal, so nothing is selected and the key goes in mid-text: 555
  // whole phrases take 14,985 characters, and 15 more put the caret just after "wrap".
  box->caret = box->selectionEnd = 15000;
  for (auto _ : state) {
    box->HandleKey('x');
    state.PauseTiming();
    // Key 8 is backspace. It takes the typed letter out again while the clock is stopped, so the
    // text doesn't grow from pass to pass.
    box->HandleKey(8);
    state.ResumeTiming();
  }
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_HtmlBoxTypedKeyIn30k)->Unit(benchmark::kMillisecond);

ChatTextBox* FullChatBox() {
  auto* box = new ChatTextBox(nullptr, true, false, 2048, 1, 0);
  box->SetRect(0, 0, 400, 300);
  // As many lines as the 2,048 given to the constructor, so the box is full when it is returned.
  // Keep the two numbers equal, or the add-line benchmark no longer measures a full box.
  for (int i = 0; i < 2048; ++i) box->AddLine(u"Mirela: the harbour is open again and the ships sail", 0x7FFF, 0, -1, -1, "enu");
  return box;
}

void BM_ChatTextBox2048LinesRedraw(benchmark::State& state) {
  SetUp();
  ChatTextBox* box = FullChatBox();
  for (auto _ : state) {
    box->Redraw();
    benchmark::ClobberMemory();
  }
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_ChatTextBox2048LinesRedraw)->Unit(benchmark::kMicrosecond);

void BM_ChatTextBoxAddLineWhenFull(benchmark::State& state) {
  SetUp();
  ChatTextBox* box = FullChatBox();
  // The box is full before the first pass, so there are no cheaper passes at the start to pull the
  // average down.
  for (auto _ : state) box->AddLine(u"Mirela: one more line for a full box", 0x7FFF, 0, -1, -1, "enu");
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_ChatTextBoxAddLineWhenFull)->Unit(benchmark::kMicrosecond);

}  // namespace
