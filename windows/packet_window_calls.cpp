/*
 * Carries out what the packet handlers ask of the item, shop, trade, paperdoll and reading
 * windows. WindowCalls gives the handlers one shared instance, or the recorder a test has
 * installed. Several methods look for a window that is already open before they make one, and then
 * update, keep or replace it. While the gump manager's container queue is busy, newly opened
 * containers and spellbooks are also handed to it to receive their saved places.
 */
#include "windows/packet_window_calls.h"

#include <algorithm>

#include "gump/desktop_file.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/static_gumps.h"
#include "windows/bill_gump.h"
#include "windows/hue_gump.h"
#include "windows/item_prop_gump.h"
#include "windows/paperdoll_gump.h"
#include "windows/pointer_gump.h"
#include "windows/reading_windows.h"
#include "windows/spellbook_gump.h"
#include "windows/trade_gump.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

// Returns a reference to the one static pointer, so setting and reading it go through the same
// place.
PacketWindowCalls*& Override() {
  static PacketWindowCalls* calls = nullptr;
  return calls;
}

}  // namespace

PacketWindowCalls& WindowCalls() {
  static PacketWindowCalls program;
  // Looked up on every call, so a recorder takes effect at the next WindowCalls(); a reference
  // kept from before still names the previous object.
  return Override() ? *Override() : program;
}

void SetWindowCallsForTests(PacketWindowCalls* calls) { Override() = calls; }

void PacketWindowCalls::OpenGump(CObj* object, int gumpId, bool asContainer) {
  CGump* window = CGumpManager::OpenGump(object, gumpId, nullptr, asContainer, false);
  // A container the desktop asked for again takes its saved place.
  if (window && asContainer && object && object->IsDynamic() && CGumpManager::IsContainerQueueBusy())
    CGumpManager::PlaceReopenedContainer(static_cast<CDynamicObj*>(object)->serial, window, nullptr);
}

void PacketWindowCalls::OpenSpellbook(CObj* book) {
  CGump* window = ::OpenSpellbook(book);
  // A spellbook the desktop asked for again takes its saved place and opens at its saved page.
  if (!window || !book || !book->IsDynamic() || !CGumpManager::IsContainerQueueBusy()) return;
  // Starts at -1 so that "no saved page" differs from page 0, which is a page to turn to.
  int leftPage = -1;
  // The spellbook goes in the third argument, where OpenGump passes its container window in the
  // second.
  CGumpManager::PlaceReopenedContainer(static_cast<CDynamicObj*>(book)->serial, nullptr, window, &leftPage);
  if (leftPage >= 0 && window->IsSpellbookGump())
    static_cast<CSpellbookGump*>(window)->TurnTo(leftPage);
}

void PacketWindowCalls::Radar(int gumpId, bool open) {
  if (open) {
    OpenRadar(gumpId);
    return;
  }
  // Closing ignores gumpId: every radar window goes, whichever one was opened.
  CGumpManager::CloseGumpsWhere([](CGump* g) { return g->IsRadarGump() != 0; });
}

void PacketWindowCalls::DyeWindow(const DyeRequest& dye) { OpenDyePicker(dye.serial, dye.replyWord, dye.graphic); }

void PacketWindowCalls::OpenPaperdoll(CMobile* mobile, const std::string& title, uint8_t flags) {
  if (!mobile) return;
  // A mobile keeps a single paperdoll. The open one is brought back and given the new title, and
  // flags plays no part on this path.
  if (CPaperdollGump* open = PaperdollOf(mobile)) {
    if (open->minimised) open->Restore();
    open->ClampToScreen();
    open->BringToFront(false);
    open->title = title;
    open->SetDirty();
    return;
  }
  // A new paperdoll stands at the right edge of the screen, by the width of the doll's art.
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(2000, w, h);
  // With a screen 1000 wide and art 260 wide the doll starts at x = 740, at the top.
  auto* doll = new CPaperdollGump(GumpScreenSize().width - w, 0, mobile, title, flags);
  // The desktop's saved paperdoll place goes to the first paperdoll made after the load, and in the
  // default layout that one stands beside the game view.
  DesktopState& desktop = DesktopState::Instance();
  DesktopReopenRecord saved;
  // A saved place replaces the right-edge position before the doll is added to the screen.
  if (desktop.TakeReopenRecord(kDskPaperdoll, saved)) {
    doll->x = saved.x;
    doll->y = saved.y;
    doll->minimised = saved.minimised ? 1 : 0;
  }
  doll->AddGump(nullptr);
  // Good for one paperdoll only, so it is cleared on use. It comes after the saved place and
  // therefore has the last word on the position.
  if (desktop.placeNextPaperdoll) {
    desktop.placeNextPaperdoll = false;
    doll->PlaceBesideGameView();
  }
}

void PacketWindowCalls::OpenSign(const SignRequest& sign, CObj* object) {
  // A sign already open for the object is kept and the request dropped. Without an object there is
  // nothing to match, so each request opens a new sign.
  if (object)
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (IsLiveObject(g) && g->IsSignGump() && g->object == object) return;
  // The second text wins; the first is shown only when the second is empty.
  const std::string& text = sign.second.empty() ? sign.first : sign.second;
  auto* g = new CSignGump(100, 100, sign.art, 0, text.c_str(), object);
  g->AddGump(nullptr);
}

void PacketWindowCalls::OpenSellWindow(CMobile* vendor, std::vector<SellRecord> records) {
  if (!vendor) return;
  // The vendor's earlier shop windows go first, so the new list replaces them and does not stand
  // beside them.
  for (CShopGump* open : ShopWindowsOf(vendor)) delete open;
  auto* shop = new CShopGump(100, 0, vendor, std::move(records));
  shop->AddGump(nullptr);
  if (shop->billGump) shop->billGump->BringToFront(false);
}

void PacketWindowCalls::CloseShop(uint32_t vendor, uint8_t flag) { ::CloseShop(vendor, flag); }

void PacketWindowCalls::OpenTrade(CMobile* partner, uint32_t own, uint32_t other, const std::string& name) {
  auto* trade = new CTradeGump(partner, own, other, name);
  trade->AddGump(nullptr);
}

void PacketWindowCalls::CloseTrade(uint32_t container) {
  // A container that belongs to no open trade is ignored, here and in TradeAcceptStates.
  if (CTradeGump* trade = TradeWindowOfContainer(container)) delete trade;
}

void PacketWindowCalls::TradeAcceptStates(uint32_t container, bool own, bool partner) {
  if (CTradeGump* trade = TradeWindowOfContainer(container)) trade->SetAcceptStates(own, partner);
}

void PacketWindowCalls::NameArrived(uint32_t, const std::string& name) {
  // A reference to the shared slot. It is emptied even when the control has died, so a later name
  // finds nobody waiting.
  CInputControlGump*& waiting = NameWaitingControl();
  if (waiting && IsLiveObject(waiting)) waiting->SetText(name.c_str());
  waiting = nullptr;
}

void PacketWindowCalls::QuestArrow(int x, int y, bool show) { SetPointerGump(x, y, show ? 1 : 0); }

void PacketWindowCalls::PopupMenuArrived(uint32_t serial, std::vector<PopupMenuEntry> entries) {
  ShowPopupMenu(serial, std::move(entries));
}

void PacketWindowCalls::ItemProperties(const ItemPropertyList& list) {
  // Properties of an object that is not known are dropped.
  CDynamicObj* object = GetObjectBySerial(list.serial);
  if (!object) return;
  CItemPropGump* popup = MakeItemPropGump(list.title, object);
  if (!popup) return;
  for (const ItemPropertyList::Line& l : list.lines) popup->AddLine(l.number, l.value);
  if (list.hasArguments) popup->SetArguments(list.arguments.data(), list.arguments.size());
  if (list.propertyListCleared) popup->ClearPropertyList();
  // Comes last, once the lines and arguments the frame has to hold are in place.
  popup->BuildFrame();
}
