/*
 * Builds a window around two container panes and keeps it linked to the partner, whose tradeGump
 * points back to it. The background and both names are painted once into the frame bitmap, while
 * the panes and accept boxes are child gumps. User actions go out as packets that name the own
 * container, so much depends on OwnContainerSerial being nonzero. Teardown releases the
 * containers, which can close panes while the destructor runs; pane pointers are therefore tested
 * for life before use.
 */
#include "windows/trade_gump.h"

#include <algorithm>

#include "core/app.h"
#include "core/ks_report.h"
#include "gump/button_callbacks.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "windows/container_gump.h"
#include "windows/item_actions.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

constexpr int kTradeArt = 2150;
constexpr int kPaneArt = 82;
constexpr uint8_t kTradeCancel = 1;
constexpr uint8_t kTradeAccept = 2;

// A trade box is an item the server made for the trade. A mobile is a container too, but the trade
// releases its boxes when it closes: taking the player or the partner as one would delete them.
CContainerObj* ContainerBySerial(uint32_t serial) {
  CDynamicObj* o = GetObjectBySerial(serial);
  if (o && o->IsMobile()) {
    KSReport::warning("CTradeGump: box %08X is a mobile, not a trade box; the pane stays empty.\n", serial);
    return nullptr;
  }
  return o && o->IsContainer() ? static_cast<CContainerObj*>(o) : nullptr;
}

CContainerObj* PaneContainer(const CContainerGump* pane) {
  // The life test comes before the pane is read, because the stored pointer may belong to a pane
  // that has since closed.
  return pane && IsLiveObject(pane) ? pane->Container() : nullptr;
}

}  // namespace

CTradeGump::CTradeGump(CObj* partner, uint32_t ownSerial, uint32_t partnerSerial, const std::string& name)
    : CGump(0, 0, nullptr, partner, 1, 1, 1), partnerName(name.substr(0, 30)) {
  debugName = "trade gump";
  // The destructor undoes this link, and CancelTradeWith cuts it early when the partner goes
  // first.
  if (partner && partner->IsMobile()) static_cast<CMobile*>(partner)->tradeGump = this;
  gumpsvc::Services& s = gumpsvc::Get();
  artId = kTradeArt;
  s.gumpSize(kTradeArt, width, height);
  // A size of at least 1 x 1 keeps the frame bitmap valid even if the art reports no size.
  width = stride = std::max(width, 1);
  height = std::max(height, 1);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const DrawTarget target = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, width, height};
  s.drawGump(&SpanCopyTransparent, kTradeArt, all, 0, 0, target);

  // Either pane may be null, when its serial names no container; the window then opens without it.
  ownPane = MakePane(ownSerial, 46, 88);
  partnerPane = MakePane(partnerSerial, 192, 71);

  ownBox = new CToggleControlGump(52, 29, this, 2151, 2153, 1, 902, "", 0, 2151, 2153);
  ownBox->hoverArt = 2152;
  ownBox->hoverOnArt = 2154;
  ownBox->AddGump(this);
  partnerBox = new CToggleControlGump(266, 160, this, 2151, 2153, 1, 902, "", 0, 2151, 2153);
  // The partner's box takes no clicks; SetAcceptStates is what changes it.
  partnerBox->disabled = 1;
  partnerBox->Redraw();
  partnerBox->AddGump(this);

  int32_t w = 0, h = 0, baseline = 0;
  const std::string& own = CApp::Instance().name;
  // "Aq" has a tall letter and a descender, so it gives one baseline for both names, whatever
  // letters they contain.
  s.calcInfo(1, "Aq", &w, &h, &baseline);
  s.drawString(84, 40 + baseline, 1, 902, own.c_str(), target, all);
  int32_t nameWidth = 0;
  s.calcInfo(1, partnerName.c_str(), &nameWidth, &h, nullptr);
  // The partner's name is right-aligned to x = 260: one 90 pixels wide starts at 170.
  s.drawString(260 - nameWidth, 170 + baseline, 1, 902, partnerName.c_str(), target, all);
}

CContainerGump* CTradeGump::MakePane(uint32_t serial, int px, int py) {
  CContainerObj* c = ContainerBySerial(serial);
  if (!c) return nullptr;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(kPaneArt, w, h);
  auto* pane = new CContainerGump(px, py, c, 1, std::max(w, 1), std::max(h, 1), kPaneArt);
  pane->tradeWindow = this;
  pane->AddGump(this);
  return pane;
}

CTradeGump::~CTradeGump() {
  // The trade containers are the client's to forget: releasing one closes its pane.
  for (CContainerGump** pane : {&ownPane, &partnerPane}) {
    // The container is released before the pane is deleted. The release may close the pane and
    // clear the member through ForgetPane, so the loop holds the member's address and reads it
    // again; a copied pointer could be deleted twice.
    if (CContainerObj* c = PaneContainer(*pane)) c->Release();
    if (*pane && IsLiveObject(*pane)) delete *pane;
    *pane = nullptr;
  }
  if (object && IsLiveObject(object) && object->IsMobile()) {
    auto* m = static_cast<CMobile*>(object);
    // The link is cleared only if it still points here, so a newer trade window with the same
    // partner keeps its own.
    if (m->tradeGump == this) m->tradeGump = nullptr;
  }
}

void CTradeGump::ForgetPane(const CContainerGump* pane) {
  if (ownPane == pane) ownPane = nullptr;
  if (partnerPane == pane) partnerPane = nullptr;
}

uint32_t CTradeGump::OwnContainerSerial() const {
  CContainerObj* c = PaneContainer(ownPane);
  return c ? c->serial : 0;
}

void CTradeGump::SendCancel() const {
  PacketBuffer p;
  BuildSecureTrade(p, kTradeCancel, OwnContainerSerial(), 0, 0);
  SendWindowPacket(p);
}

void CTradeGump::SetAcceptStates(bool own, bool partner) {
  if (ownBox) {
    ownBox->state = own ? 1 : 0;
    ownBox->Redraw();
  }
  if (partnerBox) {
    partnerBox->state = partner ? 1 : 0;
    partnerBox->Redraw();
  }
}

void CTradeGump::Draw(const ScreenRect& dirty) { CGump::Draw(dirty); }

// Zero pixels of the frame are transparent, and clicks pass through them.
int CTradeGump::HitTest(int px, int py) { return FramePixel(CurrentBitmap(), px, py) != 0; }

void CTradeGump::HandleLButtonDown(int px, int py) { StartDragMove(this, dragging, px, py); }

void CTradeGump::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::ReleaseCaptureOf(this);
}

void CTradeGump::HandleMouseDrag(int px, int py) { DragMove(this, dragging, px, py); }

void CTradeGump::HandleRButtonUp(int, int) {
  // The capture is dropped first because the window may delete itself below. With an own container
  // the cancel is just sent and the window stays; without one there is no serial to name, so it
  // closes at once.
  MouseManager::SetCapture(nullptr);
  if (OwnContainerSerial() != 0) {
    SendCancel();
    return;
  }
  delete this;
}

void CTradeGump::HandleChildNotify(CGump* child) {
  if (!ownBox || child != ownBox || OwnContainerSerial() == 0 || !GameConnectionExists()) return;
  PacketBuffer p;
  // The box has already flipped when it notifies. A click on an empty box makes its state 1, the
  // packet asks for 1, and the box goes back to 0 until SetAcceptStates sets it.
  BuildSecureTrade(p, kTradeAccept, OwnContainerSerial(), ownBox->state ? 1 : 0, 0);
  SendWindowPacket(p);
  // The box shows what the server confirms, not the click.
  ownBox->state = ownBox->state ? 0 : 1;
  ownBox->Redraw();
}

CTradeGump* TradeWindowOfContainer(uint32_t serial) {
  CContainerGump* pane = ContainerWindowOf(ContainerBySerial(serial));
  // A container window whose tradeWindow is not set belongs to no trade and gives null.
  if (!pane || !pane->tradeWindow || !IsLiveObject(pane->tradeWindow)) return nullptr;
  return pane->tradeWindow;
}

void CancelTradeWith(CMobile* partner, CGump* window) {
  // The pointer is tested for life before its virtual method is called, and for its kind before
  // the cast.
  if (!window || !IsLiveObject(window) || !window->IsTradeGump()) return;
  auto* trade = static_cast<CTradeGump*>(window);
  // The cancel must go out before the delete, since the destructor releases the container whose
  // serial it carries. Both links to the partner are cut as well, so that the destructor does not
  // reach into a mobile that is being deleted.
  if (trade->OwnContainerSerial() != 0) trade->SendCancel();
  if (trade->object == partner) trade->object = nullptr;
  if (partner && partner->tradeGump == window) partner->tradeGump = nullptr;
  delete trade;
}
