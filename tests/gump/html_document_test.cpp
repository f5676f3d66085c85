// HTML documents: what the parser makes of texts (runs, links, title, BODY attributes, limits),
// how a render lays them out (wrapping, line feeds, alignment, indents, ellipsis, shrinking, links
// and their rectangles, the selection and the caret), the hit tests, and the page history.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gump/html_document.h"
#include "gump/page_history.h"
#include "tests/gump/text_controls_fixture.h"
#include "tests/render/golden_png.h"

namespace {

std::string Shown(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    if (c == u'\n') {
      out += "\\n";
    } else {
      out.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
  }
  return out;
}

// Every run as "text"/style[ c=colour][ l=link][ i=indent].
std::string Runs(const HTMLDocument& d) {
  std::string out;
  for (const HtmlRun& r : d.runs) {
    char style[16];
    std::snprintf(style, sizeof style, "%X", r.style);
    if (!out.empty()) out += " ";
    out += "\"" + Shown(r.text) + "\"/" + style;
    if (r.colour != -1) out += " c=" + std::to_string(r.colour);
    if (r.link != -1) out += " l=" + std::to_string(r.link);
    if (r.indent != 0) out += " i=" + std::to_string(r.indent);
  }
  return out;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
std::u16string Numbered(const char* prefix, int n) { return Wide(prefix + std::to_string(n)); }

TEST(HtmlParse, RunsOfTheSubset) {
  struct Case {
    const char* text;
    const char* runs;
  };
  const std::vector<Case> cases = {
      {"plain", "\"plain\"/0"},
      {"a</B>b", "\"a\"/0"},  // a closing tag at the outermost level ends the parse
      {"<B>x<BASEFONT SIZE=5>y</BASEFONT>z</B>w", "\"\"/0 \"x\"/10 \"y\"/14 \"z\"/0"},
      {"<BASEFONT SIZE=2>s</BASEFONT>after", "\"\"/0 \"s\"/2"},  // it takes its element with it
      {"<BASEFONT SIZE=BIG COLOR=red>s", "\"\"/0 \"s\"/4 c=31744"},
      {"<BASEFONT SIZE=4><BIG>b</BIG></BASEFONT>", "\"\"/0 \"\"/0 \"b\"/4 \"\"/0"},
      {"<BLOCKQUOTE>q</BLOCKQUOTE>n", "\"\"/0 \"q\"/10 \"n\"/0"},  // a prefix match: B
      {"<FONT COLOR=red>f</FONT>g", "\"\"/0 \"f\"/0"},           // skipped; the closing tag ends the parse
      {"<CENTER>c</CENTER>d", "\"\"/0 \"\\nc\\n\"/8000 \"d\"/0"},
      {"<DIV ALIGN=RIGHT>r</DIV><P ALIGN=center>c</P><P ALIGN=left>l</P>",
       "\"\"/0 \"\\nr\\n\"/4000 \"\"/0 \"\\nc\\n\"/8000 \"\"/0 \"\\nl\\n\"/0 \"\"/0"},
      {"<CENTER><DIV ALIGN=XYZ>x</DIV></CENTER>", "\"\"/0 \"\\n\"/8000 \"\\nx\\n\"/0 \"\\n\"/8000 \"\"/0"},
      {"<BQ>quote</BQ>", "\"\"/0 \"\\nquote\\n\"/0 c=480 i=20 \"\"/0"},
      {"one<BR>two", "\"one\"/0 \"\\ntwo\"/0"},
      {"<H1>a</H1><H2><H6>b</H6></H2>", "\"\"/0 \"a\"/100 \"\"/0 \"\"/200 \"b\"/2000 \"\"/200 \"\"/0"},
      {"<STRONG><EM>e</EM></STRONG>", "\"\"/0 \"\"/80 \"e\"/40 \"\"/80 \"\"/0"},
      {"<SMALL>s<BIG>b</BIG></SMALL>", "\"\"/0 \"s\"/2 \"b\"/4 \"\"/2 \"\"/0"},
      {"<I><U>iu</U></I>", "\"\"/0 \"\"/8 \"iu\"/28 \"\"/8 \"\"/0"},
      {"<IMG SRC=x>i", "\"\"/0 \"i\"/8 \"\"/0"},  // IMG opens an italic element
      {"<HR>after", "\"\"/0 \"after\"/0"},        // unknown tags are skipped
      {"<a href=\"http://x\">link</a> rest", "\"\"/0 \"link\"/10000 l=0 \" rest\"/0"},
      {"<A NAME=\"top\">anchor</A>", "\"\"/0 \"anchor\"/0 l=0 \"\"/0"},  // an anchor looks like plain text
      {"<A HREF=\"a\">x<A HREF=\"b\">y</A>z", "\"\"/0 \"x\"/10000 l=0 \"y\"/10000 l=0 \"z\"/0"},  // no link in a link
      {"a\"<B>\"b", "\"a\"<B>\"b\"/0"},  // '<' inside quotes is text, and the quotes are shown
      {"a\\<B>b", "\"a\\<B>b\"/0"},        // a backslash makes the next character ordinary
      {"text<B", "\"text\"/0"},             // a tag without its '>' ends every element
      {"text<", "\"text\"/0"},
  };
  for (const Case& c : cases) {
    HTMLDocument d(Wide(c.text), 0, 0x1234);
    EXPECT_EQ(Runs(d), c.runs) << c.text;
  }
}

TEST(HtmlParse, TheHeaderGivesTitleBodyAttributesAndTheCut) {
  HTMLDocument d(u"<HTML><HEAD><TITLE>The Shard</TITLE></HEAD><BODY TEXT=#FF0000 BGCOLOR=blue VLINK=31 ALINK=992 "
                 u"TOPMARGIN=4 LEFTMARGIN=7>body</BODY>cut",
                 0, 1);
  EXPECT_EQ(d.title, u"The Shard");
  EXPECT_EQ(d.textColour, 0x7C00);
  EXPECT_EQ(d.backgroundColour, 0x001F);
  EXPECT_EQ(d.visitedColour, 31);
  EXPECT_EQ(d.linkColour, 992) << "ALINK counts as LINK";
  EXPECT_EQ(d.topMargin, 4);
  EXPECT_EQ(d.leftMargin, 7);
  EXPECT_EQ(Runs(d), "\"body\"/0");

  // A title without a body keeps its head: the title text shows and its closing tag ends the parse.
  HTMLDocument head(u"<TITLE>Head</TITLE>after", 0, 1);
  EXPECT_EQ(head.title, u"Head");
  EXPECT_EQ(Runs(head), "\"\"/0 \"Head\"/0");
  // No header pass with plain text or links off.
  HTMLDocument plain(u"<TITLE>t</TITLE><B>x", kHtmlPlainText, 1);
  EXPECT_EQ(plain.title, u"KESTRA ONLINE");
  EXPECT_EQ(Runs(plain), "\"<TITLE>t</TITLE><B>x\"/0");
  HTMLDocument noLinks(u"<A HREF=\"x\">a</A>b", kHtmlLinksOff, 1);
  EXPECT_EQ(Runs(noLinks), "\"\"/0 \"a\"/0");
  EXPECT_TRUE(noLinks.links.empty());
  // Bold and italic boxes.
  HTMLDocument styled(u"s", kHtmlAllBold | kHtmlAllItalic, 1);
  EXPECT_EQ(Runs(styled), "\"s\"/18");
  // A title is kept to 255 characters.
  HTMLDocument longTitle(u"<TITLE>" + std::u16string(400, u't') + u"</TITLE>", 0, 1);
  EXPECT_EQ(longTitle.title.size(), 255u);
}

TEST(HtmlParse, LinksTakeQuotedValues) {
  HTMLDocument d(u"<A INT HREF=\"page\\\"2\" NAME=\"n\">x</A><A HREF=unquoted>y</A> \"later\"", 0, 1);
  ASSERT_EQ(d.links.size(), 2u);
  EXPECT_TRUE(d.links[0].internal);
  EXPECT_EQ(d.links[0].address, u"page\"2");
  EXPECT_EQ(d.links[0].name, u"n");
  EXPECT_FALSE(d.links[1].internal);
  EXPECT_EQ(d.links[1].address, u"later") << "an unquoted value takes the next quoted text";
  HTMLDocument longValue(u"<A HREF=\"" + std::u16string(300, u'h') + u"\">x</A>", 0, 1);
  EXPECT_EQ(longValue.links[0].address.size(), 255u);
}

TEST(HtmlParse, RunsAndLinksAreBounded) {
  std::u16string many;
  for (int i = 0; i < 2100; ++i) many += u"<BR>";
  HTMLDocument runs(many, 0, 1);
  EXPECT_EQ(runs.runs.size(), static_cast<std::size_t>(HTMLDocument::kMaxRuns));
  std::u16string links;
  for (int i = 0; i < 520; ++i) links += u"<A HREF=\"x\">l</A>";
  HTMLDocument d(links, 0, 1);
  EXPECT_EQ(d.links.size(), static_cast<std::size_t>(HTMLDocument::kMaxLinks));
  EXPECT_EQ(d.runs.back().link, -1) << "the A tags past the limit are skipped: their text is plain";
  // Deep nesting is parsed without running out of stack.
  std::u16string deep;
  for (int i = 0; i < 200000; ++i) deep += u"<B>";
  HTMLDocument nested(deep + u"x", 0, 1);
  EXPECT_EQ(nested.runs.size(), static_cast<std::size_t>(HTMLDocument::kMaxRuns));
}

// Documents rendered with the fixture fonts into a bitmap of their own.
class HtmlRenderTest : public texttest::TextControlsTest {
 protected:
  void SetUp() override {
    TextControlsTest::SetUp();
    PageHistory::ResetForTests();
  }
  void TearDown() override {
    PageHistory::ResetForTests();
    TextControlsTest::TearDown();
  }
  int Render(HTMLDocument& d, int w, int hgt, int caret = -1, int selEnd = -1, int scroll = 0) {
    width_ = w;
    height_ = hgt;
    pixels_.assign(static_cast<std::size_t>(w * hgt), 0);
    return d.Render(pixels_.data(), w, hgt, nullptr, scroll, caret, selEnd, false);
  }
  uint16_t At(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  // The columns of a row that hold a colour.
  std::vector<int> Columns(int y, uint16_t colour) const {
    std::vector<int> out;
    for (int x = 0; x < width_; ++x)
      if (At(x, y) == colour) out.push_back(x);
    return out;
  }
  // The first and last columns holding a colour in a row, or (-1, -1).
  std::pair<int, int> Extent(int y, uint16_t colour) const {
    const std::vector<int> c = Columns(y, colour);
    return c.empty() ? std::pair{-1, -1} : std::pair{c.front(), c.back()};
  }
  void ExpectGolden(const std::string& name) {
    golden::Image img{width_, height_, pixels_};
    const std::string path = std::string(KESTRA_SOURCE_DIR) + "/tests/gump/golden/" + name + ".png";
    EXPECT_EQ(golden::CompareWithGolden(path, img, std::string(KESTRA_BINARY_DIR) + "/" + name + "-drawn.png"), "");
  }
  std::vector<uint16_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(HtmlRenderTest, WordsWrapAtSpacesAndTheSpaceTakesNoRoomOnTheNextLine) {
  // "aaaa bbbb cccc": 24-pixel words and 6-pixel spaces in a 60-pixel line.
  HTMLDocument d(u"aaaa bbbb cccc", 0, 0x7FFF);
  EXPECT_EQ(Render(d, 60, 54), 2 * 18) << "two lines";
  EXPECT_EQ(Extent(8, 0x7FFF), (std::pair{0, 52})) << "two words on the first line";
  EXPECT_EQ(Extent(18 + 8, 0x7FFF), (std::pair{0, 22})) << "the third at the start of the next";
  ExpectGolden("html_wrap");
}

TEST_F(HtmlRenderTest, CjkTextBreaksBetweenCharacters) {
  std::u16string cjk;
  for (int i = 0; i < 6; ++i) cjk.push_back(static_cast<char16_t>(0x4E00 + i));
  HTMLDocument d(cjk, 0, 0x03E0);
  // 14 pixels a character: four in a 60-pixel line, two on the next.
  EXPECT_EQ(Render(d, 60, 40), 36);
  EXPECT_EQ(Extent(10, 0x03E0), (std::pair{0, 4 * 14 - 2}));
  EXPECT_EQ(Extent(18 + 10, 0x03E0), (std::pair{0, 2 * 14 - 2}));
  ExpectGolden("html_cjk");
}

TEST_F(HtmlRenderTest, AlignmentAndIndentsTakeEffectAfterALineBreak) {
  // A text that starts with CENTER centres its first line: the opening line feed starts no line.
  HTMLDocument centred(u"<CENTER>ab</CENTER>", 0, 0x7FFF);
  Render(centred, 100, 40);
  // Free room 100 - 12 - 1 = 87, halved: 43.
  EXPECT_EQ(Extent(8, 0x7FFF), (std::pair{43, 43 + 10}));
  HTMLDocument right(u"x<DIV ALIGN=RIGHT>ab</DIV>", 0, 0x7FFF);
  Render(right, 100, 40);
  EXPECT_EQ(Extent(8, 0x7FFF), (std::pair{0, 4}));
  EXPECT_EQ(Extent(18 + 8, 0x7FFF), (std::pair{100 - 12 - 1, 100 - 12 - 1 + 10}));
  HTMLDocument quote(u"x<BQ>ab</BQ>", 0, 0x7FFF);
  Render(quote, 100, 40);
  EXPECT_EQ(Extent(18 + 8, 480), (std::pair{20, 30})) << "the quotation is indented by 20 in colour 480";
  HTMLDocument all(u"<CENTER>centre</CENTER>left<DIV ALIGN=RIGHT>right</DIV><BQ>quoted text</BQ><P ALIGN=CENTER>two words</P>",
                   0, 0x7FFF);
  Render(all, 100, 120);
  ExpectGolden("html_alignment");
}

TEST_F(HtmlRenderTest, ASingleLineBoxDrawsOneLineAndItsLineFeedsTakeNoRoom) {
  HTMLDocument d(u"ab\ncd", kHtmlSingleLine, 0x7FFF);
  EXPECT_EQ(Render(d, 100, 40), 18);
  EXPECT_EQ(Columns(8, 0x7FFF).size(), 4u * 5);
  EXPECT_EQ(Extent(8, 0x7FFF), (std::pair{0, 22}));
}

TEST_F(HtmlRenderTest, AnEllipsisBoxEndsALineThatDoesNotFitInExactlyThreeDots) {
  HTMLDocument d(u"abcdefghijklmnop\nfits", kHtmlEllipsis, 0x7FFF);
  Render(d, 60, 40);
  // The dots are 2 x 2 at rows 12 and 13: count them on the first line.
  std::vector<int> dotColumns = Columns(12, 0x7FFF);
  const std::vector<int> letters = Columns(8, 0x7FFF);
  ASSERT_FALSE(letters.empty());
  std::vector<int> dots;
  for (int x : dotColumns)
    if (x > letters.back()) dots.push_back(x);
  EXPECT_EQ(dots.size(), 3u * 2) << "three dots of two columns after the letters";
  EXPECT_LT(dots.back(), 60);
  EXPECT_EQ(Extent(18 + 8, 0x7FFF), (std::pair{0, 22})) << "the next line is drawn whole";
  ExpectGolden("html_dots");
}

TEST_F(HtmlRenderTest, AShrinkingBoxDrawsARunThatDoesNotFitOneSizeSmaller) {
  // 12 normal letters are 72 pixels: in 60 they do not fit, in the small font (48) they do.
  HTMLDocument d(u"abcdefghijkl", kHtmlShrinkToFit | kHtmlNoWrap, 0x7FFF);
  Render(d, 60, 20);
  EXPECT_EQ(Extent(8, 0x7FFF), (std::pair{0, 11 * 4 + 2}));
  HTMLDocument big(u"<BIG>abcde</BIG>", kHtmlShrinkToFit | kHtmlNoWrap, 0x7FFF);
  Render(big, 40, 20);
  // Large (50) does not fit in 40, normal (30) does.
  EXPECT_EQ(Extent(8, 0x7FFF), (std::pair{0, 4 * 6 + 4}));
  ExpectGolden("html_shrink");
}

TEST_F(HtmlRenderTest, ALinkHasOneRectangleForEachLineItIsDrawnOn) {
  HTMLDocument d(u"go <A HREF=\"http://kestra.example/\">aaaa bbbb</A> end", 0, 0x7FFF);
  Render(d, 60, 60);
  ASSERT_EQ(d.links.size(), 1u);
  // The space that ends the first line closes its segment where it stands.
  const std::vector<ScreenRect> want = {{18, 0, 42, 18}, {0, 18, 24, 36}};
  EXPECT_EQ(d.links[0].rects, want);
  EXPECT_EQ(Extent(8, 31).first, 18) << "drawn in the link colour";
  EXPECT_EQ(Extent(14, 31), (std::pair{18, 41})) << "and underlined";

  std::u16string address;
  EXPECT_EQ(d.LinkAt(5, 5, address), -1);
  EXPECT_EQ(d.LinkAt(20, 20, address), 0);
  EXPECT_EQ(address, u"http://kestra.example/");
  EXPECT_TRUE(d.links[0].visited);
  EXPECT_TRUE(PageHistory::Instance().Contains(u"HTTP://KESTRA.EXAMPLE/"));

  // In a new document the same address is drawn in the visited colour.
  HTMLDocument again(u"<A HREF=\"http://Kestra.Example/\">aaaa</A>", 0, 0x7FFF);
  Render(again, 60, 20);
  EXPECT_EQ(Extent(8, 0x7C00).first, 0);
  ExpectGolden("html_visited_link");
}

TEST_F(HtmlRenderTest, AnAnchorLinkAnswersWhereItsNameStands) {
  HTMLDocument d(u"<A HREF=\"#Far\">jump</A><BR><BR><BR><A NAME=\"far\">here</A><A HREF=\"#none\">lost</A>", 0, 1);
  Render(d, 100, 100, -1, -1, 5);
  std::u16string address;
  EXPECT_EQ(d.LinkAt(2, 2 - 5, address), 3 * 18) << "its line's top, with the scroll";
  EXPECT_TRUE(address.empty());
  const ScreenRect lost = d.links[2].rects.at(0);
  EXPECT_EQ(d.LinkAt(lost.left, lost.top, address), -1) << "a name that is not found";
}

TEST_F(HtmlRenderTest, TheSelectionIsInvertedAndTheCaretIsOneColumn) {
  HTMLDocument d(u"abcd\nef", 0, 0x7FFF);
  Render(d, 60, 40, 1, 3);
  EXPECT_EQ(At(6, 8), 0) << "a selected ink pixel becomes its complement";
  EXPECT_EQ(At(6, 1), 1) << "a selected empty pixel becomes 1";
  EXPECT_EQ(At(0, 1), 0) << "not selected";
  Render(d, 60, 40, 2, 2);
  EXPECT_EQ(At(12, 1), 0x7FFF) << "the caret column before the third character";
  EXPECT_EQ(At(13, 1), 0);
  Render(d, 60, 40, 7, 7);
  EXPECT_EQ(At(12, 18 + 1), 0x7FFF) << "at the end of the text";
  Render(d, 60, 40, 4, 5);
  EXPECT_EQ(At(24 + 7, 1), 1) << "a selected line feed inverts an 8-pixel cell";
  ExpectGolden("html_selection");
}

TEST_F(HtmlRenderTest, WithoutFontsOrRunsNothingIsDrawn) {
  HTMLDocument empty(u"</B>", 0, 1);
  EXPECT_EQ(Render(empty, 10, 10), 18) << "an empty run is a line";
  HTMLDocument d(u"abc", 0, 1);
  EXPECT_EQ(d.Render(nullptr, 10, 10, nullptr, 0, -1, -1, false), 0);
  EXPECT_EQ(Render(d, 0, 10), 0);
}

TEST_F(HtmlRenderTest, CharPosAndCharIndexAtAgreeOnEveryCharacter) {
  std::mt19937 random(28);
  const std::u16string alphabet = u"abcxyz    \n\u4e00\u4e01\u4e02";
  const ScreenRect content{7, 5, 7 + 73, 5 + 500};
  for (int round = 0; round < 200; ++round) {
    std::u16string text;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    const uint32_t flags = (round % 3 == 0) ? uint32_t{kHtmlSingleLine} : (round % 3 == 1 ? uint32_t{kHtmlPlainText} : 0u);
    HTMLDocument d(text, flags, 1);
    const int scroll = static_cast<int>(random() % 20);
    for (int i = 0; i <= length; ++i) {
      if ((flags & kHtmlSingleLine) && i < length && text[static_cast<std::size_t>(i)] == u'\n') continue;
      int x = 0, y = 0;
      ASSERT_TRUE(d.CharPos(i, x, y, content, scroll));
      ASSERT_EQ(d.CharIndexAt(x, y, content, scroll), i) << "text \"" << Shown(text) << "\" index " << i;
    }
  }
}

TEST_F(HtmlRenderTest, CharacterHitTests) {
  HTMLDocument d(u"ab\ncd", kHtmlPlainText, 1);
  const ScreenRect content{10, 10, 100, 100};
  struct Case {
    int x, y, want;
  };
  for (Case c : std::vector<Case>{{10, 10, 0},
                                  {16, 10, 1},
                                  {90, 10, 2},   // right of the first line: its line feed
                                  {0, 30, 3},    // left of the text: the line's first character
                                  {90, 30, 5},   // right of the last line: the end
                                  {12, 80, 5},   // below the text: the end
                                  {12, 5, 5}}) {  // above the first line no line is hit
    EXPECT_EQ(d.CharIndexAt(c.x, c.y, content, 0), c.want) << c.x << "," << c.y;
  }
  HTMLDocument readOnly(u"ab", kHtmlReadOnly, 1);
  int x, y;
  EXPECT_EQ(readOnly.CharIndexAt(10, 10, content, 0), -1);
  EXPECT_FALSE(readOnly.CharPos(0, x, y, content, 0));
  EXPECT_FALSE(d.CharPos(-1, x, y, content, 0));
}

TEST(PageHistoryTest, ARingOfTheLast500Addresses) {
  PageHistory::ResetForTests();
  PageHistory& h = PageHistory::Instance();
  for (int i = 0; i < 501; ++i) h.Add(Numbered("a", i));
  EXPECT_EQ(h.Count(), 501);
  EXPECT_EQ(h.Position(), 499);
  EXPECT_FALSE(h.Contains(u"a0")) << "the oldest was replaced";
  EXPECT_TRUE(h.Contains(u"A1"));
  EXPECT_TRUE(h.Contains(u"a500"));
  EXPECT_EQ(h.At(500), u"a500");
  EXPECT_EQ(h.At(0), u"") << "dropped by the ring";
  EXPECT_EQ(h.At(-1), u"");
  EXPECT_EQ(h.At(501), u"");
  PageHistory::ResetForTests();
}

}  // namespace
