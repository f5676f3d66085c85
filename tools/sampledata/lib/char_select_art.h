#pragma once
// The character selection's gump art: its New (5533 to 5535) and Delete (5530 to 5532) buttons,
// the "Play as" box (1140) with its password field (1141 to 1143) and its Cancel (1144 to 1146)
// and OK (1147 to 1149) buttons, and the Cancel button the delete box shares with the busy message
// box (1150 to 1152; its frame and OK button are the message box's, message_box_art.h).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddCharacterSelectionArt(IndexedFile& gumps);
}  // namespace sampledata
