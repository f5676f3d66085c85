#pragma once
// The character selection's gump art: the frame it shares with the message boxes and the delete
// box (2600 to 2608), its New (5533 to 5535) and Delete (5530 to 5532) buttons, the "Play as" box
// (1140) with its password field (1141 to 1143) and its Cancel (1144 to 1146) and OK (1147 to
// 1149) buttons, and the boxes' Cancel (1150 to 1152) and OK (1153 to 1155) buttons.
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddCharacterSelectionArt(IndexedFile& gumps);
}  // namespace sampledata
