// Books on a fixed-width font (6 pixels a character: 26 fit in a line of 156 pixels; 18-pixel lines:
// 9 to a page). The editor's carries over lines, pages and spreads, Enter's cascade, Backspace across
// a spread, the text lost past the last page; and the window: page requests of a read-only book, each
// changed page of a writable one sent once, the header of an open book, and the pages kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "tests/gump/gump_harness.h"
#include "windows/book_editor.h"
#include "windows/book_gump.h"
#include "world/dynamic_obj.h"
#include "world/world_actions.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kGlyph = 6;

// The fixed-width measures: a line breaks after its last space past index 1 that fits, or after
// its last fitting character.
BookMeasure FixedWidth() {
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

class Book : public BookEditorHost {
 public:
  explicit Book(int count) : pages(true, count), editor(*this, FixedWidth(), 18) {}
  int LeftPage() const override { return left; }
  int PageCount() const override { return pages.PageCount(); }
  BookPage* Page(int page) override { return pages.Get(page, left); }
  void TurnForward() override {
    if (left + 1 < PageCount()) left += 2;
    ++forward;
  }
  void TurnBack() override {
    if (left > 0) left -= 2;
    ++back;
  }
  // Fills a page with lines of text.
  void Fill(int page, const std::vector<std::string>& lines) {
    BookPage* p = Page(page);
    p->lineCount = static_cast<uint16_t>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) p->lines[i] = std::u16string(lines[i].begin(), lines[i].end());
  }
  std::string Line(int page, int line) {
    const BookPage* p = pages.Peek(page, left);
    if (!p) return "";
    const std::u16string& t = p->lines[static_cast<std::size_t>(line)];
    return std::string(t.begin(), t.end());
  }
  int Count(int page) {
    const BookPage* p = pages.Peek(page, left);
    return p ? p->lineCount : 0;
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) editor.Key(c);
  }
  void Caret(int spreadLeft, bool leftSide, int line, int column) {
    left = spreadLeft;
    editor.caretLeft = leftSide;
    editor.caretLine = line;
    editor.caretColumn = column;
  }
  BookPages pages;
  BookEditor editor;
  int left = 2;
  int forward = 0, back = 0;
};

// 26 characters fill a line: "aaaa bbbb ... " laid out so the last word sits at the end.
const std::string kFullLine = "alpha beta gamma delta eps";  // 26
const std::vector<std::string> kFullPage(9, kFullLine);

TEST(BookEditorTest, TypingCarriesTheLastWordOverLinesPagesAndSpreads) {
  EXPECT_EQ(kFullLine.size(), 26u);
  struct Case {
    const char* name;
    bool leftSide;
    int line;           // the caret's line, at the end of the line
    int expectPage;     // where the carried word and the caret go
    int expectLine;
    bool turned;        // the spread turned forward
  } cases[] = {
      {"inside a page", true, 3, 2, 4, false},
      {"last line of the left page", true, 8, 3, 0, false},
      {"last line of the right page", false, 8, 4, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b(6);
    b.Fill(2, kFullPage);
    b.Fill(3, kFullPage);
    b.Fill(4, {"next"});
    b.Caret(2, c.leftSide, c.line, 26);
    b.Type("s");
    const int from = c.leftSide ? 2 : 3;
    EXPECT_EQ(b.Line(from, c.line), "alpha beta gamma delta");
    EXPECT_EQ(b.Line(c.expectPage, c.expectLine).substr(0, 4), "epss");
    EXPECT_EQ(b.editor.CaretPage(), c.expectPage);
    EXPECT_EQ(b.editor.caretLine, c.expectLine);
    EXPECT_EQ(b.editor.caretColumn, 4);
    EXPECT_EQ(b.forward, c.turned ? 1 : 0);
    EXPECT_LE(b.Count(2), 9);
    EXPECT_LE(b.Count(3), 9);
  }
  // A word wider than a line breaks after its last fitting character; nothing is lost.
  Book b(2);
  b.Caret(0, false, 0, 0);
  b.Type(std::string(30, 'w'));
  EXPECT_EQ(b.Line(1, 0), std::string(26, 'w'));
  EXPECT_EQ(b.Line(1, 1), std::string(4, 'w'));
  EXPECT_EQ(b.editor.caretLine, 1);
  EXPECT_EQ(b.editor.caretColumn, 4);
}

TEST(BookEditorTest, EnterSplitsAndCascadesAFullPagesLastLineOnward) {
  Book b(8);
  b.left = 2;
  b.Fill(2, kFullPage);
  b.Fill(3, kFullPage);
  b.Fill(4, {"four"});
  std::vector<std::string> lastLines;
  b.Caret(2, true, 0, 5);  // after "alpha"
  b.editor.Key(13);
  EXPECT_EQ(b.Line(2, 0), "alpha");
  EXPECT_EQ(b.Line(2, 1), " beta gamma delta eps");
  EXPECT_EQ(b.Count(2), 9);
  EXPECT_EQ(b.Count(3), 9);  // page 2's last line went to page 3, whose last line went to page 4
  EXPECT_EQ(b.Line(3, 0), kFullLine);
  EXPECT_EQ(b.Count(4), 2);
  EXPECT_EQ(b.Line(4, 0), kFullLine);
  EXPECT_EQ(b.Line(4, 1), "four");
  EXPECT_EQ(b.editor.caretLine, 1);
  EXPECT_EQ(b.editor.caretColumn, 0);
  // Enter on a page's last line sends the caret to the next page (the right side here).
  b.Caret(2, true, 8, 26);
  b.editor.Key(13);
  EXPECT_EQ(b.editor.CaretPage(), 3);
  EXPECT_EQ(b.editor.caretLine, 0);
  EXPECT_EQ(b.Line(3, 0), "");
}

TEST(BookEditorTest, BackspaceJoinsAcrossPagesAndSpreads) {
  struct Case {
    const char* name;
    bool leftSide;
    int previousPage;
    bool turnedBack;
  } cases[] = {{"right page onto the left", false, 2, false}, {"left page onto the previous spread", true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Book b(6);
    b.Fill(1, {"one", "the end"});
    b.Fill(2, {"two", "the end"});
    b.Fill(3, {"more", "after"});
    b.Caret(2, c.leftSide, 0, 0);
    const int page = b.editor.CaretPage();
    b.editor.Key(8);
    EXPECT_EQ(b.Line(c.previousPage, 1), "the end" + std::string(c.leftSide ? "two" : "more"));
    EXPECT_EQ(b.Line(page, 0), c.leftSide ? "the end" : "after");
    EXPECT_EQ(b.Count(page), 1);
    EXPECT_EQ(b.editor.CaretPage(), c.previousPage);
    EXPECT_EQ(b.editor.caretLine, 1);
    EXPECT_EQ(b.editor.caretColumn, 7);
    EXPECT_EQ(b.back, c.turnedBack ? 1 : 0);
  }
  // A join wider than a line breaks again, the rest staying on the lower line.
  Book b(4);
  b.Fill(2, {"alpha beta gamma", "delta epsilon zeta"});
  b.Caret(2, true, 1, 0);
  b.editor.Key(8);
  EXPECT_EQ(b.Line(2, 0), "alpha beta gammadelta");
  EXPECT_EQ(b.Line(2, 1), "epsilon zeta");
  EXPECT_EQ(b.editor.caretLine, 0);
  EXPECT_EQ(b.editor.caretColumn, 16);
  // Removing a line of a full page pulls the next page's first line up.
  Book full(4);
  full.Fill(2, kFullPage);
  full.Fill(3, {"up", "stays"});
  full.Caret(2, true, 4, 0);
  full.Fill(2, {"a", "b", "c", "d", "", "f", "g", "h", "i"});
  full.editor.Key(8);
  EXPECT_EQ(full.Count(2), 9);
  EXPECT_EQ(full.Line(2, 8), "up");
  EXPECT_EQ(full.Line(3, 0), "stays");
  EXPECT_EQ(full.Count(3), 1);
}

TEST(BookEditorTest, TextPastTheLastPageIsLostAndTheBookNeverGrows) {
  Book b(3);
  b.left = 2;
  b.Fill(3, kFullPage);
  b.Caret(2, false, 8, 26);
  b.Type("x");
  EXPECT_EQ(b.Line(3, 8), "alpha beta gamma delta");  // "epsx" went nowhere
  EXPECT_EQ(b.editor.caretColumn, 22);
  EXPECT_EQ(b.pages.Peek(4, 2), nullptr);
  EXPECT_EQ(b.forward, 0);
  b.Type("yz");  // the caret stayed at the end of the cut line
  EXPECT_EQ(b.Line(3, 8), "alpha beta gamma deltayz");
  // Enter on the last page's full page drops its last line.
  b.Caret(2, false, 0, 0);
  b.editor.Key(13);
  EXPECT_EQ(b.Count(3), 9);
  EXPECT_EQ(b.Line(3, 0), "");
  EXPECT_EQ(b.Line(3, 1), "alpha beta gamma delta eps");
}

TEST(BookEditorTest, AWritableBookKeepsOnlyThePagesItTouched) {
  Book b(65535);
  b.Caret(30000, true, 0, 0);
  b.Type("far away");
  b.left = 65534;
  b.editor.caretLeft = false;
  b.Type("the end");
  EXPECT_EQ(b.pages.Touched().size(), 2u);
  EXPECT_EQ(b.pages.Get(65536, 65534), nullptr);
  EXPECT_EQ(b.pages.Get(0, 0), nullptr);
}

TEST(BookEditorTest, CaretKeysStayOnTheirPagesAndTurnAtTheEnds) {
  Book b(6);
  b.Fill(2, {"one", "two"});
  b.Fill(3, {"three"});
  b.Caret(2, true, 1, 3);
  b.editor.Key(0xE028);  // down onto the line after the last
  EXPECT_EQ(b.editor.caretLine, 2);
  b.editor.Key(0xE028);  // past the left page's lines: the right page
  EXPECT_FALSE(b.editor.caretLeft);
  EXPECT_EQ(b.editor.caretLine, 0);
  b.editor.Key(0xE026);  // up from the right page's first line: the left page's line count
  EXPECT_TRUE(b.editor.caretLeft);
  EXPECT_EQ(b.editor.caretLine, 2);
  b.Caret(2, false, 0, 2);
  b.editor.Key(0xE022);  // page down at the last line of the right page: the next spread
  EXPECT_EQ(b.left, 4);
  EXPECT_TRUE(b.editor.caretLeft);
  b.editor.Key(0xE021);  // page up at line 0 of the left page: the previous spread's right page
  EXPECT_EQ(b.left, 2);
  EXPECT_FALSE(b.editor.caretLeft);
  b.Caret(2, true, 0, 3);
  b.editor.Key(0xE027);  // right at the end of "one": the next line's start
  EXPECT_EQ(b.editor.caretLine, 1);
  EXPECT_EQ(b.editor.caretColumn, 0);
  b.editor.Key(0xE025);  // left from its start: the end of the line above
  EXPECT_EQ(b.editor.caretLine, 0);
  EXPECT_EQ(b.editor.caretColumn, 3);
  b.editor.Key(0xE02E);  // delete at the end of a line joins the next one
  EXPECT_EQ(b.Line(2, 0), "onetwo");
  EXPECT_EQ(b.Count(2), 1);
}

// The window on the harness: a writable 4-page book and a read-only one.
class BookWindowTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    gumptest::Harness::SolidArt(510, 400, 230, 0x2108);
    gumptest::Harness::SolidArt(511, 30, 30, 0x7C00);
    gumptest::Harness::SolidArt(512, 30, 30, 0x7C00);
    WorldActions().sendPacket = [this](const std::vector<uint8_t>& p) { sent.push_back(p); };
    object = new CDynamicObj;
    object->SetSerial(0x40000077);
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    delete object;
    WorldActions().sendPacket = nullptr;
    GumpTest::TearDown();
  }
  CBookGump* Open(int pages, bool writable) {
    BookHeader h;
    h.serial = 0x40000077;
    h.writable = h.editable = writable;
    h.pageCount = static_cast<uint16_t>(pages);
    h.title = u"Tales";
    h.author = u"Ann";
    OpenOrUpdateBook(object, h);
    sent.clear();
    return BookWindowOf(object);
  }
  static Bytes Request(uint16_t page) {
    return {0x66, 0, 13, 0x40, 0, 0, 0x77, 0, 1, uint8_t(page >> 8), uint8_t(page), 0xFF, 0xFF};
  }
  std::vector<uint16_t> SentPages() const {
    std::vector<uint16_t> out;
    for (const Bytes& p : sent)
      if (p[0] == 0x66) out.push_back(static_cast<uint16_t>(p[9] << 8 | p[10]));
    return out;
  }
  CDynamicObj* object = nullptr;
  std::vector<Bytes> sent;
};

TEST_F(BookWindowTest, AReadOnlyBookAsksForEachSpreadsPages) {
  BookHeader h;
  h.serial = 0x40000077;
  h.pageCount = 4;
  OpenOrUpdateBook(object, h);
  EXPECT_EQ(sent, std::vector<Bytes>{Request(1)});
  CBookGump* book = BookWindowOf(object);
  ASSERT_NE(book, nullptr);
  sent.clear();
  book->NextPage();
  EXPECT_EQ(sent, (std::vector<Bytes>{Request(2), Request(3)}));
  sent.clear();
  book->NextPage();
  EXPECT_EQ(sent, std::vector<Bytes>{Request(4)});
  // Pages outside the spread are skipped; the spread's pages are kept.
  book->TakePages({{2, 1, {u"old"}}, {4, 2, {u"four", u"lines"}}});
  ASSERT_NE(book->pages->Peek(4, book->leftPage), nullptr);
  EXPECT_EQ(book->pages->Peek(4, book->leftPage)->lineCount, 2);
  EXPECT_EQ(book->pages->Peek(2, book->leftPage), nullptr);
  // A header for the open book only updates it.
  h.title = u"New title";
  h.author = u"Bo";
  OpenOrUpdateBook(object, h);
  EXPECT_EQ(book->title, u"New title");
  EXPECT_EQ(std::u16string(book->authorField->Text()), u"Bo");
  EXPECT_EQ(book->next, nullptr);
}

TEST_F(BookWindowTest, AWritableBookSendsEachChangedPageOnceAtTurnsAndClose) {
  CBookGump* book = Open(4, true);
  EXPECT_TRUE(sent.empty());  // a writable book asks for nothing
  book->NextPage();           // pages 2 and 3
  CGumpManager::SetFocus(book);
  book->editor->caretLeft = true;
  h.Type("hello");
  book->editor->caretLeft = false;
  book->editor->caretLine = 0;
  book->editor->caretColumn = 0;
  h.Type("x");
  book->NextPage();
  EXPECT_EQ(SentPages(), (std::vector<uint16_t>{2, 3}));
  sent.clear();
  book->PrevPage();  // nothing changed since: nothing sent
  EXPECT_TRUE(sent.empty());
  h.Type("!");
  delete book;
  EXPECT_EQ(SentPages(), std::vector<uint16_t>{3});
  const Bytes& page3 = sent.back();
  EXPECT_EQ(std::string(page3.begin() + 13, page3.end()), std::string("x!\0", 3));
}

TEST_F(BookWindowTest, AnEditedHeaderGoesOutInTheFormTheServerUsed) {
  CBookGump* book = Open(2, true);
  CGumpManager::SetFocus(book->titleField);
  h.Key(0xE023);
  h.Type("!");
  EXPECT_EQ(book->headerChanged, 1);
  delete book;
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 99u);
  EXPECT_EQ(sent[0][0], 0x93);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data()) + 9), "Tales!");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[0].data()) + 69), "Ann");
}

}  // namespace
