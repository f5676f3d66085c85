#include "screens/quit_game.h"

#include "net/game_sock.h"
#include "net/igr_session.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "platform/messages.h"

void QuitGame(CGump*) {
  // The changed server-stored files go out before the connection ends with the program.
  ServerFileManager::Update(true);
  if (CGameSock* connection = NetMainConnection(); connection && connection->IsOpen()) connection->Flush();
  ServerFileManager::SetEnabled(0);
  KSIGR::WaitForAllSessions();
  platform::PostQuitMessage(0);
}
void LogoutToLoginScreen() {}
