#pragma once
// The sample's game-area edges: the horizontal piece (2700, 32 x 8) and the vertical one (2701,
// 8 x 32), a carved wooden rail repeated along each side of the world area.
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddGameAreaEdgeArt(IndexedFile& gumps);

}  // namespace sampledata
