/*
 * Turns button messages and periodic updates into calls on gumps. A press makes the gump under the
 * pointer the capture unless one is already set; drags, ticks and releases then go to the capture,
 * wherever the pointer is. Update publishes the world state, advances the help hovering, then
 * delivers the drag, leave, move and tick calls. The state is one RoutingState plus pointers that
 * the gump manager hands out by reference. Handlers may close gumps, so ValidOrClear tests stored
 * pointers and nulls those that fail.
 */
#include "gump/mouse_manager.h"

#include "core/config.h"
#include "core/ks_report.h"
#include "core/memory_manager.h"
#include "gump/cursor_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"

namespace {

struct RoutingState {
  CGump* capture = nullptr;
  int busy = 0;
  bool shiftAtRelease = false;
  // Object help hovering.
  int hoverState = 0;
  // Tick count at the last pass through hover state 0; state 1 measures its delay from here.
  uint32_t hoverStart = 0;
  uint32_t hoverSerial = 0;
  uint32_t requestTime = 0;
  int lastX = 0, lastY = 0;
};
RoutingState& R() {
  static RoutingState r;
  return r;
}

// Takes the pointer by reference so that a failed check clears the caller's own variable, not a
// copy. Null gives false without a report.
bool ValidOrClear(CGump*& p, const char* message) {
  if (!p) return false;
  if (MemoryManager::validateRawPointer(p, __FILE__, __LINE__)) return true;
  KSReport::error("%s", message);
  p = nullptr;
  return false;
}

// Steps 1 and 2 of every button entry: the point, and an open context menu closes when the click
// is not on it.
void StorePoint(int x, int y, int& hx, int& hy) {
  Cursor().pointerX = x;
  Cursor().pointerY = y;
  MouseManager::SetMousePos(x, y);
  MouseManager::WakeCursorTimer();
  MouseManager::GetMousePos(hx, hy);
  gumpsvc::Get().closePopupMenuOutside(x, y);
}

void ToGump(const CGump* g, int sx, int sy, int& gx, int& gy) {
  gx = sx;
  gy = sy;
  g->ScreenToGumpCoords(gx, gy);
}

// All four edges are excluded: with left 10 and right 20, x passes from 11 to 19.
bool InsideRect(const CGump* g, int x, int y) {
  const ScreenRect r = g->ScreenRectOf();
  return x > r.left && x < r.right && y > r.top && y < r.bottom;
}

}  // namespace

void MouseManager::startup() {
  KSReport::trace("MouseManager::startup: begin.\n");
  R() = RoutingState{};
  ResetCursorShared();
  ResetCursorTable();
}

void MouseManager::shutdown() {
  KSReport::trace("MouseManager::shutdown: begin.\n");
  Cursor().softwareCursor = false;
  for (CursorImage& i : Cursor().images) i = CursorImage{};
  R().capture = nullptr;
}

void MouseManager::ResetForTests() {
  R() = RoutingState{};
  ResetCursorShared();
  ResetCursorTable();
}

void MouseManager::SetCapture(CGump* gump) {
  if (gump && !VALIDATE_PTR(gump)) {
    KSReport::error(
        "MouseManager::SetCapture: either pointer 'pCapture' is not valid, or the data it points to is not valid. "
        "setting 'pCapture = 0'.\n");
    // An invalid gump is stored as no capture, so the previous capture is dropped too.
    gump = nullptr;
  }
  R().capture = gump;
}

CGump* MouseManager::Capture() { return R().capture; }

void MouseManager::ReleaseCaptureOf(CGump* gump) {
  // The comparison lets a closing gump call this freely: a capture that has since passed to
  // another gump stays.
  if (R().capture == gump) R().capture = nullptr;
}

void MouseManager::BeginBusy() { ++R().busy; }
void MouseManager::EndBusy() {
  // The count stops at zero, so a surplus EndBusy does not cancel a later BeginBusy.
  if (R().busy > 0) --R().busy;
}
int MouseManager::BusyCount() { return R().busy; }
bool MouseManager::ShiftAtRelease() { return R().shiftAtRelease; }

void MouseManager::OnMouseMove(int x, int y) {
  Cursor().pointerX = x;
  Cursor().pointerY = y;
  SetMousePos(x, y);
  WakeCursorTimer();
}

void MouseManager::OnLButtonDown(int x, int y) {
  int hx, hy;
  StorePoint(x, y, hx, hy);
  // A capture already set is kept, so a press outside that gump still reaches it.
  if (!R().capture) R().capture = CGumpManager::GetGumpAt(x, y, nullptr, 1);
  if (!R().capture) return;
  if (!ValidOrClear(R().capture,
                    "MouseManager::OnLButtonDown: either pointer 'pCapture' is not valid, or the data it points to is "
                    "not valid. setting 'pCapture = 0'.\n"))
    return;
  int gx, gy;
  ToGump(R().capture, x, y, gx, gy);
  R().capture->HandleLButtonDown(gx, gy);
}

void MouseManager::OnLButtonUp(int x, int y) {
  // Read before any handler runs, so that a gump handling the release can ask ShiftAtRelease.
  R().shiftAtRelease = gumpsvc::Get().keyDown(0x10);
  int hx, hy;
  StorePoint(x, y, hx, hy);
  if (!R().capture) return;
  if (!ValidOrClear(R().capture,
                    "MouseManager::OnLButtonUp: either pointer 'pCapture' is not valid, or the data it points to is "
                    "not valid. setting 'pCapture = 0'.\n"))
    return;
  // A local copy, because the capture may be cleared below while the gump is still to be called.
  // Apart from the help text case, the capture is left for the gump's own handler to release.
  CGump* capture = R().capture;
  CGump* help = CGumpManager::HelpTextGump();
  if (help && capture->parent == help) {
    // A child of the help text loses the capture before its handler runs, and it receives the
    // screen point unconverted.
    R().capture = nullptr;
    capture->HandleLButtonUp(x, y);
    return;
  }
  int gx, gy;
  ToGump(capture, x, y, gx, gy);
  capture->HandleLButtonUp(gx, gy);
}

CGump* MouseManager::GetRButtonTarget(int x, int y) {
  // A modal gump takes the search over completely: a point it does not hit gives null, not a gump
  // behind it.
  if (CGump* m = CGumpManager::Modal()) {
    if (!VALIDATE_PTR(m)) return nullptr;
    int gx, gy;
    ToGump(m, x, y, gx, gy);
    return m->HitTest(gx, gy) ? m->GetGumpAt(gx, gy, nullptr) : nullptr;
  }
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    // The walk ends here because the next link would have to be read from the invalid gump.
    if (!VALIDATE_PTR(g)) return nullptr;
    if (!g->visible) continue;
    int gx, gy;
    ToGump(g, x, y, gx, gy);
    if (!g->HitTest(gx, gy)) continue;
    // A bark gump that is not an item property gump is passed over, so the click reaches whatever
    // lies behind it.
    if (!g->IsBarkGump() || g->IsItemPropGump()) return g->GetGumpAt(gx, gy, nullptr);
  }
  return nullptr;
}

void MouseManager::OnRButtonDown(int x, int y) {
  int hx, hy;
  StorePoint(x, y, hx, hy);
  if (!R().capture) R().capture = GetRButtonTarget(x, y);
  if (!R().capture) return;
  if (!ValidOrClear(R().capture,
                    "MouseManager::OnRButtonDown: either pointer 'pCapture' is not valid, or the data it points to "
                    "is not valid. setting 'pCapture = 0'.\n"))
    return;
  int gx, gy;
  ToGump(R().capture, x, y, gx, gy);
  R().capture->HandleRButtonDown(gx, gy);
}

void MouseManager::OnRButtonUp(int x, int y) {
  int hx, hy;
  StorePoint(x, y, hx, hy);
  if (R().capture) {
    CGump* help = CGumpManager::HelpTextGump();
    if (help && R().capture->parent == help) {
      // The child gets no right-button call; its capture is dropped because the help text may be
      // deleted just below.
      R().capture = nullptr;
    } else if (ValidOrClear(R().capture,
                            "MouseManager::OnRButtonUp: either pointer 'pCapture' is not valid, or the data it points "
                            "to is not valid. setting 'pCapture = 0'.\n")) {
      int gx, gy;
      ToGump(R().capture, x, y, gx, gy);
      R().capture->HandleRButtonUp(gx, gy);
    }
  }
  // Fetched again after the handler, which may have changed it, and by reference so that the null
  // reaches the gump manager.
  CGump*& help = CGumpManager::HelpTextGump();
  if (help && VALIDATE_PTR(help) && InsideRect(help, hx, hy)) {
    delete help;
    help = nullptr;
  }
}

void MouseManager::Update() {
  PublishWorldState();
  UpdateHelpHovering();
  int x, y;
  GetMousePos(x, y);
  if (R().capture &&
      ValidOrClear(R().capture,
                   "MouseManager::Update: either pointer 'pCapture' is not valid, or the data it points to is not "
                   "valid. setting 'pCapture = 0'.\n")) {
    int gx, gy;
    ToGump(R().capture, x, y, gx, gy);
    R().capture->HandleMouseDrag(gx, gy);
  }
  CGump* gump = CGumpManager::GetGumpAt(x, y, nullptr, 0);
  CGump*& over = CGumpManager::MouseOnGump();
  if (over &&
      ValidOrClear(over,
                   "MouseManager::Update: either pointer 'CGumpManager::mouseonGump' is not valid, or the data it "
                   "points to is not valid. setting 'CGumpManager::mouseonGump = 0'.\n") &&
      over != gump) {
    // Sent before the new gump gets its move, and only when the pointer has changed gumps.
    over->HandleMouseMoveAway();
  }
  // Must be stored before the move handler runs: the test after HandleMouseMove compares this
  // shared pointer with the local one to learn whether the gump survived.
  over = gump;
  if (gump) {
    if (VALIDATE_PTR(gump)) {
      int gx, gy;
      ToGump(gump, x, y, gx, gy);
      gump->HandleMouseMove(gx, gy);
      // The move may have closed the gump.
      if (CGumpManager::MouseOnGump() == gump) gump->HandleMouseTick();
    } else {
      KSReport::error(
          "MouseManager::Update: either pointer 'pGump' is not valid, or the data it points to is not valid. "
          "setting 'pGump = 0' and 'CGumpManager::mouseonGump = 0'.\n");
      over = nullptr;
    }
  }
  // The capture is tested a second time because the drag and move handlers above may have released
  // or deleted it.
  if (R().capture &&
      ValidOrClear(R().capture,
                   "MouseManager::Update: either pointer 'pCapture' is not valid, or the data it points to is not "
                   "valid. setting 'pCapture = 0'.\n"))
    R().capture->HandleMouseTick();
}

// Runs at most one transition per call: 0 waits for a new object, 1 for the pointer to rest, 2
// sends the request, 3 waits for the help text, and 4 holds until the next object may be tried.
// After the transition, the help text is closed if the pointer has left it.
void MouseManager::UpdateHelpHovering() {
  RoutingState& r = R();
  int x, y;
  GetMousePos(x, y);
  const uint32_t now = gumpsvc::Get().tickCount();
  const uint32_t candidate = gumpsvc::Get().serverObjectAt(x, y);
  // Forgetting the serial lets the same object ask again once the pointer has left it; while the
  // pointer stays, state 0 sees an equal serial and does not repeat the request.
  if (!candidate) r.hoverSerial = 0;
  CGump*& help = CGumpManager::HelpTextGump();
  switch (r.hoverState) {
    case 0:
      r.hoverStart = now;
      if (candidate && candidate != r.hoverSerial) {
        r.hoverSerial = candidate;
        r.hoverState = 1;
      }
      break;
    case 1:
      // The unsigned subtraction survives a wrap of the tick counter: a start of 0xFFFFFFFB and a
      // now of 5 give 10.
      if (x == r.lastX && y == r.lastY && now - r.hoverStart >= static_cast<uint32_t>(Config().popupHelpPreDelay)) {
        r.hoverState = 2;
      } else {
        r.lastX = x;
        r.lastY = y;
      }
      break;
    case 2:
      // The serial is 0 if the pointer left the object meanwhile; nothing is sent then, but the
      // states still advance.
      if (r.hoverSerial && Config().popupHelpEnabled) gumpsvc::Get().sendObjectHelpRequest(r.hoverSerial);
      r.requestTime = now;
      r.hoverState = 3;
      break;
    case 3:
      // The 2000 ms limit keeps a request without an answer from holding the hovering in this
      // state.
      if (help || now - r.requestTime > 2000u) r.hoverState = 4;
      break;
    default:
      if (!Config().popupHelpPersistant || !help) r.hoverState = 0;
      break;
  }
  if (help) {
    if (!VALIDATE_PTR(help)) {
      KSReport::error(
          "MouseManager::UpdateHelpHovering: either pointer 'CGumpManager::helpTextGump' is not valid, or the data "
          "it points to is not valid. the program may crash!\n");
      // Only the pointer is dropped: deleting through an invalid one would run a destructor on
      // unknown memory.
      help = nullptr;
      return;
    }
    // Keeps the help text alive while one of its children holds the capture, since the coming
    // release is still to be delivered to that child.
    const bool captureIsChild = r.capture && r.capture->parent == help;
    if (!InsideRect(help, x, y) && !Config().popupHelpSticky && !captureIsChild) {
      delete help;
      help = nullptr;
    }
  }
}
