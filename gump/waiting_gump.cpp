/*
 * Builds a framed message box, takes the keyboard focus for it and undoes both on closing. Each
 * constructor copies its text first and then runs the shared Build, which saves the focus, places
 * the box, paints a clean background and lays the text over a copy of it. Closing goes through
 * Close, which shows the owner again and then logs out or deletes the box. The destructor clears
 * the manager's pointers to the box and hands the focus back, so it also covers a box deleted by
 * other means.
 */
#include "gump/waiting_gump.h"

#include <algorithm>
#include <cstring>

#include "core/memory_manager.h"
#include "core/view_state.h"
#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {
constexpr int kFrameArt = 2600;
}

// The position arguments are ignored, since Build centres the box. A null text leaves the zeroed
// buffer, an empty string.
CWaitingGump::CWaitingGump(int, int, const char* text, CGump* owner_, bool busy_, bool large_, bool logOut)
    : CGump() {
  // The text is cut to the buffer (511 characters and the terminator).
  if (text) {
    std::size_t n = strnlen(text, kTextBytes - 1);
    std::memcpy(text8_, text, n);
    text8_[n] = 0;
  }
  unicode = 0;
  Build(owner_, busy_, large_, logOut);
}

CWaitingGump::CWaitingGump(int, int, const char16_t* text, CGump* owner_, bool busy_, bool large_, bool logOut)
    : CGump() {
  std::size_t n = 0;
  // Room for 255 characters and the terminator; a longer text is cut.
  while (text && n < kTextBytes / 2 - 1 && text[n]) {
    text16_[n] = text[n];
    ++n;
  }
  text16_[n] = 0;
  unicode = 1;
  Build(owner_, busy_, large_, logOut);
}

void CWaitingGump::Build(CGump* owner_, bool busy_, bool large_, bool logOut) {
  debugName = "waiting gump";
  artId = kFrameArt;
  large = large_ ? 1 : 0;
  logOutOnClose = logOut ? 1 : 0;
  owner = owner_;
  // These sizes are tied to the clip in LayoutText, which starts at 44: 44 + 268 = 312 and 44 +
  // 124 = 168 for the large box, 44 + 115 = 159 and 44 + 33 = 77 for the small one.
  areaW_ = large ? 268 : 115;
  areaH_ = large ? 124 : 33;

  // The holder has to be read before the focus is released and taken over, or there would be
  // nothing to give back.
  savedFocus = CGumpManager::Focus();
  CGumpManager::ReleaseFocus();
  CGumpManager::Focus() = this;
  gumpsvc::Get().redrawSpeechLine();

  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(kFrameArt, aw, ah);
  width = areaW_ + 2 * aw;
  height = areaH_ + 2 * ah;
  stride = width;
  if (InGame()) {
    // Centred on the game view (the box is placed relative to it).
    x = LogicalScreenSize().width / 2 - width / 2;
    y = LogicalScreenSize().height / 2 - height / 2;
  } else {
    x = 320 - width / 2;
    y = 240 - height / 2;
  }
  restoreX = minimisedX = x;
  restoreY = minimisedY = y;

  // Frame 0 is what is shown; frame 1 keeps the background without text, so LayoutText can run
  // again without old letters showing through.
  frameCount = 2;
  frames = new GumpFrame[2]();
  SetFrameBitmap(0, width, height);
  FrameBitmap* background = SetFrameBitmap(1, width, height);
  DrawFrameBitmap(kFrameArt, background, false);
  LayoutText();

  const int up = busy_ ? 1150 : 1153, down = busy_ ? 1152 : 1155, over = busy_ ? 1151 : 1154;
  int32_t bw = 0, bh = 0;
  // The size of art 1150 places the button in both variants. It sits two button heights above the
  // bottom: a box 200 high with a button of 20 puts it at 160.
  gumpsvc::Get().gumpSize(1150, bw, bh);
  button = new CButtonGump((width - bw) / 2, height - 2 * bh, this, CButtonGump::kPush, 0, OnWaitingGumpClosed, up,
                           down);
  button->hoverArt = over;
  button->AddGump(this);
  if (busy_ && large) {
    MouseManager::BeginBusy();
    MouseManager::SetCursor(17);
    // Records that BeginBusy was called, so the destructor calls EndBusy exactly when it is owed.
    // A small busy box gets the busy button art but does not start the busy state.
    busy = 1;
  }
}

CWaitingGump::~CWaitingGump() {
  if (busy) {
    MouseManager::EndBusy();
    MouseManager::SetCursor(17);
  }
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
  if (CGumpManager::ErrorBox() == this) CGumpManager::ErrorBox() = nullptr;
  if (CGumpManager::LoginBox() == this) CGumpManager::LoginBox() = nullptr;
  // The focus goes back only to a gump that still lives (a dying one was forgotten already).
  CGump* saved = savedFocus;
  if (saved && !PointerRegistry::Instance().Contains(saved)) saved = nullptr;
  // A living saved gump gets the focus even if another gump has taken it meanwhile. Without one,
  // the focus is released only if this box still holds it, so that it does not point to a deleted
  // gump.
  if (saved) {
    if (CGumpManager::Focus() != saved) CGumpManager::ReleaseFocus();
    CGumpManager::Focus() = saved;
    gumpsvc::Get().redrawSpeechLine();
    if (saved->IsInputControlGump() || saved->IsUnicodeInputControlGump()) saved->RedrawControl();
  } else if (CGumpManager::Focus() == this) {
    CGumpManager::ReleaseFocus();
  }
}

// Keeps Close and the destructor from using a gump that was deleted while the box stood.
void CWaitingGump::GumpDied(CGump* dying) {
  if (owner == dying) owner = nullptr;
  if (savedFocus == dying) savedFocus = nullptr;
}

void CWaitingGump::LayoutText() {
  FrameBitmap* shown = FrameAt(0);
  const FrameBitmap* background = FrameAt(1);
  if (!shown || !background) return;
  // One block copy works because Build gives both frames the same size.
  std::memcpy(shown->pixels, background->pixels,
              static_cast<std::size_t>(shown->width) * shown->height * sizeof(uint16_t));
  const ScreenRect clip = large ? ScreenRect{44, 44, 312, 168} : ScreenRect{44, 44, 159, 77};
  const DrawTarget t = FrameBitmapTarget(shown);
  if (unicode) {
    // Unicode font 0, spaces 6 wide, no soft edge; the settings found are put back afterwards.
    const gumpsvc::UnicodeTextScope boxText(gumpsvc::UnicodeTextSettings{0, 6, false});
    gumpsvc::Get().unicodeDrawWrap(text16_, areaW_, 44, 44, gumpsvc::HueColour(902, 30), t, clip);
  } else {
    gumpsvc::Get().drawStringWrap(44, 44, large ? 2 : 1, 902, text8_, areaW_, t, clip);
  }
}

void CWaitingGump::Close() {
  if (owner && VALIDATE_PTR(owner)) owner->visible = 1;
  if (CGumpManager::LoginBox() == this) CGumpManager::LoginBox() = nullptr;
  if (logOutOnClose) {
    gumpsvc::Get().logoutToLoginScreen();
    // The logout removes the gumps; a box that is still there goes now.
    if (PointerRegistry::Instance().Contains(this)) delete this;
    return;
  }
  delete this;
}

void CWaitingGump::Draw(const ScreenRect& dirty) { DrawClippedToSelf(this, dirty); }

int CWaitingGump::HitTest(int px, int py) {
  // The large box takes the mouse at every point it is asked about; the small one only where its
  // picture is not 0, so clicks pass through the gaps.
  if (large) return 1;
  return FramePixel(FrameAt(0), px, py) != 0;
}

void CWaitingGump::HandleLButtonDown(int px, int py) {
  if (CGumpManager::Modal() != this) BringToFront(true);
  dragging = 1;
  pressX = px;
  pressY = py;
}

void CWaitingGump::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::SetCapture(nullptr);
}

void CWaitingGump::HandleMouseDrag(int px, int py) {
  // HandleLButtonDown sets dragging for both sizes, so the large box is held in place here.
  if (!large) DragMove(this, dragging, px, py);
}

void CWaitingGump::HandleKey(int key) {
  // The box may be deleted by this call, so nothing may use it afterwards.
  if (key == 13) OnWaitingGumpClosed(this);
}
