#pragma once
// "multimap.rle": the run-length map of the whole world that course maps draw their land from.
// Little-endian: u32 width W and u32 height H in pixels, then run bytes row by row from the top
// left until the runs cover W x H pixels: a byte with bit 7 clear skips (byte & 0x7F) pixels, one
// with bit 7 set marks (byte & 0x7F) pixels as land; a run may go on into the next row and a length
// of 0 does nothing. The file holds no colours, only land against no land.
//
// CountSectionLand scales a section of the world (in world units, the world being 5120 x 4096)
// into a grid of cells, counting the land pixels that fall in each cell (at most 255). It reads the
// runs in one pass, stops at the file's end, and allocates nothing: the caller owns the grid and its
// working tables.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr int kWorldUnitsWide = 5120, kWorldUnitsHigh = 4096;

struct MultimapView {
  uint32_t width = 0;
  uint32_t height = 0;
  std::span<const uint8_t> runs;
};

// The header read from the file's bytes; empty when the file is shorter than the header.
std::optional<MultimapView> ReadMultimap(std::span<const uint8_t> file);

struct CourseSection {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // world units
  int32_t cellsWide = 1, cellsHigh = 1;    // the map area in pixels
};

// The grid's working tables, sized once for a map area (no allocation while counting).
struct LandGrid {
  std::vector<uint8_t> counts;     // cellsWide x cellsHigh
  std::vector<int32_t> cellStart;  // per cell column: the first section column in it (cellsWide + 1)
  // Per cell boundary, the row of cells being read: the land runs' slope and offset differences.
  std::vector<int64_t> slopes, offsets;
  void Size(int32_t cellsWide, int32_t cellsHigh);
};

// Fills grid.counts (zeroed first) and answers the peak count (at least 1).
int CountSectionLand(const MultimapView& map, const CourseSection& section, LandGrid& grid);
