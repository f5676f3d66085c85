/*
 * Shows a small hits bar near a mobile. Open replaces the current bar of its kind; the constructor
 * enters the new one in the shared list and requests the mobile's status, and TargetBarsTakeHits
 * stores the hits and repaints. Update moves the bar after its mobile, or deletes it once the
 * mobile is gone. The destructor takes the bar off the list, so a loop over the list must not
 * continue after deleting one.
 */
#include "windows/target_gump.h"

#include <algorithm>
#include <vector>

#include "core/view_state.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/extended_senders.h"
#include "render/graphic_manager.h"
#include "scene/figure_rules.h"
#include "windows/map_gump.h"
#include "windows/status_gump.h"
#include "windows/world_requests.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/view_scroll.h"

namespace {

struct Bars {
  std::vector<CTargetGump*> list;
};
Bars& B() {
  static Bars b;
  return b;
}

CTargetGump* Open(CMobile* mobile, int kind) {
  if (!mobile) return nullptr;
  // A null mobile has already returned, so it leaves the current bar open.
  CloseTargetGump(kind);
  auto* g = new CTargetGump(mobile);
  g->kind = kind;
  g->AddGump(nullptr);
  return g;
}

}  // namespace

CTargetGump::CTargetGump(CMobile* mobile) : CGump() {
  debugName = "target gump";
  serial = mobile ? mobile->serial : 0;
  object = mobile;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(kArt, w, h);
  width = stride = w;
  height = h;
  frameCount = 1;
  frames = new GumpFrame[1]();
  SetFrameBitmap(0, std::max(w, 1), std::max(h, 1));
  Paint(mobile);
  B().list.push_back(this);
  SendStatusRequest(serial);
}

CTargetGump::~CTargetGump() {
  // The bar leaves the list first, or IsTargetGumpShown would find it and the close would never be
  // sent. When a mobile has both a last-target and a combatant bar, deleting one sends nothing
  // while the other is listed.
  std::erase(B().list, this);
  if (serial && !FindStatusBar(GetMobileBySerial(serial)) && !IsTargetGumpShown(serial)) SendCloseStatus(serial);
}

void CTargetGump::Paint(const CMobile* mobile) {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect whole{0, 0, b->width, b->height};
  const int hue = mobile ? GetNotorietyHue(mobile) : 0;
  gumpsvc::SetSpanHue(hue);
  gumpsvc::Get().drawGump(hue > 0 ? SpanHueTransparent : SpanCopyTransparent, kArt, whole, 0, 0, t);
  if (!mobile) return;
  // A maximum of 0, or hits above the maximum, gives the full bar. Otherwise 25 of 100 hits give a
  // quarter of kFillWidth, truncated, less 1; 0 hits give -1, which is raised to 0.
  int64_t fill = kFillWidth - 1;
  if (hitsMaximum != 0 && hitsCurrent <= hitsMaximum)
    fill = static_cast<int64_t>(kFillWidth) * std::max(hitsCurrent, 0) / hitsMaximum - 1;
  fill = std::max<int64_t>(fill, 0);
  gumpsvc::SetSpanHue(mobile->statusFlags & 0x04 ? 63 : 89);
  gumpsvc::Get().drawGump(SpanHueTransparent, kFillArt, ScreenRect{0, 0, static_cast<int32_t>(fill), b->height}, 0,
                          0, t);
}

void CTargetGump::Update() {
  CMobile* mobile = GetMobileBySerial(serial);
  if (!mobile) {
    delete this;
    return;
  }
  Paint(mobile);
  int32_t ax = 0, ay = 0;
  mobile->GetTextAnchor(ax, ay);
  const platform::WindowPoint view = GameViewOffset();
  const ViewScroll& scroll = TheViewScroll();
  // Centres the bar on the anchor in window coordinates: with view 100, anchor 500, width 60 and
  // scroll 200, x is 370.
  x = view.x + ax - width / 2 - scroll.x;
  y = view.y + ay - scroll.y + 10;
  if (GameView()) {
    const ClientSize area = LogicalScreenSize();
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a bar wider than the view stays at its left edge.
    x = std::clamp(x, view.x, std::max(view.x, view.x + area.width - width));
    y = std::clamp(y, view.y, std::max(view.y, view.y + area.height - height));
  }
}

void CTargetGump::HandleLButtonDown(int, int) { MouseManager::SetCapture(nullptr); }
void CTargetGump::HandleLButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
void CTargetGump::HandleRButtonDown(int, int) { MouseManager::SetCapture(nullptr); }
void CTargetGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

// The serial outlives the bar: closing the last-target bar does not clear it.
uint32_t& LastTargetSerial() {
  static uint32_t serial = 0;
  return serial;
}

CTargetGump* OpenLastTargetGump(CMobile* mobile) {
  CTargetGump* g = Open(mobile, CTargetGump::kLastTarget);
  if (g) LastTargetSerial() = mobile->serial;
  return g;
}

CTargetGump* OpenCombatantGump(CMobile* mobile) { return Open(mobile, CTargetGump::kCombatant); }

void CloseTargetGump(int kind) {
  for (CTargetGump* g : B().list)
    if (g->kind == kind) {
      delete g;
      return;
    }
}

// Each delete shortens the list through the destructor, which is what ends the loop.
void CloseAllTargetBars() {
  while (!B().list.empty()) delete B().list.back();
}

bool IsTargetGumpShown(uint32_t serial) {
  for (const CTargetGump* g : B().list)
    if (g->serial == serial) return true;
  return false;
}

// Updates every bar of the serial, whatever its kind. If the mobile is not found, the hits are
// still stored but only the frame is painted.
void TargetBarsTakeHits(uint32_t serial, uint16_t maximum, uint16_t current) {
  for (CTargetGump* g : B().list)
    if (g->serial == serial) {
      g->hitsMaximum = maximum;
      g->hitsCurrent = current;
      g->Paint(GetMobileBySerial(serial));
    }
}

void target_bars::ResetForTests() {
  CloseAllTargetBars();
  B() = Bars{};
  LastTargetSerial() = 0;
}
