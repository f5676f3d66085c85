/*
 * Holds the one draw grid and keeps its cell lists to a 64-cell window that follows the map
 * centre. RecenterDrawMap compares the new anchor with the old and purges the columns and rows
 * that leave, while insertion and ordinary removal are the items' own work. Cells go by the low
 * six bits of world coordinates, so items that stay keep their cell when the anchor moves.
 * Functions that release items walk with a CellWalk, whose cursor is moved on when an item is
 * unlinked.
 */
#include "world/draw_grid.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/guarded_list.h"
#include "world/draw_item.h"
#include "world/dynamic_obj.h"
#include "world/map_manager.h"
#include "world/party.h"

namespace {

DrawGridHooks& HooksStorage() { return HookTableInstance<DrawGridHooks>(); }

WalkCursors<CDrawItem>& DrawWalks() {
  static WalkCursors<CDrawItem> c;
  return c;
}

// A walk over one cell list that survives the release of any item.
class CellWalk {
 public:
  explicit CellWalk(CDrawItem* first) {
    cursor_.next = first;
    DrawWalks().Push(&cursor_);
  }
  ~CellWalk() { DrawWalks().Pop(&cursor_); }
  CellWalk(const CellWalk&) = delete;
  CellWalk& operator=(const CellWalk&) = delete;
  // The cursor moves on before the item is handed out, so the caller may release it. If that also
  // unlinks the next item, AdvanceDrawWalks moves the cursor past it.
  CDrawItem* Take() {
    CDrawItem* cur = cursor_.next;
    if (cur) cursor_.next = cur->nextDraw;
    return cur;
  }

 private:
  WalkCursors<CDrawItem>::Cursor cursor_;
};

// Unlinks an item from its cell list without the dirtying and class rules (purging).
void UnlinkQuietly(CDrawItem* item) {
  // Comes first, while item->nextDraw still names the successor.
  AdvanceDrawWalks(item, item->nextDraw);
  DrawMap().reach.Mark(item->listedCellX, item->listedCellY);
  if (item->nextDraw) item->nextDraw->prevDraw = item->prevDraw;
  if (item->prevDraw) {
    item->prevDraw->nextDraw = item->nextDraw;
  } else {
    DrawMapThingie& m = DrawMap();
    CDrawItem*& h = m.table[item->listedCellY & 63][item->listedCellX & 63];
    // An item without a predecessor heads some list; if not the one remembered at linking, all
    // heads are searched.
    if (h == item) {
      h = item->nextDraw;
    } else {
      DrawMap().reach.MarkAll();
      for (auto& row : m.table)
        for (CDrawItem*& head : row)
          if (head == item) head = item->nextDraw;
    }
  }
  item->inList = 0;
  item->nextDraw = item->prevDraw = nullptr;
}

void PurgeColumn(int column) {
  for (int row = 0; row < kDrawGridSize; ++row) PurgeDrawCell(column, row);
}
void PurgeRow(int row) {
  for (int column = 0; column < kDrawGridSize; ++column) PurgeDrawCell(column, row);
}

// Runs BuildDrawOrder before start-up.
const bool g_orderBuilt = [] {
  BuildDrawOrder();
  return true;
}();

}  // namespace

DrawMapThingie& DrawMap() {
  static DrawMapThingie m;
  return m;
}

DrawGridHooks& DrawHooks() { return HooksStorage(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (DrawHooks(), true);

void InvalidateWorldScreen() { HooksStorage().invalidateScreen(); }
int32_t DrawViewX() { return HooksStorage().viewX(); }
int32_t DrawViewY() { return HooksStorage().viewY(); }

void AdvanceDrawWalks(const CDrawItem* dying, CDrawItem* after) { DrawWalks().Advance(dying, after); }

void BuildDrawOrder() {
  DrawMapThingie& m = DrawMap();
  // By diagonal s = dx + dy, and along a diagonal by dx ascending: back to front, left to right.
  for (int s = 0; s <= 126; ++s) {
    for (int dx = std::max(0, s - 63); dx <= std::min(63, s); ++dx) {
      int dy = s - dx;
      // Keeps a band of the square. Diagonal 31 starts at dx 1, dy 30, as dx 0 would differ from
      // dy by 31, so the first entry is (30 << 6) | 1 = 1921.
      if (std::abs(dx - dy) > 29 || s < 31 || s > 97) continue;
      if (m.orderCount >= kDrawOrderCapacity) return;
      m.order[m.orderCount++] = (dy << 6) | dx;
    }
  }
}

void ClearDrawMap() {
  DrawMapThingie& m = DrawMap();
  for (auto& row : m.table)
    for (CDrawItem*& h : row) h = nullptr;
  m.cellOffsetX = m.cellOffsetY = 0;
  // A centre at 0 gives anchor -32, 96 away from -128, so the next RecenterDrawMap purges the
  // whole grid.
  m.anchorX = m.anchorY = -128;
  DrawMap().reach.MarkAll();
}

void RecenterDrawMap() {
  DrawMapThingie& m = DrawMap();
  int32_t nx = MapManager::CenterX() - 32;
  int32_t ny = MapManager::CenterY() - 32;
  if (nx == m.anchorX && ny == m.anchorY) return;
  int32_t ox = m.anchorX, oy = m.anchorY;
  const MapGeometry& g = MapManager::Geometry();
  // Shifts the old anchor by one map width when the centre crossed the edge, so that a short step
  // stays short. With wrapWidth 6144, ox 6104 and nx -30, ox becomes -40 and 10 columns are purged
  // instead of all.
  if (ox + 32 < g.wrapWidth) {
    if (ox >= g.wrapWidth - 64 && nx < 0) ox -= g.wrapWidth;
    if (ox < 0 && nx > g.wrapWidth - 64) ox += g.wrapWidth;
  }
  if (oy + 32 < g.wrapHeight) {
    if (oy >= g.wrapHeight - 64 && ny < 0) oy -= g.wrapHeight;
    if (oy < 0 && ny > g.wrapHeight - 64) oy += g.wrapHeight;
  }
  if (std::abs(nx - ox) >= 64 || std::abs(ny - oy) >= 64) {
    for (int c = 0; c < kDrawGridSize; ++c) PurgeColumn(c);
  } else {
    // From 100 to 103 this purges columns 36 to 38 (100 to 102). Going back from 103 to 100 purges
    // the same columns, which then hold 164 to 166.
    for (int32_t x = std::min(ox, nx); x < std::max(ox, nx); ++x) PurgeColumn(x & 63);
    for (int32_t y = std::min(oy, ny); y < std::max(oy, ny); ++y) PurgeRow(y & 63);
  }
  m.anchorX = nx;
  m.anchorY = ny;
  m.cellOffsetX = nx & 63;
  m.cellOffsetY = ny & 63;
}

void PurgeDrawMap() {
  for (int c = 0; c < kDrawGridSize; ++c) PurgeColumn(c);
}

void PurgeDrawCell(int column, int row) {
  CDrawItem* player = nullptr;
  CellWalk walk(DrawMap().table[row & 63][column & 63]);
  while (CDrawItem* item = walk.Take()) {
    if (!item->IsDynamic() && !item->IsLandTile()) continue;  // statics stay
    // Unlinking clears inList, so the base destructor does not remove or dirty the item a second
    // time.
    UnlinkQuietly(item);
    if (item->IsPlayer()) {
      InvalidateWorldScreen();
      player = item;
      continue;
    }
    // Party members leave the grid but are not released.
    if (item->IsMobile() && IsPartyMember(Party(), static_cast<CDynamicObj*>(item)->serial)) continue;
    item->Release();
  }
  // Added back after the loop, as inside it the walk could meet the player again.
  if (player) player->AddToDrawList();
}

void ClearDrawCellLand(int column, int row) {
  CellWalk walk(DrawMap().table[row & 63][column & 63]);
  while (CDrawItem* item = walk.Take()) {
    if (!item->IsLandTile()) continue;
    UnlinkQuietly(item);
    item->Release();
  }
}

CDrawItem* GetTopDrawItem(int x, int y) {
  CDrawItem* n = DrawMap().table[y & 63][x & 63];
  if (!n) return nullptr;
  while (n->nextDraw) n = n->nextDraw;
  return n;
}

CDrawItem* GetDrawCellHead(int x, int y) { return DrawMap().table[y & 63][x & 63]; }

void DirtyDrawItem(const CDrawItem* item) {
  if (!item || reinterpret_cast<uintptr_t>(item) == 0xFEEEFEEEu || !item->inList) return;
  int32_t vx = DrawViewX(), vy = DrawViewY();
  ScreenRect r{item->box.left - vx, item->box.top - vy, item->box.right - vx, item->box.bottom - vy};
  HooksStorage().dirtyRect(r);
}

int RectsOverlap(const ScreenRect& a, const ScreenRect& b) {
  // Strict comparisons: a right edge of 10 and a left edge of 10 do not overlap, since right and
  // bottom are exclusive.
  return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

void DirtyLandTilesOfArt(uint16_t landId) {
  DrawMapThingie& m = DrawMap();
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c)
      for (CDrawItem* n = m.table[r][c]; n; n = n->nextDraw) {
        if (!n->IsLandTile()) continue;
        // Goes by the land id the map has at the tile's place now; bit 15 is ignored, so 0x8003
        // matches 3.
        if ((MapManager::GetLandTile(n->locX, n->locY) & 0x7FFF) != (landId & 0x7FFF)) continue;
        DirtyDrawItem(n);
      }
}

void RefreshItemsOfArt(uint16_t artId) {
  // Collect first: re-filing moves items within and between cells.
  std::vector<CObj*> hits;
  DrawMapThingie& m = DrawMap();
  for (int r = 0; r < kDrawGridSize; ++r)
    for (int c = 0; c < kDrawGridSize; ++c)
      for (CDrawItem* n = m.table[r][c]; n; n = n->nextDraw) {
        if (!n->IsWorldObject() || n->IsMobile()) continue;
        auto* o = static_cast<CObj*>(n);
        if (static_cast<uint16_t>(o->graphic + o->graphicOffset) == artId) hits.push_back(o);
      }
  for (CObj* o : hits) {
    // A hit may be gone or unlisted by its turn. The registry is asked first, so that inList is
    // read only from an object it still knows.
    if (!PointerRegistry::Instance().Contains(o) || !o->inList) continue;
    o->RemoveFromDrawList();
    o->AddToDrawList();
  }
}

void draw_grid::ResetForTests() {
  (void)g_orderBuilt;
  // The traversal list stays, as ClearDrawMap leaves order and orderCount alone; building it again
  // would append.
  ClearDrawMap();
  HooksStorage().ResetForTests();
}
