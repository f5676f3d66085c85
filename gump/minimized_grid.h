#pragma once
// The grid of minimised windows: the cells (x, y) that minimised gumps hold, process-wide.
// Cells are tried column by column: x from 16 in steps of 96 while x < W - 112, y from 16 in
// steps of 64 while y < H - 80, on a screen of W x H.
#include <cstdint>

class MinimizedGrid {
 public:
  // The first free cell, recorded; false (and 0, 0) when every cell is taken or the screen is
  // too narrow.
  static bool AllocSlot(int32_t& x, int32_t& y, int32_t screenWidth, int32_t screenHeight);
  // Records a given pair; false when it is already recorded.
  static bool Take(int32_t x, int32_t y);
  // Removes the first recorded pair equal to (x, y).
  static void ReleaseSlot(int32_t x, int32_t y);
  static bool Holds(int32_t x, int32_t y);
  static int Count();
  static void ResetForTests();
};
