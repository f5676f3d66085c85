#pragma once
// The sample's yes/no box: its background (2070, 180 x 110, the question's field at 33, 30 to 148,
// 63) and its buttons, "NO" (2071 up, 2072 down, 2073 hovered) and "YES" (2074 up, 2075 down,
// 2076 hovered).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddYesNoArt(IndexedFile& gumps);

}  // namespace sampledata
