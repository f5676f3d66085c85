/*
 * Reads run-length images from raw record bytes and draws them or looks up single pixels.
 * ReadArtImage checks the header and row table once, and the other functions rely on that check.
 * ArtRowReader then walks one row, testing each run against the record's size before handing out
 * its pixels. Drawing, pixel lookup and validation share that walk, so they stop at the same
 * damage.
 */
#include "render/art.h"

#include <algorithm>

#include "render/bad_record.h"
#include "render/draw_target.h"
#include "render/pixel_bytes.h"

namespace {
// Sizes the stack buffer in SpanRun: a run of 2500 pixels goes out as 1024, 1024 and 452.
constexpr int32_t kPixelChunk = 1024;

// Hands `count` run pixels (little-endian bytes) to the span in aligned chunks; a plain copy goes
// straight to the destination.
void SpanRun(SpanFunc span, uint16_t* dst, const uint8_t* pixels, int32_t count) {
  if (span == &SpanCopy) {
    LoadLePixels(dst, pixels, static_cast<size_t>(count));
    return;
  }
  uint16_t chunk[kPixelChunk];
  while (count > 0) {
    int32_t n = std::min(count, kPixelChunk);
    LoadLePixels(chunk, pixels, static_cast<size_t>(n));
    span(dst, chunk, n);
    dst += n;
    pixels += 2 * n;
    count -= n;
  }
}
}  // namespace

ArtImage ReadArtImage(const uint8_t* data, size_t size) {
  if (!data || size < kArtHeaderBytes) return {};
  ArtImage a;
  a.width = LoadLE16(data + 4);
  a.height = LoadLE16(data + 6);
  // Later table lookups are not checked again, so this test has to cover the whole table: a height
  // of 10 needs at least 8 + 20 = 28 bytes.
  if (kArtHeaderBytes + 2 * static_cast<size_t>(a.height) > size) {
    ReportBadRecord("art", "row table longer than the record");
    return {};
  }
  a.data = data;
  a.size = size;
  return a;
}

DataEntry GetArt(uint32_t artId) {
  DataEntry e = LookupDataEntry(kArtIndexFile, kArtDataFile, artId);
  if (!e.Present()) return {};
  return e;
}

// The row must lie in [0, height), as it is not checked here. The reader keeps a reference to the
// image, which must outlive it.
ArtRowReader::ArtRowReader(const ArtImage& art, int32_t row) : art_(art) {
  size_t table = kArtHeaderBytes + 2 * static_cast<size_t>(row);
  size_t runs = kArtHeaderBytes + 2 * static_cast<size_t>(art.height);
  pos_ = runs + 2 * static_cast<size_t>(LoadLE16(art.data + table));
  if (pos_ > art.size) {
    done_ = damaged_ = true;
    ReportBadRecord("art", "row offset outside the record");
  }
}

bool ArtRowReader::Next(int32_t& skip, int32_t& count, const uint8_t*& pixels) {
  if (done_) return false;
  if (pos_ + 4 > art_.size) {
    done_ = damaged_ = true;
    ReportBadRecord("art", "row without its end mark");
    return false;
  }
  skip = LoadLE16(art_.data + pos_);
  count = LoadLE16(art_.data + pos_ + 2);
  // A zero count ends the row whatever its skip is, and leaves the row undamaged.
  if (count == 0) {
    done_ = true;
    return false;
  }
  if (pos_ + 4 + 2 * static_cast<size_t>(count) > art_.size) {
    done_ = damaged_ = true;
    ReportBadRecord("art", "run longer than the record");
    return false;
  }
  pixels = art_.data + pos_ + 4;
  pos_ += 4 + 2 * static_cast<size_t>(count);
  return true;
}

bool ValidateArtRecord(std::span<const uint8_t> bytes) {
  ArtImage a = ReadArtImage(bytes.data(), bytes.size());
  if (!a.Valid()) return false;
  for (int32_t y = 0; y < a.height; ++y) {
    ArtRowReader row(a, y);
    int32_t skip, count;
    const uint8_t* px;
    while (row.Next(skip, count, px)) {
    }
    if (row.Damaged()) return false;
  }
  return true;
}

uint16_t GetArtPixel(const ArtImage& art, int32_t x, int32_t y) {
  if (!art.Valid() || x < 0 || y < 0 || x >= art.width || y >= art.height) return 0;
  ArtRowReader row(art, y);
  // k is x measured from the end of the last run. With runs (skip 3, count 2) and (skip 1, count
  // 4), x = 7 gives 4, then 2, then 1, which is the second run's pixel 1.
  int32_t k = x, skip, count;
  const uint8_t* px;
  while (row.Next(skip, count, px)) {
    k -= skip;
    // x falls in the gap before this run.
    if (k < 0) return 0;
    if (k < count) return LoadLE16(px + 2 * k);
    k -= count;
  }
  return 0;
}

void DrawArtClipped(SpanFunc span, const ArtImage& art, const ScreenRect& clip, int32_t x, int32_t y) {
  const DrawTarget& t = CurrentDrawTarget();
  if (!art.Valid() || !t.Valid() || !span) return;
  ScreenRect r = IntersectRects(clip, t.bounds);
  // Visible part in image coordinates, kept inside the image's own width and height.
  int32_t left = std::max(r.left - x, 0), right = std::min(r.right - x, art.width);
  int32_t top = std::max(r.top - y, 0), bottom = std::min(r.bottom - y, art.height);
  if (left >= right || top >= bottom) return;
  for (int32_t row = top; row < bottom; ++row) {
    ArtRowReader runs(art, row);
    int32_t column = 0, skip, count;
    const uint8_t* px;
    while (runs.Next(skip, count, px)) {
      int32_t c0 = column + skip;
      column = c0 + count;
      // Runs go left to right, so no later one can be visible.
      if (c0 >= right) break;
      int32_t from = std::max(c0, left), to = std::min(column, right);
      // For a run at columns 10 to 17 with left 12 and right 15, this skips 2 pixels (4 bytes) and
      // draws 3.
      if (to > from) SpanRun(span, t.At(x + from, y + row), px + 2 * (from - c0), to - from);
    }
  }
}

void DrawArt(SpanFunc span, const ArtImage& art, int32_t x, int32_t y) {
  DrawArtClipped(span, art, CurrentDrawTarget().bounds, x, y);
}
