#include "render/picture_changes.h"

#include <algorithm>
#include <cstring>

#include "render/back_buffer.h"

namespace {
constexpr int64_t kBlock = 32;  // pixels compared at once while looking for a row's changed ends

// The columns of one screen row that changed, [first, last); first == last when none did.
struct RowChange {
  int32_t first = 0;
  int32_t last = 0;
  bool Empty() const { return last <= first; }
  void Add(int32_t a, int32_t b) {
    if (b <= a) return;
    if (Empty()) {
      first = a;
      last = b;
      return;
    }
    first = std::min(first, a);
    last = std::max(last, b);
  }
};


// The first pixel of n that differs, or n when none does.
int64_t FirstDifference(const uint16_t* a, const uint16_t* c, int64_t n) {
  if (n <= 0 || std::memcmp(a, c, static_cast<size_t>(n) * 2) == 0) return n;
  int64_t lo = 0;
  while (lo + kBlock <= n && std::memcmp(a + lo, c + lo, kBlock * 2) == 0) lo += kBlock;
  while (a[lo] == c[lo]) ++lo;
  return lo;
}

// One past the last pixel of n that differs, or 0 when none does.
int64_t EndOfDifferences(const uint16_t* a, const uint16_t* c, int64_t n) {
  if (n <= 0 || std::memcmp(a, c, static_cast<size_t>(n) * 2) == 0) return 0;
  int64_t hi = n;
  while (hi - kBlock >= 0 && std::memcmp(a + hi - kBlock, c + hi - kBlock, kBlock * 2) == 0) hi -= kBlock;
  while (a[hi - 1] == c[hi - 1]) --hi;
  return hi;
}


// Calls `add(row, first, last)` for each window row that screen rectangle m (of the buffer's own
// screen, from its ring offset) covers: each of its rows lands `shift` positions further in the
// window's picture, maybe across a row's end, and then comes in two.
template <typename Add>
void ForEachShiftedRow(const BackBuffer& bb, int64_t shift, const ScreenRect& m, Add&& add) {
  const ScreenRect r = IntersectRects(m, ScreenRect{0, 0, bb.width, bb.height});
  if (r.Empty()) return;
  const int64_t size = bb.Size();
  for (int32_t y = r.top; y < r.bottom; ++y) {
    const int64_t p = (static_cast<int64_t>(y) * bb.width + r.left + shift) % size;
    const int32_t row = static_cast<int32_t>(p / bb.width), column = static_cast<int32_t>(p % bb.width);
    const int32_t first = std::min(r.Width(), bb.width - column);
    add(row, column, column + first);
    if (first < r.Width()) add((row + 1) % bb.height, 0, r.Width() - first);
  }
}
}  // namespace

std::vector<ScreenRect> ChangedScreenRects(const BackBuffer& bb, int64_t start, const std::vector<uint16_t>& shown,
                                           const std::vector<ScreenRect>& marked,
                                           const std::vector<ScreenRect>* written) {
  std::vector<ScreenRect> out;
  if (!bb.Exists() || shown.size() != bb.pixels.size()) return out;
  const int64_t size = bb.Size();
  start = ((start % size) + size) % size;
  const uint16_t* now = bb.pixels.data();
  const uint16_t* was = shown.data();
  std::vector<RowChange> rows(static_cast<size_t>(bb.height));
  // Marked and written rectangles are in the buffer's screen positions (from the ring offset).
  const int64_t shift = ((bb.ringOffset - start) % size + size) % size;
  for (const ScreenRect& m : marked)
    ForEachShiftedRow(bb, shift, m, [&](int32_t row, int32_t a, int32_t b) { rows[static_cast<size_t>(row)].Add(a, b); });
  // The columns of each row to compare: all of them, or the span of what was written there.
  std::vector<RowChange> compared(static_cast<size_t>(bb.height), written ? RowChange{} : RowChange{0, bb.width});
  if (written)
    for (const ScreenRect& w : *written)
      ForEachShiftedRow(bb, shift, w,
                        [&](int32_t row, int32_t a, int32_t b) { compared[static_cast<size_t>(row)].Add(a, b); });
  // A row's changed columns are one span from the first change to the last: the columns inside a
  // span already marked need no compare, only those to its left (for a first change) and to its
  // right (for a last one).
  for (int32_t y = 0; y < bb.height; ++y) {
    RowChange& row = rows[static_cast<size_t>(y)];
    const RowChange known = row;
    const RowChange look = compared[static_cast<size_t>(y)];
    ForEachRowPiece(size, bb.width, start, y, look.first, look.last, [&](int64_t b, int32_t x, int64_t n) {
      const uint16_t* a = now + b;
      const uint16_t* c = was + b;
      if (known.Empty()) {
        const int64_t lo = FirstDifference(a, c, n);
        if (lo < n) row.Add(static_cast<int32_t>(x + lo), static_cast<int32_t>(x + EndOfDifferences(a, c, n)));
        return;
      }
      const int64_t left = std::clamp<int64_t>(known.first - x, 0, n);
      const int64_t lo = FirstDifference(a, c, left);
      if (lo < left) row.Add(static_cast<int32_t>(x + lo), static_cast<int32_t>(x + lo + 1));
      const int64_t right = std::clamp<int64_t>(known.last - x, 0, n);
      const int64_t hi = EndOfDifferences(a + right, c + right, n - right);
      if (hi > 0) row.Add(static_cast<int32_t>(x + right + hi - 1), static_cast<int32_t>(x + right + hi));
    });
  }
  for (int32_t y = 0; y < bb.height;) {
    if (rows[static_cast<size_t>(y)].Empty()) {
      ++y;
      continue;
    }
    ScreenRect band{rows[static_cast<size_t>(y)].first, y, rows[static_cast<size_t>(y)].last, y + 1};
    for (++y; y < bb.height && !rows[static_cast<size_t>(y)].Empty(); ++y) {
      band.left = std::min(band.left, rows[static_cast<size_t>(y)].first);
      band.right = std::max(band.right, rows[static_cast<size_t>(y)].last);
      band.bottom = y + 1;
    }
    if (static_cast<int>(out.size()) < kMostPictureChanges) {
      out.push_back(band);
    } else {
      ScreenRect& last = out.back();
      last = {std::min(last.left, band.left), last.top, std::max(last.right, band.right), band.bottom};
    }
  }
  return out;
}

bool PresentedRectsHoldPicture(const BackBuffer& bb, int64_t start, const std::vector<uint16_t>& shown,
                               const std::vector<ScreenRect>& presented) {
  if (!bb.Exists() || shown.size() != bb.pixels.size()) return false;
  std::vector<uint16_t> after = shown;
  const int64_t size = bb.Size();
  start = ((start % size) + size) % size;
  for (const ScreenRect& r : presented) {
    const ScreenRect c = IntersectRects(r, ScreenRect{0, 0, bb.width, bb.height});
    for (int32_t y = c.top; y < c.bottom; ++y)
      ForEachRowPiece(size, bb.width, start, y, c.left, c.right, [&](int64_t b, int32_t, int64_t n) {
        std::copy_n(bb.pixels.data() + b, n, after.data() + b);
      });
  }
  return after == bb.pixels;
}
