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
}  // namespace

std::vector<ScreenRect> ChangedScreenRects(const BackBuffer& bb, int64_t start, const std::vector<uint16_t>& shown,
                                           const std::vector<ScreenRect>& marked) {
  std::vector<ScreenRect> out;
  if (!bb.Exists() || shown.size() != bb.pixels.size()) return out;
  const int64_t size = bb.Size();
  start = ((start % size) + size) % size;
  const uint16_t* now = bb.pixels.data();
  const uint16_t* was = shown.data();
  std::vector<RowChange> rows(static_cast<size_t>(bb.height));
  for (int32_t y = 0; y < bb.height; ++y) {
    RowChange& row = rows[static_cast<size_t>(y)];
    ForEachRowPiece(size, bb.width, start, y, 0, bb.width, [&](int64_t b, int32_t x, int64_t n) {
      const uint16_t* a = now + b;
      const uint16_t* c = was + b;
      if (std::memcmp(a, c, static_cast<size_t>(n) * 2) == 0) return;
      // The changed columns' ends: whole blocks compared first, then pixels in the block that differs.
      int64_t lo = 0, hi = n;
      while (lo + kBlock <= n && std::memcmp(a + lo, c + lo, kBlock * 2) == 0) lo += kBlock;
      while (a[lo] == c[lo]) ++lo;
      while (hi - kBlock > lo && std::memcmp(a + hi - kBlock, c + hi - kBlock, kBlock * 2) == 0) hi -= kBlock;
      while (a[hi - 1] == c[hi - 1]) --hi;
      row.Add(static_cast<int32_t>(x + lo), static_cast<int32_t>(x + hi));
    });
  }
  // A marked rectangle is in the buffer's screen positions (from the ring offset); the window's
  // picture starts at `start`, so each of its rows lands `shift` positions further, maybe across
  // a row's end.
  const ScreenRect screen{0, 0, bb.width, bb.height};
  const int64_t shift = ((bb.ringOffset - start) % size + size) % size;
  for (const ScreenRect& m : marked) {
    const ScreenRect r = IntersectRects(m, screen);
    if (r.Empty()) continue;
    for (int32_t y = r.top; y < r.bottom; ++y) {
      const int64_t p = (static_cast<int64_t>(y) * bb.width + r.left + shift) % size;
      const int32_t row = static_cast<int32_t>(p / bb.width), column = static_cast<int32_t>(p % bb.width);
      const int32_t first = std::min(r.Width(), bb.width - column);
      rows[static_cast<size_t>(row)].Add(column, column + first);
      if (first < r.Width()) rows[static_cast<size_t>((row + 1) % bb.height)].Add(0, r.Width() - first);
    }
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
