// The in-game windows' tables: what the world objects ask of the windows that show them, where
// system messages go, and what the game view asks of the program. The entries of windows that are
// not there yet stay empty (a call logs once).
#include "app/targeting.h"
#include "app/wire_parts.h"
#include "windows/bark_gump.h"
#include "windows/game_view_hooks.h"
#include "render/missile_gump.h"
#include "windows/object_windows.h"
#include "windows/packet_windows.h"
#include "windows/status_gump.h"
#include "windows/system_message_sink.h"
#include "windows/target_gump.h"
#include "world/mobile.h"

void WireWindows() {
  ObjectWindowServices& w = WindowServices();
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  w.endEffectsOf = &EndEffectsOf;
  w.closeWindow = &CloseLiveWindow;
  w.barksFollow = &BarksFollow;
  // Empty until their windows exist: paperdollsDirty, itemPlacedInContainer, containerAreaChanged,
  // shopListChanged, forgetMarkedItem, relayoutBulletinLine, cancelTrade, rebuildRadar.

  // A system line is an ownerless bark in the game view's system-message column.
  SystemMessages().deliver = &DeliverSystemBark;
  SystemMessages().deliverUnicode = &DeliverUnicodeSystemBark;

  GameViewServices().sendTargetCancel = &SendTargetCancel;

  // The status packets fill the status and target bars. Empty until their windows exist: shopGold,
  // containerContentsArrived, closeContainerOnMove and the skills window's entries.
  PacketWindowServices& p = PacketWindows();
  p.refreshStatusBars = &RefreshStatusBarsOf;
  p.statusRecordArrived = &StatusBarsTakeRecord;
  p.statusValuesArrived = &StatusBarsTakeValues;
  p.targetBarHits = &TargetBarsTakeHits;
  p.closeAllTargetBars = &CloseAllTargetBars;
  p.closeTargetGump = &CloseTargetGump;
  p.openCombatantGump = [](CObj* combatant) {
    if (combatant && combatant->IsMobile()) OpenCombatantGump(static_cast<CMobile*>(combatant));
  };
}
