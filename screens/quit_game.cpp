#include "screens/quit_game.h"

#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "net/connection_loss.h"
#include "net/game_sock.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "net/server_file_manager.h"
#include "platform/messages.h"
#include "screens/login_screens.h"

void QuitGame(CGump*) {
  // The changed server-stored files go out before the connection ends with the program.
  ServerFileManager::Update(true);
  if (CGameSock* connection = NetMainConnection(); connection && connection->IsOpen()) connection->Flush();
  ServerFileManager::SetEnabled(0);
  KSIGR::WaitForAllSessions();
  platform::PostQuitMessage(0);
}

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
