/*
 * Turns raw animation entries into checked views, then draws and hit-tests them. ReadAnimEntry
 * checks the offset table, and ReadAnimFrame walks a frame's runs once to prove that they fit.
 * Drawing, shadow and hit test step through those runs with AnimRunReader, which relies on that
 * walk. The views point into the entry's bytes, so the bytes must outlive them. Drawing goes to
 * the current draw target and, for inks other than a plain copy, sets the shared hue index.
 */
#include "render/anim_frames.h"

#include <algorithm>

#include "core/le_bytes.h"
#include "render/bad_record.h"
#include "render/draw_target.h"
#include "render/hue_table.h"
#include "render/pixel_tables.h"
#include "render/spans.h"
#include "world/draw_grid.h"

namespace {

// The offset table starts at byte 516, after the frame count, but the offsets in it count from
// byte 512.
constexpr size_t kFrameTableStart = kAnimPaletteBytes + 4;
constexpr size_t kFrameHeaderBytes = 8;
constexpr int32_t kMaxRunPixels = 0xFFF;

// Five stored directions serve eight facings: facing 1 is stored direction 2 mirrored, facing 5
// the same direction as stored.
constexpr int kStoredDirection[8] = {3, 2, 1, 0, 1, 2, 3, 4};
constexpr bool kMirrored[8] = {true, true, true, false, false, false, false, false};

// Higher bits are masked off, so callers may pass a header that is only shifted. 0x1FF gives 511,
// 0x200 gives -512 and 0x3FF gives -1.
int32_t SignExtend10(uint32_t v) { return static_cast<int32_t>((v & 0x3FF) ^ 0x200) - 0x200; }

uint16_t PaletteColour(const uint8_t* palette, uint8_t index) { return LoadLE16(palette + 2 * index); }

// The destination darkened by the source colour: row 23 - red of the shade table for colours below
// 0x6000, row 0 (unchanged) otherwise.
uint16_t Darkened(uint16_t d, uint16_t p) {
  // Below 0x6000 the red field is 0 to 23, which keeps the row within 0 to 23: 0x1400 has red 5
  // and takes row 18.
  const uint8_t* row = ShadeTable[p < 0x6000 ? 23 - (p >> 10) : 0];
  return static_cast<uint16_t>(row[(d >> 10) & 31] << 10 | row[(d >> 5) & 31] << 5 | row[d & 31]);
}

enum class FrameInk { Copy, Hue, PartialHue, Darken, DarkenGrey };

FrameInk InkOf(uint16_t hueWord) {
  // Without a hue number the flags count for nothing: 0x4000 is a plain copy, while 0x4001
  // darkens.
  if ((hueWord & kHueWordNumberMask) == 0) return FrameInk::Copy;
  bool partial = hueWord & kHueWordPartial, darken = hueWord & kHueWordDarken;
  if (darken) return partial ? FrameInk::DarkenGrey : FrameInk::Darken;
  return partial ? FrameInk::PartialHue : FrameInk::Hue;
}

// Writes `count` colours to dst by the ink.
void Ink(FrameInk ink, uint16_t* dst, const uint16_t* colours, int count) {
  switch (ink) {
    case FrameInk::Copy: SpanCopy(dst, colours, count); break;
    case FrameInk::Hue: SpanHue(dst, colours, count); break;
    case FrameInk::PartialHue: SpanPartialHue(dst, colours, count); break;
    case FrameInk::Darken:
      for (int i = 0; i < count; ++i) dst[i] = Darkened(dst[i], colours[i]);
      break;
    case FrameInk::DarkenGrey:
      // Grey pixels darken what lies beneath; coloured ones replace it.
      for (int i = 0; i < count; ++i) dst[i] = IsGreyPixel(colours[i]) ? Darkened(dst[i], colours[i]) : colours[i];
      break;
  }
}

}  // namespace

int StoredAnimDirection(int facing) { return kStoredDirection[facing & 7]; }
bool IsMirroredFacing(int facing) { return kMirrored[facing & 7]; }

AnimEntry ReadAnimEntry(std::span<const uint8_t> bytes) {
  if (bytes.size() < kFrameTableStart) return {};
  uint32_t count = LoadLE32(bytes.data() + kAnimPaletteBytes);
  // Dividing the space left avoids overflow in 4 * count. An entry of 524 bytes has room for two
  // offsets.
  if (count > (bytes.size() - kFrameTableStart) / 4) {
    ReportBadRecord("animation", "frame table longer than the entry", "not drawn");
    return {};
  }
  return AnimEntry{bytes.data(), bytes.size(), count};
}

FrameFind ReadAnimFrame(const AnimEntry& e, uint32_t index, AnimFrame& out) {
  // Cleared first, so every answer but Found leaves an invalid frame.
  out = {};
  if (!e.Valid()) return FrameFind::NoEntry;
  if (index >= e.frameCount) return FrameFind::OutOfRange;
  uint32_t offset = LoadLE32(e.data + kFrameTableStart + 4 * static_cast<size_t>(index));
  if (offset == 0) return FrameFind::NoFrame;
  size_t start = kAnimPaletteBytes + static_cast<size_t>(offset);
  if (!RangeInside(static_cast<int64_t>(start), kFrameHeaderBytes, static_cast<int64_t>(e.size))) {
    ReportBadRecord("animation", "frame offset outside the entry", "not drawn");
    return FrameFind::NoFrame;
  }
  // Walk to the end mark: every run must lie inside the entry.
  size_t runs = start + kFrameHeaderBytes, pos = runs;
  for (;;) {
    if (pos + 4 > e.size) {
      ReportBadRecord("animation", "frame without its end mark", "not drawn");
      return FrameFind::NoFrame;
    }
    uint32_t h = LoadLE32(e.data + pos);
    pos += 4;
    // Must come before the count is taken, as the end mark's low bits would read as a run of 4095
    // pixels.
    if (h == kAnimFrameEnd) break;
    size_t count = h & kMaxRunPixels;
    // pos never exceeds the size here, so the subtraction cannot wrap.
    if (count > e.size - pos) {
      ReportBadRecord("animation", "run longer than the entry", "not drawn");
      return FrameFind::NoFrame;
    }
    pos += count;
  }
  const uint8_t* f = e.data + start;
  out.centerX = static_cast<int16_t>(LoadLE16(f));
  out.centerY = static_cast<int16_t>(LoadLE16(f + 2));
  out.width = LoadLE16(f + 4);
  out.height = LoadLE16(f + 6);
  out.runs = e.data + runs;
  out.runsSize = pos - runs;
  return FrameFind::Found;
}

DataEntry GetAnimEntryBytes(uint32_t number) { return LookupDataEntry(kAnimIndexFile, kAnimDataFile, number); }

// Does not check that the pixels fit; ReadAnimFrame has done so. At the end the run keeps its
// earlier contents.
bool AnimRunReader::Next(AnimRun& run) {
  if (end_ - p_ < 4) return false;
  uint32_t h = LoadLE32(p_);
  if (h == kAnimFrameEnd) return false;
  run.count = static_cast<int32_t>(h & kMaxRunPixels);
  run.y = SignExtend10(h >> 12);
  run.x = SignExtend10(h >> 22);
  run.pixels = p_ + 4;
  p_ += 4 + run.count;
  return true;
}

ScreenRect PlaceAnimFrame(const AnimFrame& f, bool mirrored, int32_t ax, int32_t ay) {
  ScreenRect r;
  // Mirroring swaps the sides of the anchor: with width 40, centre 10 and ax 100, the box spans 90
  // to 130 plain and 70 to 110 mirrored.
  r.left = ax - (mirrored ? f.width - f.centerX : f.centerX);
  r.right = r.left + f.width;
  r.top = ay - f.centerY - f.height;
  r.bottom = std::max(ay - f.centerY, ay);
  return r;
}

void DrawAnimFrame(bool mirrored, uint16_t hueWord, int32_t ax, int32_t ay, const ScreenRect& clip,
                   const uint8_t* palette, const AnimFrame& frame) {
  const DrawTarget& t = CurrentDrawTarget();
  if (!frame.Valid() || !palette || !t.Valid()) return;
  const ScreenRect r = IntersectRects(clip, t.bounds);
  if (r.Empty()) return;
  const FrameInk ink = InkOf(hueWord);
  // The hue spans take no hue argument and read this shared index, so it must be set before the
  // first Ink call. Hue number 1 is index 0.
  if (ink != FrameInk::Copy) CurrentHueIndex = static_cast<int32_t>(hueWord & kHueWordNumberMask) - 1;
  const int32_t sx = ax - DrawViewX(), sy = ay - DrawViewY();
  uint16_t colours[kMaxRunPixels + 1];
  AnimRunReader runs(frame);
  AnimRun run;
  while (runs.Next(run)) {
    const int32_t row = sy + run.y;
    // Rows only increase, so nothing after this one can be visible.
    if (row >= r.bottom) break;
    if (row < r.top || run.count == 0) continue;
    // Screen columns [c0, c0 + count); mirrored runs are laid out right to left.
    const int32_t c0 = mirrored ? sx - run.x - run.count : sx + run.x;
    const int32_t from = std::max(c0, r.left), to = std::min(c0 + run.count, r.right);
    if (to <= from) continue;
    for (int32_t c = from; c < to; ++c) {
      // A mirrored run is read backwards: with c0 at 50 and 4 pixels, column 50 takes index 3 and
      // column 53 index 0.
      int32_t j = mirrored ? c0 + run.count - 1 - c : c - c0;
      colours[c - from] = PaletteColour(palette, run.pixels[j]);
    }
    Ink(ink, t.At(from, row), colours, to - from);
  }
}

void DrawAnimFrameShadow(bool mirrored, int32_t ax, int32_t ay, const ScreenRect& clip, const AnimFrame& frame) {
  const DrawTarget& t = CurrentDrawTarget();
  if (!frame.Valid() || !t.Valid()) return;
  const ScreenRect r = IntersectRects(clip, t.bounds);
  if (r.Empty()) return;
  const int32_t sx = ax - DrawViewX(), sy = ay - DrawViewY();
  AnimRunReader runs(frame);
  AnimRun run;
  while (runs.Next(run)) {
    // Dropping odd rows makes the halving below exact for negative offsets too.
    if (run.y & 1) continue;
    const int32_t half = run.y / 2;
    const int32_t row = sy + half;
    if (row >= r.bottom) break;
    if (row < r.top) continue;
    // Subtracting half leans the shadow right whether mirrored or not: at y -20 the run sits 10
    // rows above the foot line and 10 columns to the right.
    const int32_t c0 = mirrored ? sx - run.x - half - run.count : sx + run.x - half;
    const int32_t from = std::max(c0, r.left), to = std::min(c0 + run.count, r.right);
    uint16_t* d = t.At(from, row);
    // The mask clears the bit each channel's shift pushes into its neighbour, so white 0x7FFF
    // becomes 0x3DEF, 15 in each channel.
    for (int32_t i = 0; i < to - from; ++i) d[i] = static_cast<uint16_t>((d[i] >> 1) & 0x3DEF);
  }
}

// Works in world pixels without the view scroll. A stored pixel counts whatever its palette
// colour.
bool AnimFrameHitTest(int32_t x, int32_t y, bool mirrored, int32_t ax, int32_t ay, const AnimFrame& frame) {
  if (!frame.Valid()) return false;
  AnimRunReader runs(frame);
  AnimRun run;
  while (runs.Next(run)) {
    const int32_t row = ay + run.y;
    if (row > y) return false;
    // Several runs can share a row, so a miss in one run goes on to the next.
    if (row != y) continue;
    const int32_t c0 = mirrored ? ax - run.x - run.count : ax + run.x;
    if (x >= c0 && x < c0 + run.count) return true;
  }
  return false;
}
