// The network's tables: the game-server connection a redirect asks for, what the end of a
// connection needs, what the login road and the packet handlers ask of the program, and the parts
// beside the login road.
#include "app/frame.h"
#include "app/main_window.h"
#include "app/wire_parts.h"
#include "app/war_mode.h"
#include "app/world_reset.h"
#include "gump/gump_manager.h"
#include "gump/waiting_gump.h"
#include "net/connection_loss.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "net/shard_connections.h"
#include "world/object_manager.h"

namespace {

// "Connection lost" as the login sequence's message box, with its OK button; closing it goes back
// to the account login.
void ShowLostMessageBox(const char* text) {
  CGumpManager::LoginBox() = CGumpManager::ShowMessageBox(text, nullptr, true, true);
}

}  // namespace

void WireNet() {
  NetHooks().connectGameServer = &ConnectGameServer;

  ConnectionLossHooks& loss = LossHooks();
  loss.resetWorldForShardSwitch = &ResetWorldForShardSwitch;
  loss.switchServer = &SwitchServer;
  loss.loginMessageBoxUp = [] { return CGumpManager::LoginBox() != nullptr; };
  loss.cancelDrag = &CObjectManager::DestroyDragWindow;
  loss.showLostMessageBox = &ShowLostMessageBox;
  loss.drawFrame = &RenderFrame;

  NetProgramHooks& program = NetProgram();
  program.setWindowTitle = [](const char* text) { SetWindowTitle(text); };
  program.applyWindowMode = &ApplyWindowMode;
  program.resetWorldState = &ResetWorldState;
  program.applyWarMode = &ApplyWarMode;
  program.requestWarMode = &RequestWarMode;

  // LoginFlowServices stays empty until the gaming-room session client, the server-stored files, the
  // hardware profile and the Unicode speech sender exist.
}
