// The container, shop, trade, menu, dialog, targeting, quest-arrow and item-property packets on a
// live world: the player with a backpack of items, a vendor with its stock, a trade partner, the
// windows they open ticking, painting, clicked and losing their objects in between. Input: records
// of a selector byte, a length byte and that many payload bytes; a selector names a packet (the
// payload follows its id, cut or short as it comes) or a step of the world.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/app.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "tests/fuzz/fuzz_window_setup.h"
#include "tests/fuzz/fuzz_window_steps.h"
#include "windows/container_gump.h"
#include "windows/drag_gump.h"
#include "windows/item_windows.h"
#include "windows/shop_gump.h"
#include "windows/targeting_state.h"
#include "windows/text_manager.h"
#include "windows/trade_gump.h"
#include "windows/window_closing.h"
#include "world/container_obj.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

using namespace fuzzwindows;

constexpr int kCentre = 1000;
constexpr uint8_t kPackets[] = {0x24, 0x88, 0x8B, 0x74, 0x9E, 0x3B, 0x6F, 0x7C, 0x95, 0xAB,
                                0xB0, 0x98, 0x9A, 0xC2, 0x6C, 0x99, 0xB4, 0xBA, 0xBF};
// The serials the seeds name: the player, the backpack, the vendor and its two lists, the partner,
// two trade boxes, a bag and a pile of coins in the backpack.
constexpr uint32_t kPlayer = 1, kPack = 0x40000100, kVendor = 0x20, kStock = 0x40000200, kResale = 0x40000201;
constexpr uint32_t kPartner = 0x21, kOwnBox = 0x40000300, kTheirBox = 0x40000301, kBag = 0x40000400,
                   kCoins = 0x40000401;

// Item properties are journalled and measured in the Unicode fonts the shared set-up serves.
void OwnHooks() {
  gumpsvc::Get().objectIsMobileOrCorpse = [](CObj* o) { return o && (o->IsMobile() || o->IsCorpse()); };
  WorldActions().createDragGump = &CreateDragGump;
  WorldActions().openStackGump = [](CObj* o) { return CGumpManager::OpenGump(o, 49); };
  SystemMessageShow().show = &ShowSystemMessageInGame;
  SystemMessageShow().showUnicode = &ShowUnicodeSystemMessageInGame;
  ObjectWindowServices& w = WindowServices();
  w.closeWindow = &CloseLiveWindow;
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  w.itemPlacedInContainer = &PlaceItemInWindow;
  w.containerAreaChanged = &ContainerAreaChanged;
  w.forgetMarkedItem = &ForgetMarkedItem;
  w.shopListChanged = &ShopListChanged;
  w.cancelTrade = &CancelTradeWith;
  w.paperdollsDirty = &MarkPaperdollsDirty;
}

void PutIn(uint32_t serial, uint16_t graphic, uint32_t container, int x, int y, uint16_t amount) {
  ContainerItemUpdate u;
  u.serial = serial;
  u.graphic = graphic;
  u.x = static_cast<int16_t>(x);
  u.y = static_cast<int16_t>(y);
  u.amount = amount;
  u.containerSerial = container;
  CObjectManager::AddToContainer(u);
}

CMobile* Mobile(uint32_t serial, int x) {
  auto* m = new CMobile(serial, 400, 0);
  m->PlaceInWorld(kCentre + x, kCentre, 0);
  return m;
}

void MakeWorld() {
  CGumpManager::ResetForTests();
  RegisterItemWindowFactories();
  CObjectManager::ResetForTests();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  auto* player = new CPlayerMobile(kPlayer, 400, 0);
  player->PlaceInWorld(kCentre, kCentre, 0);
  (new CContainerObj(kPack, 3701, 0, true))->EquipOn(player, 21);
  PutIn(kBag, 3702, kPack, 60, 80, 1);
  PutIn(kCoins, 3821, kPack, 90, 90, 40);
  PutIn(kOwnBox, 3702, kPlayer, 0, 0, 1);
  CMobile* vendor = Mobile(kVendor, 1);
  (new CContainerObj(kStock, 11000, 0, true))->EquipOn(vendor, 26);
  (new CContainerObj(kResale, 11000, 0, true))->EquipOn(vendor, 27);
  for (uint32_t i = 0; i < 6; ++i) PutIn(0x40000210 + i, i % 2 ? 200 : 2512, i < 4 ? kStock : kResale, static_cast<int>(i), 0, 5);
  Mobile(kPartner, -1);
  PutIn(kTheirBox, 3702, kPartner, 0, 0, 1);
}

void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  const int x = n > 0 ? p[0] * 3 : 100, y = n > 1 ? p[1] * 2 : 100;
  if (PaintOrPress(selector % 8, x, y)) return;
  switch (selector % 8) {
    case 0: Tick(); break;
    case 5: {
      const uint32_t serials[] = {kVendor, kPartner, kStock, kBag, kCoins, kOwnBox, kTheirBox, 0x40000211};
      ReleaseOneOf(serials, n ? p[0] : 0);
      break;
    }
    case 6:
      Now() += 600;
      MouseManager::Update();
      break;
    default:
      if (CDynamicObj* coins = GetObjectBySerial(kCoins)) CObjectManager::GetObject(coins, n ? p[0] : 0);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SetUpOnce(&OwnHooks);
  MakeWorld();
  PacketsAndSteps(data, size, kPackets, &Step);
  EndRun([] {
    CApp::Instance().targeting = false;
    targeting_state::ResetForTests();
  });
  return 0;
}
