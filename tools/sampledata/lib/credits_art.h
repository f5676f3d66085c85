#pragma once
// The credits' backdrop (1280): a night sky the credits' lines rise over.
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddCreditsArt(IndexedFile& gumps);
}  // namespace sampledata
