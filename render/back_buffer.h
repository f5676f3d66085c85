#pragma once
// The one 16-bit back buffer everything is drawn into, W x H pixels, kept as a ring: screen pixel
// (x, y) lies at buffer position (ringOffset + y * W + x) mod (W * H), so scrolling the world view
// moves ringOffset instead of copying pixels. Positions are offsets into the buffer; a rectangle
// drawn in one piece lies wholly on one side of the seam (see TargetFor).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/screen_rect.h"
#include "render/draw_target.h"

struct BackBuffer {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;
  int32_t ringOffset = 0;  // always in [0, width * height)
  int32_t ringX = 0;       // ringOffset mod width
  int32_t ringY = 0;       // ringOffset / width

  bool Exists() const { return !pixels.empty(); }
  int64_t Size() const { return static_cast<int64_t>(width) * height; }
  // The linear screen position where the ring wraps: positions below it come before the wrap.
  int64_t Seam() const { return Size() - ringOffset; }
  // Sets the ring start, normalised to [0, W * H), and its row and column.
  void SetRingOffset(int64_t offset);
  // Buffer position of linear screen position p (0 <= p < W * H).
  int64_t PositionOf(int64_t p) const {
    int64_t b = ringOffset + p;
    return b >= Size() ? b - Size() : b;
  }
  // The draw target of a screen rectangle that lies on one side of the seam and inside the buffer;
  // an empty target for any other rectangle.
  DrawTarget TargetFor(const ScreenRect& r);
  // True when the rectangle's first and last pixels lie on the same side of the seam.
  bool IsSeamFree(const ScreenRect& r) const;
};

BackBuffer& TheBackBuffer();

// Makes the buffer width x height (raised to at least the logical screen size), cleared, with the
// ring at 0, and asks for a full redraw. Called when the window's client size changes.
void CreateBackBuffer(int32_t width, int32_t height);
void DeleteBackBuffer();

// Copies `count` ring pixels starting at buffer position srcStart to linear positions from
// destStart (counted in rows of `rowWidth`) of a surface whose rows are destPitch pixels apart;
// each run ends at the row's end. The second converts 5-5-5 to 5-6-5 on the way.
void CopySpanToSurface(uint16_t* dest, const uint16_t* src, size_t destStart, size_t srcStart, int32_t rowWidth,
                       int32_t destPitch, size_t count);
void CopySpan555To565(uint16_t* dest, const uint16_t* src, size_t destStart, size_t srcStart, int32_t rowWidth,
                      int32_t destPitch, size_t count);

// Unrolls the whole ring, from buffer position `start`, into a width x height surface (5-6-5 with
// convertTo565, else copied as it is).
void UnrollRing(const BackBuffer& bb, int64_t start, uint16_t* dest, int32_t destPitch, bool convertTo565);

// Shows the back buffer on the screen under the display lock: the ring unrolled (moved by the game
// view's offset in the client area) into the window's surface. A frame is presented only when
// something changed since the last presentation: the screen was marked changed (below), or the
// picture differs from the one shown where the buffer was written (the windows and the software
// cursor are drawn into the buffer just before, and a moved cursor or an edited window shows there).
// When the window still shows the last picture, only the rectangles that changed (and those marked)
// are copied and presented. Debug builds check that nothing changed outside what was written.
// Answers whether it presented.
bool PresentBackBuffer();
// Presents the whole back buffer at once, without comparing it with or remembering what the window
// shows (a movie, whose every frame changes); the next PresentBackBuffer presents in any case.
void PresentBackBufferNow();
// The next presentation shows the buffer whatever it holds: the world pass repainted a dirty
// rectangle, the buffer was made anew (a size or display-mode change), the window was exposed, or
// the last presentation found its surface lost.
void MarkScreenChanged();
// Screen rectangle r is presented with the next frame even when its pixels came out the same (the
// world pass repainted it).
void MarkScreenRectChanged(const ScreenRect& r);
// Screen rectangle r of the buffer (from its ring offset) was written since the last presentation.
// A presentation compares only what was written with the picture the window shows, so whatever
// writes into the buffer reports it here: a drawn window, the world pixels put back under it, the
// cursor drawn and erased. MarkScreenWritten: the buffer may have changed anywhere (the whole
// picture is compared once).
void MarkScreenRectWritten(const ScreenRect& r);
void MarkScreenWritten();
// Where the buffer was written since a moment: StartWriteJournal marks the moment (and ends the
// journal before it); WrittenSince answers whether screen rectangle r may have been written since
// the journal's moment (always true for a journal that is no longer the last one started).
uint32_t StartWriteJournal();
bool WrittenSince(uint32_t journal, const ScreenRect& r);
// Appends the rectangles written since the journal's moment; false when it cannot tell (written
// anywhere, the ring moved, or the journal is no longer the last one started).
bool WrittenRectsSince(uint32_t journal, std::vector<ScreenRect>& out);
// Windows the screen shows as they were. NextPresentationCanKeepShown: the next presentation will
// compare only what was written with the picture the window still holds (so a window left as it
// is stays on the screen). KeepShownRects: for the next presentation, the window shows the right
// picture in these screen rectangles and the buffer does not hold it there (it holds the world
// under a window that was not drawn again): nothing there is compared or presented.
// MarkScreenRectPutBack: the world was put back in r under a window; the next presentation
// compares r as written unless r lies inside a rectangle kept shown.
bool NextPresentationCanKeepShown();
void KeepShownRects(const std::vector<ScreenRect>& rects);
void MarkScreenRectPutBack(const ScreenRect& r);
// Whether the window shows the buffer's pixels of screen rectangle r (for checks of kept windows).
bool ShownPictureMatchesBuffer(const ScreenRect& r);
