#include "render/back_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/display_lock.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "platform/present.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "render/picture_changes.h"
#include "render/pixel_format.h"

BackBuffer& TheBackBuffer() {
  static BackBuffer b;
  return b;
}

namespace {
// The picture the window shows: a copy of the back buffer as it was presented, with the ring start
// and pixel format it was unrolled with, and the screen rectangles to present with the next frame
// whatever they hold.
// Past this many written rectangles between two moments, the buffer counts as written anywhere.
constexpr size_t kMostWrittenRects = 512;

// Screen rectangles written into the buffer since some moment, all from ring offset `ring`; past
// kMostWrittenRects of them, or once the ring moved, "anywhere".
struct WrittenRects {
  std::vector<ScreenRect> rects;
  int32_t ring = 0;
  bool anywhere = false;
  void SetAnywhere() {
    anywhere = true;
    rects.clear();
  }
  void Add(const ScreenRect& r, int32_t ringNow) {
    if (anywhere) return;
    if (rects.size() >= kMostWrittenRects || ringNow != ring)
      SetAnywhere();
    else
      rects.push_back(r);
  }
};

struct ShownPicture {
  std::vector<uint16_t> pixels;
  int32_t width = 0;
  int32_t height = 0;
  int64_t start = 0;
  bool use565 = false;
  bool changed = true;  // marked changed: the next presentation shows the whole buffer in any case
  std::vector<ScreenRect> marked;
  // What was written into the buffer since the last presentation (its ring is the one of the first
  // write): only there can the picture differ from the shown one. Written anywhere, or once the
  // ring moved, the whole picture is compared.
  WrittenRects written;
  // For the next presentation: where the window shows a window left as it was (the buffer holds
  // the world there), and where the world was put back under windows since the last one.
  std::vector<ScreenRect> kept;
  std::vector<ScreenRect> putBack;
  void ForgetWrites() { written = WrittenRects{}; }
  // A write seen by the next presentation only (not by the write journal).
  void AddWrite(const ScreenRect& r, int32_t ring) {
    if (written.rects.empty()) written.ring = ring;
    written.Add(r, ring);
  }
};

// The rectangles written since the last journal started (the ring is the one at its start).
struct WriteJournal {
  uint32_t id = 0;
  WrittenRects written{{}, 0, true};
};
WriteJournal& Journal() {
  static WriteJournal j;
  return j;
}
void JournalWrittenAnywhere() { Journal().written.SetAnywhere(); }
ShownPicture& Shown() {
  static ShownPicture s;
  return s;
}

// True when the window shows this buffer's picture as it was, up to the pixels that changed.
bool ComparableWithShown(const BackBuffer& bb, int64_t start) {
  const ShownPicture& s = Shown();
  return !s.changed && s.width == bb.width && s.height == bb.height && s.start == start && s.use565 == Use565() &&
         s.pixels.size() == bb.pixels.size();
}

void RememberShown(const BackBuffer& bb, int64_t start) {
  ShownPicture& s = Shown();
  s.pixels.assign(bb.pixels.begin(), bb.pixels.end());
  s.width = bb.width;
  s.height = bb.height;
  s.start = start;
  s.use565 = Use565();
  s.changed = false;
  s.marked.clear();
  s.ForgetWrites();
}

// Screen rectangle r of the ring unrolled from `start` into the surface (converted to 5-6-5 unless
// the buffer holds it already), and into the copy of the shown picture.
void CopyChanged(const BackBuffer& bb, int64_t start, const ScreenRect& r, const platform::PresentSurface& surface) {
  ShownPicture& s = Shown();
  const bool convert = !Use565();
  for (int32_t y = r.top; y < r.bottom; ++y)
    ForEachRowPiece(bb.Size(), bb.width, start, y, r.left, r.right, [&](int64_t b, int32_t x, int64_t n) {
      const size_t at = static_cast<size_t>(b), count = static_cast<size_t>(n);
      std::copy_n(bb.pixels.data() + at, count, s.pixels.data() + at);
      uint16_t* d = surface.pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch) + x;
      if (convert)
        CopySpan555To565(d, bb.pixels.data(), 0, at, bb.width, surface.pitch, count);
      else
        std::memcpy(d, bb.pixels.data() + at, count * 2);
    });
}
}  // namespace

void MarkScreenChanged() {
  Shown().changed = true;
  // Whoever shows the buffer whole may have drawn it whole.
  JournalWrittenAnywhere();
}

void MarkScreenRectChanged(const ScreenRect& r) {
  if (r.Empty()) return;
  Shown().marked.push_back(r);
  MarkScreenRectWritten(r);
}

void MarkScreenRectWritten(const ScreenRect& r) {
  if (r.Empty()) return;
  const int32_t ring = TheBackBuffer().ringOffset;
  Journal().written.Add(r, ring);
  Shown().AddWrite(r, ring);
}

void MarkScreenWritten() {
  Shown().written.SetAnywhere();
  JournalWrittenAnywhere();
}

uint32_t StartWriteJournal() {
  WriteJournal& j = Journal();
  ++j.id;
  j.written = WrittenRects{{}, TheBackBuffer().ringOffset, !TheBackBuffer().Exists()};
  return j.id;
}

bool WrittenSince(uint32_t journal, const ScreenRect& r) {
  const WriteJournal& j = Journal();
  if (journal != j.id || j.written.anywhere || TheBackBuffer().ringOffset != j.written.ring) return true;
  for (const ScreenRect& w : j.written.rects)
    if (RectsIntersect(w, r)) return true;
  return false;
}

bool WrittenRectsSince(uint32_t journal, std::vector<ScreenRect>& out) {
  const WriteJournal& j = Journal();
  if (journal != j.id || j.written.anywhere || TheBackBuffer().ringOffset != j.written.ring) return false;
  out.insert(out.end(), j.written.rects.begin(), j.written.rects.end());
  return true;
}

void BackBuffer::SetRingOffset(int64_t offset) {
  int64_t size = Size();
  if (size <= 0) {
    ringOffset = ringX = ringY = 0;
    return;
  }
  offset %= size;
  if (offset < 0) offset += size;
  ringOffset = static_cast<int32_t>(offset);
  ringX = ringOffset % width;
  ringY = ringOffset / width;
}

bool BackBuffer::IsSeamFree(const ScreenRect& r) const {
  if (r.Empty()) return true;
  int64_t first = static_cast<int64_t>(r.top) * width + r.left;
  int64_t last = static_cast<int64_t>(r.bottom - 1) * width + r.right - 1;
  return (first < Seam()) == (last < Seam());
}

DrawTarget BackBuffer::TargetFor(const ScreenRect& r) {
  if (!Exists() || r.Empty() || r.left < 0 || r.top < 0 || r.right > width || r.bottom > height || !IsSeamFree(r))
    return {};
  DrawTarget t;
  t.buffer = pixels.data();
  t.pitch = width;
  int64_t first = static_cast<int64_t>(r.top) * width + r.left;
  t.base = first < Seam() ? ringOffset : ringOffset - Size();
  t.bounds = r;
  return t;
}

void CreateBackBuffer(int32_t width, int32_t height) {
  BackBuffer& b = TheBackBuffer();
  b.width = std::max(width, GetScreenWidth());
  b.height = std::max(height, GetScreenHeight());
  b.pixels.assign(static_cast<size_t>(b.Size()), 0);
  MarkScreenWritten();
  KSReport::trace("CreateBackBuffer: %d x %d.\n", b.width, b.height);
  b.SetRingOffset(0);
  TheDirtyRectList().fullRedraw = false;
  InvalidateScreen();
  MarkScreenChanged();
}

void DeleteBackBuffer() {
  BackBuffer& b = TheBackBuffer();
  b.pixels.clear();
  b.pixels.shrink_to_fit();
  b.width = b.height = 0;
  b.SetRingOffset(0);
  ShownPicture& s = Shown();
  s.pixels.clear();
  s.pixels.shrink_to_fit();
  s.changed = true;
}

void UnrollRing(const BackBuffer& bb, int64_t start, uint16_t* dest, int32_t destPitch, bool convertTo565) {
  if (!bb.Exists() || !dest) return;
  const size_t size = static_cast<size_t>(bb.Size());
  size_t d = static_cast<size_t>(((start % bb.Size()) + bb.Size()) % bb.Size());
  auto copy = convertTo565 ? &CopySpan555To565 : &CopySpanToSurface;
  copy(dest, bb.pixels.data(), 0, d, bb.width, destPitch, size - d);
  copy(dest, bb.pixels.data(), size - d, 0, bb.width, destPitch, d);
}

namespace {
// The ring's start as the window shows it: moved by the game view's offset in the client area.
int64_t ShownStart(const BackBuffer& bb) {
  const platform::WindowPoint view = GameViewOffset();
  int64_t d = static_cast<int64_t>(bb.ringOffset) - static_cast<int64_t>(bb.width) * view.y - view.x;
  return ((d % bb.Size()) + bb.Size()) % bb.Size();
}
}  // namespace

void PresentBackBufferNow() {
  std::lock_guard<std::recursive_mutex> lock(DisplayLock());
  BackBuffer& bb = TheBackBuffer();
  MarkScreenChanged();
  MarkScreenWritten();
  if (!bb.Exists()) return;
  platform::PresentSurface surface;
  if (!platform::BeginPresent(bb.width, bb.height, surface)) return;
  UnrollRing(bb, ShownStart(bb), surface.pixels, surface.pitch, !Use565());
  platform::EndPresent();
}

bool NextPresentationCanKeepShown() {
  const BackBuffer& bb = TheBackBuffer();
  if (!bb.Exists()) return false;
  const int64_t d = ShownStart(bb);
  const ShownPicture& s = Shown();
  const WrittenRects& w = s.written;
  // Room for what is still written before it (the cursor drawn, the windows reported).
  constexpr size_t kRoom = 64;
  return d == bb.ringOffset && ComparableWithShown(bb, d) && !w.anywhere &&
         (w.rects.empty() || w.ring == bb.ringOffset) && w.rects.size() + s.putBack.size() + kRoom < kMostWrittenRects &&
         platform::PresentHoldsLastFrame(bb.width, bb.height);
}

void KeepShownRects(const std::vector<ScreenRect>& rects) { Shown().kept = rects; }

void MarkScreenRectPutBack(const ScreenRect& r) {
  if (!r.Empty()) Shown().putBack.push_back(r);
}

bool ShownPictureMatchesBuffer(const ScreenRect& r) {
  const BackBuffer& bb = TheBackBuffer();
  const ShownPicture& s = Shown();
  const int64_t d = ShownStart(bb);
  if (!bb.Exists() || !ComparableWithShown(bb, d)) return false;
  const ScreenRect c = IntersectRects(r, ScreenRect{0, 0, bb.width, bb.height});
  bool same = true;
  for (int32_t y = c.top; y < c.bottom && same; ++y)
    ForEachRowPiece(bb.Size(), bb.width, d, y, c.left, c.right, [&](int64_t b, int32_t, int64_t n) {
      same = same && std::equal(bb.pixels.begin() + b, bb.pixels.begin() + b + n, s.pixels.begin() + b);
    });
  return same;
}

namespace {
bool InsideAny(const ScreenRect& r, const std::vector<ScreenRect>& rects) {
  for (const ScreenRect& k : rects)
    if (r.left >= k.left && r.top >= k.top && r.right <= k.right && r.bottom <= k.bottom) return true;
  return false;
}

// Windows kept as shown could not stay (the whole picture goes out): the next frame draws every
// window again and presents it whole.
void LoseKeptWindows(bool hadKept) {
  if (!hadKept) return;
  static bool said = false;
  if (!said) KSReport::message("PresentBackBuffer: the whole picture was presented; the windows are drawn again.\n");
  said = true;
  Shown().changed = true;
}
}  // namespace

bool PresentBackBuffer() {
  std::lock_guard<std::recursive_mutex> lock(DisplayLock());
  // The software cursor's drawing into the buffer and its removal belong to the mouse manager.
  BackBuffer& bb = TheBackBuffer();
  ShownPicture& s = Shown();
  std::vector<ScreenRect> kept, putBack;
  kept.swap(s.kept);
  putBack.swap(s.putBack);
  if (!bb.Exists()) return false;
  const int64_t d = ShownStart(bb);
  std::vector<ScreenRect> changes;
  const bool comparable = ComparableWithShown(bb, d);
  // Kept windows are known by their place on the window's screen, the buffer's own when the ring
  // starts where the window shows it.
  if (d != bb.ringOffset && !kept.empty()) {
    LoseKeptWindows(true);
    kept.clear();
  }
  if (comparable) {
    // The world put back under a window counts as written, except under a window kept as shown.
    for (const ScreenRect& r : putBack)
      if (!InsideAny(r, kept)) s.AddWrite(r, bb.ringOffset);
    const WrittenRects& w = s.written;
    const bool onlyWritten = !w.anywhere && (w.rects.empty() || w.ring == bb.ringOffset);
    changes = ChangedScreenRects(bb, d, s.pixels, s.marked, onlyWritten ? &w.rects : nullptr);
    if (!kept.empty()) changes = RectsMinus(std::move(changes), kept);
#ifndef NDEBUG
    // Every writer reports what it wrote: a pixel changed anywhere else would stay stale on screen.
    std::vector<ScreenRect> held = changes;
    held.insert(held.end(), kept.begin(), kept.end());
    if (onlyWritten && !PresentedRectsHoldPicture(bb, d, s.pixels, held)) {
      KSReport::error("PresentBackBuffer: the back buffer changed outside the rectangles written since the last frame.\n");
      assert(!"a write into the back buffer was not reported");
    }
#endif
    s.ForgetWrites();
    // A frame that changed nothing leaves the window as it is.
    if (changes.empty()) return false;
  }
  platform::PresentSurface surface;
  if (!platform::BeginPresent(bb.width, bb.height, surface)) {
    // Nowhere to present, or a lost surface made anew: the next frame presents whatever it holds.
    MarkScreenChanged();
    return false;
  }
  if (!comparable || !surface.holdsLastFrame) {
    UnrollRing(bb, d, surface.pixels, surface.pitch, !Use565());
    platform::EndPresent();
    RememberShown(bb, d);
    LoseKeptWindows(!kept.empty());
    return true;
  }
  std::vector<platform::PresentRect> rects;
  rects.reserve(changes.size());
  for (const ScreenRect& r : changes) {
    CopyChanged(bb, d, r, surface);
    rects.push_back(platform::PresentRect{r.left, r.top, r.Width(), r.Height()});
  }
  platform::EndPresent(rects.data(), static_cast<int>(rects.size()));
  Shown().marked.clear();
  return true;
}
