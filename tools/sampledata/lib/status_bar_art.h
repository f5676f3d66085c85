#pragma once
// The sample's status bars: the full status window of the player (2050: labels for the values the
// window writes beside them, and its minimise box at 240, 112), the small bars (2051 the player's,
// 2055 in war mode, 2052 another mobile's, grey so that the notoriety hue tints it), the bar
// background and fills (2053; 2054 blue, 2056 green when poisoned, 2057 amber), the party bar and
// its hued fill (40, 41) and the two party spell buttons (2360, 2361; 2362 pressed).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddStatusBarArt(IndexedFile& gumps);

}  // namespace sampledata
