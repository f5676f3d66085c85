#pragma once
// Character creation's gump art (creation_art.cpp lists the ids).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddCreationArt(IndexedFile& gumps);
}  // namespace sampledata
