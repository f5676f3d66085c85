// Unicode fonts and text layout: the style state with its push and pop, advances, the wrap rule as
// a table, glyphs the font lacks, the drawing forms (soft edge, selection, escapes, ellipsis,
// underline, italic, bold) and the markup colours.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/headless/headless.h"
#include "render/hue_table.h"
#include "render/unicode_colors.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"
#include "tests/render/font_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using fontfix::Block;

constexpr char16_t kCjk = u'\u4e00';

// Advances with soft edge off: 'a' 5, 'b' 6, 'W' 13, '.' 2, U+4E00 15, space 8.
std::map<char16_t, fontfix::UnicodeGlyph> FixtureGlyphs() {
  std::map<char16_t, fontfix::UnicodeGlyph> g;
  for (char16_t c = u'a'; c <= u'z'; ++c) g[c] = Block(4, 6, 0, 6);
  g[u'b'] = Block(5, 6, 0, 6);
  g[u'W'] = Block(12, 8, 0, 4);
  g[u'.'] = Block(1, 1, 0, 11);
  g[u'^'] = Block(3, 2, 0, 2);
  g[kCjk] = Block(14, 2, 0, 8);
  // One ink pixel per row, in varying columns.
  g[u'|'] = {0, 2, 3, 4, {0b100, 0b010, 0b001, 0b010}};
  return g;
}

class UnicodeLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    config_settings::ResetForTests();
    unicode_text_state::ResetForTests(true);
    font0_ = fontfix::UnicodeFont(FixtureGlyphs());
    font1_ = fontfix::UnicodeFont({{u'a', Block(7, 6)}});
    UseUnicodeFontImages(&font0_, &font1_, nullptr);
  }
  void TearDown() override { unicode_text_state::ResetForTests(true); }

  std::vector<std::u16string> Lines(const std::u16string& s, int width) {
    std::vector<std::u16string> out;
    for (const UnicodeLine& l : UnicodeWrapLines(s.c_str(), static_cast<int>(s.size()), width))
      out.push_back(s.substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(l.length)));
    return out;
  }

  static constexpr int W = 96, H = 40;
  std::vector<uint16_t> px_ = std::vector<uint16_t>(W * H, 0);
  ScreenRect full_{0, 0, W, H};
  uint16_t at(int x, int y) const { return px_[static_cast<std::size_t>(y * W + x)]; }
  int CountColour(uint16_t c) const { return static_cast<int>(std::count(px_.begin(), px_.end(), c)); }

  std::vector<uint8_t> font0_, font1_;
};

TEST_F(UnicodeLayoutTest, PushStyleChoosesTheFontAndPopRestoresTheMatchingPush) {
  struct Case {
    uint32_t style;
    int font;
  } cases[] = {{0x2, 0} /* font 2 is not loaded */, {0x4, 0}, {0x8, 1}, {0x100, 0}, {0, 1}};
  for (const Case& c : cases) {
    UnicodeSetFont(0);
    UnicodePushStyle(c.style);
    EXPECT_EQ(UnicodeGetFont(), c.font) << c.style;
    EXPECT_EQ(UnicodeGetStyle(), c.style);
    UnicodePopStyle();
    EXPECT_EQ(UnicodeGetFont(), 0);
  }
  UseUnicodeFontImages(&font0_, &font1_, &font1_);
  UnicodePushStyle(0x2);
  EXPECT_EQ(UnicodeGetFont(), 2);

  // Two pushes and one pop give the state the second push saved; a further pop the first's.
  unicode_text_state::ResetForTests(false);
  UnicodeSetFont(1);
  UnicodePushStyle(0x1048);  // italic, font 1
  EXPECT_TRUE(UnicodeIsItalic());
  UnicodePushStyle(0x4);  // font 0
  EXPECT_EQ(UnicodeGetFont(), 0);
  UnicodePopStyle();
  EXPECT_EQ(UnicodeGetFont(), 1);
  EXPECT_EQ(UnicodeGetStyle(), 0x1048u);
  UnicodePopStyle();
  EXPECT_EQ(UnicodeGetFont(), 1);
  EXPECT_EQ(UnicodeGetStyle(), 0u);
  // Nothing left to pop: the outermost push's saved state again.
  UnicodePopStyle();
  EXPECT_EQ(UnicodeGetFont(), 1);
  EXPECT_EQ(UnicodeGetStyle(), 0u);
}

TEST_F(UnicodeLayoutTest, StyleBitsAndFontNumbers) {
  UnicodePushStyle(0x4000 | 0x8000 | 0x800 | 0x10000);
  EXPECT_TRUE(UnicodeIsRightAligned());
  EXPECT_TRUE(UnicodeIsCentered());
  EXPECT_TRUE(UnicodeIsBold());
  EXPECT_TRUE(UnicodeIsUnderlined());
  EXPECT_FALSE(UnicodeIsItalic());
  UnicodePopStyle();
  UnicodeSetFont(2);  // not loaded
  EXPECT_EQ(UnicodeGetFont(), 0);
  UnicodeSetFont(7);
  EXPECT_EQ(UnicodeGetFont(), 0);
}

TEST_F(UnicodeLayoutTest, AdvancesFollowTheStyleAndGlyphsTheFontLacksCountOnlyTheirGap) {
  EXPECT_EQ(UnicodeCharWidth(u'a'), 5);
  EXPECT_EQ(UnicodeCharWidth(u' '), 8);
  EXPECT_EQ(UnicodeCharWidth(u'Z' + 100), 1);  // no glyph: only the gap
  UnicodeSetSoftEdge(true);
  EXPECT_EQ(UnicodeCharWidth(u'a'), 4);
  UnicodeSetSoftEdge(false);
  UnicodePushStyle(0x1048 | 0xB90);
  EXPECT_EQ(UnicodeCharWidth(u'a'), 7);
  UnicodePopStyle();
  // Measuring by the glyphs only: the missing ones count 0.
  int32_t w = 0, h = 0, third = -1;
  UnicodeCalcInfo(u"a\u0400b", &w, &h, &third);
  EXPECT_EQ(w, 11);
  EXPECT_EQ(h, 18);
  EXPECT_EQ(third, 0);
  EXPECT_EQ(UnicodeStringWidth(u"a\u0400b"), 12);
  EXPECT_EQ(UnicodeStringWidthN(2, u"abc"), 11);
  EXPECT_EQ(UnicodeStringWidthN(0, u"abc"), 0);
  EXPECT_TRUE(UnicodeHasGlyph(u' '));
  EXPECT_FALSE(UnicodeHasGlyph(u'\u0400'));
  EXPECT_EQ(UnicodeWordWidth(u"ab cd"), 11);
  EXPECT_EQ(UnicodeWordWidth(u"a\u4e00\u4e00"), 5);  // a break is allowed before a CJK character
  EXPECT_EQ(UnicodeCountFit(u"aaa", 10), 1);
  UnicodeCalcInfo(nullptr, &w, &h, &third);
  EXPECT_EQ(w, 0);
}

TEST_F(UnicodeLayoutTest, FindWrapReturnsTheLastCharacterOfTheFirstLine) {
  struct Case {
    std::u16string text;
    int width;
    int index;
  } cases[] = {
      {u"abc\ndef", 100, 2},    // a line feed at position 3
      {u"a bcdefg", 29, 4},     // the space at 1 is no break point; the sum passes 29 at position 5
      {u"ab cdefg", 27, 1},     // the space at 2 is
      {u"\nabc", 100, -1},      // an empty first line
      {u"abc", 100, -2},        // everything fits
      {u"W", 5, -2},            // a first character wider than the width stands alone
      {u"\u4e00\u4e00\u4e00", 40, 1},  // CJK breaks between characters
      {u"a\u4e00\u3002\u4e00", 30, 2},  // ... but never before the full stop U+3002
  };
  for (const auto& c : cases) EXPECT_EQ(UnicodeFindWrap(c.text.c_str(), c.width), c.index) << c.width;
}

struct LayoutCase {
  std::u16string text;
  int width;
  std::vector<std::u16string> lines;
  int largest;
};

TEST_F(UnicodeLayoutTest, WrappedLayoutAsATable) {
  const LayoutCase cases[] = {
      {u"ab cd", 100, {u"ab cd"}, 29},
      {u"ab cd ab", 29, {u"ab cd", u"ab"}, 29},
      {u"ab\r\ncd", 100, {u"ab", u"", u"cd"}, 11},  // CR LF ends two lines
      {u"ab\n\ncd", 100, {u"ab", u"", u"cd"}, 11},
      {u"abcdefghij", 20, {u"abc", u"defg", u"hij"}, 20},
      {u"a\u0400\u0400\u0400b", 8, {u"a\u0400\u0400\u0400", u"b"}, 6},  // missing glyphs still take their gap
      {u"\u4e00\u4e00\u4e00", 40, {u"\u4e00\u4e00", u"\u4e00"}, 30},
      {u"", 10, {u""}, 0},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.width;
    int32_t largest = -1, height = -1, third = -1;
    UnicodeCalcInfoWrap(c.text.c_str(), c.width, &largest, &height, &third);
    EXPECT_EQ(largest, c.largest);
    EXPECT_EQ(height, 18 * static_cast<int32_t>(c.lines.size()));
  }
}

TEST_F(UnicodeLayoutTest, WrapPositionsAndFitInBox) {
  struct Case {
    int n, x, y;
  } cases[] = {{0, 0, 0},   {1, 5, 0},   {5, 29, 0} /* the dropped space: the end of its line */,
               {6, 0, 18},  {7, 5, 18},  {8, 11, 18},
               {20, 11, 18}};
  const char16_t* text = u"ab cd ab";
  for (const Case& c : cases) {
    int32_t x = -1, y = -1;
    UnicodeGetWrapEndXY(c.n, text, 29, &x, &y);
    EXPECT_EQ(x, c.x) << c.n;
    EXPECT_EQ(y, c.y) << c.n;
  }
  EXPECT_EQ(UnicodeFitInBox(text, 29, 100, 0), 5);
  EXPECT_EQ(UnicodeFitInBox(text, 29, 100, 18), 8);
  EXPECT_EQ(UnicodeFitInBox(text, 29, 4, 18), 6);
  // A point near the left of the first line stays on it.
  EXPECT_EQ(UnicodeFitInBox(text, 29, 4, 0), 0);
}

TEST_F(UnicodeLayoutTest, DrawingPlacesInkBelowTheLineTopAndSkipsMissingGlyphs) {
  UnicodeDrawString(px_.data(), W, u"a\u0400a", 2, 3, 0x7C00, full_);
  // 'a': 4 x 6 at column 2, rows 3 + 6 ... 3 + 11.
  EXPECT_EQ(at(2, 9), 0x7C00);
  EXPECT_EQ(at(5, 14), 0x7C00);
  EXPECT_EQ(at(2, 8), 0);
  // The missing glyph takes no room: the second 'a' starts at 2 + 5.
  EXPECT_EQ(at(6, 9), 0);
  EXPECT_EQ(at(7, 9), 0x7C00);
  EXPECT_EQ(CountColour(0x7C00), 48);
}

// A row of a glyph is painted a machine word at a time up to 32 columns: the widths around that
// word's size draw every column, plain and bold.
TEST_F(UnicodeLayoutTest, GlyphsAroundThirtyTwoPixelsWideDrawEveryColumn) {
  const std::vector<uint8_t> wide =
      fontfix::UnicodeFont({{u'x', Block(31, 2)}, {u'y', Block(32, 2)}, {u'z', Block(33, 2)}});
  UseUnicodeFontImages(&wide, nullptr, nullptr);
  struct Case {
    const char16_t* text;
    uint32_t style;
    int inkColumns;
  } cases[] = {
      {u"x", 0, 31}, {u"y", 0, 32}, {u"z", 0, 33}, {u"x", 0x10, 32}, {u"y", 0x10, 33}, {u"z", 0x10, 34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inkColumns);
    std::fill(px_.begin(), px_.end(), 0);
    UnicodePushStyle(c.style);
    UnicodeSetFont(0);
    UnicodeDrawString(px_.data(), W, c.text, 4, 0, 0x7C00, full_);
    UnicodePopStyle();
    EXPECT_EQ(CountColour(0x7C00), 2 * c.inkColumns);
    EXPECT_EQ(at(4, 1), 0x7C00);
    EXPECT_EQ(at(4 + c.inkColumns - 1, 1), 0x7C00);
    EXPECT_EQ(at(4 + c.inkColumns, 1), 0);
  }
}

TEST_F(UnicodeLayoutTest, ClippedDrawingPaintsOnlyInsideTheClip) {
  ScreenRect clip{4, 10, 9, 12};
  UnicodeDrawString(px_.data(), W, u"aaa", 2, 3, 0x7C00, clip);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if (at(x, y)) {
        EXPECT_TRUE(x >= 4 && x < 9 && y >= 10 && y < 12) << x << "," << y;
      }
  EXPECT_GT(CountColour(0x7C00), 0);
}

TEST_F(UnicodeLayoutTest, SoftEdgeDrawsTheFirstInkPixelOfEachRowAtHalfBrightnessWithNoGap) {
  UnicodeSetSoftEdge(true);
  UnicodeDrawString(px_.data(), W, u"||", 0, 0, 0x7FFF, full_);
  EXPECT_EQ(CountColour(0x7FFF), 0);
  EXPECT_EQ(CountColour(0x3DEF), 8);
  // The second glyph starts 3 pixels on (its width, no gap); glyph row 2 has its ink in column 2.
  EXPECT_EQ(at(2, 4), 0x3DEF);
  EXPECT_EQ(at(5, 4), 0x3DEF);
}

TEST_F(UnicodeLayoutTest, SelectionColoursCharactersByTheirIndexSpacesIncluded) {
  UnicodeDrawStringSel(px_.data(), W, u"a b", 0, 0, 0x7C00, full_, 0x001F, 2, 2);
  EXPECT_EQ(at(0, 6), 0x7C00);
  EXPECT_EQ(at(13, 6), 0x001F);  // 'b' at 5 + 8
  EXPECT_EQ(CountColour(0x001F), 30);
  // In wrapped text the selection counts from the start of the whole text.
  std::fill(px_.begin(), px_.end(), 0);
  UnicodeDrawStringWrapSel(px_.data(), 29, W, u"ab cd ab", 0, 0, 0x7C00, full_, 0x001F, 6, 6);
  EXPECT_EQ(at(0, 18 + 6), 0x001F);
  EXPECT_EQ(at(5, 18 + 6), 0x7C00);
  EXPECT_EQ(at(0, 6), 0x7C00);
}

TEST_F(UnicodeLayoutTest, ColourEscapesChangeTheColourAndAreNotDrawn) {
  UnicodeSetColorEscapes(true);
  UnicodeDrawString(px_.data(), W, u"^Ma^na", 0, 0, 0x001F, full_);
  EXPECT_EQ(at(0, 6), 0x7C00);
  EXPECT_EQ(at(5, 6), 0x001F);
  EXPECT_EQ(CountColour(0x7C00) + CountColour(0x001F), 48);  // the escapes drew nothing
  // An unknown letter with the colour unchanged: the "^" is an ordinary character.
  std::fill(px_.begin(), px_.end(), 0);
  UnicodeDrawString(px_.data(), W, u"^xa", 0, 0, 0x001F, full_);
  EXPECT_EQ(at(0, 2), 0x001F);
  // A "^" ending the text is drawn as it is.
  std::fill(px_.begin(), px_.end(), 0);
  UnicodeDrawString(px_.data(), W, u"a^", 0, 0, 0x001F, full_);
  EXPECT_EQ(at(5, 2), 0x001F);
  UnicodeSetColorEscapes(false);
  std::fill(px_.begin(), px_.end(), 0);
  UnicodeDrawString(px_.data(), W, u"^Ma", 0, 0, 0x001F, full_);
  EXPECT_EQ(CountColour(0x7C00), 0);
}

TEST_F(UnicodeLayoutTest, EscapesLeaveTheHighlightColourAlone) {
  g_HueTable = HueTableArray{};
  g_HueTable[53].colors[30] = 0x1234;  // colour 30 of hue 54
  UnicodeSetColorEscapes(true);
  UnicodeDrawString(px_.data(), W, u"^Ma", 0, 0, 0x1234, full_);
  // In the highlight colour the letter changes nothing: "^" is drawn, "M" (no glyph here) skipped.
  EXPECT_EQ(at(0, 2), 0x1234);
  EXPECT_EQ(CountColour(0x1234), 6 + 24);
  EXPECT_EQ(CountColour(0x7C00), 0);
  g_HueTable = HueTableArray{};
}

TEST_F(UnicodeLayoutTest, UnderlineItalicAndBold) {
  UnicodePushStyle(0x20);  // underlined
  UnicodeSetFont(0);
  UnicodeDrawString(px_.data(), W, u"a a", 0, 0, 0x7C00, full_);
  for (int x = 0; x < 18; ++x) EXPECT_EQ(at(x, 14), 0x7C00) << x;
  EXPECT_EQ(at(18, 14), 0);
  UnicodePopStyle();
  std::fill(px_.begin(), px_.end(), 0);
  UnicodePushStyle(0x8);  // italic: row cy of a 6-row glyph moves (5 - cy) / 2 right
  UnicodeSetFont(0);
  UnicodeDrawString(px_.data(), W, u"a", 0, 0, 0x7C00, full_);
  EXPECT_EQ(at(2, 6), 0x7C00);
  EXPECT_EQ(at(1, 6), 0);
  EXPECT_EQ(at(0, 11), 0x7C00);
  UnicodePopStyle();
  std::fill(px_.begin(), px_.end(), 0);
  UnicodePushStyle(0x10);  // bold: every ink pixel also paints its right neighbour
  UnicodeSetFont(0);
  UnicodeDrawString(px_.data(), W, u"a", 0, 0, 0x7C00, full_);
  EXPECT_EQ(at(4, 6), 0x7C00);
  EXPECT_EQ(CountColour(0x7C00), 30);
  UnicodePopStyle();
}

TEST_F(UnicodeLayoutTest, EllipsisCutsTheLineAndEndsWithThreeDots) {
  ScreenRect clip{0, 0, 24, H};
  UnicodeDrawStringEllips(px_.data(), W, u"aaaaaaaa", 0, 0, 0x7C00, clip);
  // Dots are 3 x 2 = 6 wide; "a" at pen 10 would reach 14 + 6 = 20 <= 24, at 15: 25 > 24.
  EXPECT_EQ(at(10, 6), 0x7C00);
  EXPECT_EQ(at(15, 6), 0);
  EXPECT_EQ(at(15, 11), 0x7C00);  // the first dot at pen 15
  EXPECT_EQ(at(17, 11), 0x7C00);
  EXPECT_EQ(at(19, 11), 0x7C00);
  EXPECT_EQ(at(21, 11), 0);
  // A text that fits is drawn as it is.
  std::fill(px_.begin(), px_.end(), 0);
  UnicodeDrawStringEllips(px_.data(), W, u"aa", 0, 0, 0x7C00, clip);
  EXPECT_EQ(CountColour(0x7C00), 48);
}

TEST_F(UnicodeLayoutTest, WrappedDrawingCentresLines) {
  UnicodeDrawStringWrap(px_.data(), 27, W, u"ab cd ab", 0, 0, 0x7C00, full_, true);
  // Second line "ab" (11 wide) centred in 27: starts at 8.
  EXPECT_EQ(at(7, 18 + 6), 0);
  EXPECT_EQ(at(8, 18 + 6), 0x7C00);
}

TEST_F(UnicodeLayoutTest, AnUnreasonableSpaceWidthShowsTheBoxAndIsStillUsed) {
  platform::headless::ClearMessageBoxes();
  UnicodeSetSpaceWidth(21);
  ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(platform::headless::MessageBoxes()[0].text, "Unreasonable width of space character.");
  EXPECT_EQ(platform::headless::MessageBoxes()[0].caption, "UnicodeSetSpaceWidth()");
  EXPECT_EQ(UnicodeCharWidth(u' '), 21);
  UnicodeSetSpaceWidth(6);
  EXPECT_EQ(platform::headless::MessageBoxes().size(), 1u);
}

TEST_F(UnicodeLayoutTest, BrokenFontImagesGiveNoGlyphsInsteadOfReadingPastTheirEnd) {
  std::vector<uint8_t> bad = fontfix::UnicodeFont({{u'a', Block(8, 4)}, {u'b', Block(8, 4)}});
  // 'a' points past the end; 'b' claims 100 rows.
  bad[u'a' * 4 + 0] = 0xFF;
  bad[u'a' * 4 + 1] = 0xFF;
  bad[u'a' * 4 + 2] = 0xFF;
  uint32_t b = static_cast<uint32_t>(bad[u'b' * 4] | bad[u'b' * 4 + 1] << 8 | bad[u'b' * 4 + 2] << 16);
  bad[b + 3] = 100;
  std::vector<uint8_t> tiny(100, 0);
  UseUnicodeFontImages(&bad, &tiny, nullptr);
  EXPECT_FALSE(UnicodeHasGlyph(u'a'));
  EXPECT_FALSE(UnicodeHasGlyph(u'b'));
  UnicodeDrawString(px_.data(), W, u"ab", 0, 0, 0x7C00, full_);
  EXPECT_EQ(CountColour(0x7C00), 0);
  UnicodeSetFont(1);  // too small to be a font: not loaded
  EXPECT_EQ(UnicodeGetFont(), 0);
}

TEST_F(UnicodeLayoutTest, MarkupColourNamesAndValues) {
  struct Name {
    const char16_t* text;
    int32_t colour;
  } names[] = {{u"Red", 0x7C00},    {u"REDDISH", 0x7C00}, {u"GREYISH", 0x3DEF}, {u"ORANGE", -1},
               {u"darkred", 0x3C00}, {u"navy", 0x000F},   {u"teal blue", 0x01EF}, {u"", -1}};
  for (const Name& n : names) EXPECT_EQ(UnicodeColorFromName(n.text), n.colour);
  EXPECT_EQ(UnicodeParseColor(u"#FF8000"), 0x7E00);
  EXPECT_EQ(UnicodeParseColor(u"123"), 123);
  EXPECT_EQ(UnicodeParseColor(u"-5"), -1);
  EXPECT_EQ(UnicodeParseColor(nullptr), -1);
}

}  // namespace
