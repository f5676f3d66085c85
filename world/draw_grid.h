#pragma once
// The draw grid (DrawMapThingie): a 64 by 64 wrap-around table of draw-item lists, cell =
// [locY & 63][locX & 63], each list in back-to-front order (ascending sortZ, land first at equal
// key). The world is drawn by walking a fixed list of 1977 cells around the anchor and, in each
// cell, the list from head to tail; picking walks the cells in reverse and each list from its
// tail.
//
// The walk API for the world redraw and picking:
//   ForEachDrawCell(fn)         fn(worldX, worldY, head) for the 1977 cells, back to front
//   ForEachDrawCellReverse(fn)  the same cells, front to back
//   DrawOrder()                 the fixed traversal list itself (offsets from the anchor)
// A cell's list is walked with item->nextDraw from the head (GetDrawCellHead) or with
// item->prevDraw from the tail (GetTopDrawItem). Linking into or unlinking from a cell marks it in
// `reach` (how far its items reach on screen, world/draw_cell_reach.h).
#include <cstdint>

#include "core/hook.h"
#include "core/screen_rect.h"
#include "world/draw_cell_reach.h"
#include "world/draw_grid_size.h"

class CDrawItem;


struct DrawMapThingie {
  CDrawItem* table[kDrawGridSize][kDrawGridSize] = {};
  int32_t anchorX = -128;
  int32_t anchorY = -128;
  int32_t cellOffsetX = 0;
  int32_t cellOffsetY = 0;
  // Traversal entries d = (dy << 6) | dx, dx and dy the cell's offsets 0..63 from the anchor.
  int32_t order[kDrawOrderCapacity] = {};
  int32_t orderCount = 0;
  // How far each cell's items reach on screen (world/draw_cell_reach.h).
  DrawCellReach reach;
};

// The one grid of the program.
DrawMapThingie& DrawMap();

// Fills the traversal list (appends to whatever orderCount holds; runs once before start-up).
void BuildDrawOrder();
// Zeroes the 4096 list heads (the items are not touched), offsets 0, anchor -128, -128.
void ClearDrawMap();
// Follows the map centre: purges the columns and rows that leave the 64-cell window.
void RecenterDrawMap();
// PurgeDrawCell on all 4096 cells, column by column.
void PurgeDrawMap();
// Empties one cell (grid column and row, taken & 63) of its dynamic objects and land tiles.
void PurgeDrawCell(int column, int row);

// Takes every land tile out of one cell (grid column and row, taken & 63) and releases it.
void ClearDrawCellLand(int column, int row);

// The tail (topmost) item of cell [y & 63][x & 63], or null.
CDrawItem* GetTopDrawItem(int x, int y);
// The head (backmost) item of cell [y & 63][x & 63], or null.
CDrawItem* GetDrawCellHead(int x, int y);

// The world cell of traversal entry d (anchor plus its offsets).
inline int DrawOrderCellX(const DrawMapThingie& m, int32_t d) { return m.anchorX + (d & 63); }
inline int DrawOrderCellY(const DrawMapThingie& m, int32_t d) { return m.anchorY + (d >> 6); }

// The grid cell table[row][column] (both 0..63) of traversal entry i, and the head of its list.
inline void DrawOrderGridCell(const DrawMapThingie& m, int i, int& column, int& row) {
  const int32_t d = m.order[i];
  column = (m.cellOffsetX + d) & 63;
  row = (m.cellOffsetY + (d >> 6)) & 63;
}
inline CDrawItem* DrawOrderHead(const DrawMapThingie& m, int i) {
  int column, row;
  DrawOrderGridCell(m, i, column, row);
  return m.table[row][column];
}

template <class Fn>
void ForEachDrawCell(Fn&& fn) {
  DrawMapThingie& m = DrawMap();
  for (int i = 0; i < m.orderCount; ++i) {
    int32_t d = m.order[i];
    fn(DrawOrderCellX(m, d), DrawOrderCellY(m, d), DrawOrderHead(m, i));
  }
}

template <class Fn>
void ForEachDrawCellReverse(Fn&& fn) {
  DrawMapThingie& m = DrawMap();
  for (int i = m.orderCount - 1; i >= 0; --i) {
    int32_t d = m.order[i];
    fn(DrawOrderCellX(m, d), DrawOrderCellY(m, d), DrawOrderHead(m, i));
  }
}

// Dirties the item's screen box less the view scroll, when the item is listed (null, the freed
// pattern and unlisted items are ignored).
void DirtyDrawItem(const CDrawItem* item);
// 1 when the two rectangles intersect.
int RectsOverlap(const ScreenRect& a, const ScreenRect& b);
// Dirties every listed land tile whose cell's land id (low 15 bits) is landId.
void DirtyLandTilesOfArt(uint16_t landId);
// Re-files every listed world object (not mobiles) whose current art is artId.
void RefreshItemsOfArt(uint16_t artId);

// What the grid asks of the rest of the renderer: where the world view is scrolled to and how to
// report a changed rectangle. The program's wiring installs the dirty-rectangle list and the view
// scroll.
struct DrawGridHooks : HookTable {
  DrawGridHooks() : HookTable("DrawGrid") {}
  Hook<void(const ScreenRect& rect)> dirtyRect{this, "dirtyRect"};
  Hook<void()> invalidateScreen{this, "invalidateScreen"};
  Hook<int32_t()> viewX{this, "viewX"};
  Hook<int32_t()> viewY{this, "viewY"};
  // The player stepped: the world picture scrolls by dx, dy pixels (the back buffer's ring moves).
  Hook<void(int32_t dx, int32_t dy)> scrollView{this, "scrollView"};
  // The map window was reloaded: the game view's screen area goes black.
  Hook<void()> clearGameViewRows{this, "clearGameViewRows"};
};
DrawGridHooks& DrawHooks();
// Asks for a full redraw (through the hooks).
void InvalidateWorldScreen();
// The view scroll (world pixel at the screen's top-left corner).
int32_t DrawViewX();
int32_t DrawViewY();

// Advances the cell walks in progress past an item about to leave its cell list.
void AdvanceDrawWalks(const CDrawItem* dying, CDrawItem* after);

// Tests: empties the grid (heads only) and the hooks.
namespace draw_grid {
void ResetForTests();
}  // namespace draw_grid
