#pragma once
// The sample's target health bar: its frame (4200, grey so that the notoriety hue tints it) and
// its fill (4201, 34 pixels wide, hued by the bar).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddTargetBarArt(IndexedFile& gumps);

}  // namespace sampledata
