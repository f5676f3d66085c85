/*
 * Keeps gumps in a tree of doubly linked sibling lists and gives them their place, hit test,
 * drawing, moving and minimising. Positions are relative to the parent, so screen places come from
 * a walk up the ancestors. The front of a list is the top of the pile: hit tests go from front to
 * back and drawing from back to front. Gumps without a parent hang in CGumpManager's list, and the
 * destructor takes a dying gump out of the manager's shared pointers before it unlinks it.
 */
#include "gump/gump.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/config.h"
#include "core/ks_report.h"
#include "core/memory_manager.h"
#include "core/shutdown_flags.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/minimized_grid.h"
#include "gump/mouse_manager.h"

namespace {
const char kToScreenInvalid[] =
    "CGump::GumpToScreenCoords: either pointer 'pGump' is not valid, or the data it points to is not valid. "
    "breaking out of loop.\n";
const char kToGumpInvalid[] =
    "CGump::ScreenToGumpCoords: either pointer 'pGump' is not valid, or the data it points to is not valid. "
    "breaking out of loop.\n";
const char kGetGumpAtInvalid[] =
    "CGump::GetGumpAt: either pointer 'pGump' is not valid, or the data it points to is not valid. returning "
    "FALSE.\n";

// The sum of the positions of g and its ancestors, plus the game-view offset once when one of them
// is relative to the game view.
// A server may place a window anywhere: offsets and points are summed wide and held to the int range.
int HeldToInt(int64_t v) {
  // A sum of 2,000,000,000 and 500,000,000 becomes 2,147,483,647 instead of wrapping round to a
  // negative place.
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AncestorOffset(const CGump* g, const char* invalidMessage, int64_t& ox, int64_t& oy) {
  ox = 0;
  oy = 0;
  bool viewRelative = false;
  for (const CGump* n = g; n; n = n->parent) {
    // A bad link ends the walk, and the callers go on with the offsets summed so far.
    if (!MemoryManager::validateRawPointer(n, __FILE__, __LINE__)) {
      KSReport::error("%s", invalidMessage);
      break;
    }
    ox += n->x;
    oy += n->y;
    if (n->IsGameViewRelative()) viewRelative = true;
  }
  if (viewRelative) {
    ox += GameViewOffset().x;
    oy += GameViewOffset().y;
  }
}
}  // namespace

CGump::CGump() = default;

// The stride is the width rounded up to a multiple of 8, so 50 gives 56. The parent argument is
// not used: a gump joins a list only through AddGump.
CGump::CGump(int x_, int y_, CGump*, CObj* object_, int frameCount_, int width_, int height_)
    : frameCount(frameCount_ > 0 ? frameCount_ : 0), stride((width_ + 7) & ~7), width(width_), height(height_),
      x(x_), y(y_), object(object_), restoreX(x_), restoreY(y_), minimisedX(x_), minimisedY(y_) {
  // The trailing parentheses zero the frames, so SetFrameBitmap and the destructor find null where
  // no bitmap was set.
  if (frameCount > 0) frames = new GumpFrame[static_cast<std::size_t>(frameCount)]();
}

CGump::~CGump() {
  // The grid cell is given back first, so a gump that dies minimised does not keep its place
  // taken.
  if (gridCellHeld) MinimizedGrid::ReleaseSlot(gridCellX, gridCellY);
  gridCellHeld = false;

  // A walk that would visit this gump next goes on with its next sibling.
  if (CGumpManager::UpdateWalkNext() == this) CGumpManager::UpdateWalkNext() = next;
  if (CGumpManager::ListWalkNext() == this) CGumpManager::ListWalkNext() = next;
  MouseManager::ReleaseCaptureOf(this);
  if (CGumpManager::MouseOnGump() == this) CGumpManager::MouseOnGump() = nullptr;
  if (CGumpManager::Focus() == this) CGumpManager::ReleaseFocus();
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
  CGumpManager::ForgetDyingGump(this);
  // Gumps in the top list that wait on others are told while this one is still linked and whole.
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g != this && g->IsWaitingGump()) g->GumpDied(this);

  // Children die first to last through the guarded list-walk pointer; meanwhile releasing the
  // focus skips its focus-lost action and the teardown flag tells their destructors to skip what
  // would touch the window.
  CGump* savedWalk = CGumpManager::ListWalkNext();
  // The old flag values are kept and put back, because a child's destructor runs this same code
  // for its own children and must not clear the flags early.
  const bool wasDeleting = CGumpManager::DeletingChildren();
  const bool wasTeardown = MainWindowDestroyed;
  CGumpManager::DeletingChildren() = true;
  MainWindowDestroyed = true;
  CGump* c = firstChild;
  while (c) {
    // The next child is stored where destructors can see it: if deleting c also deletes its
    // sibling, that sibling's destructor moves this pointer on, and the loop never touches a dead
    // gump.
    CGumpManager::ListWalkNext() = c->next;
    delete c;
    c = CGumpManager::ListWalkNext();
  }
  CGumpManager::DeletingChildren() = wasDeleting;
  MainWindowDestroyed = wasTeardown;
  CGumpManager::ListWalkNext() = savedWalk == this ? next : savedWalk;

  // The ends of the list belong to the parent or, without one, to the manager, and are corrected
  // while next and prev are still known.
  if (parent) {
    if (parent->firstChild == this) parent->firstChild = next;
    if (parent->lastChild == this) parent->lastChild = prev;
  } else {
    if (CGumpManager::Head() == this) CGumpManager::Head() = next;
    if (CGumpManager::Tail() == this) CGumpManager::Tail() = prev;
  }
  if (prev) prev->next = next;
  if (next) next->prev = prev;
  next = prev = nullptr;

  for (int i = 0; frames && i < frameCount; ++i) FreeFrameBitmap(frames[i].bitmap);
  delete[] frames;
  frames = nullptr;
}

// The gump goes in at the front of the list, on top of its siblings. It must not be in a list
// already, since the old neighbours are not unlinked here.
void CGump::AddGump(CGump* parent_, int) {
  parent = parent_;
  prev = nullptr;
  if (parent_) {
    next = parent_->firstChild;
    if (next) next->prev = this;
    parent_->firstChild = this;
    if (!parent_->lastChild) parent_->lastChild = this;
  } else {
    next = CGumpManager::Head();
    if (next) next->prev = this;
    CGumpManager::Head() = this;
    if (!CGumpManager::Tail()) CGumpManager::Tail() = this;
  }
}

FrameBitmap* CGump::CurrentBitmap() const { return FrameAt(currentFrame); }

// The old bitmap is freed first, so a pointer got earlier from CurrentBitmap for this frame is
// dead afterwards. A frame index out of range gives null and changes nothing.
FrameBitmap* CGump::SetFrameBitmap(int i, int w, int h) {
  if (!frames || i < 0 || i >= frameCount) return nullptr;
  FreeFrameBitmap(frames[i].bitmap);
  frames[i].bitmap = AllocFrameBitmap(w, h);
  return frames[i].bitmap;
}

void CGump::GumpToScreenCoords(int& px, int& py) const {
  int64_t ox, oy;
  AncestorOffset(this, kToScreenInvalid, ox, oy);
  px = HeldToInt(px + ox);
  py = HeldToInt(py + oy);
}

void CGump::ScreenToGumpCoords(int& px, int& py) const {
  int64_t ox, oy;
  AncestorOffset(this, kToGumpInvalid, ox, oy);
  px = HeldToInt(px - ox);
  py = HeldToInt(py - oy);
}

// Right and bottom lie one past the last pixel: left 10 with width 50 gives right 60.
ScreenRect CGump::ScreenRectOf() const {
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  return {sx, sy, HeldToInt(int64_t{sx} + width), HeldToInt(int64_t{sy} + height)};
}

CGump* CGump::GetGumpAt(int px, int py, CGump* excluded) {
  if (!HitTest(px, py)) return nullptr;
  // The point goes through screen coordinates because each child converts from the screen into its
  // own.
  int sx = px, sy = py;
  GumpToScreenCoords(sx, sy);
  for (CGump* c = firstChild; c; c = c->next) {
    if (!VALIDATE_PTR(c)) {
      KSReport::error("%s", kGetGumpAtInvalid);
      return nullptr;
    }
    if (!c->visible || c == excluded) continue;
    // A button belongs to one of the two states, minimised or open, and is passed over in the
    // other.
    if (c->IsButtonGump() && c->shownWhenMinimised != minimised) continue;
    // Page 0 children can be hit on every page, others only on their own.
    if (c->page != 0 && c->page != page) continue;
    int cx = sx, cy = sy;
    c->ScreenToGumpCoords(cx, cy);
    // The first child hit from the front wins, even if one behind it also covers the point.
    // Exclusion applies to direct children only, so null goes down.
    if (c->HitTest(cx, cy)) return c->GetGumpAt(cx, cy, nullptr);
  }
  return this;
}

int CGump::HitTest(int px, int py) {
  if (px < 0 || py < 0) return 0;
  if (IsItemArtGump()) {
    gumpsvc::ArtImage art;
    if (!gumpsvc::Get().getArt(ItemArtId() + 0x4000, art)) return 0;
    if (px >= art.width || py >= art.height) return 0;
    // Colour 0 is a hole in the picture, so a click there passes through to what lies behind.
    return art.pixels[static_cast<std::size_t>(py) * art.width + px] != 0;
  }
  if (artId >= 0) {
    int32_t w = 0, h = 0;
    gumpsvc::Get().gumpSize(artId, w, h);
    if (px >= w || py >= h) return 0;
    return gumpsvc::Get().gumpPixel(artId, px, py) != 0;
  }
  if (px >= width || py >= height) return 0;
  // A transparent gump without a bitmap falls through and is hit over its whole rectangle.
  if (IsTransparent()) {
    const FrameBitmap* b = CurrentBitmap();
    if (b) return FramePixel(b, px, py) != 0;
  }
  return 1;
}

void CGump::PreDraw(const ScreenRect& dirty) {
  if (!visible) return;
  ScreenRect r = ScreenRectOf();
  const ClientSize screen = GumpScreenSize();
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, screen.width);
  r.bottom = std::min(r.bottom, screen.height);
  // GumpRectIntersect needs rectangles that overlap, so this test must come first.
  if (r.Empty() || !RectsOverlap(r, dirty)) return;
  ScreenRect clipped;
  GumpRectIntersect(r, dirty, clipped);
  preDrawn = 1;
  CGumpManager::SaveUnder(clipped);
}

void CGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const DrawTarget& target = CGumpManager::CurrentTarget();
  const ScreenRect r = ScreenRectOf();
  if (RectsOverlap(r, dirty) && target.Valid()) {
    const SpanFunc span = IsTransparent() ? SpanCopyTransparent : SpanCopy;
    if (const FrameBitmap* b = CurrentBitmap()) {
      // The bitmap's own width is its pitch; nothing past its width and height is read.
      ScreenRect clip = dirty;
      // The smaller of the gump's and the bitmap's width counts, so a gump resized since its
      // bitmap was made does not read past a row.
      clip.right = std::min(clip.right, r.left + std::min<int32_t>(width, b->width));
      clip.bottom = std::min(clip.bottom, r.top + std::min<int32_t>(height, b->height));
      int32_t left = std::max({r.left, clip.left, target.bounds.left});
      int32_t top = std::max({r.top, clip.top, target.bounds.top});
      int32_t right = std::min(clip.right, target.bounds.right);
      int32_t bottom = std::min(clip.bottom, target.bounds.bottom);
      for (int32_t row = top; row < bottom && left < right; ++row) {
        // The source starts where the visible part does: with r.left -10 and left 0, each row
        // begins 10 pixels in.
        const uint16_t* src = b->pixels + static_cast<std::size_t>(row - r.top) * b->width + (left - r.left);
        span(target.At(left, row), src, right - left);
      }
    } else if (artId >= 0) {
      gumpsvc::Get().drawGump(SpanCopyTransparent, artId, dirty, r.left, r.top, target);
    }
  }
  // Children are drawn last to first, so the front one ends on top, in line with GetGumpAt. This
  // stands outside the overlap test because a child may reach beyond its parent.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

// A derived class that does not override this fails the exact type test and answers false, so
// fields unknown here cannot be missed.
bool CGump::AddDrawStamp(DrawStamp& stamp) { return IsExactly<CGump>(*this) && AddBaseDrawStamp(stamp); }

bool CGump::AddPlaceDrawStamp(DrawStamp& stamp) const {
  stamp.Add(static_cast<uint64_t>(visible));
  if (!visible) return false;
  const ScreenRect r = ScreenRectOf();
  // The casts through uint32_t stop a negative top from spreading its sign into the half that
  // holds left.
  stamp.Add((uint64_t(uint32_t(r.left)) << 32) | uint32_t(r.top));
  stamp.Add((uint64_t(uint32_t(width)) << 32) | uint32_t(height));
  return true;
}

bool CGump::AddBaseDrawStamp(DrawStamp& stamp) {
  // A hidden gump draws nothing, so its visible flag alone is a complete stamp and the answer is
  // true.
  if (!AddPlaceDrawStamp(stamp)) return true;
  stamp.Add(static_cast<uint64_t>(IsTransparent()));
  if (const FrameBitmap* b = CurrentBitmap()) {
    stamp.AddBitmap(b);
  } else {
    stamp.Add(0xA7700000ull + static_cast<uint32_t>(artId));
  }
  return AddChildrenDrawStamps(stamp);
}

bool CGump::AddChildrenDrawStamps(DrawStamp& stamp) {
  for (CGump* c = lastChild; c; c = c->prev) {
    if (!VALIDATE_PTR(c) || !c->AddDrawStamp(stamp)) return false;
  }
  // The closing word marks where a child list ends, so a grandchild and a further sibling do not
  // add the same sequence.
  stamp.Add(0xC41DE5ull);
  return true;
}

void CGump::HandleMouseMove(int, int) { ResetCursor(0); }
void CGump::HandleMouseMoveAway() { MouseManager::SetCursor(0); }

void CGump::BringToFront(bool keepFocus) {
  if (IsCharCreationGump() || IsKind79()) return;
  CGump* focus = CGumpManager::Focus();
  // The focus survives when it sits on a direct child of this gump. It is released even if the
  // gump already stands in front, since that test comes after.
  if (!keepFocus && focus && focus->parent != this) CGumpManager::ReleaseFocus();
  if (!prev) return;
  // Unlink, then insert at the front of the same list.
  prev->next = next;
  if (next) {
    next->prev = prev;
  } else if (parent) {
    parent->lastChild = prev;
  } else {
    CGumpManager::Tail() = prev;
  }
  prev = nullptr;
  if (parent) {
    next = parent->firstChild;
    parent->firstChild = this;
  } else {
    next = CGumpManager::Head();
    CGumpManager::Head() = this;
  }
  if (next) next->prev = this;
}

void CGump::MoveGump(int dx, int dy, bool topCall, ScreenRect* rect, bool clamp) {
  const int32_t w = minimised ? minimisedWidth : width;
  const int32_t h = minimised ? minimisedHeight : height;
  ScreenRect before = ScreenRectOf();
  before.right = before.left + w;
  before.bottom = before.top + h;
  // Only the gump that was asked to move changes x and y; its children follow through their
  // relative places and are visited for the rectangle alone.
  if (topCall) {
    int32_t nx = x + dx, ny = y + dy;
    if (clamp) {
      const ClientSize screen = GumpScreenSize();
      const int32_t W = screen.width, H = screen.height;
      // At least 50 pixels, or the whole gump if smaller, stay on screen: 200 wide on a 640
      // screen, x is held from -150 to 590.
      const int32_t m = std::min<int32_t>(w, 50), n = std::min<int32_t>(h, 50);
      nx = std::min(nx, W - m);
      nx = std::max(nx, m - w);
      ny = std::min(ny, H - n);
      ny = std::max(ny, n - h);
    }
    x = nx;
    y = ny;
  }
  for (CGump* c = firstChild; c; c = c->next) c->MoveGump(dx, dy, false, rect, clamp);
  if (rect) {
    ScreenRect after = ScreenRectOf();
    after.right = after.left + w;
    after.bottom = after.top + h;
    GumpRectUnion(*rect, before);
    GumpRectUnion(*rect, after);
    rect->left = std::clamp(rect->left, 0, 639);
    rect->right = std::clamp(rect->right, 0, 639);
    rect->top = std::clamp(rect->top, 0, 479);
    rect->bottom = std::clamp(rect->bottom, 0, 479);
  }
}

void CGump::ClampToScreen() {
  int32_t w = 0, h = 0;
  if (IsOptionsGump() || IsPartyGump()) {
    w = 500;
    h = 400;
  } else if (IsHueGump()) {
    w = 290;
    h = 170;
  } else if (IsChatGump()) {
    w = 300;
    h = 200;
  } else {
    gumpsvc::Get().gumpSize(artId, w, h);
    // Without an art size the gump's own width and height are used.
    if (w == 0 && h == 0) {
      w = width;
      h = height;
    }
  }
  const ClientSize screen = GumpScreenSize();
  const int32_t W = screen.width, H = screen.height;
  if (x < 0) {
    x = 0;
  } else if (x + w > W) {
    // On a 640 screen a gump 200 wide at x 500 is moved back to 440.
    x = W - w;
  }
  if (y < 0) {
    y = 0;
  } else if (y + h > H) {
    y = H - h;
  }
}

void CGump::PlaceBesideGameView() {
  // The game view has the logical screen's size.
  const int32_t vw = LogicalScreenSize().width, vh = LogicalScreenSize().height;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(artId, w, h);
  // Compares how far the gump's centre is from the bottom and right edges. With a 640 x 480 view,
  // a 200 x 100 gump at (100, 400) gives 35 against 445, so it goes below the view, to y 485,
  // before the clamp.
  if (vh - h / 2 - y + 5 < vw - w / 2 - x + 5) {
    y = vh + 5;
  } else {
    x = vw + 5;
  }
  ClampToScreen();
}

void CGump::Minimize() {
  // A cell at (0, 0) counts as none given.
  const bool hasCell = gridCellX != 0 || gridCellY != 0;
  if (!hasCell && Config().autoArrangeMinimized) {
    int32_t cx = 0, cy = 0;
    const ClientSize screen = GumpScreenSize();
    if (MinimizedGrid::AllocSlot(cx, cy, screen.width, screen.height)) {
      gridCellX = cx;
      gridCellY = cy;
      gridCellHeld = true;
    }
    minimisedX = cx;
    minimisedY = cy;
  } else if (hasCell && !gridCellHeld) {
    // Back to the remembered cell; it is held again only while no other gump took it meanwhile.
    gridCellHeld = MinimizedGrid::Take(gridCellX, gridCellY);
  }
  // The open place is saved before x and y are overwritten; calling this on a gump already
  // minimised would lose it.
  restoreX = x;
  restoreY = y;
  minimised = 1;
  x = minimisedX;
  y = minimisedY;
}

void CGump::Restore() {
  // The place where the minimised gump was left is kept for the next time.
  minimisedX = x;
  minimisedY = y;
  minimised = 0;
  x = restoreX;
  y = restoreY;
  if (gridCellHeld) MinimizedGrid::ReleaseSlot(gridCellX, gridCellY);
  // The cell is free for others from here, but its coordinates stay, so Minimize can try to take
  // it again.
  gridCellHeld = false;
}

void GumpRectUnion(ScreenRect& a, const ScreenRect& b) {
  // An all-zero rectangle means nothing gathered yet and is replaced, so that the union is not
  // stretched to the corner (0, 0).
  if (a.left == 0 && a.top == 0 && a.right == 0 && a.bottom == 0) {
    a = b;
    return;
  }
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
}

// a from 0 to 100 and b from 50 to 200 give 50 to 100. On an axis where they do not meet the
// result is b's own span, not an empty one, so callers must test for overlap first.
void GumpRectIntersect(const ScreenRect& a, const ScreenRect& b, ScreenRect& out) {
  out.left = (a.left >= b.left && a.left < b.right) ? a.left : b.left;
  out.top = (a.top >= b.top && a.top < b.bottom) ? a.top : b.top;
  out.right = (a.right > b.left && a.right <= b.right) ? a.right : b.right;
  out.bottom = (a.bottom > b.top && a.bottom <= b.bottom) ? a.bottom : b.bottom;
}
