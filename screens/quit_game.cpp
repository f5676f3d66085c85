#include "screens/quit_game.h"

#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "net/connection_loss.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "platform/messages.h"
#include "screens/login_screens.h"

void QuitGame(CGump*) { platform::PostQuitMessage(0); }

bool QuitPending() { return false; }

// Ends the session and goes back to the account login: the connection closes without a loss
// notice, the world is forgotten and a fresh main menu replaces every window.
void LogoutToLoginScreen() {
  ConnectionLossNoticeFlag() = false;
  LoginState().gameServer = 0;
  NetClose();
  InGame() = false;
  NetProgram().resetWorldState();
  CGumpManager::CloseAllGumps();
  OpenMainMenu();
  NetProgram().setWindowTitle(nullptr);
}
