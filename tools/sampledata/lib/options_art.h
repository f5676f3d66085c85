#pragma once
// The options window's gump art (options_art.cpp lists the ids).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddOptionsArt(IndexedFile& gumps);
}  // namespace sampledata
