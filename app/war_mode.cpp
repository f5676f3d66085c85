/*
 * Keeps the mode asked for apart from the mode in force. A request waits in pendingWarMode until
 * ApplyWarMode is given the same mode, and the player's own flag changes there, not when the
 * request is sent.
 */
#include "app/war_mode.h"

#include "core/app.h"
#include "core/ks_report.h"
#include "net/action_packets.h"
#include "net/network.h"
#include "world/mobile.h"
#include "world/object_windows.h"
#include "world/player_object.h"

namespace {
void (*g_observer)(int) = nullptr;
}  // namespace

int PlayerWarMode() {
  const CPlayerMobile* p = ThePlayer();
  return p && p->warMode ? 1 : 0;
}

int WantedWarMode() {
  int pending = CApp::Instance().pendingWarMode;
  return pending >= 0 ? pending : PlayerWarMode();
}

void RequestWarMode(int mode) {
  CApp& app = CApp::Instance();
  CPlayerMobile* player = ThePlayer();
  if (player && player->IsAltHumanBody()) {
    PacketBuffer death;
    BuildDeathChoice(death, 0);
    SendPacket(death);
  }
  // The opposite of the confirmed mode, not of the pending one: two quick toggles in peace both
  // ask for war.
  if (mode < 0) mode = PlayerWarMode() ? 0 : 1;
  mode = mode ? 1 : 0;
  app.pendingWarMode = mode;
  KSReport::trace("RequestWarMode: asking for %s.\n", mode ? "war" : "peace");
  PacketBuffer p;
  BuildWarMode(p, static_cast<uint8_t>(mode), app.fightingStyle);
  SendPacket(p);
  if (g_observer) g_observer(mode);
}

void ApplyWarMode(int mode) {
  CApp& app = CApp::Instance();
  // -1 means nothing is pending. This comes before the player check, so a confirmation counts even
  // without a player.
  if (mode == app.pendingWarMode) app.pendingWarMode = -1;
  CPlayerMobile* player = ThePlayer();
  if (!player) return;
  // Taken out of its cell and put back, so that it is drawn again in its new stance.
  bool inGrid = player->inList != 0;
  if (inGrid) player->RemoveFromDrawList();
  player->warMode = mode ? 1 : 0;
  if (inGrid) player->AddToDrawList();
  WindowServices().paperdollsDirty(player);
}

void SetWarModeRequestObserverForTests(void (*observer)(int)) { g_observer = observer; }
