#include "screens/quit_game.h"

#include <vector>

#include "core/app.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "net/connection_loss.h"
#include "net/game_sock.h"
#include "net/gms_socket.h"
#include "net/message_store.h"
#include "net/igr_session.h"
#include "net/login_packets.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "platform/messages.h"
#include "render/dirty_rects.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"
#include "windows/map_gump.h"
#include "world/party.h"

namespace {

// One exchange at a time: pending while the server has not answered the logout confirmation. The
// remembered owner tells the two apart: a quit has one, a logout none.
struct ExitState {
  bool pending = false;
  CGump* owner = nullptr;
};
ExitState& E() {
  static ExitState e;
  return e;
}

// The first half of the exchange with a server that keeps the client files: what changed goes
// out, then the logout confirmation; the rest waits for the server's answer.
void StartFileExchange(CGump* owner) {
  ServerFileManager::Update(true);
  E().pending = true;
  E().owner = owner;
  PacketBuffer p;
  if (BuildLogoutOk(p, true)) SendPacket(p);
}

// The logout request on every session's connection, then each connection is closed and queued for
// deletion and its record freed.
void CloseEverySession() {
  std::vector<SessionRecord*> sessions = SessionList();
  for (SessionRecord* r : sessions) {
    if (CGameSock* c = r->connection) {
      SendLogoutRequest(c);
      c->Close();
      NetQueueSocketDelete(c);
      if (NetMainConnection() == c) NetSetMainConnection(nullptr);
    }
    RemoveSessionRecord(r);
    FreeSessionRecord(r);
  }
  CurrentSession() = nullptr;
  SessionList().clear();
}

}  // namespace

bool QuitPending() { return E().pending && E().owner; }

CGump* WindowCloseQuitOwner() {
  static char tag;
  return reinterpret_cast<CGump*>(&tag);
}
CGump* PendingQuitOwner() { return E().owner; }

void QuitGame(CGump* owner) {
  KSIGR::StopAllSessions();
  LoginScreenHooks& h = LoginScreenServices();
  if (ServerFileManager::IsEnabled()) {
    const bool inWorld = InGame() && NetIsConnected();
    if (inWorld && !E().pending) {
      CGumpManager::SaveDesktop();
      StartFileExchange(owner);
      return;
    }
    if (inWorld) {
      E() = ExitState{};
      ServerFileManager::SetEnabled(0);
      InGame() = false;
    }
    CApp::Instance().acctId.clear();
  } else {
    CGumpManager::SaveDesktop();
  }
  h.resetWorldStateAtLogout();
  CGumpManager::CloseAllButGameScreen();
  // What is still queued goes out before the connection ends with the program.
  if (CGameSock* connection = NetMainConnection(); connection && connection->IsOpen()) connection->Flush();
  KSIGR::WaitForAllSessions();
  platform::PostQuitMessage(0);
}

void LogoutToLoginScreen() {
  LoginScreenHooks& h = LoginScreenServices();
  if (ServerFileManager::IsEnabled()) {
    if (InGame() && NetIsConnected()) {
      if (!E().pending) {
        StartFileExchange(nullptr);
        return;
      }
      E() = ExitState{};
      ServerFileManager::SetEnabled(0);
    }
    CApp::Instance().acctId.clear();
  }
  KSIGR::StopAllSessions();
  CloseEverySession();
  NetEnsureGameSocket();

  InGame() = false;
  ShowGameView(false);
  ConnectionLossNoticeFlag() = false;
  LoginState().atLoginScreens = 1;
  LoginState().gameServer = 0;
  NetEnsureGameSocket();

  h.resetWorldStateAtLogout();
  CGumpManager::CloseAllButGameScreen();
  h.setWindowTitle(nullptr);

  LoginInfo& info = TheLoginInfo();
  info.serverName.clear();
  CopyLoginText(info.characterName, "");
  CApp::Instance().shardName.clear();

  delete g_GMSSock;
  FreeMessageTable();
  FreeAddressTable();
  g_GMSSock = new CGMSSock;
  MessengerId() = -1;

  if (!IsFullScreen()) PlaceLoginWindow();
  ClearGameViewBuffer();
  OpenMainMenu();
  ClearPartyMembers(Party());
}

void quit_game::ResetForTests() { E() = ExitState{}; }
