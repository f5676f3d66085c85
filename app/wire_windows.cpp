// The in-game windows' tables: what the world objects ask of the windows that show them, and where
// system messages go. Most of those windows are not there yet; their entries say so once.
#include "app/wire_not_built.h"
#include "app/wire_parts.h"
#include "windows/object_windows.h"
#include "windows/packet_windows.h"
#include "windows/system_message_sink.h"
#include "windows/text_manager.h"

void WireWindows() {
  ObjectWindowServices& w = WindowServices();
  InstallNotBuiltYet(w.paperdollsDirty, "the paperdoll window");
  InstallNotBuiltYet(w.itemPlacedInContainer, "the container window");
  InstallNotBuiltYet(w.containerAreaChanged, "the container window");
  InstallNotBuiltYet(w.shopListChanged, "the shop window");
  InstallNotBuiltYet(w.forgetMarkedItem, "the container window");
  InstallNotBuiltYet(w.relayoutBulletinLine, "the bulletin board window");
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  InstallNotBuiltYet(w.cancelTrade, "the secure trade window");
  InstallNotBuiltYet(w.endEffectsOf, "the graphical effects");
  InstallNotBuiltYet(w.barksFollow, "the placing of barks over the game view");
  InstallNotBuiltYet(w.rebuildRadar, "the radar window");
  w.closeWindow = &CloseLiveWindow;

  // The status bars, target bars, skills, shop and container windows the packets fill.
  PacketWindowServices& p = PacketWindows();
  InstallNotBuiltYet(p.refreshStatusBars, "the status bars");
  InstallNotBuiltYet(p.statusRecordArrived, "the status bars");
  InstallNotBuiltYet(p.statusValuesArrived, "the status bars");
  InstallNotBuiltYet(p.targetBarHits, "the target health bars");
  InstallNotBuiltYet(p.closeAllTargetBars, "the target health bars");
  InstallNotBuiltYet(p.closeTargetGump, "the target health bars");
  InstallNotBuiltYet(p.openCombatantGump, "the target health bars");
  InstallNotBuiltYet(p.shopGold, "the shop window");
  InstallNotBuiltYet(p.containerContentsArrived, "the container window");
  InstallNotBuiltYet(p.closeContainerOnMove, "the container window");
  InstallNotBuiltYet(p.reportSkillChange, "the skills window");
  InstallNotBuiltYet(p.skillUpdated, "the skills window");
  InstallNotBuiltYet(p.skillListArrived, "the skills window");
  InstallNotBuiltYet(p.skillGumpPending, "the skills window");
  InstallNotBuiltYet(p.setSkillGumpPending, "the skills window");

  // The system-message column of the game view is not there yet: the line goes to the journal only.
  NotBuiltNote column(SystemMessages().deliver, "the system-message column", "the line went to the journal only");
  SystemMessages().deliver = [column](int hue, int, const char* text) {
    column();
    TextManager::AddText(text, hue);
  };
}
