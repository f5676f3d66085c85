/*
 * Hides CHueControlGump behind plain CGump pointers, creating it invisible inside its page and
 * giving access to its value and repainting.
 */
#include "screens/creation_hue_grid.h"

#include "windows/hue_gump.h"

namespace {
constexpr int kX = 489, kY = 138, kWidth = 125, kHeight = 280, kFrameArt = 3604;
}  // namespace

CGump* MakeCreationHueGrid(CGump* page, int kind, int tooltip, bool randomStart) {
  auto* grid = new CHueControlGump(kX, kY, kWidth, kHeight, kind, page, kFrameArt, randomStart);
  grid->tooltipId = tooltip;
  grid->visible = 0;
  grid->AddGump(page);
  return grid;
}

// A missing grid reads as 0; the cast is unchecked, so pass only grids made above.
int CreationHueGridValue(const CGump* grid) { return grid ? static_cast<const CHueControlGump*>(grid)->Value() : 0; }

void RedrawCreationHueGrid(CGump* grid) {
  if (grid) static_cast<CHueControlGump*>(grid)->RedrawSwatches();
}
