#pragma once
// The sample's land: a repeating 64 x 64 pattern per land id (grass with blades, dirt with pebbles,
// sand with grains, water with ripples, dark forest floor and cracked rock), from which both the
// flat 44 x 44 land images of "art.mul" and the textures of "texmaps.mul" for sloped cells are cut.
#include <cstdint>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

// Land ids of the sample with a pattern of their own (others show as bare earth).
constexpr uint16_t kLandForest = 197;
constexpr uint16_t kLandRock = 1000;

// The 5-5-5 colour of land `id` at point (u, v) of its pattern (taken modulo 64).
uint16_t LandPattern(uint16_t landId, int32_t u, int32_t v);
// The land image of an id: 44 rows of 2, 4 ... 44, 44 ... 2 pixels, padded to 2,048 bytes.
std::vector<uint8_t> PatternedLandArt(uint16_t landId);
// "texidx.mul" / "texmaps.mul": 64 x 64 textures, numbered as the sample tile data's land entries
// name them, each with its land's pattern.
IndexedFile SampleTextures();

}  // namespace sampledata
