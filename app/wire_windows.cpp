// The in-game windows' tables: what the world objects ask of the windows that show them, where
// system messages go, and what the item windows ask of the program. The entries of windows that are
// not there yet stay empty (a call logs once).
#include "app/war_mode.h"
#include "app/wire_parts.h"
#include "render/missile_gump.h"
#include "windows/container_gump.h"
#include "windows/item_window_hooks.h"
#include "windows/item_windows.h"
#include "windows/object_windows.h"
#include "windows/packet_windows.h"
#include "windows/shop_gump.h"
#include "windows/trade_gump.h"

void WireWindows() {
  ObjectWindowServices& w = WindowServices();
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  w.endEffectsOf = &EndEffectsOf;
  w.closeWindow = &CloseLiveWindow;
  w.paperdollsDirty = &MarkPaperdollsDirty;
  w.itemPlacedInContainer = &PlaceItemInWindow;
  w.containerAreaChanged = &ContainerAreaChanged;
  w.forgetMarkedItem = &ForgetMarkedItem;
  w.shopListChanged = &ShopListChanged;
  w.cancelTrade = &CancelTradeWith;
  // Empty until their windows exist: relayoutBulletinLine, barksFollow, rebuildRadar; and
  // SystemMessages.deliver and deliverUnicode, the game view's system-message column (until then
  // the line goes to the journal only). The PacketWindows table's status and target bars and skills
  // window stay empty the same way.
  PacketWindowServices& packets = PacketWindows();
  packets.shopGold = &ShopGoldArrived;
  packets.containerContentsArrived = &ContainerContentsArrived;
  packets.closeContainerOnMove = &CloseContainerOnMove;

  ItemWindowActionHooks& items = ItemWindowActions();
  items.requestWarMode = &RequestWarMode;
  // openStatusBar and askToQuit stay empty until the status bars and the yes/no box exist.
  RegisterItemWindowFactories();
}
