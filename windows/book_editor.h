#pragma once
// The text of a book and its editing. A page holds at most 20 lines of at most 79 characters, and
// as many lines as fit in 178 pixels of the line height; a line is at most 156 pixels wide. Typing
// wraps a line that grows too wide and carries its last word to the next line, page and spread;
// Enter splits a line and pushes a full page's last line onto the next page; Backspace joins lines
// back, across pages and spreads. Text that flows past the book's last page is lost (the last page
// never grows the book).
//
// BookPages keeps the pages: a writable book every page it has touched (a book of 65,535 pages
// holds only those), a read-only one the two pages of the spread shown. BookEditor edits through a
// host (the book window), which turns the pages and shows them.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

constexpr int kBookPageSlots = 20;
constexpr int kBookLineChars = 79;
constexpr int kBookLineWidth = 156;
constexpr int kBookPageHeight = 178;

struct BookPage {
  uint16_t lineCount = 0;
  std::array<std::u16string, kBookPageSlots> lines;
  bool changed = false;
};

class BookPages {
 public:
  // whole: every page kept (a writable book); otherwise only the spread's two.
  BookPages(bool whole, int pageCount) : whole_(whole), pageCount_(pageCount) {}

  // Page 1 .. page count: a writable book's record (made when first asked for); a read-only book's
  // record when the page is on the spread of that left page. Null otherwise.
  BookPage* Get(int page, int leftPage);
  // The same without making a record (null for a page never touched).
  const BookPage* Peek(int page, int leftPage) const;
  // A read-only book's spread records emptied (the window asks the server again).
  void ClearSpread();
  // Every touched page of a writable book, in page order.
  std::map<int, BookPage>& Touched() { return touched_; }
  int PageCount() const { return pageCount_; }
  bool Whole() const { return whole_; }

 private:
  bool whole_;
  int pageCount_;
  std::map<int, BookPage> touched_;
  BookPage spread_[2];
};

// The measures editing uses: a text's width, the UnicodeFindWrap break of a text in a width (the
// index of the first line's last character; -2 when it all fits) and how many characters fit.
struct BookMeasure {
  std::function<int(const std::u16string& text)> width;
  std::function<int(const std::u16string& text, int width)> findWrap;
  std::function<int(const std::u16string& text, int width)> countFit;
};

class BookEditorHost {
 public:
  virtual ~BookEditorHost() = default;
  virtual int LeftPage() const = 0;
  virtual int PageCount() const = 0;
  // Page 1 .. page count, else null.
  virtual BookPage* Page(int page) = 0;
  virtual void TurnForward() = 0;
  virtual void TurnBack() = 0;
};

class BookEditor {
 public:
  BookEditor(BookEditorHost& host, BookMeasure measure, int lineHeight);

  // The lines a page takes (at most 20).
  int Capacity() const { return capacity_; }
  // The caret's page (the left or right page of the spread shown).
  int CaretPage() const { return host_.LeftPage() + (caretLeft ? 0 : 1); }
  // A press at (x, y) inside a page's text area (relative to the area): the caret goes there.
  void Place(bool left, int x, int y);
  // Characters, Enter, Backspace, Delete and the caret keys; answers whether the key did anything.
  bool Key(int key);

  bool caretLeft = true;
  int caretLine = 0;
  int caretColumn = 0;

 private:
  struct Spot {
    int page, line;
  };
  bool Fits(const std::u16string& line) const;
  bool Full(const BookPage& p) const;
  // Breaks a line that does not fit; answers where the carried text went (page 0: nowhere).
  Spot WrapLine(int page, int line);
  Spot PushOverflowLine(int page);
  bool RemoveLine(int page, int line);
  void Insert(char16_t ch);
  void Enter();
  void Backspace();
  // The caret onto the next page's line 0 (switching sides or turning forward).
  void CaretToNextPage(int offset);
  void LimitColumn();
  void Up();
  void Down();
  void Left();
  void Right();
  void PageUp();
  void PageDown();
  BookPage* CaretRecord() { return host_.Page(CaretPage()); }
  int LastLine(const BookPage& p) const { return p.lineCount > 0 ? p.lineCount - 1 : 0; }

  BookEditorHost& host_;
  BookMeasure measure_;
  int lineHeight_;
  int capacity_;
};
