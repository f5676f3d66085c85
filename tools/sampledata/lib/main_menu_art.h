#pragma once
// The main menu's gump art: the stone tile under everything (3604), the backdrop (5500), the title
// (5536) and the seven frame buttons of the login screens in their normal, hover and pressed
// states (5507 to 5527).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddMainMenuArt(IndexedFile& gumps);
}  // namespace sampledata
