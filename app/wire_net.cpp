// The network's tables: the game-server connection a redirect asks for, what the end of a
// connection needs, what the login road and the packet handlers ask of the program, and the parts
// beside the login road.
#include <cstring>

#include "app/frame.h"
#include "app/main_window.h"
#include "app/war_mode.h"
#include "app/wire_parts.h"
#include "app/world_reset.h"
#include "gump/gump_manager.h"
#include "gump/login_box.h"
#include "gump/macro_file.h"
#include "gump/popup_menu.h"
#include "gump/waiting_gump.h"
#include "handlers/packet_handlers.h"
#include "net/connection_loss.h"
#include "net/login_flow_services.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "net/shard_connections.h"
#include "net/speech_queue.h"
#include "world/object_manager.h"

namespace {

// "Connection lost" as the login sequence's message box, with its OK button; closing it goes back
// to the account login.
void ShowLostMessageBox(const char* text) {
  CGumpManager::LoginBox() = CGumpManager::ShowMessageBox(text, nullptr, true, true);
}

}  // namespace

void WireNet() {
  InstallPacketHandlers();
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
  program.showLoginBusyBox = &ShowLoginBusyBox;
  program.closeLoginBox = &CloseLoginBox;
  program.showMessageBox = [](const char* text) { CGumpManager::ShowMessageBox(text, nullptr, true, false); };
  program.reloadMacros = [] { LoadMacros(); };
  program.openMenuAtPointer = [](std::vector<MenuChoice> choices, std::function<void(int id)> chosen) {
    std::vector<PopupMenuItem> items;
    for (MenuChoice& c : choices) items.push_back(PopupMenuItem{std::move(c.text), c.id, c.greyed});
    CPopupMenuGump::OpenAtPointer(std::move(items), std::move(chosen));
  };

  // The shard switch's text command goes out as Unicode speech, outside the throttle.
  LoginServices().sendAsciiAsUnicodeSpeech = [](const char* text, int type) {
    SendAsciiAsUnicodeSpeech(text, static_cast<int32_t>(text ? std::strlen(text) : 0), type);
  };
}
