#pragma once
// The sample art ("artidx.mul", "art.mul"): land tiles as flat-shaded 44 by 44 diamonds and a few
// static items (a tree, a wall stone, four frames of a water wheel) in the run-length art format,
// and the mouse cursors (cursor_art.h).
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr int32_t kArtEntries = 0x8000;  // land 0 to 0x3FFF, items 0x4000 onwards
constexpr int32_t kItemArtBase = 0x4000;

// 1,012 pixels of a land diamond (rows of 2, 4, ... 44, 44, ... 2 pixels) padded to 2,048 bytes.
std::vector<uint8_t> LandArtBytes(uint16_t colour);
// Run-length item art from a width x height picture (0 = transparent), row by row.
std::vector<uint8_t> EncodeItemArt(int32_t width, int32_t height, const std::vector<uint16_t>& pixels);

IndexedFile SampleArt();
bool WriteSampleArt(const std::string& folder);

}  // namespace sampledata
