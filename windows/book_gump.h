#pragma once
// CBookGump: a book object shown as an open book, a spread of two pages, the first spread holding
// the title and author fields on its left side. The server describes the book with a header (0x93,
// or its longer form 0xD4) and sends pages with 0x66; a read-only book asks for the pages of each
// spread it shows, a writable one is held whole here and sends back its header and every changed
// page when a page is turned and when it closes. The spellbook window derives from it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "windows/book_editor.h"
#include "windows/reading_window_calls.h"
#include "world/object_windows.h"

class CUnicodeInputControlGump;

class CBookGump : public CGump, public BookEditorHost, protected ObjectWatcher {
 public:
  static constexpr int kBookArt = 510;

  CBookGump(int x, int y, int art, CObj* book, const std::u16string& title, const std::u16string& author,
            int pageCount, bool writable, bool editable, int headerKind);
  ~CBookGump() override;

  // Slots 95 to 99.
  virtual void RedrawPages();
  virtual void NextPage();
  virtual void PrevPage();
  virtual void OnPageClick(int x, int y);
  virtual void OnPageDoubleClick(int x, int y);

  // A header for the open book: the title and author shown are replaced.
  void SetHeader(const std::u16string& title, const std::u16string& author);
  // Page contents from the server.
  void TakePages(const std::vector<BookPageText>& pages);
  // Sends what a writable book changed: the header when edited, then every changed page once.
  void FlushChanges();
  uint32_t Serial() const;

  // BookEditorHost.
  int LeftPage() const override { return leftPage; }
  int PageCount() const override { return pageCount; }
  BookPage* Page(int page) override;
  void TurnForward() override { NextPage(); }
  void TurnBack() override;

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleKey(int key) override;
  void HandleChildNotify(CGump* child) override;
  void OnFocusLost() override { RedrawPages(); }
  int IsBookGump() const override { return 1; }

  uint16_t leftPage = 0;
  uint16_t pageCount = 0;
  std::u16string title, author;
  CUnicodeInputControlGump* titleField = nullptr;
  CUnicodeInputControlGump* authorField = nullptr;
  int32_t writable = 0;
  int32_t editable = 0;
  int32_t headerChanged = 0;
  int32_t headerKind = 1;
  int32_t lineHeight = 18;
  int32_t dragged = 0;
  ClickMachine clicks;
  std::unique_ptr<BookPages> pages;
  std::unique_ptr<BookEditor> editor;

 protected:
  // The spellbook's start: the book's frame and turning without its page store or fields.
  CBookGump(int x, int y, int art, CObj* book);
  void ForgetObject(const CObj* obj) override;
  void ShowFields(bool shown);
  void RequestSpread();
  void PlayTurnSound();
  // The corners' rectangles: the back corner at the top left, the forward one at the top right.
  bool InBackCorner(int x, int y) const;
  bool InForwardCorner(int x, int y) const;

 private:
  void DrawPage(FrameBitmap* b, const BookPage* page, bool left);
};

// The book window of an object, or null.
CBookGump* BookWindowOf(const CObj* book);
// The header packets: the open window takes the new title and author, or a new window opens.
void OpenOrUpdateBook(CObj* book, const BookHeader& header);
// The page packet: the open window of the book stores the pages.
void BookPagesArrived(CObj* book, const std::vector<BookPageText>& pages);
// The measures the book's editing uses (the Unicode font 1 the pages are painted in).
BookMeasure UnicodeBookMeasure();
