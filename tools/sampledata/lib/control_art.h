#pragma once
// The sample's art of two generic controls: the tooltip frame (3000 to 3008 at the sizes the tooltip
// box requires: 4 x 4 corners, 245 x 4 top and bottom edges, 4 x 244 side edges, a 240 x 240
// centre; the framed text fields use the same nine pieces), and the edit lists' arrows (2435 up,
// 2436 up under the mouse, 2437 down, 2438 down under the mouse) with their row art 5031 (16 high:
// the lists scroll by 17).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddTooltipFrameArt(IndexedFile& gumps);
void AddEditListArt(IndexedFile& gumps);

}  // namespace sampledata
