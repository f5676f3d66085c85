#pragma once
// The account login's gump art: its frame (5054 to 5062), the emblem above it (1418), the OK arrow
// (5540 to 5542), the "Save Password" check box (210 off, 211 on) and the text fields' frame (3000
// to 3008).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddAccountLoginArt(IndexedFile& gumps);
}  // namespace sampledata
