/*
 * Gives the item windows one way to reach the server: a click becomes a target pick, a context
 * menu request or a single-click packet, tried in that order, and packets leave through the world
 * actions' send hook.
 */
#include "windows/item_actions.h"

#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/network.h"
#include "net/world_packets.h"
#include "windows/item_window_hooks.h"
#include "windows/popup_menu.h"
#include "windows/targeting_state.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/world_actions.h"

void SendWindowPacket(const PacketBuffer& packet) {
  // An overflowed packet is incomplete, so it is dropped whole rather than sent cut short.
  if (packet.empty() || packet.overflowed()) return;
  WorldActions().sendPacket(std::vector<uint8_t>(packet.data(), packet.data() + packet.size()));
}

bool GameConnectionExists() { return NetMainConnection() != nullptr; }

bool TargetCursorWaits() { return CApp::Instance().targeting && static_cast<bool>(Targeting().callback); }

bool ContextMenusEnabled() { return (CApp::Instance().characterListFlags & 0x08) != 0 || EditServerConfigured(); }

void SingleClickItem(CDynamicObj* item) {
  if (!item) return;
  if (TargetCursorWaits()) {
    PickTarget(item);
    return;
  }
  // The setting says which Shift state opens the menu: when it is off, a plain click asks for the
  // menu and a Shift click sends the single click.
  if (MouseManager::ShiftAtRelease() == Config().shiftForContext && ContextMenusEnabled()) {
    RequestContextMenu(item->serial);
    return;
  }
  PacketBuffer p;
  BuildSingleClick(p, item->serial);
  SendWindowPacket(p);
}

void PlayWindowSound(int soundId) { PlayWorldSound(soundId, false, 0, 0); }

ItemWindowActionHooks& ItemWindowActions() { return HookTableInstance<ItemWindowActionHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (ItemWindowActions(), true);
