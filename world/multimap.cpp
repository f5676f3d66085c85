#include "world/multimap.h"

#include <algorithm>

#include "core/le_bytes.h"

std::optional<MultimapView> ReadMultimap(std::span<const uint8_t> file) {
  if (file.size() < 8) return std::nullopt;
  MultimapView v;
  v.width = LoadLE32(file.data());
  v.height = LoadLE32(file.data() + 4);
  v.runs = file.subspan(8);
  return v;
}

void LandGrid::Size(int32_t wide, int32_t high) {
  wide = std::max(wide, 1);
  high = std::max(high, 1);
  counts.assign(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high), 0);
  cellStart.assign(static_cast<std::size_t>(wide) + 1, 0);
}

int CountSectionLand(const MultimapView& map, const CourseSection& s, LandGrid& grid) {
  const int64_t W = map.width, H = map.height;
  const int32_t cellsWide = std::max(s.cellsWide, 1), cellsHigh = std::max(s.cellsHigh, 1);
  if (grid.counts.size() != static_cast<std::size_t>(cellsWide) * static_cast<std::size_t>(cellsHigh) ||
      grid.cellStart.size() != static_cast<std::size_t>(cellsWide) + 1)
    grid.Size(cellsWide, cellsHigh);
  std::fill(grid.counts.begin(), grid.counts.end(), uint8_t{0});
  const int64_t sx1 = W * s.x1 / kWorldUnitsWide, sx2 = W * s.x2 / kWorldUnitsWide;
  const int64_t sy1 = H * s.y1 / kWorldUnitsHigh, sy2 = H * s.y2 / kWorldUnitsHigh;
  if (W <= 0 || H <= 0 || sx2 <= sx1 || sy2 <= sy1) return 1;
  // Scales in 8.8 fixed point: section pixel offset d lands in cell (d x k) >> 8.
  const int64_t kx = static_cast<int64_t>(cellsWide) * 256 / (sx2 - sx1);
  const int64_t ky = static_cast<int64_t>(cellsHigh) * 256 / (sy2 - sy1);
  const int64_t sectionWide = sx2 - sx1;
  for (int32_t c = 0; c <= cellsWide; ++c) {
    const int64_t first = kx > 0 ? (static_cast<int64_t>(c) * 256 + kx - 1) / kx : sectionWide;
    grid.cellStart[static_cast<std::size_t>(c)] = static_cast<int32_t>(std::min(first, sectionWide));
  }
  int peak = 1;
  // The row being read: whether it falls in the section, and its cells' counts.
  int64_t row = 0, col = 0;
  uint8_t* rowCounts = nullptr;
  auto enterRow = [&] {
    rowCounts = nullptr;
    if (row < sy1 || row >= sy2) return;
    const int64_t cellRow = (row - sy1) * ky >> 8;
    if (cellRow >= 0 && cellRow < cellsHigh) rowCounts = grid.counts.data() + cellRow * cellsWide;
  };
  // Land in columns [from, to) of the current row.
  auto addRun = [&](int64_t from, int64_t to) {
    from = std::max(from, sx1);
    to = std::min(to, sx2);
    if (from >= to) return;
    const int64_t d0 = from - sx1, d1 = to - sx1;
    const int64_t c0 = d0 * kx >> 8, c1 = std::min<int64_t>((d1 - 1) * kx >> 8, cellsWide - 1);
    if (c0 == c1) {  // the common case: the run inside one cell, all of it counted there
      const int sum = std::min<int>(255, rowCounts[c0] + static_cast<int>(std::min<int64_t>(d1 - d0, 255)));
      rowCounts[c0] = static_cast<uint8_t>(sum);
      peak = std::max(peak, sum);
      return;
    }
    for (int64_t c = c0; c <= c1; ++c) {
      const int64_t n = std::min<int64_t>(d1, grid.cellStart[static_cast<std::size_t>(c + 1)]) -
                        std::max<int64_t>(d0, grid.cellStart[static_cast<std::size_t>(c)]);
      if (n <= 0) continue;
      const int sum = std::min<int>(255, rowCounts[c] + static_cast<int>(std::min<int64_t>(n, 255)));
      rowCounts[c] = static_cast<uint8_t>(sum);
      peak = std::max(peak, sum);
    }
  };
  enterRow();
  for (uint8_t b : map.runs) {
    if (row >= H) break;
    int64_t length = b & 0x7F;
    if (!(b & 0x80)) {
      col += length;
      if (col >= W) {
        while (col >= W) {
          col -= W;
          ++row;
        }
        enterRow();
      }
      continue;
    }
    while (length > 0 && row < H) {
      const int64_t chunk = std::min(length, W - col);
      if (rowCounts) addRun(col, col + chunk);
      col += chunk;
      length -= chunk;
      if (col >= W) {
        col = 0;
        ++row;
        enterRow();
      }
    }
  }
  return peak;
}
