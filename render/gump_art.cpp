/*
 * Decodes run-length gump images and draws them, raw bitmaps, rectangles and lines into 16-bit
 * pixel buffers. Drawing by id looks up the entry, wraps it in a GumpArtImage and ends in
 * DrawGumpImageClipped, which finds the visible part once and then expands and draws it row by
 * row. The forms that take a plain buffer first build a draw target and then share that path. A
 * GumpArtImage only points into the entry's bytes and owns nothing, so it must not outlive them.
 * The line functions share one walk and differ only in what they do at each pixel.
 */
#include "render/gump_art.h"

#include <algorithm>
#include <cstdlib>

#include "render/bad_record.h"
#include "render/data_entries.h"
#include "render/pixel_bytes.h"
#include "render/pixel_format.h"

namespace {

// Expands row `row` into buf[0, end); pixels past the row's data are transparent.
void ExpandRow(const GumpArtImage& g, int32_t row, int32_t end, uint16_t* buf) {
  // Offsets count 32-bit units, hence the factor 4. Reading the table itself stays in range
  // because ReadGumpArtImage has checked that 4 * height bytes fit; the offset found there is
  // checked in the loop.
  size_t pos = static_cast<size_t>(LoadLE32(g.data + 4 * static_cast<size_t>(row))) * 4;
  int32_t column = 0;
  while (column < end) {
    // The first test keeps the unsigned subtraction from wrapping. The rest of the row is cleared
    // because the caller reuses the buffer, and pixels of the previous row would otherwise show.
    if (pos > g.size || g.size - pos < 4) {
      std::fill(buf + column, buf + end, uint16_t{0});
      ReportBadRecord("gump art", "row ends before the image width");
      return;
    }
    uint32_t word = LoadLE32(g.data + pos);
    pos += 4;
    // The length is signed, so 0xFFFF is -1 and is skipped; pos has already moved on, so the loop
    // still ends at the end of the data. With column 8 and end 10, a run of 5 is cut to two
    // pixels.
    int32_t n = static_cast<int16_t>(word >> 16);
    if (n <= 0) continue;
    uint16_t colour = static_cast<uint16_t>(word & 0xFFFF);
    int32_t stop = std::min(end, column + n);
    std::fill(buf + column, buf + stop, colour);
    column = stop;
  }
}

// src is the row the span drew from: its non-zero pixels mark what was written, and the others
// keep a background that must not be converted again.
void ConvertRowTo565(uint16_t* dst, const uint16_t* src, int32_t count) {
  for (int32_t i = 0; i < count; ++i)
    if (src[i]) dst[i] = Convert555To565(dst[i]);
}

// The visible part of a w x h image at (x, y) inside clip and the target bounds, in image coordinates.
bool VisiblePart(const ScreenRect& clip, const DrawTarget& t, int32_t x, int32_t y, int32_t w, int32_t h,
                 ScreenRect& part) {
  // Subtracting the image's position turns target coordinates into image coordinates. For x = -10,
  // w = 50 and a clip from 0 to 30, the visible columns are 10 to 39, with right = 40 exclusive.
  ScreenRect r = IntersectRects(clip, t.bounds);
  part.left = std::max(r.left - x, 0);
  part.right = std::min(r.right - x, w);
  part.top = std::max(r.top - y, 0);
  part.bottom = std::min(r.bottom - y, h);
  return !part.Empty();
}

// Visits the pixels of the line routines' walk from (x0, y0) to (x1, y1).
template <typename Visit>
void WalkLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit) {
  if (x0 == x1) {
    for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y) visit(x0, y);
    return;
  }
  if (y0 == y1) {
    for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x) visit(x, y0);
    return;
  }
  // The longer axis moves one pixel at a time, so the line has no gaps, and the other is
  // accumulated in 16.16 fixed point. From (0, 0) to (4, 2) the slope is 32768 and the rows are 0,
  // 0, 1, 1, 2. The accumulator has 64 bits because a 16-bit coordinate times 65536 can exceed 32
  // signed bits.
  int32_t dx = x1 - x0, dy = y1 - y0;
  if (std::abs(dx) > std::abs(dy)) {
    int32_t step = dx > 0 ? 1 : -1;
    int64_t slope = (static_cast<int64_t>(dy) * 65536) / std::abs(dx);
    int64_t acc = static_cast<int64_t>(y0) * 65536;
    for (int32_t x = x0;; x += step) {
      visit(x, static_cast<int32_t>(acc >> 16));
      if (x == x1) break;
      acc += slope;
    }
  } else {
    int32_t step = dy > 0 ? 1 : -1;
    int64_t slope = (static_cast<int64_t>(dx) * 65536) / std::abs(dy);
    int64_t acc = static_cast<int64_t>(x0) * 65536;
    for (int32_t y = y0;; y += step) {
      visit(static_cast<int32_t>(acc >> 16), y);
      if (y == y1) break;
      acc += slope;
    }
  }
}

// WalkLine does no clipping, so the line functions rely on the null answer to skip pixels outside
// the bitmap.
uint16_t* BitmapPixel(FrameBitmap& b, int32_t x, int32_t y) {
  if (!b.pixels || x < 0 || y < 0 || x >= b.width || y >= b.height) return nullptr;
  return b.pixels + static_cast<size_t>(y) * b.width + static_cast<size_t>(x);
}

}  // namespace

GumpArtImage ReadGumpArtImage(const uint8_t* data, size_t size, int32_t width, int32_t height) {
  if (!data || width <= 0 || height <= 0) return {};
  if (4 * static_cast<size_t>(height) > size) {
    ReportBadRecord("gump art", "row table longer than the entry");
    return {};
  }
  GumpArtImage g;
  g.data = data;
  g.size = size;
  g.width = width;
  g.height = height;
  return g;
}

GumpArtImage GetGumpArt(uint32_t id) {
  DataEntry e = LookupDataEntry(kGumpIndexFile, kGumpDataFile, id);
  if (!e.Present()) return {};
  // The width is the signed upper half: 0x00640032 means 100 x 50, while a width of 0x8000 or more
  // turns negative and is refused as invalid.
  int32_t width = static_cast<int32_t>(e.extra) >> 16;
  int32_t height = static_cast<int32_t>(e.extra & 0xFFFF);
  return ReadGumpArtImage(e.data, e.size, width, height);
}

void GetGumpSize(uint32_t id, int32_t& width, int32_t& height) {
  GumpArtImage g = GetGumpArt(id);
  width = g.Valid() ? g.width : 0;
  height = g.Valid() ? g.height : 0;
}

void DrawGumpImageClipped(SpanFunc span, const GumpArtImage& g, const ScreenRect& clip, int32_t x, int32_t y,
                          const DrawTarget& t) {
  if (!g.Valid() || !t.Valid() || !span) return;
  ScreenRect part;
  // Limiting the width to kGumpRowBuffer keeps part.right within the row buffer below.
  if (!VisiblePart(clip, t, x, y, std::min(g.width, kGumpRowBuffer), g.height, part)) return;
  const bool to565 = Use565();
  uint16_t row[kGumpRowBuffer];
  for (int32_t r = part.top; r < part.bottom; ++r) {
    // Expansion starts at column 0 even when the left side is clipped, because a run's position is
    // known only from the runs before it.
    ExpandRow(g, r, part.right, row);
    uint16_t* dst = t.At(x + part.left, y + r);
    span(dst, row + part.left, part.right - part.left);
    if (to565) ConvertRowTo565(dst, row + part.left, part.right - part.left);
  }
}

void DrawGump(SpanFunc span, uint32_t id, int32_t x, int32_t y, uint16_t* dest, int32_t pitch, int32_t destHeight) {
  DrawTarget t = MakeImageTarget(dest, pitch, destHeight);
  DrawGumpImageClipped(span, GetGumpArt(id), t.bounds, x, y, t);
}

void DrawGumpClipped(SpanFunc span, uint32_t id, const ScreenRect& clip, int32_t x, int32_t y, uint16_t* dest,
                     int32_t pitch, int32_t destHeight) {
  DrawGumpImageClipped(span, GetGumpArt(id), clip, x, y, MakeImageTarget(dest, pitch, destHeight));
}

void DrawGumpClipped(SpanFunc span, uint32_t id, const ScreenRect& clip, int32_t x, int32_t y, const DrawTarget& target) {
  DrawGumpImageClipped(span, GetGumpArt(id), clip, x, y, target);
}

// Unlike the gump path, no 5-6-5 conversion follows, so the pixels stay as the span leaves them.
void BlitBitmapClipped(SpanFunc span, const uint16_t* src, const ScreenRect& clip, int32_t srcWidth, int32_t srcHeight,
                       int32_t x, int32_t y, const DrawTarget& t) {
  if (!src || !t.Valid() || !span || srcWidth <= 0 || srcHeight <= 0) return;
  ScreenRect part;
  if (!VisiblePart(clip, t, x, y, srcWidth, srcHeight, part)) return;
  for (int32_t r = part.top; r < part.bottom; ++r)
    span(t.At(x + part.left, y + r), src + static_cast<size_t>(r) * srcWidth + part.left, part.right - part.left);
}

void BlitBitmapClipped(SpanFunc span, const uint16_t* src, const ScreenRect& clip, int32_t srcWidth, int32_t srcHeight,
                       int32_t x, int32_t y, uint16_t* dest, int32_t pitch, int32_t destHeight) {
  BlitBitmapClipped(span, src, clip, srcWidth, srcHeight, x, y, MakeImageTarget(dest, pitch, destHeight));
}

void BlitBitmap(SpanFunc span, const uint16_t* src, int32_t srcWidth, int32_t srcHeight, int32_t x, int32_t y,
                uint16_t* dest, int32_t pitch, int32_t destHeight) {
  DrawTarget t = MakeImageTarget(dest, pitch, destHeight);
  BlitBitmapClipped(span, src, t.bounds, srcWidth, srcHeight, x, y, t);
}

uint16_t GetGumpImagePixel(const GumpArtImage& g, int32_t x, int32_t y) {
  if (!g.Valid() || x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
  size_t pos = static_cast<size_t>(LoadLE32(g.data + 4 * static_cast<size_t>(y))) * 4;
  int64_t total = 0;
  while (pos <= g.size && g.size - pos >= 4) {
    uint32_t word = LoadLE32(g.data + pos);
    pos += 4;
    int32_t n = static_cast<int16_t>(word >> 16);
    if (n <= 0) continue;
    // The first run that takes the total above x covers the pixel: with runs of 3 and 5, x = 3
    // lies in the second, since 3 is not above 3 but 8 is. A row that ends early gives 0, as when
    // it is drawn.
    total += n;
    if (total > x) {
      uint16_t c = static_cast<uint16_t>(word & 0xFFFF);
      return Use565() ? Convert555To565(c) : c;
    }
  }
  return 0;
}

uint16_t GetGumpPixel(uint32_t id, int32_t x, int32_t y) { return GetGumpImagePixel(GetGumpArt(id), x, y); }

int FillRect16(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour, FrameBitmap& b) {
  if (bottom < top || !b.pixels) return 1;
  // For left = 3 and right = 8, first is 2 and there are 3 pairs, so columns 2 to 7 are filled and
  // column 8 is not.
  int32_t first = left & ~1;
  int32_t pairs = (right - left + 1) / 2;
  for (int32_t y = std::max(top, 0); y <= bottom && y < b.height; ++y) {
    uint16_t* row = b.pixels + static_cast<size_t>(y) * b.width;
    int32_t from = std::max(first, 0), to = std::min(first + 2 * pairs, static_cast<int32_t>(b.width));
    for (int32_t x = from; x < to; ++x) row[x] = colour;
  }
  return 1;
}

int DrawLine16(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint16_t colour, FrameBitmap& b) {
  WalkLine(x0, y0, x1, y1, [&](int32_t x, int32_t y) {
    if (uint16_t* p = BitmapPixel(b, x, y)) *p = colour;
  });
  return 1;
}

int DrawLineShaded16(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, FrameBitmap& b) {
  WalkLine(x0, y0, x1, y1, [&](int32_t x, int32_t y) {
    // For a 5-5-5 pixel this halves each channel and adds 15: 0 becomes 15 and 31 becomes 30. The
    // mask removes the bit shifted in from the neighbouring channel, and since no sum exceeds 30,
    // nothing carries over.
    if (uint16_t* p = BitmapPixel(b, x, y)) *p = static_cast<uint16_t>(((*p >> 1) & 0x3DEF) + 0x3DEF);
  });
  return 1;
}

int CopyLine16(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, FrameBitmap& dest, const FrameBitmap& src) {
  // Equal widths let the bounds check on dest cover the column in src as well; only the row needs
  // its own test below.
  if (!src.pixels || src.width != dest.width) return 1;
  WalkLine(x0, y0, x1, y1, [&](int32_t x, int32_t y) {
    uint16_t* p = BitmapPixel(dest, x, y);
    if (p && y < src.height) *p = src.pixels[static_cast<size_t>(y) * src.width + static_cast<size_t>(x)];
  });
  return 1;
}
