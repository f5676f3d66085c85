/*
 * Chooses the cursor image from the cursor kind, war mode and the pointer's direction, and paints
 * it into the back buffer. The main thread publishes the world state into atomics; the timer's
 * redraw compares it with the current image, records what to draw and posts one message, and the
 * main thread then draws the gumps again. Painting saves the pixels beneath the cursor so that
 * erasing can put them back. The cursor table must be reset before the images are loaded, because
 * loading reads each entry's art range.
 */
#include "gump/cursor_state.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/shutdown_flags.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/ring_pieces.h"
#include "platform/messages.h"
#include "platform/periodic_timer.h"
#include "world/mobile.h"
#include "world/player_object.h"

CursorShared& Cursor() {
  static CursorShared c;
  return c;
}

void ResetCursorShared() {
  CursorShared& c = Cursor();
  // scoped_lock takes all four without deadlock, whatever order other threads use.
  std::scoped_lock lock(c.drawingLock, c.positionLock, c.indexLock, c.sizeLock);
  c.cursorKind = 17;
  c.changed = true;
  c.softwareCursor = false;
  c.presentRequested = false;
  c.tableIndex = -1;
  c.frameStep = 0;
  c.imageArtId = -1;
  for (CursorInfo& e : c.table) e = CursorInfo{};
  c.imageWidth = c.imageHeight = 0;
  c.imageX = c.imageY = 0;
  c.drawRecord = DrawRecord{};
  c.pointerX = 0;
  c.pointerY = 0;
  c.playerExists = c.warMode = c.inWorld = c.teardown = false;
  c.facet = 0;
  c.viewX = c.viewY = 0;
  c.viewW = 640;
  c.viewH = 480;
  c.screenW = 640;
  c.screenH = 480;
  for (CursorImage& i : c.images) i = CursorImage{};
  c.peaceRecoloured = false;
  c.backBufferSaved = false;
  c.backBufferRect = {};
  c.backBufferSave.clear();
  c.lastDrawnRect = {};
}

namespace {

// The hot spot of the current entry (index lock held).
void HotSpotLocked(int32_t& hx, int32_t& hy) {
  CursorShared& c = Cursor();
  hx = hy = 0;
  // An entry without a loaded image counts as having its hot spot at (0, 0).
  if (c.tableIndex >= 0 && c.tableIndex < MouseManager::kCursorEntries && c.table[c.tableIndex].loaded) {
    hx = c.table[c.tableIndex].hotX;
    hy = c.table[c.tableIndex].hotY;
  }
}

DrawRecord Snapshot() {
  CursorShared& c = Cursor();
  DrawRecord r;
  // The three locks are held together, in the header's order, so that position, entry and size
  // belong to the same moment. The drawing lock is left to the caller.
  std::lock_guard<std::mutex> p(c.positionLock);
  std::lock_guard<std::mutex> i(c.indexLock);
  std::lock_guard<std::mutex> s(c.sizeLock);
  r.x = c.imageX;
  r.y = c.imageY;
  r.tableIndex = c.tableIndex;
  r.artId = c.imageArtId;
  r.width = c.imageWidth;
  r.height = c.imageHeight;
  return r;
}

}  // namespace

void MouseManager::ResetCursorTable() {
  CursorShared& c = Cursor();
  std::lock_guard<std::mutex> i(c.indexLock);
  for (int e = 0; e < kCursorEntries; ++e) {
    CursorInfo& info = c.table[e];
    info = CursorInfo{};
    // Entries 0 to 22 are the war set and 23 to 45 the peace set, which repeats the layout with
    // art ids 23 higher.
    const int war = e < 23 ? e : e - 23;
    const int peaceShift = e < 23 ? 0 : 23;
    int first;
    if (war < 8) {
      first = kFirstCursorArt + war;
    } else if (war < 16) {
      // Entries 8 to 15 reuse the art of 0 to 7; ChooseCursor picks them when the pointer is near
      // the view's centre.
      first = kFirstCursorArt + (war - 8);
    } else {
      // Entry 17 owns two images, so the later ones move up by one: 16 gives offset 8, 17 gives 9
      // and 10, 18 gives 11 and 22 gives 15. In the peace set the last offset is 15 + 23 = 38, the
      // last index of the image array.
      first = kFirstCursorArt + 8 + (war - 16) + (war > 17 ? 1 : 0);
    }
    info.firstArt = first + peaceShift;
    info.lastArt = war == 17 ? info.firstArt + 1 : info.firstArt;
  }
}

void MouseManager::LoadCursors() {
  KSReport::trace("MouseManager::LoadCursors: begin.\n");
  CursorShared& c = Cursor();
  const uint16_t tint = static_cast<uint16_t>(Config().combatHueColor);
  for (int i = 0; i < kCursorImages; ++i) {
    CursorImage& img = c.images[i];
    img = CursorImage{};
    gumpsvc::ArtImage art;
    if (!gumpsvc::Get().getArt(kFirstCursorArt + i, art) || art.width <= 0 || art.height <= 0) continue;
    // An odd last column is cut: width 33 becomes 32, while the source rows still step by 33.
    // Width 1 becomes 0, which the code below treats as no image.
    img.width = art.width & ~1;
    img.height = art.height;
    img.first.assign(static_cast<std::size_t>(img.width) * img.height, 0);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        img.first[static_cast<std::size_t>(y) * img.width + x] = art.pixels[static_cast<std::size_t>(y) * art.width + x];
    // Copied before the tint, because the hot spot search below needs the untinted marks.
    img.second = img.first;
    if (i < 23 && tint != 0) {
      // Red serves as the brightness of the tint: red 16 with a tint channel of 31 gives 31 * 16 /
      // 32 = 15. Pixels with red 0, such as the green hot spot marks, become 0 and so see-through.
      for (uint16_t& p : img.first) {
        if (!p) continue;
        const int r = (p >> 10) & 31;
        const int cr = (tint >> 10) & 31, cg = (tint >> 5) & 31, cb = tint & 31;
        p = static_cast<uint16_t>(((cr * r / 32) << 10) | ((cg * r / 32) << 5) | (cb * r / 32));
      }
    }
  }
  std::lock_guard<std::mutex> lock(c.indexLock);
  for (CursorInfo& info : c.table) {
    info.width = info.height = 0;
    info.loaded = false;
    // An entry still at firstArt -1 skips the loop and stays unloaded.
    for (int art = info.firstArt; art >= 0 && art <= info.lastArt; ++art) {
      const int i = art - kFirstCursorArt;
      if (i < 0 || i >= kCursorImages || c.images[i].width == 0) continue;
      // With two images the marks of the later one replace the hot spot, while width and height
      // keep the larger value.
      const CursorImage& img = c.images[i];
      // The hot spot is marked by pure green (992) in the top row and the left column.
      for (int x = 0; x < img.width; ++x)
        if (img.second[static_cast<std::size_t>(x)] == 992) {
          // The hot spot is stored in a byte, hence the limit of 255.
          info.hotX = static_cast<uint8_t>(std::min(x, 255));
          break;
        }
      for (int y = 0; y < img.height; ++y)
        if (img.second[static_cast<std::size_t>(y) * img.width] == 992) {
          info.hotY = static_cast<uint8_t>(std::min(y, 255));
          break;
        }
      info.loaded = true;
      info.width = std::max(info.width, img.width);
      info.height = std::max(info.height, img.height);
    }
  }
}

bool MouseManager::HasCursorImages() {
  CursorShared& c = Cursor();
  std::lock_guard<std::mutex> lock(c.indexLock);
  for (const CursorInfo& info : c.table)
    if (info.loaded) return true;
  return false;
}

void MouseManager::EnableSoftwareCursor(bool on) { Cursor().softwareCursor = on; }

void MouseManager::SetCursor(int kind) {
  CursorShared& c = Cursor();
  if (!InGame()) {
    kind = 17;
  } else if (kind == 20 && BusyCount() == 0) {
    BeginBusy();
  }
  // While anything is busy, every requested kind turns into 20 and the requested one is not
  // remembered.
  if (BusyCount() > 0) kind = 20;
  // Repeating the current kind neither marks a change nor wakes the timer.
  if (c.cursorKind.load() != kind) {
    c.cursorKind.exchange(kind);
    c.changed.exchange(true);
    WakeCursorTimer();
  }
}

int MouseManager::GetCursorKind() { return Cursor().cursorKind.load(); }
bool MouseManager::IsCursorChanged() { return Cursor().changed.load(); }

void ResetCursor(int state) {
  // Kind 0 lets ChooseCursor pick an arrow by direction; 17 is a fixed entry.
  const bool direction = (state >= 1 && state <= 8) || (state >= 31 && state <= 38);
  MouseManager::SetCursor(direction ? 0 : 17);
}

void MouseManager::GetMousePos(int& x, int& y) {
  CursorShared& c = Cursor();
  int32_t hx, hy;
  {
    // The index lock is released before the position lock is taken. Nesting them this way round
    // would reverse the order Snapshot uses and could deadlock.
    std::lock_guard<std::mutex> i(c.indexLock);
    HotSpotLocked(hx, hy);
  }
  std::lock_guard<std::mutex> p(c.positionLock);
  x = c.imageX + hx;
  y = c.imageY + hy;
}

void MouseManager::GetCursorSize(int& w, int& h) {
  CursorShared& c = Cursor();
  std::lock_guard<std::mutex> s(c.sizeLock);
  w = c.imageWidth;
  h = c.imageHeight;
}

void MouseManager::SetMousePos(int x, int y) {
  CursorShared& c = Cursor();
  int32_t hx, hy;
  {
    std::lock_guard<std::mutex> i(c.indexLock);
    HotSpotLocked(hx, hy);
  }
  {
    std::lock_guard<std::mutex> p(c.positionLock);
    // The stored position is the image's corner: pointer x 100 with hot spot 5 stores 95, and
    // GetMousePos adds the 5 again.
    c.imageX = x - hx;
    c.imageY = y - hy;
  }
  // Called with no lock held, since it takes the position and index locks itself and std::mutex is
  // not recursive.
  ChooseCursor();
}

int MouseManager::GetMouseDirection(bool anywhere) {
  CursorShared& c = Cursor();
  int x, y;
  GetMousePos(x, y);
  const int vx = c.viewX, vy = c.viewY, vw = c.viewW, vh = c.viewH;
  // The right and bottom edges lie outside the view: with vx 0 and vw 640, x 639 is inside and 640
  // gives -1.
  if (!anywhere && (x < vx || x >= vx + vw || y < vy || y >= vy + vh)) return -1;
  const int dx = x - (vx + vw / 2);
  const int dy = y - (vy + vh / 2);
  // Eight sectors, clockwise from 0 = up, are split at slopes 2 and 1/2 without division; y grows
  // downwards. With dx = 10, dy = -25 gives 0, -10 gives 1, 0 gives 2, 10 gives 3 and 20 gives 4.
  if (dx > 0) {
    if (dy < -2 * dx) return 0;
    if (2 * dy < -dx) return 1;
    if (2 * dy < dx) return 2;
    if (dy >= 2 * dx) return 4;
    return 3;
  }
  // Here dx is 0 or negative. With dx = -10, dy = 10 gives 5, 0 gives 6 and -10 gives 7; the exact
  // centre falls through to 0.
  if (dy > -2 * dx) return 4;
  if (2 * dy > -dx) return 5;
  if (2 * dy > dx) return 6;
  if (dy <= 2 * dx) return 0;
  return 7;
}

int MouseManager::IsMouseNear() {
  CursorShared& c = Cursor();
  int x, y;
  GetMousePos(x, y);
  const int64_t dx = x - (c.viewX + c.viewW / 2);
  const int64_t dy = y - (c.viewY + c.viewH / 2);
  // An ellipse around the view's centre that reaches 213 pixels sideways and 160 up or down (16 *
  // 160 * 160 = 409600). The 64-bit operands keep the squares from overflowing.
  return 9 * dx * dx + 16 * dy * dy <= 409600 ? 1 : 0;
}

void MouseManager::ChooseCursor() {
  CursorShared& c = Cursor();
  // Direction and position are read before the index lock is taken, because GetMousePos locks it
  // too.
  const int direction = GetMouseDirection(false);
  const bool peace = !c.playerExists.load() || !c.warMode.load();
  int x, y;
  GetMousePos(x, y);
  const int64_t dx = x - (c.viewX + c.viewW / 2);
  const int64_t dy = y - (c.viewY + c.viewH / 2);
  std::lock_guard<std::mutex> i(c.indexLock);
  int index = c.cursorKind.load();
  if (index == 0) {
    if (direction == -1) {
      index = 17;
    } else {
      // Near the centre the second group of eight is used. Direction 2 near the centre gives 10,
      // and in peace 10 + 23 = 33.
      index = 9 * dx * dx + 16 * dy * dy <= 409600 ? direction + 8 : direction;
    }
  }
  if (peace) index += 23;
  // Index and size change together under both locks, so Snapshot cannot see a new entry with an
  // old size. Index -1 means no cursor: its size is 0 and DrawCursor returns early. An index
  // beyond the table leaves the current entry in place.
  if (index >= -1 && index < kCursorEntries && index != c.tableIndex) {
    c.changed.exchange(true);
    std::lock_guard<std::mutex> s(c.sizeLock);
    c.imageWidth = index >= 0 ? c.table[index].width : 0;
    c.imageHeight = index >= 0 ? c.table[index].height : 0;
    c.tableIndex = index;
    c.frameStep = 0;
    c.imageArtId = index >= 0 ? c.table[index].firstArt : -1;
  }
}

namespace {
std::atomic<unsigned> g_cursorTimer{0};
}  // namespace

void MouseManager::SetCursorTimer(unsigned timerId) { g_cursorTimer = timerId; }

void MouseManager::WakeCursorTimer() {
  // Id 0 means no timer. The id is read once, so the value tested is the value used.
  if (const unsigned id = g_cursorTimer.load()) platform::WakePeriodicTimer(id);
}

bool MouseManager::TimerRedraw() {
  CursorShared& c = Cursor();
  if (!c.softwareCursor.load()) return false;
  const int px = c.pointerX.load(), py = c.pointerY.load();
  int x, y;
  GetMousePos(x, y);
  // Chosen before SetMousePos, so that the hot spot subtracted there is that of the new entry.
  ChooseCursor();
  // The changed flag is cleared by EraseCursorFromBackBuffer, not here, so ticks keep asking for a
  // redraw until then.
  if (px != x || py != y || IsCursorChanged()) {
    SetMousePos(px, py);
    DrawCursor(true);
    return true;
  }
  return false;
}

void MouseManager::DrawCursor(bool takeDrawingLock) {
  CursorShared& c = Cursor();
  if (c.teardown.load() || !c.softwareCursor.load()) return;
  // The lock is optional for callers that already hold it; locking it twice on one thread is
  // undefined.
  std::unique_lock<std::mutex> drawing(c.drawingLock, std::defer_lock);
  if (takeDrawingLock) drawing.lock();
  DrawRecord r = Snapshot();
  if (r.tableIndex < 0) return;
  c.drawRecord = r;
  // The window is drawn by the main thread: ask it once until it has presented.
  if (!c.presentRequested.exchange(true)) {
    platform::Message m;
    m.message = kCursorPresentMessage;
    platform::PostMessage(m);
  }
}

bool MouseManager::CursorPresentRequested() { return Cursor().presentRequested.load(); }

void MouseManager::OnCursorPresentRequest() {
  // An ordinary frame may have drawn the cursor since the message was posted and cleared the
  // request; then there is nothing left to do.
  if (!Cursor().presentRequested.load()) return;
  const gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  // The gumps are drawn again with the new cursor (the back buffer holds only the world between
  // frames); presenting clears the request.
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, v.width, v.height}, CGumpManager::kCursorPresent);
  // Cleared here as well, in case the draw did not get as far as the cursor. A flag left set would
  // keep DrawCursor from posting again.
  Cursor().presentRequested = false;
}

void MouseManager::DrawCursorIntoBackBuffer() {
  CursorShared& c = Cursor();
  if (!c.softwareCursor.load()) return;
  c.presentRequested = false;
  int x, y;
  GetMousePos(x, y);
  const int px = c.pointerX.load(), py = c.pointerY.load();
  if (px != x || py != y) SetMousePos(px, py);
  ChooseCursor();
  DrawRecord r;
  {
    std::lock_guard<std::mutex> d(c.drawingLock);
    r = Snapshot();
    c.drawRecord = r;
  }
  // Stays false through the early returns below, so that the erase does not restore pixels from an
  // older draw.
  c.backBufferSaved = false;
  if (r.tableIndex < 0 || r.artId < kFirstCursorArt || r.artId >= kFirstCursorArt + kCursorImages) return;
  const gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  if (!v.Exists()) return;
  CursorImage& img = c.images[r.artId - kFirstCursorArt];
  if (img.width == 0) return;
  // Clipped to the buffer: r.x = -4 with width 32 gives left 0 and right 28, and the copy below
  // then starts at source column 4.
  ScreenRect rect{std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + img.width, v.width),
                  std::min(r.y + img.height, v.height)};
  if (rect.Empty()) return;
  // Once, on other facets in peace: the second set takes the facet's colours.
  if (c.playerExists.load() && !c.warMode.load() && c.facet.load() != 0 && !c.peaceRecoloured) {
    for (CursorImage& each : c.images)
      for (uint16_t& p : each.second)
        if (p) {
          // Lifts each channel of a visible pixel to at least 1 and leaves 0 see-through: 992 (0,
          // 31, 0) becomes 2017 (1, 31, 1).
          int rr = std::max((p >> 10) & 31, 1), gg = std::max((p >> 5) & 31, 1), bb = std::max(p & 31, 1);
          p = static_cast<uint16_t>(rr << 10 | gg << 5 | bb);
        }
    c.peaceRecoloured = true;
  }
  // The first set carries the war tint on images 0 to 22; from 23 on it holds the plain art, which
  // is what peace on facet 0 shows.
  const bool firstSet = c.warMode.load() || c.facet.load() == 0;
  const std::vector<uint16_t>& pixels = firstSet ? img.first : img.second;
  c.backBufferSave.resize(static_cast<std::size_t>(rect.Width()) * rect.Height());
  // A rectangle across the ring seam is handled in pieces, each with its own base offset. Piece
  // rectangles stay in screen coordinates, so the save buffer and the image are indexed the same
  // way for each piece.
  const RingPieces pieces = SplitAtRingSeam(rect, v.width, v.height, v.ringOffset);
  for (int k = 0; k < pieces.count; ++k) {
    const RingPiece& piece = pieces.piece[k];
    for (int32_t row = piece.rect.top; row < piece.rect.bottom; ++row) {
      uint16_t* dst = v.pixels + (piece.base + static_cast<std::ptrdiff_t>(row) * v.width + piece.rect.left);
      const int32_t n = piece.rect.Width();
      uint16_t* save = c.backBufferSave.data() + static_cast<std::size_t>(row - rect.top) * rect.Width() +
                       (piece.rect.left - rect.left);
      // The whole row is saved before painting, see-through pixels included, so the erase can copy
      // rows back without looking at the image.
      std::memcpy(save, dst, static_cast<std::size_t>(n) * sizeof(uint16_t));
      const uint16_t* src = pixels.data() + static_cast<std::size_t>(row - r.y) * img.width + (piece.rect.left - r.x);
      for (int32_t i = 0; i < n; ++i)
        if (src[i]) dst[i] = src[i];
    }
  }
  // The rectangle is kept with the saved pixels because the erase derives their row length from
  // its width.
  c.backBufferRect = rect;
  c.backBufferSaved = true;
  gumpsvc::Get().wroteBackBuffer(rect);
}

void MouseManager::EraseCursorFromBackBuffer() {
  CursorShared& c = Cursor();
  if (c.backBufferSaved) {
    const gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
    const ScreenRect& rect = c.backBufferRect;
    // If the buffer has shrunk below the saved rectangle, the pixels are dropped, since writing
    // them could run past its end.
    if (v.Exists() && rect.right <= v.width && rect.bottom <= v.height) {
      const RingPieces pieces = SplitAtRingSeam(rect, v.width, v.height, v.ringOffset);
      for (int k = 0; k < pieces.count; ++k) {
        const RingPiece& piece = pieces.piece[k];
        for (int32_t row = piece.rect.top; row < piece.rect.bottom; ++row) {
          uint16_t* dst = v.pixels + (piece.base + static_cast<std::ptrdiff_t>(row) * v.width + piece.rect.left);
          const uint16_t* save = c.backBufferSave.data() + static_cast<std::size_t>(row - rect.top) * rect.Width() +
                                 (piece.rect.left - rect.left);
          std::memcpy(dst, save, static_cast<std::size_t>(piece.rect.Width()) * sizeof(uint16_t));
        }
      }
      gumpsvc::Get().wroteBackBuffer(rect);
    }
    c.lastDrawnRect = rect;
  }
  c.backBufferSaved = false;
  c.changed.exchange(false);
}

void MouseManager::PublishWorldState() {
  CursorShared& c = Cursor();
  // Taken before and after the update, so that the timer is woken only when a value really
  // differs.
  const auto published = [&c] {
    // Screen width and height share one element, width in the upper 32 bits. The unsigned cast
    // keeps a negative height from spilling its sign into the width.
    return std::array<int64_t, 10>{c.playerExists.load(), c.warMode.load(), c.inWorld.load(), c.teardown.load(),
                                   c.facet.load(),        c.viewX.load(),   c.viewY.load(),   c.viewW.load(),
                                   c.viewH.load(),        int64_t{c.screenW.load()} << 32 | uint32_t(c.screenH.load())};
  };
  const std::array<int64_t, 10> before = published();
  const CPlayerMobile* player = ThePlayer();
  c.playerExists = player != nullptr;
  // Without a player war mode is false, which ChooseCursor treats as peace.
  c.warMode = player && player->warMode;
  c.inWorld = InGame();
  c.teardown = MainWindowDestroyed;
  c.facet = CApp::Instance().currentFacet;
  const ScreenRect view = GameViewRect();
  c.viewX = view.left;
  c.viewY = view.top;
  c.viewW = view.Width();
  c.viewH = view.Height();
  const ClientSize screen = GumpScreenSize();
  c.screenW = screen.width;
  c.screenH = screen.height;
  if (published() != before) WakeCursorTimer();
}

int MouseManager::TableIndex() {
  std::lock_guard<std::mutex> i(Cursor().indexLock);
  return Cursor().tableIndex;
}

void MouseManager::CursorHotSpot(int entry, int& hx, int& hy) {
  std::lock_guard<std::mutex> i(Cursor().indexLock);
  hx = hy = 0;
  // An entry outside the table yields (0, 0).
  if (entry < 0 || entry >= kCursorEntries) return;
  hx = Cursor().table[entry].hotX;
  hy = Cursor().table[entry].hotY;
}
