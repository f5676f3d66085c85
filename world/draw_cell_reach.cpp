/*
 * Recomputes item-box unions on demand: a run's is built from its cells' and a cell's from its
 * item list, each kept until marked. Cell unions outlive an anchor move; runs, tied to traversal
 * entries, do not.
 */
#include "world/draw_cell_reach.h"

#include <climits>

#include "world/draw_grid.h"
#include "world/draw_item.h"

namespace {
// Meets no rectangle, and the first box widens it to itself.
constexpr ScreenRect kNothing{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
}  // namespace

void DrawCellReach::MarkAll() {
  std::fill(&cellFresh_[0][0], &cellFresh_[0][0] + kDrawGridSize * kDrawGridSize, false);
  runsMade_ = false;
  ++marks_;
}

void DrawCellReach::TakeCell(const DrawMapThingie& m, int column, int row) {
  ScreenRect u = kNothing;
  for (const CDrawItem* n = m.table[row][column]; n; n = n->nextDraw) Grow(u, n->box);
  cell_[row][column] = u;
  cellFresh_[row][column] = true;
}

const ScreenRect& DrawCellReach::Run(const DrawMapThingie& m, int run) {
  if (!runsMade_ || runOffsetX_ != m.cellOffsetX || runOffsetY_ != m.cellOffsetY || indexedCount_ != m.orderCount) {
    if (indexedCount_ != m.orderCount) {
      std::fill(&orderIndex_[0][0], &orderIndex_[0][0] + kDrawGridSize * kDrawGridSize, int16_t{-1});
      // Inverts the traversal: if entry 20 is (10 << 6) | 25, [10][25] gets 20, and RunOf turns
      // that into run 20 / 16 = 1.
      for (int i = 0; i < m.orderCount; ++i) orderIndex_[m.order[i] >> 6 & 63][m.order[i] & 63] = static_cast<int16_t>(i);
      indexedCount_ = m.orderCount;
    }
    std::fill(std::begin(runFresh_), std::end(runFresh_), false);
    runOffsetX_ = m.cellOffsetX;
    runOffsetY_ = m.cellOffsetY;
    runsMade_ = true;
  }
  if (!runFresh_[run]) {
    ScreenRect u = kNothing;
    // The last run may be short: of 1977 entries, run 123 has the 9 from 1968 on.
    const int end = std::min(m.orderCount, (run + 1) * kDrawReachRun);
    for (int i = run * kDrawReachRun; i < end; ++i) {
      int column, row;
      DrawOrderGridCell(m, i, column, row);
      Grow(u, Cell(m, column, row));
    }
    run_[run] = u;
    runFresh_[run] = true;
  }
  return run_[run];
}
