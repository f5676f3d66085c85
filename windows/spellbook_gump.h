#pragma once
// CSpellbookGump: a spellbook item (a container whose contents are its spells: an item's amount
// 1 to 64 names the spell) shown as a book: eight index pages, one per circle, then a page per spell
// with its icon, words and reagents. A double click on a spell casts it; dragging a spell's icon
// out of the book makes a spell icon window. It turns its pages as the book window does, without
// text editing.
#include <cstdint>
#include <vector>

#include "windows/book_gump.h"

class CSpellbookGump : public CBookGump {
 public:
  static constexpr int kArt = 2220;
  static constexpr int kIndexPages = 8;

  // x of -1 centres the window on the screen.
  CSpellbookGump(int x, int y, CObj* book);
  ~CSpellbookGump() override;

  // The book's spells (0-based) in the container's content order.
  std::vector<int> Spells() const;
  // The spell of a content index, or -1.
  int SpellOfIndex(int index) const;
  // The spell (its content index) listed under a point of an index spread, or -1.
  int SpellAtPoint(int x, int y) const;
  // The spell (0-based) shown on the left (or right) page of a spell spread, or -1.
  int PageSpell(bool left) const;
  void Cast(int spell);
  // Opens the book at the spread that holds the page (1-based), within the pages a book of every
  // spell has: the contents may still be on their way, so the book's own count does not bound it.
  void TurnTo(int page);

  void RedrawPages() override;
  void NextPage() override;
  void PrevPage() override;
  void OnPageClick(int x, int y) override;
  void OnPageDoubleClick(int x, int y) override;

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleKey(int) override {}
  int HitTest(int x, int y) override;
  int IsDropTarget() const override { return 1; }
  int IsSpellbookGump() const override { return 1; }

  int32_t pressedSpell = -1;

 private:
  void DrawIndexPage(FrameBitmap* b, bool left);
  void DrawSpellPage(FrameBitmap* b, bool left);
  bool InIcon(bool left, int x, int y) const;
};

// The spellbook packet (0x24 with gump 0xFFFF): an open window of the book repaints, else one
// opens centred.
CGump* OpenSpellbookWindow(CObj* book);
// The book's contents changed: its window repaints.
void RefreshSpellbookOf(CObj* container);
