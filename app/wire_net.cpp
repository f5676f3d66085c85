// The network's tables: the game-server connection a redirect asks for, what the end of a
// connection needs, what the login road and the packet handlers ask of the program, and the parts
// beside the login road.
#include "app/frame.h"
#include "app/main_window.h"
#include "app/wire_not_built.h"
#include "app/wire_parts.h"
#include "app/war_mode.h"
#include "app/world_reset.h"
#include "gump/gump_manager.h"
#include "gump/waiting_gump.h"
#include "net/connection_loss.h"
#include "net/login_flow_services.h"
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

void WireLoginFlowServices() {
  LoginFlowServices& s = LoginServices();
  InstallNotBuiltYet(s.igrActive, "the gaming-room session client");
  InstallNotBuiltYet(s.igrStoredId, "the gaming-room session client");
  InstallNotBuiltYet(s.igrServerConfirm, "the gaming-room session client");
  InstallNotBuiltYet(s.igrWaitForAllSessions, "the gaming-room session client");
  InstallNotBuiltYet(s.serverFilesSetEnabled, "the server-stored client files");
  InstallNotBuiltYet(s.serverFilesEnabled, "the server-stored client files");
  InstallNotBuiltYet(s.serverFilesReceive, "the server-stored client files");
  InstallNotBuiltYet(s.serverFilesUserChoice, "the server-stored client files");
  InstallNotBuiltYet(s.serverFilesSetUserChoice, "the server-stored client files");
  InstallNotBuiltYet(s.serverFilesVerbose, "the server-stored client files");
  InstallNotBuiltYet(s.serverFilesClearState, "the server-stored client files");
  InstallNotBuiltYet(s.buildHardwareProfile, "the hardware profile");
  InstallNotBuiltYet(s.loadHardwareProfile, "the hardware profile");
  InstallNotBuiltYet(s.saveHardwareProfile, "the hardware profile");
  InstallNotBuiltYet(s.localTimeZoneHours, "the hardware profile");
  InstallNotBuiltYet(s.sendAsciiAsUnicodeSpeech, "the Unicode speech sender");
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

  WireLoginFlowServices();
}
