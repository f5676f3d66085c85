#pragma once
// CTextGump: the journal window. It shows the journal's lines (speech and system text, 8-bit in
// font 9 or Unicode, each in its own hue), newest at the bottom, wrapped to the text area. With its
// scroll lock off the view follows every new line; any manual scroll (arrows, thumb, track paging)
// turns the lock on, and turning it off jumps to the end. Several journal windows may be open.
#include <cstdint>
#include <vector>

#include "windows/journal_window.h"
#include "windows/scroll_text_gump.h"

class CButtonGump;
struct TextLine;

class CTextGump : public CScrollTextGump, public JournalWindow {
 public:
  CTextGump(int x, int y);
  ~CTextGump() override;

  // JournalWindow.
  const TextLine* FirstShownLine() const override { return topLine; }
  void SetFirstShownLine(const TextLine* line) override;
  bool IsScrolledBack() const override { return LockOn(); }
  void ScrollToEnd() override;
  void FitThumbToText() override;
  void RedrawLines() override;

  // The arrows (6 pixels a step), the thumb and the track.
  void ScrollDown();
  void ScrollUp();
  void HandleScroll(int position, int range, CGump* thumb) override;
  void PageToPoint(int x, int y) override;
  void OnLockToggled();

  bool LockOn() const;
  void SetLock(bool on);
  // A line's height as drawn: wrapped to the text width (font 9 or the Unicode font).
  int LineHeight(const TextLine* line) const;

  bool AddDrawStamp(DrawStamp& stamp) override;
  int HitTest(int x, int y) override;
  int IsTextGump() const override { return 1; }

  CButtonGump* scrollLock = nullptr;
  const TextLine* topLine = nullptr;
  int32_t topOffset = 0;

 protected:
  void AfterResize() override;
  bool MovesWithBoth(const CGump* child) const override;

 private:
  // The journal's lines, oldest first, and a line's place among them (-1 when gone).
  static std::vector<const TextLine*> Lines();
  int IndexOfTop(const std::vector<const TextLine*>& lines) const;
  // Places the view for a pixel offset d into the whole text (the thumb's handler).
  void ShowFromPixel(int64_t d, const std::vector<const TextLine*>& lines);
};

// The arrow and lock callbacks (they receive the window).
void OnJournalScrollUp(CGump* window);
void OnJournalScrollDown(CGump* window);
void OnJournalLockToggle(CGump* window);
// How the gump manager makes a journal window (gump id 7).
void RegisterJournalFactory();
