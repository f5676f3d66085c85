// The item windows as the program runs them, headless on the sample installation against the local
// test shard: the backpack opened, coins split into the bag, a look at the bag and its property
// popup, the shirt worn by dragging it onto the paperdoll, its Help button, a trade with the shard's
// partner completed and one cancelled, a purchase and a sale at its vendor through the mouse, and
// the Log Out button back to the main menu. Frames of the way are kept in the scratch folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "gump/yes_no_gump.h"
#include "net/world_packets.h"
#include "platform/headless/headless.h"
#include "platform/present.h"
#include "render/graphic_manager.h"
#include "render/pixel_format.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "windows/container_gump.h"
#include "windows/bill_gump.h"
#include "windows/drag_gump.h"
#include "windows/item_prop_gump.h"
#include "windows/map_gump.h"
#include "windows/item_actions.h"
#include "windows/paperdoll_gump.h"
#include "windows/popup_menu.h"
#include "windows/shop_gump.h"
#include "windows/stack_gump.h"
#include "windows/trade_gump.h"
#include "world/container_obj.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/view_scroll.h"

namespace {

class ItemPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("item-play"), "");
  }
};

using shardplay::ClickAt;
using shardplay::EndChild;
using shardplay::Pump;
using shardplay::Settle;

CContainerObj* Container(uint32_t serial) {
  CObj* o = GetObjectBySerial(serial);
  return o && o->IsContainer() ? static_cast<CContainerObj*>(o) : nullptr;
}

// The frame presented last, kept beside the test binaries for a look.
void KeepFrame(testshard::Server& shard, const std::string& name) { shardplay::KeepFrame(shard, "item-play-frames", name); }

template <class T>
T* FindWindow() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (dynamic_cast<T*>(g)) return static_cast<T*>(g);
  return nullptr;
}

// The shard's item of that graphic in a container.
uint32_t ShardItemIn(testshard::Server& shard, uint32_t container, uint16_t graphic) {
  for (testshard::ShardItem* i : shard.Items().World().In(container))
    if (i->graphic == graphic) return i->serial;
  return 0;
}

// The screen point at the middle of an item shown in a container window.
void ItemPoint(CContainerGump* w, CObj* item, int& x, int& y) {
  const ScreenRect r = w->ItemRect(*item);
  x = (r.left + r.right) / 2;
  y = (r.top + r.bottom) / 2;
  w->GumpToScreenCoords(x, y);
}

// The context menu of a mobile, and its entry with that tag chosen.
bool ChooseFromMenu(testshard::Server& shard, uint32_t serial, uint16_t tag) {
  RequestContextMenu(serial);
  if (!Pump(shard, [] { return PopupMenu().menu != nullptr; })) return false;
  CPopupMenuMgr* menu = PopupMenu().menu;
  for (int y = 0; y < menu->height; ++y) {
    const int row = menu->RowAt(menu->width / 2, y);
    if (row >= 0 && menu->tags[static_cast<std::size_t>(row)] == tag) {
      menu->HandleLButtonUp(menu->width / 2, y);
      return true;
    }
  }
  return false;
}

// The screen point over a mobile where the game view's pick finds it, or false.
bool MobilePoint(uint32_t serial, int& x, int& y) {
  CDynamicObj* m = GetObjectBySerial(serial);
  if (!m) return false;
  for (int dy = 0; dy < m->box.bottom - m->box.top; dy += 2)
    for (int dx = 0; dx < m->box.right - m->box.left; dx += 2) {
      const int vx = m->box.left + dx - TheViewScroll().x, vy = m->box.top + dy - TheViewScroll().y;
      if (CObjectManager::GetObjAtScreenLoc(vx, vy) != m) continue;
      x = vx + GameViewOffset().x;
      y = vy + GameViewOffset().y;
      return true;
    }
  return false;
}

// A press and a release of the left button through the mouse manager, at a screen point.
// The item in hand given to the partner: the drag window let go over the partner in the game view.
bool GiveToPartner(testshard::Server& shard, uint32_t item, uint16_t amount) {
  CObjectManager::GetObject(GetObjectBySerial(item), amount);
  if (!Pump(shard, [&] { return shard.Items().Held() == item && TheDragGump(); })) return false;
  int px = 0, py = 0;
  if (!MobilePoint(testshard::items::kPartner, px, py)) return false;
  MouseManager::OnMouseMove(px, py);
  MouseManager::SetMousePos(px, py);
  TheDragGump()->Step(px, py);
  MouseManager::OnLButtonUp(px, py);
  if (TheDragGump()) return false;
  return Pump(shard, [] { return FindWindow<CTradeGump>() != nullptr; });
}

// A double click on the shop list's first row (it goes into the bill), then the bill signed with
// its button; the signature runs on the bill's own ticks and sends the reply.
bool BuyOrSellTheFirstRow(testshard::Server& shard, CShopGump* shop) {
  const int rx = shop->x + 120, ry = shop->y + 58 + 20;
  ClickAt(rx, ry);
  ClickAt(rx, ry);
  if (!Pump(shard, [shop] { return shop->bill.rows.size() == 1; })) return false;
  CBillGump* bill = shop->billGump;
  ClickAt(bill->x + 44, bill->y + 207);
  return bill->signing != 0 || shop->waiting != 0;
}

// The item-property popup listed in the window list, or null.
CItemPropGump* PropertyPopupOf(uint32_t serial) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsItemPropGump()) {
      auto* popup = static_cast<CItemPropGump*>(g);
      if (popup->owner && popup->owner->IsDynamic() && static_cast<CDynamicObj*>(popup->owner)->serial == serial)
        return popup;
    }
  return nullptr;
}

// A pixel of the popup's lettering as the last presented frame shows it.
bool PopupIsOnScreen(CItemPropGump* popup) {
  const FrameBitmap* b = popup->FrameAt(0);
  if (!b) return false;
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  for (int y = 0; y < b->height; ++y)
    for (int x = 0; x < b->width; ++x) {
      const uint16_t ink = b->pixels[y * b->width + x];
      if (ink <= 1) continue;
      const int sx = popup->x + x, sy = popup->y + y;
      if (sx < 0 || sy < 0 || sx >= f.width || sy >= f.height) return false;
      const uint16_t want = Use565() ? ink : Convert555To565(ink);
      return f.pixels[static_cast<std::size_t>(sy) * f.width + sx] == want;
    }
  return false;
}

[[noreturn]] void PlayWithItems() {
  namespace items = testshard::items;
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(
      shard, [] { return InGame() && ThePlayer() && ThePlayer()->Equipment(21); }));
  // The question a new installation asks at the first world entry would take the clicks on the view.
  shardplay::AnswerTheStartUpQuestion();

  // The backpack, opened from the shard's side as a use of it would (the game view's picking of
  // the player comes with the world drawing).
  CHILD_EXPECT(shard.Request("pack"));
  CHILD_EXPECT(Pump(shard, [] { return ContainerWindowOf(Container(items::kPackSerial)) != nullptr; }));
  CContainerGump* pack = ContainerWindowOf(Container(items::kPackSerial));
  const uint32_t coins = ShardItemIn(shard, items::kPackSerial, items::kCoins);
  const uint32_t bag = ShardItemIn(shard, items::kPackSerial, items::kBag);
  const uint32_t shirt = ShardItemIn(shard, items::kPackSerial, items::kShirt);
  CHILD_EXPECT(GetObjectBySerial(coins) && GetObjectBySerial(bag) && GetObjectBySerial(shirt));
  CHILD_EXPECT(GetObjectBySerial(coins)->IsInside(Container(items::kPackSerial)));
  KeepFrame(shard, "1-backpack");

  // Split: a pick-up of the coins asks how many; 200 of the 500 go into the bag (the part keeps the
  // pile's serial, the rest in the pack gets a new one).
  CObjectManager::GetObject(GetObjectBySerial(coins), 0);
  CStackGump* stack = FindWindow<CStackGump>();
  CHILD_EXPECT(stack != nullptr && stack->fullAmount == 500);
  KeepFrame(shard, "2-stack-amount");
  stack->amount = 200;
  stack->Accept();
  CHILD_EXPECT(TheDragGump() != nullptr);
  CHILD_EXPECT(Pump(shard, [&] { return shard.Items().Held() != 0; }));
  int bx = 0, by = 0;
  ItemPoint(pack, GetObjectBySerial(bag), bx, by);
  TheDragGump()->Step(bx, by);
  TheDragGump()->Drop(bx, by);
  CHILD_EXPECT(TheDragGump() == nullptr);
  CHILD_EXPECT(Pump(shard, [&] {
    CDynamicObj* part = GetObjectBySerial(coins);
    return part && part->IsInside(Container(bag)) && part->amount == 200 && !CObjectManager::DragInProgress();
  }));
  const uint32_t rest = ShardItemIn(shard, items::kPackSerial, items::kCoins);
  CHILD_EXPECT(GetObjectBySerial(rest) && GetObjectBySerial(rest)->amount == 300);

  // A look at the bag in the pack: the shard answers with its properties, a popup drawn at the
  // click over the window, gone once its lifetime has passed.
  ItemPoint(pack, GetObjectBySerial(bag), bx, by);
  ClickAt(bx, by);
  CHILD_EXPECT(Pump(shard, [&] { return PropertyPopupOf(bag) != nullptr; }));
  Settle(shard);
  CHILD_EXPECT(PopupIsOnScreen(PropertyPopupOf(bag)));
  KeepFrame(shard, "2b-properties");
  CHILD_EXPECT(Pump(shard, [&] { return PropertyPopupOf(bag) == nullptr; }));

  // Dressing: the shirt dragged onto the own paperdoll is worn on its layer.
  CHILD_EXPECT(shard.Request("doll"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CPaperdollGump>() != nullptr; }));
  CPaperdollGump* doll = FindWindow<CPaperdollGump>();
  CHILD_EXPECT(doll->IsOwn());
  CObjectManager::GetObject(GetObjectBySerial(shirt), 1);
  CHILD_EXPECT(Pump(shard, [&] { return shard.Items().Held() == shirt; }));
  const int dx = doll->x + doll->width / 2, dy = doll->y + doll->height / 2;
  TheDragGump()->Step(dx, dy);
  CHILD_EXPECT(TheDragGump()->Previewed() == doll);
  TheDragGump()->Drop(dx, dy);
  CHILD_EXPECT(Pump(shard, [&] {
    CDynamicObj* worn = ThePlayer()->Equipment(5);
    return worn && worn->serial == shirt;
  }));
  KeepFrame(shard, "3-dressed");

  // The paperdoll's Help button asks the shard for help.
  const int hx = doll->x + 185 + 5, hy = doll->y + 44 + 5;
  CHILD_EXPECT(CGumpManager::GetGumpAt(hx, hy, nullptr, true) != doll);
  ClickAt(hx, hy);
  CHILD_EXPECT(Pump(shard, [&] { return shard.CountReceived(0x9B) == 1; }));

  // A trade: the coins left in the pack given to the partner open it; the own box ticked, the
  // partner ticks its box and the trade completes.
  CHILD_EXPECT(GiveToPartner(shard, rest, 300));
  CTradeGump* trade = FindWindow<CTradeGump>();
  CHILD_EXPECT(Pump(shard, [&] {
    return trade->partnerPane && trade->partnerPane->Container() && trade->partnerPane->Container()->contents();
  }));
  KeepFrame(shard, "4-trade");
  int ox = 2, oy = 2;
  trade->ownBox->GumpToScreenCoords(ox, oy);
  MouseManager::OnMouseMove(ox, oy);
  MouseManager::SetMousePos(ox, oy);
  MouseManager::OnLButtonDown(ox, oy);
  MouseManager::OnLButtonUp(ox, oy);
  CHILD_EXPECT(Pump(shard, [&] { return shard.Items().TradesCompleted() == 1 && !FindWindow<CTradeGump>(); }));

  // A second trade, cancelled by a right click on its window.
  CHILD_EXPECT(GiveToPartner(shard, coins, 200));
  trade = FindWindow<CTradeGump>();
  MouseManager::OnRButtonDown(trade->x + 5, trade->y + 5);
  MouseManager::OnRButtonUp(trade->x + 5, trade->y + 5);
  CHILD_EXPECT(Pump(shard, [&] { return shard.Items().TradesCancelled() == 1 && !FindWindow<CTradeGump>(); }));

  // A purchase: Buy from the vendor's menu, one row into the bill, signed; the goods and the gold
  // come back and the windows close.
  const uint32_t goldBefore = shard.Items().Gold();
  CHILD_EXPECT(ChooseFromMenu(shard, items::kVendor, 1));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CShopGump>() != nullptr; }));
  CShopGump* shop = FindWindow<CShopGump>();
  CHILD_EXPECT(!shop->sell && !shop->ShownRows().empty());
  KeepFrame(shard, "5-shop");
  CHILD_EXPECT(BuyOrSellTheFirstRow(shard, shop));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CShopGump>() == nullptr; }));
  CHILD_EXPECT(shard.Items().Gold() < goldBefore);

  // A sale: Sell from the menu, the first record into the bill, signed; the gold rises.
  const uint32_t goldBeforeSale = shard.Items().Gold();
  CHILD_EXPECT(ChooseFromMenu(shard, items::kVendor, 2));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CShopGump>() != nullptr; }));
  shop = FindWindow<CShopGump>();
  CHILD_EXPECT(shop->sell && shop->RowCount() > 0);
  CHILD_EXPECT(BuyOrSellTheFirstRow(shard, shop));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CShopGump>() == nullptr; }));
  CHILD_EXPECT(shard.Items().Gold() > goldBeforeSale);
  KeepFrame(shard, "6-after-the-sale");

  // Log Out on the paperdoll, yes to its question: the client's files go to the shard, which
  // answers, and the program is back at the main menu with the world's view hidden.
  doll = FindWindow<CPaperdollGump>();
  CHILD_EXPECT(doll != nullptr);
  ClickAt(doll->x + 185 + 5, doll->y + 98 + 5);
  auto* question = dynamic_cast<CYesNoGump*>(CGumpManager::Modal());
  CHILD_EXPECT(question != nullptr && question->yesButton != nullptr);
  int qx = 4, qy = 4;
  question->yesButton->GumpToScreenCoords(qx, qy);
  ClickAt(qx, qy);
  CHILD_EXPECT(Pump(shard, [] { return !InGame() && g_MainMenuGump != nullptr && LoginScreens().accountLogin; }));
  CHILD_EXPECT(GameView() != nullptr && !GameView()->visible);
  KeepFrame(shard, "7-logged-out");
  EndChild(true);
}

TEST_F(ItemPlayTest, BackpackSplitWearTradeAndShopAgainstTheTestShard) {
  EXPECT_EXIT(PlayWithItems(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
