// The in-game windows' tables: what the world objects ask of the windows that show them, where
// system messages go, and what the game view and the item windows ask of the program. The entries
// of windows that are not there yet stay empty (a call logs once).
#include "app/targeting.h"
#include "app/war_mode.h"
#include "app/wire_parts.h"
#include "gump/button_callbacks.h"
#include "gump/gump_manager.h"
#include "gump/yes_no_gump.h"
#include "scene/missile_gump.h"
#include "screens/quit_game.h"
#include "windows/bark_gump.h"
#include "windows/container_gump.h"
#include "windows/game_view_hooks.h"
#include "windows/item_window_hooks.h"
#include "windows/bb_gump.h"
#include "windows/item_windows.h"
#include "windows/journal_gump.h"
#include "windows/object_barks.h"
#include "windows/packet_windows.h"
#include "windows/radar_gump.h"
#include "windows/reading_windows.h"
#include "windows/shop_gump.h"
#include "windows/skill_gump.h"
#include "windows/status_gump.h"
#include "windows/system_message_sink.h"
#include "windows/target_gump.h"
#include "windows/text_manager.h"
#include "windows/trade_gump.h"
#include "windows/window_closing.h"
#include "world/mobile.h"

void WireWindows() {
  ObjectWindowServices& w = WindowServices();
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  w.endEffectsOf = &EndEffectsOf;
  w.closeWindow = &CloseLiveWindow;
  w.paperdollsDirty = &MarkPaperdollsDirty;
  w.itemPlacedInContainer = &ItemEnteredContainer;
  w.relayoutBulletinLine = &RelayoutBulletinLine;
  w.containerAreaChanged = &ContainerChangedAt;
  w.forgetMarkedItem = &ForgetMarkedItem;
  w.shopListChanged = &ShopListChanged;
  w.cancelTrade = &CancelTradeWith;
  w.barksFollow = &BarksFollow;
  w.forgetObject = &ForgetWindowObject;
  w.viewKind = &ObjectViewKindOf;
  w.closeUnreachableContainers = &CloseUnreachableContainers;
  w.rebuildRadar = &RebuildRadarIfOpen;
  InstallObjectBarks(ObjectBarks());

  // A system line is an ownerless bark in the game view's system-message column.
  SystemMessageShow().show = &ShowSystemMessageInGame;
  SystemMessageShow().showUnicode = &ShowUnicodeSystemMessageInGame;
  SystemMessages().deliver = &DeliverSystemBark;
  SystemMessages().deliverUnicode = &DeliverUnicodeSystemBark;

  GameViewServices().sendTargetCancel = &SendTargetCancel;

  // The status packets fill the status and target bars, the shops' gold and the container windows.
  PacketWindowServices& p = PacketWindows();
  p.skillGumpPending = &GetSkillGumpPending;
  p.setSkillGumpPending = &SetSkillGumpPending;
  p.reportSkillChange = &ReportSkillChange;
  p.skillUpdated = &SkillUpdated;
  p.skillListArrived = &SkillListArrived;
  p.refreshStatusBars = &RefreshStatusBarsOf;
  p.statusRecordArrived = &StatusBarsTakeRecord;
  p.statusValuesArrived = &StatusBarsTakeValues;
  p.targetBarHits = &TargetBarsTakeHits;
  p.closeAllTargetBars = &CloseAllTargetBars;
  p.closeTargetGump = &CloseTargetGump;
  p.openCombatantGump = [](CObj* combatant) {
    if (combatant && combatant->IsMobile()) OpenCombatantGump(static_cast<CMobile*>(combatant));
  };
  p.shopGold = &ShopGoldArrived;
  p.containerContentsArrived = &ContainerContentsReplaced;
  p.closeContainerOnMove = &CloseContainerOnMove;

  ItemWindowActionHooks& items = ItemWindowActions();
  items.requestWarMode = &RequestWarMode;
  // The paperdoll's Status button: a new bar, full for the player, small for others (gump id 8).
  items.openStatusBar = [](CMobile* mobile) { CGumpManager::OpenGump(mobile, 8, nullptr, false, true); };
  // Its Log Out button asks first; yes goes back to the login screen.
  items.askToQuit = [](CGump* owner) {
    ShowYesNoBox(
        "Quit         Kestra Online?",
        [](CGump* box) {
          CloseOwnerCallback(box);
          LogoutToLoginScreen();
        },
        &CloseOwnerCallback, owner);
  };
  RegisterItemWindowFactories();
  RegisterJournalFactory();
  RegisterRadarFactories();
}
