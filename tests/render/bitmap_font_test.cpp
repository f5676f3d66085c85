// Bitmap fonts: the "fonts.mul" reader, line metrics, the wrap rule as a table of texts, widths and
// indents, clipping of glyphs, and the ellipsis forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/ks_report.h"
#include "platform/headless/headless.h"
#include "render/font_manager.h"
#include "render/hue_table.h"
#include "tests/render/font_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using fontfix::BitmapGlyph;

// Letters 5 wide, space 3, '.' 2, 'W' 12, 0xE9 6, 'g' descends 2 rows.
std::map<unsigned, BitmapGlyph> FixtureGlyphs() {
  std::map<unsigned, BitmapGlyph> g;
  for (unsigned c = 'a'; c <= 'z'; ++c) g[c] = {5, 8, 0, 0x7FFF};
  for (unsigned c = 'A'; c <= 'Z'; ++c) g[c] = {5, 10, 0, 0x7FFF};
  g['g'] = {5, 8, 2, 0x7FFF};
  g['W'] = {12, 10, 0, 0x7FFF};
  g[' '] = {3, 1, 0, 0};
  g['.'] = {2, 2, 0, 0x7FFF};
  g[0xE9] = {6, 11, 0, 0x7C00};
  return g;
}

class BitmapFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    config_settings::ResetForTests();
    FontManager::ResetForTests();
    std::vector<uint8_t> image = fontfix::FontsMul(FixtureGlyphs());
    FontTable t = ParseFontsFile(image.data(), image.size());
    for (int i = 0; i < kFontSlots; ++i) FontManager::SetFont(i, std::move(t[static_cast<std::size_t>(i)]));
  }
  void TearDown() override { FontManager::ResetForTests(); }
  static constexpr int W = 64, H = 64;
  std::vector<uint16_t> pixels_ = std::vector<uint16_t>(W * H, 0);
  ScreenRect full_{0, 0, W, H};
  uint16_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * W + x)]; }
};

TEST_F(BitmapFontTest, TheReaderFillsSlotsAndLeavesEmptyAndMissingOnesUnloaded) {
  EXPECT_TRUE(FontManager::IsFontLoaded(0));
  EXPECT_FALSE(FontManager::IsFontLoaded(1));  // header byte 0
  EXPECT_FALSE(FontManager::IsFontLoaded(25));
  EXPECT_FALSE(FontManager::IsFontLoaded(-1));
  EXPECT_TRUE(FontManager::HasGlyph(0, 'a'));
  EXPECT_FALSE(FontManager::HasGlyph(0, '!'));  // a record of width 0
  EXPECT_FALSE(FontManager::HasGlyph(0, 10));
  // A file cut inside a font: that font and the ones after it stay empty.
  std::vector<uint8_t> image = fontfix::FontsMul(FixtureGlyphs(), 3);
  image.resize(image.size() - 100);
  FontTable t = ParseFontsFile(image.data(), image.size());
  EXPECT_TRUE(t[0] && t[1]);
  EXPECT_FALSE(t[2]);
}

TEST_F(BitmapFontTest, LineMetricsTakeTheTallestAscentAndTheDeepestDescent) {
  struct Case {
    const char* text;
    int width, height, baseline;
  } cases[] = {
      {"ab", 10, 8, 7},
      {"ag", 10, 10, 7},
      {"Ag", 10, 12, 9},
      {"a b", 13, 8, 7},
      {"\xe9", 6, 11, 10},
      {"!", 0, 0, -1},  // a width-0 record still counts for the height (here 0)
      {"", 0, 0, -1},
  };
  for (const Case& c : cases) {
    int32_t w = -1, h = -1, b = -1;
    ASSERT_EQ(FontManager::CalcInfo(0, c.text, &w, &h, &b), 1);
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
    EXPECT_EQ(b, c.baseline) << c.text;
  }
  int32_t w;
  EXPECT_EQ(FontManager::CalcInfo(1, "ab", &w, nullptr, nullptr), 0);
}

struct WrapCase {
  const char* text;
  int width;
  int indent;
  int wrapIndex;      // GetWrapIndex
  int largestWidth;   // CalcInfoWrap
  int totalHeight;
};

TEST_F(BitmapFontTest, TheWrapRuleBreaksAtSpacesAfterTheSecondCharacter) {
  const WrapCase cases[] = {
      // "ab" then "cdef": the space after two letters is a break point.
      {"ab cdef", 20, 0, 1, 20, 16},
      // The space at position 1 is no break point: the long word is cut inside ("a bc", "defg",
      // "h"; "g" descends).
      {"a bcdefgh", 20, 0, 3, 20, 26},
      // Every following line starts with the indent's spaces ("  cd", "  ef", ...).
      {"ab cdef", 20, 2, 1, 16, 24},
      // One character wider than the width stays whole on one line.
      {"W", 10, 0, -1, 12, 10},
      {"abcd", 20, 0, -1, 20, 8},
      {"\xe9\xe9\xe9\xe9", 20, 0, 2, 18, 22},
      // An indent wider than the width would make lines of spaces only: the rest stays one line
      // ("a", then five spaces and "b cd") instead of wrapping forever.
      {"ab cd", 6, 5, 0, 33, 16},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FontManager::GetWrapIndex(0, c.text, c.width), c.wrapIndex);
    int32_t largest = 0, total = 0, base = 0;
    ASSERT_EQ(FontManager::CalcInfoWrap(0, c.text, c.width, &largest, &total, &base, c.indent), 1);
    EXPECT_EQ(largest, c.largestWidth);
    EXPECT_EQ(total, c.totalHeight);
  }
}

TEST_F(BitmapFontTest, WrappedDrawingAdvancesByTheLineHeightOrEachLinesOwn) {
  EXPECT_EQ(FontManager::DrawstringBuf(0, 0, 0, 0, "ab cdef gh", 20, pixels_.data(), W, full_, 0, 0, false), 8 + 8 + 10);
  EXPECT_EQ(FontManager::DrawstringBuf(0, 0, 0, 0, "ab cdef gh", 20, pixels_.data(), W, full_, 0, 16, false), 48);
  // The first line's top is y; its glyphs end on its baseline row (7); "gh" descends.
  EXPECT_EQ(at(0, 0), 0x7FFF);
  EXPECT_EQ(at(0, 7), 0x7FFF);
  EXPECT_EQ(at(10, 0), 0);
  EXPECT_EQ(at(19, 8), 0x7FFF);  // "cdef" on the second line, 8 rows down
  // Centred lines: "ab" (10 wide) in 20 starts at 5.
  std::fill(pixels_.begin(), pixels_.end(), 0);
  FontManager::DrawstringBuf(0, 0, 0, 0, "ab cdef", 20, pixels_.data(), W, full_, 0, 0, true);
  EXPECT_EQ(at(4, 0), 0);
  EXPECT_EQ(at(5, 0), 0x7FFF);
  EXPECT_EQ(FontManager::DrawstringBuf(0, 0, 1, 0, "x", 20, pixels_.data(), W, full_, 0, 0, false), 0);
}

TEST_F(BitmapFontTest, WrapPositionsCountFitAndFitInBox) {
  struct Case {
    int n;
    int x, y;
  } cases[] = {{0, 0, 0},  {1, 5, 0},  {2, 10, 0} /* the dropped space: the end of its line */,
               {3, 0, 8},  {5, 10, 8}, {7, 20, 8},
               {9, 20, 8}};
  for (const Case& c : cases) {
    int32_t x = -1, y = -1;
    FontManager::GetStringWrapEndXY(0, c.n, "ab cdef", 20, &x, &y);
    EXPECT_EQ(x, c.x) << c.n;
    EXPECT_EQ(y, c.y) << c.n;
  }
  EXPECT_EQ(FontManager::CountFit(0, "abc", 10), 1);  // the second letter would reach 10 exactly
  EXPECT_EQ(FontManager::CountFit(0, "abc", 11), 2);
  EXPECT_EQ(FontManager::GetStringWidthN(0, 2, "abc"), 10);
  EXPECT_EQ(FontManager::GetCharWidth(0, 0xE9), 6);
  EXPECT_EQ(FontManager::FitInBox(0, "ab cdef", 20, 12, 8), 5);
  EXPECT_EQ(FontManager::FitInBox(0, "ab cdef", 20, 40, 40), 7);
  // A point near the left of the first line stays on it.
  EXPECT_EQ(FontManager::FitInBox(0, "ab cdef", 20, 4, 0), 0);
  EXPECT_EQ(FontManager::FitInBox(0, "ab cdef", 20, 12, 0), 2);
}

TEST_F(BitmapFontTest, AGlyphThatDoesNotFitHorizontallyEndsTheLineButVerticalClippingStillAdvances) {
  ScreenRect clip{6, 2, 30, 5};
  // x = 5 is left of the clip: nothing is drawn at all.
  FontManager::DrawString(5, 7, 0, 0, "ab", pixels_.data(), W, clip);
  EXPECT_EQ(std::count(pixels_.begin(), pixels_.end(), 0x7FFF), 0);
  // From x = 6: "abcd" is 20 wide, "e" would end at 30 (clip.right - 1 = 29 is fine), "f" not.
  FontManager::DrawString(6, 7, 0, 0, "abcdefgh", pixels_.data(), W, clip);
  EXPECT_EQ(at(6, 2), 0x7FFF);
  EXPECT_EQ(at(6, 1), 0);  // above the clip
  EXPECT_EQ(at(6, 5), 0);  // below it
  EXPECT_EQ(at(25, 4), 0x7FFF);  // "d" ends at 25
  EXPECT_EQ(at(26, 4), 0);       // "e" at 26..30 does not fit (30 >= clip.right) and ends the line
}

TEST_F(BitmapFontTest, EllipsisFormsShortenTheTextAndEndWithThreeDots) {
  ScreenRect clip{0, 0, 30, 20};
  // "abcdefgh" is 40 wide; keep letters while they and 6 pixels of dots fit in 30: "abcd" (20 + 6).
  FontManager::DrawStringBufEllips(0, 10, 0, 0, "abcdefgh", pixels_.data(), W, clip);
  EXPECT_EQ(at(19, 10), 0x7FFF);
  EXPECT_EQ(at(20, 10), 0x7FFF);  // the first dot
  EXPECT_EQ(at(22, 10), 0x7FFF);
  EXPECT_EQ(at(24, 10), 0x7FFF);
  EXPECT_EQ(at(26, 10), 0);
  // A clip narrower than the dots: every letter goes, the dots alone are drawn (as far as they fit).
  std::fill(pixels_.begin(), pixels_.end(), 0);
  ScreenRect narrow{0, 0, 5, 20};
  FontManager::DrawStringBufEllips(0, 10, 0, 0, "abcdefgh", pixels_.data(), W, narrow);
  EXPECT_EQ(at(0, 10), 0x7FFF);
  EXPECT_EQ(at(2, 10), 0x7FFF);
  // The 16-bit form uses at most 256 characters; characters above 255 have no glyph.
  std::fill(pixels_.begin(), pixels_.end(), 0);
  std::u16string wide(300, u'a');
  wide[1] = u'\u4e00';
  FontManager::DrawWideStringEllips(0, 10, 0, 0, wide.c_str(), pixels_.data(), W, clip);
  EXPECT_EQ(at(4, 10), 0x7FFF);   // 'a'
  EXPECT_EQ(at(9, 10), 0x7FFF);   // the third character right after the first: U+4E00 took no room
  EXPECT_EQ(at(20, 10), 0x7FFF);  // dots after "aaaa"
}

TEST_F(BitmapFontTest, OverlongTextsAreCutTo254CharactersWithTheOverflowLine) {
  std::vector<std::string> messages;
  KSReport::SetSinkForTests([&](ReportLevel, const std::string& t) { messages.push_back(t); });
  std::string text(300, 'a');
  int32_t largest = 0, total = 0, base = 0;
  FontManager::CalcInfoWrap(0, text.c_str(), 100000, &largest, &total, &base, 0);
  KSReport::SetSinkForTests(nullptr);
  EXPECT_EQ(largest, 254 * 5);
  bool found = false;
  for (const std::string& m : messages) found |= m == "FontManager::CalcInfoWrap - OVERFLOW: msg is 301 bytes\n";
  EXPECT_TRUE(found);
}

TEST_F(BitmapFontTest, MissingFontsShowTheBoxOncePerFontAndDrawNothing) {
  platform::headless::ClearMessageBoxes();
  EXPECT_EQ(FontManager::DrawString(0, 10, 7, 0, "ab", pixels_.data(), W, full_), 0);
  EXPECT_EQ(FontManager::DrawStringBufEllips(0, 10, 7, 0, "ab", pixels_.data(), W, full_), 0);
  EXPECT_EQ(FontManager::DrawWideStringEllips(0, 10, 30, 0, u"ab", pixels_.data(), W, full_), 0);
  auto boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);  // fonts 7 and 30, each once
  EXPECT_EQ(boxes[0].text, "Missing Font!");
  EXPECT_EQ(boxes[0].caption, "Error");
}

// Hue 7's colours: colour i is (i + 1) in blue, so a hued pixel tells which colour it took.
void SetTestHue() {
  g_HueTable = HueTableArray{};
  for (int i = 0; i < kHueColorCount; ++i) g_HueTable[6].colors[static_cast<std::size_t>(i)] = static_cast<uint16_t>(i + 1);
}

TEST_F(BitmapFontTest, HuesColourGreyPixelsOfPartialHueFontsAndEveryPixelOfTheOthers) {
  SetTestHue();
  struct Case {
    int partialHue;
    int32_t hue;
    uint16_t grey, red;  // what the grey 'a' (0x7FFF) and the red 0xE9 (0x7C00) become
  } cases[] = {
      {1, 7, 32, 0x7C00},      // partial: grey takes colour (0x7FFF >> 10) = 31, red stays
      {0, 7, 32, 32},          // full: every pixel takes colour 31 of its red channel
      {0, 0, 0x7FFF, 0x7C00},  // no hue
      {1, 3001, 0x7FFF, 0x7C00},  // outside the table: drawn as no hue
      {0, -5, 0x7FFF, 0x7C00},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = fontfix::FontsMul(FixtureGlyphs());
    FontTable t = ParseFontsFile(image.data(), image.size());
    t[0]->partialHue = c.partialHue;
    FontManager::SetFont(0, std::move(t[0]));
    std::fill(pixels_.begin(), pixels_.end(), 0);
    FontManager::DrawString(0, 10, 0, c.hue, "a\xe9", pixels_.data(), W, full_);
    EXPECT_EQ(at(0, 10), c.grey) << c.partialHue << " " << c.hue;
    EXPECT_EQ(at(5, 10), c.red) << c.partialHue << " " << c.hue;
  }
  g_HueTable = HueTableArray{};
}

TEST_F(BitmapFontTest, ShadedFontsDarkenRowsAndUse565ConvertsThePixels) {
  Config().shadedFonts = true;
  FontManager::DrawString(0, 9, 0, 0, "A", pixels_.data(), W, full_);  // rows 0..9
  EXPECT_EQ(at(0, 0), 0x7FFF);  // row 0: d = 0
  EXPECT_EQ(at(0, 1), 0x7BDE);  // row 1: d = 1
  EXPECT_EQ(at(0, 3), 0x77BD);  // row 3: d = 2
  Config().shadedFonts = false;
  Config().use565 = true;
  FontManager::DrawString(10, 9, 0, 0, "A", pixels_.data(), W, full_);
  EXPECT_EQ(at(10, 0), 0xFFDF);
}

}  // namespace
