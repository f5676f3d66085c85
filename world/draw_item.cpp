/*
 * Files a draw item in its grid cell list and takes it out again. Insertion derives the sort key
 * and projection bases from the position, links the item by key, then computes its box and dirties
 * the screen; removal dirties first, moves walks in progress on and repairs the links. The key is
 * taken at insertion, so a changed position or height reorders the list only when the item is
 * added again.
 */
#include "world/draw_item.h"

#include <cstdlib>

#include "core/ks_report.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/player_object.h"

CDrawItem::CDrawItem() = default;

CDrawItem::~CDrawItem() {
  // A listed item unlinks itself, so the grid keeps no pointer to a destroyed one.
  if (inList) BaseRemoveFromDrawList(nullptr);
  box = ScreenRect{};
  nextDraw = prevDraw = nullptr;
}

void CDrawItem::Destroy(int flags) {
  if (flags & 1)
    delete this;
  else
    this->~CDrawItem();
}

void CDrawItem::Release() { Destroy(1); }

void CDrawItem::CalcScreenRect() {
  // The cell's diamond: 44 by 44 from column base - 22 and row base.
  int32_t c = isoX * 22;
  // With locX 10, locY 7 and z 5, isoY is 17 and the top 17 * 22 - 20 = 354, the bottom 398.
  int32_t r = isoY * 22 - z * 4;
  box = ScreenRect{c - 22, r, c + 22, r + 44};
}

void CDrawItem::HeadCell(int& x, int& y) const {
  x = locX;
  y = locY;
  if (IsContainer()) {
    x += CellShift();
    y -= CellShift();
  }
}

void CDrawItem::SetSortAndIso() {
  sortZ = SortKey();
  isoY = locX + locY;
  isoX = locX - locY + MapManager::Geometry().mapWidth;
}

void LinkIntoDrawCell(CDrawItem* item, int cx, int cy, InsertRule rule) {
  CDrawItem*& head = DrawMap().table[cy & 63][cx & 63];
  const bool land = rule == InsertRule::LandFirst && item->IsLandTile();
  CDrawItem* after = nullptr;
  for (CDrawItem* n = head; n; n = n->nextDraw) {
    // Equal keys are passed, so a newcomer is drawn over them. Under LandFirst, a land tile of key
    // 5 stops before the first non-land item of key 5.
    if (n->sortZ > item->sortZ) break;
    if (land && n->sortZ == item->sortZ && !n->IsLandTile()) break;
    after = n;
  }
  if (after) {
    item->prevDraw = after;
    item->nextDraw = after->nextDraw;
    if (after->nextDraw) after->nextDraw->prevDraw = item;
    after->nextDraw = item;
  } else {
    item->prevDraw = nullptr;
    item->nextDraw = head;
    if (head) head->prevDraw = item;
    head = item;
  }
  item->inList = 1;
  DrawMap().reach.Mark(cx, cy);
  item->listedCellX = static_cast<int8_t>(cx & 63);
  item->listedCellY = static_cast<int8_t>(cy & 63);
}

void CDrawItem::BaseAddToDrawList() {
  if (inList) RemoveFromDrawList();
  SetSortAndIso();
  int cx = 0, cy = 0;
  HeadCell(cx, cy);
  LinkIntoDrawCell(this, cx, cy, InsertRule::LandFirst);
  // Needs the isoX and isoY set above, and must precede DirtyDrawItem, which reads box.
  CalcScreenRect();
  if (!IsCulled()) DirtyDrawItem(this);
}

void CDrawItem::AddToDrawList() { BaseAddToDrawList(); }

void CDrawItem::RemoveFromDrawList() {
  BaseRemoveFromDrawList(
      "CDrawItem::RemoveFromDrawList(): code would have asserted because 'DrawMapThingie::table[locY][locX] == "
      "this' evaluates to 0.\n");
}

void CDrawItem::BaseRemoveFromDrawList(const char* assertMessage) {
  if (!inList) return;
  // Virtual queries answer the base class's from a destructor; the dirty step is harmless then.
  if (!IsCulled()) DirtyDrawItem(this);
  AdvanceDrawWalks(this, nextDraw);
  DrawMap().reach.Mark(listedCellX, listedCellY);
  if (nextDraw) nextDraw->prevDraw = prevDraw;
  if (prevDraw) {
    prevDraw->nextDraw = nextDraw;
  } else {
    DrawMapThingie& m = DrawMap();
    // From a destructor the class's own cell rule is gone: the cell it was linked into is used.
    int cx = listedCellX, cy = listedCellY;
    // An ordinary removal works the cell out from the present position, which shows up an item
    // that moved while listed.
    if (assertMessage) HeadCell(cx, cy);
    CDrawItem*& computed = m.table[cy & 63][cx & 63];
    CDrawItem*& remembered = m.table[listedCellY & 63][listedCellX & 63];
    if (computed == this) {
      computed = nextDraw;
      DrawMap().reach.Mark(cx, cy);
    } else {
      // The position changed while the item was listed.
      if (assertMessage) KSReport::warning("%s", assertMessage);
      if (remembered == this) {
        remembered = nextDraw;
      } else {
        // Neither cell has the item at its head, so all heads are searched and all unions marked.
        DrawMap().reach.MarkAll();
        for (auto& row : m.table)
          for (CDrawItem*& h : row)
            if (h == this) h = nextDraw;
      }
    }
  }
  inList = 0;
  prevDraw = nextDraw = nullptr;
}

int CDrawItem::IsWithinRangeOf(int range, int x, int y) const {
  // A square, not a circle: with range 18, offsets of 18 and 18 are still inside.
  return std::abs(locX - x) <= range && std::abs(locY - y) <= range;
}

int CDrawItem::IsWithinRange(int range) const {
  return IsWithinRangeOf(range, MapManager::CenterX(), MapManager::CenterY());
}

int CDrawItem::IsInViewRange() const { return IsWithinRange(PlayerViewRange()); }
