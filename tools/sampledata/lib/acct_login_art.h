#pragma once
// The account login's gump art: its frame (5054 to 5062), the emblem above it (1418), the OK arrow
// (5540 to 5542) and the "Save Password" check box (210 off, 211 on). The text fields' frame is the
// tooltip frame (control_art.h).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddAccountLoginArt(IndexedFile& gumps);
}  // namespace sampledata
