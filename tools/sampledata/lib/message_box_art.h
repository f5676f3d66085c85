#pragma once
// The sample's message box: the nine-piece frame of gump art 2600 to 2608 (corners 44 by 44, so the
// box's text starts at 44, 44; a brass border around a dark slate field) and its button in the six
// gump arts 1150 to 1155 (busy up, over, down; plain up, over, down), each an "OK" plate.
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr int kMessageBoxFrameArt = 2600;
constexpr int kMessageBoxButtonArt = 1150;

void AddMessageBoxArt(IndexedFile& gumps);

}  // namespace sampledata
