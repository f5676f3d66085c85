// Text drawn in the sample fonts (built from GNU Unifont) against golden images made once from
// them and checked in under tests/render/golden/. Set KESTRA_UPDATE_GOLDENS=1 to rewrite them after
// a deliberate change; the failure message names a file with the image that was drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/config.h"
#include "render/font_manager.h"
#include "render/hue_table.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/font_writers.h"

namespace {

// Draws text in the sample fonts into a blank in-memory image and compares it with a stored
// picture. A test calls Start to size the image and the clip, draws through the font manager or
// the Unicode functions, and ends with ExpectGolden. Fonts, text style and the hue table are
// global state, so the fixture resets the first two around each test and the hue test clears the
// table itself.
class TextGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    config_settings::ResetForTests();
    // Leaves SetUp here and skips the test body; TearDown still runs, on fonts that were not
    // installed.
    if (sampledata::SampleFontsMul().empty()) GTEST_SKIP() << "GNU Unifont is not installed";
    FontManager::ResetForTests();
    const std::vector<uint8_t>& fonts = sampledata::SampleFontsMul();
    // Comes after the font manager's reset, which would otherwise act on the fonts just installed.
    FontManager::InstallFonts(ParseFontsFile(fonts.data(), fonts.size()));
    unicode_text_state::ResetForTests(true);
    UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                         &sampledata::SampleUnicodeFont(2));
  }
  void TearDown() override {
    FontManager::ResetForTests();
    unicode_text_state::ResetForTests(true);
  }

  void Start(int width, int height) {
    image_.width = width;
    image_.height = height;
    // May move the pixel storage, so pixels() has to be called after Start. The zero fill gives
    // the drawings a blank ground.
    image_.pixels.assign(static_cast<std::size_t>(width * height), 0);
    clip_ = {0, 0, width, height};
  }
  uint16_t* pixels() { return image_.pixels.data(); }

  void ExpectGolden(const std::string& name) {
    const std::string path = testenv::SourceDir() + "/tests/render/golden/" + name + ".png";
    const std::string drawn = testenv::MakeScratchFolder("golden") + "/" + name + ".png";
    // The comparison returns its failure text, which the expectation prints. The drawn path lies
    // in a scratch folder, apart from the stored pictures.
    EXPECT_EQ(golden::CompareWithGolden(path, image_, drawn), "");
  }

  golden::Image image_;
  ScreenRect clip_;
};

TEST_F(TextGoldenTest, BitmapFontsOneLineEach) {
  Start(200, 190);
  for (int font = 0; font < 10; ++font)
    FontManager::DrawString(4, 14 + 18 * font, font, 0, "Kestra \xe9t\xe9 & Co. 42!", pixels(), 200, clip_);
  ExpectGolden("bitmap_lines");
}

TEST_F(TextGoldenTest, BitmapFontsInAHue) {
  // Hue 100: a blue-to-yellow ramp over its 32 colours.
  g_HueTable = HueTableArray{};
  for (int i = 0; i < kHueColorCount; ++i)
    g_HueTable[99].colors[static_cast<std::size_t>(i)] = static_cast<uint16_t>(i << 10 | i << 5 | (31 - i));
  Start(200, 100);
  for (int font = 0; font < 5; ++font)
    FontManager::DrawString(4, 14 + 18 * font, font, 100, "Hued text \xe9 42", pixels(), 200, clip_);
  // TearDown does not touch the hue table, so the ramp would stay for later tests.
  g_HueTable = HueTableArray{};
  ExpectGolden("bitmap_hues");
}

TEST_F(TextGoldenTest, BitmapFontsWrappedCentredAndShortened) {
  Start(160, 120);
  FontManager::DrawstringBuf(4, 2, 3, 0, "The ferry leaves Harrowgate at dawn, and the isles drift apart.", 150,
                             pixels(), 160, clip_, 2, 0, false);
  FontManager::DrawstringBuf(4, 66, 1, 0, "Centred lines of text", 100, pixels(), 160, clip_, 0, 16, true);
  // This call has no width argument; the clip's right edge at 90 is what shortens the label.
  ScreenRect shortClip{0, 0, 90, 120};
  FontManager::DrawStringBufEllips(4, 114, 9, 0, "A label far too long for its box", pixels(), 160, shortClip);
  ExpectGolden("bitmap_wrap");
}

TEST_F(TextGoldenTest, UnicodeStylesScriptsAndMissingGlyphs) {
  Start(240, 180);
  const uint16_t white = 0x7FFF;
  UnicodeSetFont(0);
  UnicodeDrawString(pixels(), 240, u"Plain: Gr\u00fc\u00dfe, \u0417\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439", 2, 0,
                    white, clip_);
  UnicodeDrawString(pixels(), 240, u"\u6f22\u5b57\u30c6\u30b9\u30c8 \u3053\u3093\u306b\u3061\u306f", 2, 18, 0x7E00, clip_);
  // 0x10 is bold and 0x4 picks font 0. A style without a font bit can switch to font 1, as 0x8
  // alone does, so the styled lines carry 0x4. Each pop comes before the next push, which keeps
  // the styles from stacking.
  UnicodePushStyle(0x10 | 0x4);
  UnicodeDrawString(pixels(), 240, u"Bold text", 2, 36, white, clip_);
  UnicodePopStyle();
  UnicodePushStyle(0x8 | 0x4);
  UnicodeDrawString(pixels(), 240, u"Italic text", 2, 54, white, clip_);
  UnicodePopStyle();
  UnicodePushStyle(0x20 | 0x4);
  UnicodeDrawString(pixels(), 240, u"Underlined text", 2, 72, 0x03E0, clip_);
  UnicodePopStyle();
  UnicodeSetSoftEdge(true);
  UnicodeDrawString(pixels(), 240, u"Soft edge", 2, 90, white, clip_);
  // Soft edge is a switch apart from the style stack, so a pop would not end it and the lines
  // below would be drawn with it.
  UnicodeSetSoftEdge(false);
  UnicodePushStyle(0x2);  // font 2 lacks the CJK glyphs: they are skipped
  UnicodeDrawString(pixels(), 240, u"Font 2: \u00e9 \u6f22\u5b57 ok", 2, 108, white, clip_);
  UnicodePopStyle();
  UnicodeSetFont(0);
  // The selection runs from character 9 to 12, both included: the word "part" in 0x001F.
  UnicodeDrawStringSel(pixels(), 240, u"Selected part here", 2, 126, white, clip_, 0x001F, 9, 12);
  ScreenRect shortClip{0, 0, 120, 180};
  UnicodeDrawStringEllips(pixels(), 240, u"A line much too long to fit", 2, 144, white, shortClip);
  UnicodeDrawString(pixels(), 240, u"\u0391\u03b8\u03ae\u03bd\u03b1 \u2014 \u00bfQu\u00e9? \u00a1S\u00ed!", 2, 162, white,
                    clip_);
  ExpectGolden("unicode_styles");
}

TEST_F(TextGoldenTest, UnicodeWrappedParagraph) {
  Start(200, 130);
  UnicodeSetFont(1);
  // Wraps at 190 in an image 200 wide, so from x = 5 the lines end by column 195.
  UnicodeDrawStringWrap(pixels(), 190, 200,
                        u"Long ago the isles of Kestra were one land. Then the sky broke, and the land broke with "
                        u"it.\nNow the shards drift apart.",
                        5, 0, 0x7BDE, clip_, true);
  UnicodeSetFont(0);
  // There are no spaces here: lines break between the characters, but not before the full stop
  // U+3002. From y = 92 two lines of 18 fit in the height of 130.
  UnicodeDrawStringWrap(pixels(), 100, 200, u"\u6f22\u5b57\u3068\u30ab\u30bf\u30ab\u30ca\u306e\u6587\u3002\u6539\u884c", 5,
                        92, 0x7FFF, clip_, false);
  ExpectGolden("unicode_wrap");
}

}  // namespace
