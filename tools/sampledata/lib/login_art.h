#pragma once
// The sample's gump art of the login screens: the main menu's backdrop (5500), the OK arrow button
// (5540 to 5542), the quit button (5513 to 5515) and the nine-piece frame of the text fields (3000
// to 3008), procedural pictures of our own.
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddLoginScreenArt(IndexedFile& gumps);

}  // namespace sampledata
