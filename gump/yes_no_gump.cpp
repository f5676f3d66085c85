/*
 * Builds a modal question box whose background and text are painted once into a single frame
 * bitmap, with two buttons attached as child gumps. The protected constructor sizes, centres and
 * allocates the frame; the public one delegates to it, paints, creates the buttons and then takes
 * the modal slot, which the destructor gives back. ShowYesNoBox constructs the box first and links
 * it to the top-level list afterwards. The mouse handlers share `dragging`, which the drag helpers
 * work on and a left release resets.
 */
#include "gump/yes_no_gump.h"

#include "core/view_state.h"
#include "gump/button_callbacks.h"
#include "gump/control_bitmap.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

CButtonGump* AddYesNoButton(CGump* box, int x, int y, bool yes, ButtonCallback callback) {
  auto* b = new CButtonGump(x, y, box, CButtonGump::kPush, 0, callback, yes ? CYesNoGump::kYesUp : CYesNoGump::kNoUp,
                            yes ? CYesNoGump::kYesDown : CYesNoGump::kNoDown);
  b->hoverArt = yes ? CYesNoGump::kYesHover : CYesNoGump::kNoHover;
  b->AddGump(box);
  return b;
}

CYesNoGump::CYesNoGump(CGump* owner_, int w, int h) : CGump(), owner(owner_) {
  debugName = "YesNo gump";
  width = stride = w;
  height = h;
  const ClientSize screen = LogicalScreenSize();
  // Both halves are integer divisions: a 201-wide box on a 640-wide screen gets x = 320 - 100 =
  // 220. A box larger than the screen gets a negative position.
  x = screen.width / 2 - width / 2;
  y = screen.height / 2 - height / 2;
  restoreX = minimisedX = x;
  restoreY = minimisedY = y;
  frameCount = 1;
  frames = new GumpFrame[1]();
  // The bitmap is at least 1 by 1 even when the art reports no size, while width and height keep
  // the values passed in.
  SetFrameBitmap(0, width > 0 ? width : 1, height > 0 ? height : 1);
}

CYesNoGump::CYesNoGump(const char* question, ButtonCallback yes, ButtonCallback no, CGump* owner_)
    : CYesNoGump(owner_, gumpsvc::GumpArtSize(kBackgroundArt).w, gumpsvc::GumpArtSize(kBackgroundArt).h) {
  FrameBitmap* b = CurrentBitmap();
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect whole{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(SpanCopy, kBackgroundArt, whole, 0, 0, t);
  gumpsvc::Get().drawStringWrap(kTextRect.left, kTextRect.top, 1, 902, question ? question : "", kTextRect.Width(), t,
                                kTextRect);

  yesButton = AddYesNoButton(this, 100, 75, true, yes);
  noButton = AddYesNoButton(this, 37, 75, false, no);
  CGumpManager::Modal() = this;
}

CYesNoGump::~CYesNoGump() {
  // The comparison matters because a subclass built through the protected constructor may not be
  // modal, and another gump may have taken the slot since; neither case may clear someone else's
  // modal state.
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
}

void CYesNoGump::Draw(const ScreenRect& dirty) { DrawClippedToSelf(this, dirty); }

// The question is painted into the bitmap once; the buttons clipped to the box are its children.
bool CYesNoGump::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<CYesNoGump>(*this)) return false;  // a derived class draws its own way
  return AddBaseDrawStamp(stamp);
}

int CYesNoGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }

void CYesNoGump::HandleLButtonDown(int px, int py) { StartDragMove(this, dragging, px, py); }

void CYesNoGump::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::SetCapture(nullptr);
}

void CYesNoGump::HandleMouseDrag(int px, int py) { DragMove(this, dragging, px, py); }

void CYesNoGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

void CYesNoGump::HandleMouseMove(int, int) { MouseManager::SetCursor(17); }

CYesNoGump* ShowYesNoBox(const char* question, ButtonCallback yes, ButtonCallback no, CGump* owner) {
  auto* box = new CYesNoGump(question, yes, no, owner);
  box->AddGump(nullptr);
  return box;
}
