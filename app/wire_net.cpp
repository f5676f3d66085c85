// The network's tables: the game-server connection a redirect asks for, and what the end of a
// connection needs.
#include "app/frame.h"
#include "app/wire_parts.h"
#include "app/world_reset.h"
#include "gump/gump_manager.h"
#include "gump/waiting_gump.h"
#include "net/connection_loss.h"
#include "net/network.h"
#include "world/object_manager.h"

namespace {

// "Connection lost" as the login sequence's message box, with its OK button; closing it goes back
// to the account login.
void ShowLostMessageBox(const char* text) {
  CGumpManager::LoginBox() = CGumpManager::ShowMessageBox(text, nullptr, true, true);
}

}  // namespace

void WireNet() {
  // Network.connectGameServer stays empty until the login sequence connects to game servers.

  ConnectionLossHooks& loss = LossHooks();
  // The shard switch is not there yet: the world is forgotten as on a connection to another server.
  loss.resetWorldForShardSwitch = &ResetWorldState;
  // switchServer stays empty until the shard switch exists.
  loss.loginMessageBoxUp = [] { return CGumpManager::LoginBox() != nullptr; };
  loss.cancelDrag = &CObjectManager::DestroyDragWindow;
  loss.showLostMessageBox = &ShowLostMessageBox;
  loss.drawFrame = &RenderFrame;
}
