#pragma once
// The data files of the reading windows in the sample: "radarcol.mul" (a colour for every land id
// and static the sample world holds: grass green, sand, water, dirt, forest and rock, walls grey,
// trees dark green) and "multimap.rle" (the sample world's land against sea and holes, one pixel a
// cell of the surface, 5120 x 4096), and the item art of the reading windows' objects
// (the spellbook, the tome, the dye tub and the bulletin board).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

constexpr int kMultimapWidth = 5120, kMultimapHeight = 4096;

std::vector<uint8_t> SampleRadarColours();
// The run-length map of a land test over a width x height picture, asked only inside the rectangle
// (firstX, firstY) to (lastX, lastY); everything outside it is no land.
std::vector<uint8_t> EncodeMultimap(int width, int height, bool (*land)(int x, int y), int firstX, int firstY,
                                    int lastX, int lastY);
std::vector<uint8_t> SampleMultimap();
void AddReadingItemArt(IndexedFile& art);
void RegisterReadingWriters();

}  // namespace sampledata
