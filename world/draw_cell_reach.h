#pragma once
// How far each draw-grid cell's items reach on screen: the union of their boxes (world pixels), so
// that the world pass of a small dirty rectangle walks only the cells whose items can touch it.
//
// An item's box is set when it is filed in its cell (CalcScreenRect runs with every insertion) and,
// while it is listed, changes only in its own drawing (a figure without a frame shrinks to its
// anchor). Linking and unlinking mark the cell, whose union is taken again when next asked for;
// the world pass widens a cell's union by the box an item's drawing leaves. Code that sets a listed
// item's box in any other way marks its cell (DrawMap().reach.Mark).
//
// The unions of runs of kDrawReachRun consecutive entries of the traversal are kept as well: a run
// is taken again when one of its cells is marked, and all of them when the grid's anchor moves.
#include <algorithm>
#include <cstdint>

#include "core/screen_rect.h"
#include "world/draw_grid_size.h"

struct DrawMapThingie;

constexpr int kDrawReachRun = 16;
constexpr int kDrawReachRuns = (kDrawOrderCapacity + kDrawReachRun - 1) / kDrawReachRun;

// Whether a box can touch the rectangle w: touching edges count, as in the world pass.
inline bool BoxTouches(const ScreenRect& b, const ScreenRect& w) {
  return b.top <= w.bottom && b.bottom >= w.top && b.left <= w.right && b.right >= w.left;
}

// Part of the grid (DrawMapThingie::reach). Everything starts marked: a zeroed table is a valid one.
class DrawCellReach {
 public:
  // Marks grid cell (column, row) (taken & 63) as changed.
  void Mark(int column, int row) {
    column &= 63;
    row &= 63;
    cellFresh_[row][column] = false;
    if (const int run = RunOf(column, row); run >= 0) runFresh_[run] = false;
    ++marks_;
  }
  void MarkAll();
  // Counts the marks: a walk that sees it unchanged across a drawing knows no list changed.
  uint32_t Marks() const { return marks_; }

  // The union of the boxes of grid cell [row][column]'s items (both 0..63); an empty cell's meets
  // nothing.
  const ScreenRect& Cell(const DrawMapThingie& m, int column, int row) {
    if (!cellFresh_[row][column]) TakeCell(m, column, row);
    return cell_[row][column];
  }
  // The union of the cells of traversal run `run` (entries run * kDrawReachRun on) at the grid's
  // present anchor.
  const ScreenRect& Run(const DrawMapThingie& m, int run);
  // Widens the union of grid cell [row][column] (both 0..63), and of its run, by a box one of its
  // items has now.
  void Widen(int column, int row, const ScreenRect& box) {
    if (!cellFresh_[row][column]) return;  // taken again from the items when next asked for
    Grow(cell_[row][column], box);
    if (const int run = RunOf(column, row); run >= 0 && runFresh_[run]) Grow(run_[run], box);
  }

 private:
  static void Grow(ScreenRect& u, const ScreenRect& b) {
    u.left = std::min(u.left, b.left);
    u.top = std::min(u.top, b.top);
    u.right = std::max(u.right, b.right);
    u.bottom = std::max(u.bottom, b.bottom);
  }
  // The run of grid cell [row][column] at the anchor the runs were made at, or -1.
  int RunOf(int column, int row) const {
    if (!runsMade_) return -1;
    const int i = orderIndex_[(row - runOffsetY_) & 63][(column - runOffsetX_) & 63];
    return i < 0 ? -1 : i / kDrawReachRun;
  }
  void TakeCell(const DrawMapThingie& m, int column, int row);

  ScreenRect cell_[kDrawGridSize][kDrawGridSize];
  bool cellFresh_[kDrawGridSize][kDrawGridSize] = {};
  uint32_t marks_ = 0;
  // The traversal entry of each offset from the anchor, [dy][dx] (-1: not in the traversal); made
  // for traversals of indexedCount_ entries.
  int16_t orderIndex_[kDrawGridSize][kDrawGridSize] = {};
  int32_t indexedCount_ = -1;
  // The runs, made at the cell offsets runOffsetX_, runOffsetY_.
  ScreenRect run_[kDrawReachRuns];
  bool runFresh_[kDrawReachRuns] = {};
  int32_t runOffsetX_ = 0, runOffsetY_ = 0;
  bool runsMade_ = false;
};
