// The tooltip box: its wide-rather-than-tall layout, its frame of the nine arts with the outlined
// text (a golden), the program ending on frame art of the wrong size, and the box a resting mouse
// gets in a frame through the window manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "gump/tooltip_gump.h"
#include "platform/headless/headless.h"
#include "tests/gump/gump_harness.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"

namespace {

using gumptest::GumpTest;

// A fixed-width font: 6 pixels a character, 18 a line, lines broken greedily at spaces.
int WordWidth(const char16_t* t) {
  int n = 0;
  while (t[n] && t[n] != u' ') ++n;
  return n * 6;
}
void WrappedSize(const char16_t* t, int wrap, int32_t* w, int32_t* h) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (const char16_t* p = t;; ++p) {
    if (!*p || *p == u' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (!*p) break;
    } else {
      word += *p;
    }
  }
  int lines = 0, widest = 0, current = -1;
  for (const std::u16string& wd : words) {
    const int width = static_cast<int>(wd.size()) * 6;
    if (current >= 0 && current + 6 + width <= wrap) {
      current += 6 + width;
    } else {
      ++lines;
      current = width;
    }
    widest = std::max(widest, current);
  }
  *w = widest;
  *h = lines * 18;
}

TEST(TooltipLayoutTest, TheWrapWidthGrowsBySixteenUntilItIsTwiceTheHeight) {
  struct Case {
    const char16_t* text;
    TooltipLayout want;
  } cases[] = {
      {u"Hi", {44, 12, 18}},                       // 12, 28, 44
      {u"one two three", {78, 78, 18}},            // 30 (3 lines), 46, 62 (2 lines), 78
      {u"aa aa aa aa aa aa aa aa", {76, 66, 36}},  // ... 60 (3 lines: 60 / 54 is 1), 76
      {u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn", {240, 240, 18}},  // a long word: wide at once
      {u"", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const TooltipLayout got = MeasureTooltip(c.text, &WordWidth, &WrappedSize);
    const std::u16string text(c.text);
    EXPECT_EQ(got.wrapWidth, c.want.wrapWidth) << std::string(text.begin(), text.end());
    EXPECT_EQ(got.textWidth, c.want.textWidth) << std::string(text.begin(), text.end());
    EXPECT_EQ(got.textHeight, c.want.textHeight) << std::string(text.begin(), text.end());
  }
}

// The nine frame arts at their sizes, each a colour of its own (0x0401 + piece).
void PutFrameArt(bool wrongCentre = false) {
  const int sizes[9][2] = {{4, 4}, {245, 4}, {4, 4}, {4, 244}, {240, 240}, {4, 244}, {4, 4}, {245, 4}, {4, 4}};
  for (int i = 0; i < 9; ++i) {
    const int w = sizes[i][0], h = (wrongCentre && i == 4) ? 239 : sizes[i][1];
    gumptest::Harness::SolidArt(kTooltipFirstArt + i, w, h, static_cast<uint16_t>(0x0401 + i));
  }
}

class TooltipBoxTest : public GumpTest {};

TEST_F(TooltipBoxTest, TheFrameHoldsTheOutlinedTextInItsCentre) {
  PutFrameArt();
  Config().toolTipTextColor = 0x7FFF;
  auto* tip = new ToolTipGump(0, 0, u"Open the backpack");
  // The built-in font: 6 x 12 per character. The wrap width starts at "backpack" (48), which holds
  // "Open the" above it: two lines, 48 / 24 is 2, so it stays.
  ASSERT_EQ(tip->width, 8 * 6 + 10);
  ASSERT_EQ(tip->height, 2 * 12 + 10);
  EXPECT_EQ(CGumpManager::Head(), tip);
  const FrameBitmap* b = tip->CurrentBitmap();
  ASSERT_NE(b, nullptr);
  auto at = [b](int x, int y) { return b->pixels[y * b->width + x]; };
  EXPECT_EQ(at(0, 0), 0x0401);                        // top-left corner
  EXPECT_EQ(at(b->width - 1, 0), 0x0403);             // top-right corner
  EXPECT_EQ(at(30, 1), 0x0402);                       // top edge
  EXPECT_EQ(at(1, 10), 0x0404);                       // left edge
  EXPECT_EQ(at(b->width - 2, 10), 0x0406);            // right edge
  EXPECT_EQ(at(30, b->height - 1), 0x0408);           // bottom edge
  EXPECT_EQ(at(b->width - 1, b->height - 1), 0x0409);  // bottom-right corner
  EXPECT_EQ(at(4, 4), 0x0405);                        // the centre where the box has no text
  golden::Image image{b->width, b->height, std::vector<uint16_t>(b->pixels, b->pixels + b->width * b->height)};
  const std::string path = testenv::SourceDir() + "/tests/gump/golden/tooltip_frame.png";
  EXPECT_EQ(golden::CompareWithGolden(path, image, testenv::MakeScratchFolder("golden") + "/tooltip_frame.png"), "");
}

TEST_F(TooltipBoxTest, AnEmptyTextMakesNoBox) {
  PutFrameArt();
  EXPECT_EQ(MakeToolTipGump(u""), nullptr);
  EXPECT_EQ(MakeToolTipGump(nullptr), nullptr);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
}

[[noreturn]] void MakeWithWrongArt() {
  gumptest::Harness h;
  h.Install();
  PutFrameArt(true);
  new ToolTipGump(0, 0, u"tip");
  std::_Exit(0);
}

TEST_F(TooltipBoxTest, FrameArtOfTheWrongSizeEndsTheProgramAfterItsMessage) {
  EXPECT_EXIT(MakeWithWrongArt(), ::testing::ExitedWithCode(1), "");
}

TEST_F(TooltipBoxTest, ARestingMouseGetsTheBoxForOneFrameBesideIt) {
  PutFrameArt();
  Config().useToolTips = true;
  Config().toolTipPreDelay = 500;
  gumpsvc::Get().sectionCount = [](const char* s) { return std::string(s) == "gt_0000" ? 10 : 0; };
  gumpsvc::Get().sectionString = [](const char*, int) { return u"Journal"; };
  CGumpManager::SetTooltipFactory(&MakeToolTipGump);
  CGump* window = gumptest::NewWindow(100, 100, 60, 60, 0x1234);
  window->tooltipId = 3;
  h.Move(120, 120);
  gumptest::Harness::Frame();
  h.now += 501;
  gumptest::Harness::Frame();
  // Left half of the screen: right of the pointer (the cursor size is 0 here); upper half: below it.
  EXPECT_EQ(gumptest::Harness::Presented(120, 120), 0x0401);
  EXPECT_EQ(gumptest::Harness::Presented(120 + 7 * 6 + 9, 120 + 21), 0x0409);
  EXPECT_EQ(CGumpManager::TooltipGump(), nullptr);
  EXPECT_EQ(CGumpManager::Head(), window);
  CGumpManager::SetTooltipFactory(nullptr);
}

}  // namespace
