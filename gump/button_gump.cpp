#include "gump/button_gump.h"

#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {
constexpr int kDisabledHue = 960;

void DrawArtAt(int art, bool greyed, const ScreenRect& dirty, int x, int y) {
  const DrawTarget& t = CGumpManager::CurrentTarget();
  if (greyed) {
    // The hue span that leaves the art's transparent pixels alone.
    gumpsvc::SetSpanHue(kDisabledHue);
    gumpsvc::Get().drawGump(SpanHueTransparent, art, dirty, x, y, t);
  } else {
    gumpsvc::Get().drawGump(SpanCopyTransparent, art, dirty, x, y, t);
  }
}
}  // namespace

CButtonGump::CButtonGump(int x_, int y_, CGump*, int mode_, int initialFrame, ButtonCallback cb, int upArt,
                         int downArt_)
    : CGump(x_, y_, nullptr, nullptr, 2, 0, 0) {
  debugName = "Button gump";
  mode = mode_;
  currentFrame = initialFrame;
  callback = cb;
  artId = upArt;
  downArt = downArt_;
  int32_t w = 0, h = 0;
  if (upArt != 0) {
    gumpsvc::Get().gumpSize(upArt, w, h);
  } else if (downArt_ != 0) {
    gumpsvc::Get().gumpSize(downArt_, w, h);
  }
  width = w;
  height = h;
  stride = (w + 7) & ~7;
}

CButtonGump::CButtonGump(Rect r, CGump*, int mode_, int initialFrame, ButtonCallback cb)
    : CGump(r.left, r.top, nullptr, nullptr, 2, 0, 0) {
  debugName = "Button gump";
  mode = mode_;
  currentFrame = initialFrame;
  callback = cb;
  artId = 0;
  const int w = r.right - r.left + 1;
  width = (w + 1) & ~1;
  height = r.bottom - r.top + 1;
  stride = (width + 7) & ~7;
}

void CButtonGump::Fire() {
  if (reportFlag && parent) parent->pressedButtonId = buttonId;
  if (callback) callback(parent);
}

void CButtonGump::HandleLButtonDown(int, int) {
  if (parent) parent->BringToFront(false);
  if (parent) parent->repeatCounter = 0;
  pressed = 1;
  if (disabled) return;
  if (mode == kPush) {
    currentFrame = 1;
  } else if (mode == kAutoRepeat) {
    currentFrame = 1;
    repeatCountdown = 5;
    Fire();
  }
}

void CButtonGump::HandleLButtonUp(int, int) {
  pressed = 0;
  if (parent) parent->repeatCounter = 0;
  MouseManager::SetCapture(nullptr);
  if (disabled) return;
  if (mode == kPush) {
    currentFrame = 0;
    Fire();
  } else if (mode == kToggle) {
    currentFrame = currentFrame == 0 ? 1 : 0;
    LifeToken::Watch self = life_.Watcher();
    Fire();
    // The callback may have closed the owner, and this button with it: then nothing is left to
    // tell (and nothing of this button may be read).
    if (self.Alive() && parent) parent->HandleChildNotify(this);
  } else {
    currentFrame = 0;
  }
}

void CButtonGump::HandleRButtonDown(int px, int py) {
  if (parent) parent->HandleRButtonDown(px, py);
}
void CButtonGump::HandleRButtonUp(int px, int py) {
  if (parent) parent->HandleRButtonUp(px, py);
}

void CButtonGump::HandleMouseMove(int, int) {
  hovered = 1;
  ResetCursor(0);
}
void CButtonGump::HandleMouseMoveAway() { hovered = 0; }

void CButtonGump::HandleMouseTick() {
  if (!pressed || mode != kAutoRepeat || disabled) return;
  if (repeatCountdown > 0) {
    --repeatCountdown;
    return;
  }
  Fire();
}

void CButtonGump::Update() {
  flashOn = 0;
  ++flashCounter;
  if (flashCounter > flashPeriod) {
    flashOn = 1;
    if (flashCounter > flashPeriod + flashLength) flashCounter = 0;
  }
}

int CButtonGump::HitTest(int px, int py) {
  if (!visible || px < 0 || py < 0 || px >= width || py >= height) return 0;
  if (!pixelHitTest || artId == 0) return 1;
  return gumpsvc::Get().gumpPixel(artId, px, py) != 0;
}

int CButtonGump::ShownArt(bool& greyed) const {
  greyed = false;
  if (currentFrame == 1) {
    greyed = disabled != 0;
    return downArt;
  }
  if (hovered && hoverArt != 0 && !disabled) return hoverArt;
  if (artId == 0) return 0;
  if (flashOn && flashArt != 0) return flashArt;
  greyed = disabled != 0;
  return artId;
}

void CButtonGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  if (!RectsOverlap({sx, sy, sx + width, sy + height}, dirty)) return;
  bool greyed = false;
  const int art = ShownArt(greyed);
  if (art != 0) DrawArtAt(art, greyed, dirty, sx, sy);
}

// The button draws one art and never its children: the stamp is that art, how it is drawn and
// where. The hover, the press, the disabled state and the flash all reach the picture through the
// shown art; the minimised-window rule (which buttons a minimised window shows) belongs to the
// window's drawing, but both of its inputs are added so that a window relying on them is safe.
bool CButtonGump::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<CButtonGump>(*this)) return false;  // a derived class draws its own way
  if (!AddPlaceDrawStamp(stamp)) return true;
  bool greyed = false;
  const int art = ShownArt(greyed);
  stamp.Add((uint64_t(uint32_t(art)) << 1) | (greyed ? 1 : 0));
  stamp.Add((uint64_t(uint32_t(shownWhenMinimised)) << 32) | uint32_t(parent ? parent->minimised : 0));
  return true;
}

CSimpleButtonGump::CSimpleButtonGump(int normal, int hover, int pressedArt_, SliderListener* l, int32_t argument)
    : CGump(0, 0, nullptr, nullptr, 1, 0, 0) {
  debugName = "Simple button";
  normalArt = normal;
  hoverArt = hover;
  pressedArt = pressedArt_;
  listener = l;
  listenerArgument = argument;
  Redraw();
}

CSimpleButtonGump::CSimpleButtonGump() : CGump(0, 0, nullptr, nullptr, 1, 0, 0) { debugName = "Simple button"; }

void CSimpleButtonGump::Redraw() {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(normalArt, w, h);
  width = w;
  height = h;
}

int CSimpleButtonGump::HitTest(int px, int py) { return px > 0 && px < width && py > 0 && py < height; }

void CSimpleButtonGump::HandleLButtonDown(int, int) { pressed = 1; }

void CSimpleButtonGump::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::SetCapture(nullptr);
  if (listener) listener->OnChange(listenerArgument);
}

void CSimpleButtonGump::Draw(const ScreenRect& dirty) {
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  if (!RectsOverlap({sx, sy, sx + width, sy + height}, dirty)) return;
  const int art = pressed ? pressedArt : hovered ? hoverArt : normalArt;
  gumpsvc::Get().drawGump(SpanCopyTransparent, art, dirty, sx, sy, CGumpManager::CurrentTarget());
}
