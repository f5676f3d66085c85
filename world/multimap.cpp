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
  slopes.assign(static_cast<std::size_t>(wide) + 1, 0);
  offsets.assign(static_cast<std::size_t>(wide) + 1, 0);
}

namespace {

// The counts of one row of cells at a time: the runs of the pixel rows that fall in it gather in
// the boundary tables, read out into the grid when the reading moves on to another cell row.
class CellRowReader {
 public:
  CellRowReader(LandGrid& grid, int32_t cellsWide, int32_t cellsHigh, int64_t sy1, int64_t sy2, int64_t ky)
      : grid_(grid), cellsWide_(cellsWide), cellsHigh_(cellsHigh), sy1_(sy1), sy2_(sy2), ky_(ky) {}

  // The reading is now in this pixel row: whether its land counts.
  bool Enter(int64_t row) {
    int64_t cellRow = -1;
    if (row >= sy1_ && row < sy2_) {
      cellRow = (row - sy1_) * ky_ >> 8;
      if (cellRow >= cellsHigh_) cellRow = -1;
    }
    if (cellRow != pending_) {
      ReadOut();
      pending_ = cellRow;
    }
    return pending_ >= 0;
  }

  // The gathered cell row into the grid; the tables cleared for the next.
  void ReadOut() {
    if (pending_ < 0) return;
    uint8_t* out = grid_.counts.data() + pending_ * cellsWide_;
    const int32_t* cellStart = grid_.cellStart.data();
    int64_t* slopes = grid_.slopes.data();
    int64_t* offsets = grid_.offsets.data();
    int64_t slope = 0, offset = 0, left = 0;
    for (int64_t k = 1; k <= cellsWide_; ++k) {
      slope += slopes[k];
      offset += offsets[k];
      slopes[k] = 0;
      offsets[k] = 0;
      const int64_t right = cellStart[k] * slope + offset;
      const int count = static_cast<int>(std::min<int64_t>(right - left, 255));
      out[k - 1] = static_cast<uint8_t>(count);
      peak_ = std::max(peak_, count);
      left = right;
    }
    pending_ = -1;
  }

  int Peak() const { return peak_; }

 private:
  LandGrid& grid_;
  int32_t cellsWide_, cellsHigh_;
  int64_t sy1_, sy2_, ky_;
  int64_t pending_ = -1;  // the cell row being gathered, or -1 outside the section
  int peak_ = 1;
};

// Land in section columns [d0, d1) (either may lie outside 0 .. wide, which cuts the run there).
inline void AddRun(int64_t* slopes, int64_t* offsets, int64_t d0, int64_t d1, int64_t wide, int64_t kx,
                   int64_t lastCell) {
  d0 = std::clamp<int64_t>(d0, 0, wide);
  d1 = std::clamp<int64_t>(d1, 0, wide);
  const int64_t c0 = std::min(d0 * kx >> 8, lastCell);
  const int64_t c1 = std::max(c0, std::min((d1 - 1) * kx >> 8, lastCell));
  ++slopes[c0 + 1];
  --slopes[c1 + 1];
  offsets[c0 + 1] -= d0;
  offsets[c1 + 1] += d1;
}

}  // namespace

// How the land is counted. Within one row of cells, let F(d) be the land pixels left of section
// column d, summed over the cell row's pixel rows; a cell's count is F at its right boundary less F
// at its left one. A land run [d0, d1) adds to F at boundary k (column cellStart[k]) nothing while
// k <= c0 (the run's first cell), cellStart[k] - d0 while c0 < k <= c1 (its last cell) and d1 - d0
// beyond. So each run is four additions to two difference tables over the boundaries (a slope
// that multiplies cellStart[k], and an offset), whatever its length and wherever it lies, and a
// cell row is read out once, in one pass over its boundaries, when the reading leaves it.
int CountSectionLand(const MultimapView& map, const CourseSection& s, LandGrid& grid) {
  const int64_t W = map.width, H = map.height;
  const int32_t cellsWide = std::max(s.cellsWide, 1), cellsHigh = std::max(s.cellsHigh, 1);
  const std::size_t boundaries = static_cast<std::size_t>(cellsWide) + 1;
  if (grid.counts.size() != static_cast<std::size_t>(cellsWide) * static_cast<std::size_t>(cellsHigh) ||
      grid.cellStart.size() != boundaries || grid.slopes.size() != boundaries || grid.offsets.size() != boundaries)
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
  std::fill(grid.slopes.begin(), grid.slopes.end(), int64_t{0});
  std::fill(grid.offsets.begin(), grid.offsets.end(), int64_t{0});
  int64_t* const slopes = grid.slopes.data();
  int64_t* const offsets = grid.offsets.data();
  const int64_t lastCell = cellsWide - 1;

  CellRowReader reader(grid, cellsWide, cellsHigh, sy1, sy2, ky);
  int64_t row = 0, col = 0;
  bool counting = reader.Enter(row);
  const uint8_t* p = map.runs.data();
  const uint8_t* const end = p + map.runs.size();
  for (; p < end; ++p) {
    const uint8_t b = *p;
    int64_t length = b & 0x7F;
    if (!(b & 0x80)) {
      col += length;
      if (col >= W) {
        while (col >= W) {
          col -= W;
          ++row;
        }
        if (row >= H) break;
        counting = reader.Enter(row);
      }
      continue;
    }
    if (col + length < W) {  // the common case: the run ends inside its row
      if (counting) AddRun(slopes, offsets, col - sx1, col + length - sx1, sectionWide, kx, lastCell);
      col += length;
      continue;
    }
    while (length > 0 && row < H) {
      const int64_t chunk = std::min(length, W - col);
      if (counting) AddRun(slopes, offsets, col - sx1, col + chunk - sx1, sectionWide, kx, lastCell);
      col += chunk;
      length -= chunk;
      if (col >= W) {
        col = 0;
        ++row;
        counting = row < H && reader.Enter(row);
      }
    }
    if (row >= H) break;
  }
  reader.ReadOut();
  return reader.Peak();
}
