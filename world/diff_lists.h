#pragma once
// The difference lists of the first two maps: which map blocks and statics blocks come from the
// difference files, and from which record of them.
#include <cstdint>
#include <map>

#include "core/le_bytes.h"

// A list file: little-endian i32 block numbers; the position of a number is its record number.
// A number listed twice maps to its later position; a trailing piece shorter than 4 bytes is not
// a number.
std::map<int32_t, int32_t> ParseDiffList(ByteSpan bytes);

// (Re)load both facets' lists ("stadifl0.mul", "stadifl1.mul" / "mapdifl0.mul", "mapdifl1.mul")
// from the program folder; a missing file leaves that facet without patched blocks.
void LoadStaticsDiffIndex();
void LoadMapDiffIndex();

// The record number of a patched block, or -1 (also for a facet other than 0 or 1).
int32_t FindStaticsDiffRecord(int32_t block, int facet);
int32_t FindMapDiffRecord(int32_t block, int facet);

namespace diff_lists {
void ResetForTests();
}  // namespace diff_lists
