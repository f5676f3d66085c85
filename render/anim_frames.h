#pragma once
// Animation entries of "anim.idx" / "anim.mul" and their frames: the figures of mobiles, their
// worn items and their corpses.
//
// Entry (little-endian): a 256-colour palette of 5-5-5 words (512 bytes), a u32 frame count, then
// a u32 offset per frame counted from byte 512 (0: no frame). Frame at 512 + offset: i16 centre x,
// i16 centre y, u16 width, u16 height, then runs: a u32 header (bits 0..11 count, 12..21 signed y
// offset, 22..31 signed x offset, both from the frame's anchor) and `count` palette indices; the
// header 0x7FFF7FFF ends the frame. Runs come in rows of increasing y.
//
// Reading is a pure function of the entry's bytes: a frame is answered only when its header and
// every run up to the end mark lie inside the entry, so drawing and hit tests never read past it.
// A damaged frame is reported once (a bad record line) and draws nothing.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/screen_rect.h"
#include "render/data_entries.h"

constexpr int kAnimIndexFile = 5;
constexpr int kAnimDataFile = 6;
constexpr size_t kAnimPaletteBytes = 512;
constexpr uint32_t kAnimFrameEnd = 0x7FFF7FFF;

struct AnimEntry {
  const uint8_t* data = nullptr;
  size_t size = 0;
  uint32_t frameCount = 0;
  bool Valid() const { return data != nullptr; }
  // The palette: 256 little-endian 5-5-5 colours at the entry's start.
  const uint8_t* Palette() const { return data; }
};

struct AnimFrame {
  int32_t centerX = 0;
  int32_t centerY = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The runs, from the first header up to and including the end mark.
  const uint8_t* runs = nullptr;
  size_t runsSize = 0;
  bool Valid() const { return runs != nullptr; }
};

// What a frame lookup found.
enum class FrameFind { Found, NoEntry, OutOfRange, NoFrame };

// A view of one entry; invalid when the bytes cannot hold the palette, the count and the offset
// table the count asks for.
AnimEntry ReadAnimEntry(std::span<const uint8_t> bytes);
// Frame `index` of an entry: Found with the frame, OutOfRange at or past the frame count, NoFrame
// for an offset of 0 or a damaged frame (reported).
FrameFind ReadAnimFrame(const AnimEntry& entry, uint32_t index, AnimFrame& out);

// The bytes of entry `number` of the animation files (absent entries give no bytes).
DataEntry GetAnimEntryBytes(uint32_t number);

// One run of a frame.
struct AnimRun {
  int32_t x = 0;
  int32_t y = 0;
  int32_t count = 0;
  const uint8_t* pixels = nullptr;  // `count` palette indices
};
// Walks the runs of a valid frame.
class AnimRunReader {
 public:
  explicit AnimRunReader(const AnimFrame& frame) : p_(frame.runs), end_(frame.runs + frame.runsSize) {}
  bool Next(AnimRun& run);

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// The frame's box at anchor (ax, ay): left = ax - (mirrored ? w - cx : cx), top = ay - cy - h,
// right = left + w, bottom = max(ay - cy, ay).
ScreenRect PlaceAnimFrame(const AnimFrame& frame, bool mirrored, int32_t ax, int32_t ay);

// Hue word of a frame draw: bits 0..13 the hue number (0 none), bit 15 partial hue (only grey
// pixels take it), bit 14 darkening.
constexpr uint16_t kHueWordNumberMask = 0x3FFF;
constexpr uint16_t kHueWordDarken = 0x4000;
constexpr uint16_t kHueWordPartial = 0x8000;

// Draws the frame into the current draw target with its anchor at world pixel (ax, ay) (the view
// scroll is subtracted here), clipped to `clip` (screen pixels) and the target.
void DrawAnimFrame(bool mirrored, uint16_t hueWord, int32_t ax, int32_t ay, const ScreenRect& clip,
                   const uint8_t* palette, const AnimFrame& frame);
// The frame's shadow: every other row, half as tall, leaning right above the foot line; each
// covered pixel is halved in every channel.
void DrawAnimFrameShadow(bool mirrored, int32_t ax, int32_t ay, const ScreenRect& clip, const AnimFrame& frame);
// True when world pixel (x, y) lies on a stored pixel of the frame anchored at (ax, ay).
bool AnimFrameHitTest(int32_t x, int32_t y, bool mirrored, int32_t ax, int32_t ay, const AnimFrame& frame);

// The stored direction (0..4) and mirror flag of a facing 0..7.
int StoredAnimDirection(int facing);
bool IsMirroredFacing(int facing);
