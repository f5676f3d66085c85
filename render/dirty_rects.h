#pragma once
// Damage-driven drawing: whatever changes on screen reports its rectangle with DirtyRect; the list
// keeps disjoint rectangles, each on one side of the back buffer's seam; past its cap the list
// turns into one full redraw. The world pass (world_redraw.h) consumes it once per frame.
#include <array>
#include <cstdint>

#include "core/screen_rect.h"

constexpr int kDirtyListLimit = 256;
constexpr int kDirtyListLargeLimit = 1024;

struct DirtyRectList {
  std::array<ScreenRect, kDirtyListLargeLimit> entries{};
  int count = 0;
  bool fullRedraw = false;  // a full redraw is pending: new rectangles are ignored
  bool largeList = false;   // the list may hold 1024 entries instead of 256
  int Limit() const { return largeList ? kDirtyListLargeLimit : kDirtyListLimit; }
};

DirtyRectList& TheDirtyRectList();

// Reports a damaged screen rectangle (clipped to the screen and split at the seam). Null is reported
// as an error and ignored; nothing happens during a full redraw or the death fade.
void DirtyRect(const ScreenRect* r);
inline void DirtyRect(const ScreenRect& r) { DirtyRect(&r); }
// Adds one clipped, seam-free rectangle, keeping the list disjoint.
void DirtyRect_Internal(const ScreenRect* r);

// Full redraw: ring back to 0, the list holds the whole screen, the buffer is cleared.
void InvalidateScreen();
// Clears a pending full redraw and does it again.
void ForceInvalidateScreen();

// Scrolls the world picture by dx, dy pixels (positive: right, down) by moving the ring; only the
// strips that come into view are dirtied.
void ScrollView(int32_t dx, int32_t dy);

// A count that moves on whenever the world's picture may have changed: a rectangle reported (even
// one ignored during a full redraw), a full redraw, a scroll, a world pass. What depends only on
// the world's picture may be kept while it stands still.
uint32_t WorldPictureChanges();
void NoteWorldPictureChanged();
// The same for one change known to lie inside `r` (a rectangle reported).
void NoteWorldPictureChangedIn(const ScreenRect& r);

// The object under an unmoved pointer depends only on what is drawn at that point: the count of
// changes that may have reached the watched point (a rectangle reported that holds it, or any
// change of the whole picture) moves on apart, so that people walking elsewhere on the screen do
// not make the pointer's pick again.
void WatchWorldPoint(int32_t x, int32_t y);
uint32_t WatchedPointChanges();

// All W x H pixels of the back buffer to 0.
void ClearGameViewBuffer();
// The visible screen area, in ring addressing, to 0.
void ClearGameViewRows();

// Tests: an empty list with no flags.
namespace dirty_rects {
void ResetForTests();
}  // namespace dirty_rects
