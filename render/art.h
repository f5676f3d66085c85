#pragma once
// Static and item art (entries 0x4000 and up of the art files) in its run-length form:
//   u32 (the run-data byte count in server-sent records), u16 width, u16 height,
//   u16 row offset[height] (16-bit units from the end of this table),
//   per row: runs {u16 skip, u16 count, count pixels}, ended by a (0, 0) pair.
// Every read is checked against the record's byte count; a damaged row is drawn up to the damage.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/screen_rect.h"
#include "render/data_entries.h"
#include "render/spans.h"

struct ArtImage {
  const uint8_t* data = nullptr;
  size_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool Valid() const { return data != nullptr; }
};

constexpr size_t kArtHeaderBytes = 8;

// A view of one art record; empty (invalid) when the bytes cannot hold its header and row table.
ArtImage ReadArtImage(const uint8_t* data, size_t size);
inline ArtImage ReadArtImage(const DataEntry& e) { return ReadArtImage(e.data, e.size); }

// The art entry `artId` of the art files through the data-entry lookup; absent entries give no bytes.
DataEntry GetArt(uint32_t artId);

// True when every row offset and every run of the record lies inside its bytes.
bool ValidateArtRecord(std::span<const uint8_t> bytes);

// The pixel at (x, y); 0 outside every run, outside the image or for an invalid image.
uint16_t GetArtPixel(const ArtImage& art, int32_t x, int32_t y);

// Draws the image with its top-left corner at (x, y) of the current draw target. The caller means
// the image to lie inside the target; it is still cut at the target's bounds.
void DrawArt(SpanFunc span, const ArtImage& art, int32_t x, int32_t y);
// The same, clipped to `clip` (and to the target's bounds).
void DrawArtClipped(SpanFunc span, const ArtImage& art, const ScreenRect& clip, int32_t x, int32_t y);

// Walks the runs of one row with bounds checks.
class ArtRowReader {
 public:
  ArtRowReader(const ArtImage& art, int32_t row);
  // The next run; false at the row's end or at damage (then Damaged() tells which).
  bool Next(int32_t& skip, int32_t& count, const uint8_t*& pixels);
  bool Damaged() const { return damaged_; }

 private:
  const ArtImage& art_;
  size_t pos_ = 0;
  bool done_ = false;
  bool damaged_ = false;
};
