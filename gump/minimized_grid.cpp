/*
 * Keeps the taken cells as two parallel vectors, so one index gives a cell's x and y. AllocSlot
 * walks the grid and records the first cell that Holds does not find; ReleaseSlot makes it
 * available again.
 */
#include "gump/minimized_grid.h"

#include <vector>

namespace {
struct Grid {
  std::vector<int32_t> xs;
  std::vector<int32_t> ys;
};
Grid& G() {
  static Grid g;
  return g;
}
}  // namespace

bool MinimizedGrid::Holds(int32_t x, int32_t y) {
  for (std::size_t i = 0; i < G().xs.size(); ++i)
    if (G().xs[i] == x && G().ys[i] == y) return true;
  return false;
}

bool MinimizedGrid::Take(int32_t x, int32_t y) {
  if (Holds(x, y)) return false;
  if (G().xs.size() == G().xs.capacity()) {
    G().xs.reserve(G().xs.size() + 8);
    G().ys.reserve(G().ys.size() + 8);
  }
  G().xs.push_back(x);
  G().ys.push_back(y);
  return true;
}

bool MinimizedGrid::AllocSlot(int32_t& x, int32_t& y, int32_t w, int32_t h) {
  x = 0;
  y = 0;
  // The first column is at x = 16, so w = 128 leaves none and w = 129 leaves one. A height of 96
  // or less also fails, through the empty inner loop.
  if (w - 112 <= 16) return false;
  for (int32_t cx = 16; cx < w - 112; cx += 96) {
    for (int32_t cy = 16; cy < h - 80; cy += 64) {
      if (!Holds(cx, cy)) {
        Take(cx, cy);
        x = cx;
        y = cy;
        return true;
      }
    }
  }
  return false;
}

void MinimizedGrid::ReleaseSlot(int32_t x, int32_t y) {
  for (std::size_t i = 0; i < G().xs.size(); ++i) {
    if (G().xs[i] == x && G().ys[i] == y) {
      // Both vectors lose the same index, or later pairs would mix coordinates.
      G().xs.erase(G().xs.begin() + static_cast<std::ptrdiff_t>(i));
      G().ys.erase(G().ys.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

int MinimizedGrid::Count() { return static_cast<int>(G().xs.size()); }
void MinimizedGrid::ResetForTests() {
  G().xs.clear();
  G().ys.clear();
}
