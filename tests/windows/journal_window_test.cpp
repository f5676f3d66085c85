// The journal window on the harness's fixed-metric font: where scrolling to the end leaves the view
// for journals of every length, the scroll lock against new lines, the arrows' ends, the thumb and
// the track paging; and the tips window: the tip cutter's lines, the tip buttons' requests and the
// "Don't show again" box.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "core/config.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/thumb_gump.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/gump/gump_harness.h"
#include "tests/support/test_env.h"
#include "tests/windows/stamp_ticks.h"
#include "windows/journal_gump.h"
#include "windows/text_manager.h"
#include "windows/tip_lines.h"
#include "windows/tips_gump.h"
#include "world/world_actions.h"

namespace {

using Bytes = std::vector<uint8_t>;

class JournalWindowTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    ASSERT_EQ(chdir(testenv::MakeScratchFolder("journal-window").c_str()), 0);
    for (int id : {2080, 2081, 2082, 2083}) gumptest::Harness::SolidArt(id, 270, 60, 0x2108);
    for (int id : {2093, 2094, 2095, 2096, 2084, 2085, 2092, 2507, 2515, 2508, 2509, 2510, 2511})
      gumptest::Harness::SolidArt(id, 16, 10, 0x1084);
    gumptest::Harness::SolidArt(31, 14, 20, 0x7C00);
    TextManager::ResetForTests();
    WorldActions().sendPacket = [this](const std::vector<uint8_t>& p) { sent.push_back(p); };
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    TextManager::ResetForTests();
    WorldActions().sendPacket = nullptr;
    Config().showTips = true;
    Config().lastTip = -1;
    Config().currentVer = -1;
    GumpTest::TearDown();
  }
  CTextGump* Open() {
    auto* w = new CTextGump(10, 10);
    w->AddGump(nullptr);
    return w;
  }
  static void AddLines(int n, const std::string& text = "line") {
    for (int i = 0; i < n; ++i) TextManager::AddText((text + " " + std::to_string(i)).c_str(), 38);
  }
  static int IndexOf(const TextLine* line) {
    int i = 0;
    for (const TextLine& l : TextManager::Lines()) {
      if (&l == line) return i;
      ++i;
    }
    return -1;
  }
  // The rows shown from the top line's first visible row to the newest line's last.
  static int ShownRows(const CTextGump& w) {
    int rows = 0;
    bool seen = false;
    for (const TextLine& l : TextManager::Lines()) {
      if (&l == w.topLine) seen = true;
      if (seen) rows += w.LineHeight(&l);
    }
    return rows - w.topOffset;
  }
  std::vector<Bytes> sent;
};

// With the text area 154 rows high the view ends four rows above its bottom: 151 rows shown once
// the journal is long enough (the top line partly hidden), the oldest line at its top otherwise.
// The harness's lines are 12 rows high, so 13 lines fill the view.
TEST_F(JournalWindowTest, ScrollToEndLeavesTheNewestLineAtTheBottom) {
  const char* kTwoRows = "a long line that wraps onto a second row of the area";
  const char* kThreeRows = "a long line that wraps onto a second row of the area and a third row below";
  struct Case {
    int lines;
    const char* wrapped;  // one long line after them, or none
  } cases[] = {{0, nullptr}, {1, nullptr}, {12, nullptr}, {13, nullptr}, {40, nullptr}, {10, kTwoRows},
               {11, kTwoRows}, {30, kThreeRows}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines" << (c.wrapped ? " and a wrapped one" : ""));
    TextManager::ResetForTests();
    CGumpManager::ResetForTests();
    AddLines(c.lines);
    if (c.wrapped) TextManager::AddText(c.wrapped, 38);
    CTextGump* w = Open();
    ASSERT_EQ(w->textBottom - w->textTop, 154);
    if (TextManager::Lines().empty()) {
      EXPECT_EQ(w->topLine, nullptr);
      continue;
    }
    // From the newest line back, the first line whose rows reach 151 is the top, with the rows
    // past 151 hidden; a journal too short shows its oldest line whole.
    int rows = 0, expectedTop = 0, expectedOffset = 0;
    std::vector<const TextLine*> all;
    for (const TextLine& l : TextManager::Lines()) all.push_back(&l);
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
      rows += w->LineHeight(all[i]);
      expectedTop = i;
      if (rows >= 151) {
        expectedOffset = rows - 151;
        break;
      }
    }
    EXPECT_EQ(IndexOf(w->topLine), expectedTop);
    EXPECT_EQ(w->topOffset, expectedOffset);
  }
  // The plain lines at 12 rows: 13 fill the view with 5 rows of the top one hidden.
  AddLines(27);
  CTextGump* w = Open();
  EXPECT_EQ(IndexOf(w->topLine), 27 + 30 + 1 - 13);
  EXPECT_EQ(w->topOffset, 5);
}

TEST_F(JournalWindowTest, TheScrollLockKeepsTheViewButNotTheThumb) {
  AddLines(40);
  CTextGump* w = Open();
  const TextLine* followed = w->topLine;
  AddLines(1, "more");
  EXPECT_NE(w->topLine, followed);  // the lock is off: the view follows
  EXPECT_EQ(ShownRows(*w), 151);
  w->ScrollUp();
  EXPECT_TRUE(w->LockOn());
  const TextLine* kept = w->topLine;
  const int offset = w->topOffset;
  const int thumbBefore = w->thumb->y;
  AddLines(30, "even more");
  EXPECT_EQ(w->topLine, kept);
  EXPECT_EQ(w->topOffset, offset);
  EXPECT_LT(w->thumb->y, thumbBefore);  // more text after the view: the thumb moves up
  // Turning the lock off jumps to the end.
  h.Click(10 + 233 + 2, 10 + w->scrollLock->y + 2);
  EXPECT_FALSE(w->LockOn());
  EXPECT_EQ(IndexOf(w->topLine), TextManager::Count() - 13);  // the last 12 and part of one shown
  EXPECT_EQ(ShownRows(*w), 151);
}

TEST_F(JournalWindowTest, ArrowsStopAtTheNewestLinesLastRowAndTheOldestsFirst) {
  AddLines(3);
  CTextGump* w = Open();
  for (int i = 0; i < 50; ++i) w->ScrollDown();
  EXPECT_EQ(IndexOf(w->topLine), 2);
  EXPECT_EQ(w->topOffset, w->LineHeight(w->topLine) - 1);
  for (int i = 0; i < 50; ++i) w->ScrollUp();
  EXPECT_EQ(IndexOf(w->topLine), 0);
  EXPECT_EQ(w->topOffset, 0);
  // An empty journal: the arrows only turn the lock on.
  TextManager::ResetForTests();
  CGumpManager::ResetForTests();
  w = Open();
  w->ScrollDown();
  EXPECT_TRUE(w->LockOn());
  EXPECT_EQ(w->topLine, nullptr);
}

TEST_F(JournalWindowTest, TheThumbAndTheTrackPage) {
  AddLines(100);
  CTextGump* w = Open();
  CThumbGump* t = w->thumb;
  const int track = t->maxY - t->minY;
  w->HandleScroll(0, track, t);
  EXPECT_EQ(IndexOf(w->topLine), 0);
  w->HandleScroll(track, track, t);
  EXPECT_EQ(IndexOf(w->topLine), 99);
  w->HandleScroll(track / 2, track, t);
  EXPECT_NEAR(IndexOf(w->topLine), 50, 1);
  // Held on the strip above the thumb: ten lines back on the first tick, again every second tick,
  // until the thumb reaches the press point.
  w->HandleScroll(track, track, t);
  w->FitThumbToText();
  const int stripX = w->width - 30, pressY = t->y - 30;
  h.Press(10 + stripX, 10 + pressY);
  w->HandleMouseTick();
  EXPECT_EQ(IndexOf(w->topLine), 89);
  w->HandleMouseTick();
  EXPECT_EQ(IndexOf(w->topLine), 89);
  w->HandleMouseTick();
  EXPECT_EQ(IndexOf(w->topLine), 79);
  for (int i = 0; i < 40; ++i) w->HandleMouseTick();
  h.Release(10 + stripX, 10 + pressY);
  EXPECT_EQ(t->y, pressY - 8);
  EXPECT_GT(IndexOf(w->topLine), 0);
  EXPECT_TRUE(w->LockOn());
}

// The journal's stamp follows its lines and the player's scrolling: a new line (followed while the
// lock is off), a line in another hue, the up arrow, the thumb dragged, the lock turned off, the
// resize button's hover, a resize, its place and its minimised look.
TEST_F(JournalWindowTest, TheDrawStampFollowsTheLinesAndTheScrolling) {
  gumptest::Harness::SolidArt(2095, 16, 10, 0x7C1F);  // the resize button hovered
  gumptest::Harness::SolidArt(2096, 40, 30, 0x0606);  // the minimised journal
  AddLines(30);
  CTextGump* w = Open();
  const auto press = [this](int x, int y) { h.Move(x, y), h.Press(x, y), h.Tick(), h.Release(x, y), h.Tick(); };
  gumptest::ExpectStampFollowsPicture(
      *w, {
              {"a new line", [] { AddLines(1, "news"); }},
              {"a line in another hue", [] { TextManager::AddText("red news", 33); }},
              {"the up arrow", [&] { press(10 + 249 + 3, 10 + 56 + 3); }},
              {"the thumb dragged down",
               [&] {
                 const int tx = 10 + w->thumb->x + 5, ty = 10 + w->thumb->y + 5;
                 h.Move(tx, ty), h.Press(tx, ty), h.Tick();
                 h.Move(tx, ty + 40), h.Tick(), h.Release(tx, ty + 40), h.Tick();
               }},
              {"the lock turned off", [&] { press(10 + 233 + 2, 10 + w->scrollLock->y + 2); }},
              // Its top row, where the parchment still lies under it (the window is hit through its
              // frame's pixels).
              {"the pointer over the resize button",
               [&] { h.Move(10 + 137 + 3, 10 + w->height - ParchmentBottomMargin() - 3 + 1), h.Tick(); }},
              {"the pointer away", [&] { h.Move(630, 470), h.Tick(); }},
              {"taller", [&] { w->Resize(w->width, w->height + 40, 0); }},
              {"moved", [&] { w->x += 4; }},
              {"minimised", [&] { w->Minimize(); }},
              {"restored", [&] { w->Restore(); }},
          });
  wintest::ExpectStampKeptOverTicks(*w, h);
}

TEST(TipLinesTest, PiecesBreakAtCrSpacesFittingBytesAndLimits) {
  // The harness's glyphs are 6 pixels wide: 35 characters fit in 214 pixels.
  const TipMeasure sixEach = [](const char*, int n) { return 6 * n; };
  const TipMeasure oneEach = [](const char*, int n) { return n; };
  struct Case {
    const char* name;
    std::string text;
    const TipMeasure* measure;
    std::vector<std::string> lines;
  } cases[] = {
      {"CR", "First sentence.\rSecond one.", &sixEach, {"First sentence.", "Second one."}},
      {"space", "the quick brown fox jumps over the lazy dog", &sixEach, {"the quick brown fox jumps over the", "lazy dog"}},
      {"long word", std::string(40, 'w'), &sixEach, {std::string(35, 'w'), std::string(5, 'w')}},
      {"a space at index 1 is no break", "a " + std::string(40, 'x'), &sixEach, {"a " + std::string(33, 'x'), std::string(7, 'x')}},
      {"1 byte", "x", &sixEach, {}},
      {"2 bytes", "xy", &sixEach, {"xy"}},
      {"last character after a CR", "ab\rc", &sixEach, {"ab", "c"}},
      {"79 bytes", std::string(100, 'i'), &oneEach, {std::string(79, 'i'), std::string(21, 'i')}},
      {"blank line", "a\r\rb", &sixEach, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutTipLines(std::span(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()), *c.measure),
              c.lines);
  }
  std::string many;
  for (int i = 0; i < 101; ++i) many += "line\r";
  const std::vector<std::string> lines =
      CutTipLines(std::span(reinterpret_cast<const uint8_t*>(many.data()), many.size()), sixEach);
  EXPECT_EQ(lines.size(), 100u);
}

TEST_F(JournalWindowTest, TipButtonsAskForTheirTipAsTheyCloseAndTheBoxSavesShowTips) {
  Config().lastTip = 7;
  std::string text = "Tip of the day.";
  ShowTipWindow(0, 8, std::vector<uint8_t>(text.begin(), text.end()));
  auto* tip = dynamic_cast<CTipsGump*>(CGumpManager::Head());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Config().lastTip, 8);
  EXPECT_EQ(tip->lines, std::vector<std::string>{"Tip of the day."});
  EXPECT_EQ(tip->x, 200);  // no default layout: not beside the game view
  // The box ticked: "Don't show again".
  h.Click(tip->x + tip->dontShowAgain->x + 2, tip->y + tip->dontShowAgain->y + 2);
  EXPECT_EQ(tip->dontShowAgain->state, 1);
  // The right tip button acts on the press: the next tip is asked for and the window closes.
  h.Press(tip->x + 251 + 2, tip->y + tip->dontShowAgain->y + 3 + 2);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  EXPECT_EQ(sent, (std::vector<Bytes>{{0xA7, 0, 8, 1}}));
  EXPECT_FALSE(Config().showTips);
  // A notice has no buttons and saves nothing; kind 1 opens nothing.
  ShowTipWindow(2, 3, std::vector<uint8_t>(text.begin(), text.end()));
  auto* notice = dynamic_cast<CTipsGump*>(CGumpManager::Head());
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->dontShowAgain, nullptr);
  EXPECT_EQ(notice->x, 20);
  delete notice;
  ShowTipWindow(1, 55, {});
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  EXPECT_EQ(Config().currentVer, 55);
  EXPECT_FALSE(Config().showTips);
}

}  // namespace
