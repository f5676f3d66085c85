#pragma once
// Gump art (the artwork of windows and controls) and raw 16-bit bitmaps, drawn row by row through
// a span into any 16-bit pixel buffer: the back buffer (through a draw target) or a window's own
// bitmap. The run-length form of gump entry n (gump files, the index record's extra word holding
// width << 16 | height):
//   u32 row offset[height] (32-bit units from the entry's start),
//   per row: u32 run words, length in the high 16 bits (signed), 5-5-5 colour in the low 16
//   (0 = transparent); runs follow one another until their lengths reach the width; a run of
//   length 0 or less is skipped.
// A row is expanded into a 1024-pixel buffer: runs crossing the width (or the buffer) are cut
// there, and a row whose words end early is transparent from there on.
#include <cstddef>
#include <cstdint>

#include "core/screen_rect.h"
#include "render/draw_target.h"
#include "render/spans.h"

constexpr int32_t kGumpRowBuffer = 1024;

struct GumpArtImage {
  const uint8_t* data = nullptr;
  size_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool Valid() const { return data != nullptr && width > 0 && height > 0; }
};

// A view of gump bytes of the given size; invalid when the row table does not fit.
GumpArtImage ReadGumpArtImage(const uint8_t* data, size_t size, int32_t width, int32_t height);
// Gump entry `id` through the data-entry lookup; invalid when absent or damaged.
GumpArtImage GetGumpArt(uint32_t id);

// 0 and 0 for an absent entry.
void GetGumpSize(uint32_t id, int32_t& width, int32_t& height);

// Top-left corner at (x, y), clipped to the destination (pitch columns, destHeight rows).
void DrawGump(SpanFunc span, uint32_t id, int32_t x, int32_t y, uint16_t* dest, int32_t pitch, int32_t destHeight);
// The same, clipped also to `clip`.
void DrawGumpClipped(SpanFunc span, uint32_t id, const ScreenRect& clip, int32_t x, int32_t y, uint16_t* dest,
                     int32_t pitch, int32_t destHeight);
// Into a draw target (the ring back buffer), clipped to its bounds and to `clip`.
void DrawGumpClipped(SpanFunc span, uint32_t id, const ScreenRect& clip, int32_t x, int32_t y, const DrawTarget& target);
// The image forms used by the three above.
void DrawGumpImageClipped(SpanFunc span, const GumpArtImage& image, const ScreenRect& clip, int32_t x, int32_t y,
                          const DrawTarget& target);

// Raw bitmaps of srcWidth x srcHeight pixels, row by row through the span, clipped to the destination.
void BlitBitmap(SpanFunc span, const uint16_t* src, int32_t srcWidth, int32_t srcHeight, int32_t x, int32_t y,
                uint16_t* dest, int32_t pitch, int32_t destHeight);
void BlitBitmapClipped(SpanFunc span, const uint16_t* src, const ScreenRect& clip, int32_t srcWidth, int32_t srcHeight,
                       int32_t x, int32_t y, uint16_t* dest, int32_t pitch, int32_t destHeight);
void BlitBitmapClipped(SpanFunc span, const uint16_t* src, const ScreenRect& clip, int32_t srcWidth, int32_t srcHeight,
                       int32_t x, int32_t y, const DrawTarget& target);

// The colour at (x, y) for pixel-exact hit tests (5-6-5 with "use565"); 0 when absent or outside.
uint16_t GetGumpPixel(uint32_t id, int32_t x, int32_t y);
uint16_t GetGumpImagePixel(const GumpArtImage& image, int32_t x, int32_t y);

// A window's own picture: width x height pixels, row by row. The caller owns the pixels.
struct FrameBitmap {
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t* pixels = nullptr;
};

// Fills rows top..bottom (inclusive) two pixels at a time from column left rounded down to even;
// (right - left + 1) / 2 pairs per row. Pixels outside the bitmap are not touched. Returns 1.
int FillRect16(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour, FrameBitmap& bitmap);
// One-pixel lines (course maps); pixels outside the bitmap are skipped. Each returns 1.
int DrawLine16(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint16_t colour, FrameBitmap& bitmap);
int DrawLineShaded16(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, FrameBitmap& bitmap);
int CopyLine16(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, FrameBitmap& dest, const FrameBitmap& src);
