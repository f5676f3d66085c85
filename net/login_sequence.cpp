/*
 * Carries a login from the first connection to the chosen character. ConnectLoginServer has
 * ChooseServer leave an address in the shared LoginState, connects and makes the current session
 * record; VerifyAccount then sends the account login. ConnectGameServer needs that session record:
 * it moves the session to the game server and sends the game login with the account and password
 * held in LoginInfo. PlayCharacter or CreateCharacter comes last, each with a freshly raised login
 * count. Shard connections take their own branch in ConnectGameServer and leave the LoginState
 * flags alone.
 */
#include "net/login_sequence.h"

#include <string>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/random.h"
#include "core/system_message.h"
#include "core/tick_source.h"
#include "net/client_packets.h"
#include "net/connection_loss.h"
#include "net/game_sock.h"
#include "net/igr_session.h"
#include "net/login_info.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"

namespace {

constexpr int kGameServerAttempts = 3;
constexpr uint8_t kLoginViewRange = 18;

// The login count ("ClientLogin") raised by one and written back before every character login or
// creation.
uint32_t NextLoginCount() {
  int32_t& count = Config().clientLogin;
  ++count;
  saveBaseConfigDirective(DirectiveId::ClientLogin, std::to_string(count).c_str());
  return static_cast<uint32_t>(count);
}

// The profession code stays 0 here; CreateCharacter fills it in afterwards.
CharacterLoginRecord LoginRecord(uint32_t count) {
  CharacterLoginRecord r;
  r.serverFileChoice = ServerFileManager::GetUserChoice() ? 1 : 0;
  r.loginCounter = count;
  return r;
}

// The connection used for the login: the old unconnected main connection goes when it belongs to
// no session.
void MakeMainConnection(CGameSock* connection) {
  CGameSock* old = NetMainConnection();
  if (old && old != connection && !FindSessionRecord(old)) NetQueueSocketDelete(old);
  NetSetMainConnection(connection);
}

// A null connection sends through the global SendPacket. The shard branch passes its connection
// explicitly, because that one need not be the main connection.
void SendGameLogin(CGameSock* connection) {
  const LoginInfo& info = TheLoginInfo();
  PacketBuffer p;
  BuildGameLogin(p, SeedWord(), info.account, info.password);
  if (connection)
    connection->SendPacket(p);
  else
    SendPacket(p);
}

}  // namespace

LoginSequenceState& LoginState() {
  static LoginSequenceState s;
  return s;
}

bool ChooseServer(int) {
  KSReport::trace("File:%s, Function:ChooseServer: begin.\n", "multcli");
  LoginSequenceState& s = LoginState();
  // Cleared first, so a return before any address is resolved cannot leave the previous server's
  // address behind.
  s.chosenAddress = 0;
  s.chosenPort = 0;
  LoginConfirmedFlag() = false;
  NetEnsureGameSocket();
  if (CGameSock* main = NetMainConnection()) {
    main->SetGameMode(0);
    main->keyVariant = 0;
  }
  const ConfigSettings& c = Config();
  // A set editServer overrides the list, so every retry then resolves the same entry and the
  // current index has no effect.
  if (c.editServer.set) return ResolveServerAddress(c.editServer, s.chosenAddress, s.chosenPort);
  const int index = c.currentLoginServer;
  if (index == 0)
    KSReport::message("ChooseServer: is there a \"login.cfg\" with a \"LoginServer\" line?\n");
  if (index < 0) {
    NetworkQuietFlag() = true;
    return false;
  }
  // Also catches an empty list, where index 0 is not below size 0.
  if (static_cast<std::size_t>(index) >= c.loginServers.size()) {
    KSReport::error("ChooseServer: no login server is configured.\n");
    return false;
  }
  return ResolveServerAddress(c.loginServers[static_cast<std::size_t>(index)], s.chosenAddress, s.chosenPort);
}

int ConnectLoginServer() {
  ConnectionLossNoticeFlag() = true;
  if (NetIsOpen()) return 1;
  ConfigSettings& c = Config();
  const int count = static_cast<int>(c.loginServers.size());
  SeedRandom(TickSource());
  c.currentLoginServer = count > 0 ? NextRandom() % count : 0;

  auto* connection = new CGameSock;
  const LoginSequenceState& s = LoginState();
  bool connected = false;
  // Makes count + 1 tries, so the first server is tried again at the end: three servers from index
  // 1 give 1, 2, 0, 1. With an empty list there is still one try, which a set editServer can
  // satisfy.
  for (int attempt = 0; attempt <= count && !connected; ++attempt) {
    // A server that cannot be chosen (a host name that does not resolve) is never connected to.
    if (ChooseServer(0) && s.chosenAddress != 0) connected = connection->Connect(s.chosenAddress, s.chosenPort) == 1;
    // The index is advanced in the settings because ChooseServer reads it from there; after a
    // success it stays on the server that answered.
    if (!connected && count > 0) c.currentLoginServer = (c.currentLoginServer + 1) % count;
  }
  if (!connected) {
    KSReport::warning("ConnectLoginServer: no login server could be reached.\n");
    // No session record or main-connection pointer refers to the object yet, so it can be deleted
    // directly.
    delete connection;
    return 0;
  }
  connection->shardFlag = 0;
  connection->loggedIn = 0;
  connection->SetGameMode(0);
  SessionRecord* record = NewSessionRecord(connection);
  record->viewRange = kLoginViewRange;
  CurrentSession() = record;
  MakeMainConnection(connection);
  return 1;
}

// An active gaming-room id switches the packet from 0x80 to 0xCF, which also carries that id.
void SendAccountLogin(CGameSock* connection, const char* account, const char* password, uint8_t nextLoginKey) {
  if (!connection) return;
  PacketBuffer p;
  if (KSIGR::IsActive()) {
    BuildIgrAccountLogin(p, account, password, nextLoginKey, KSIGR::GetIgrId().c_str());
  } else {
    BuildAccountLogin(p, account, password, nextLoginKey);
  }
  connection->SendPacket(p);
}

int VerifyAccount(const char* account, const char* password, uint8_t nextLoginKey) {
  NetProgram().showLoginBusyBox("Verifying Account... ");
  NetEnsureGameSocket();
  CGameSock* main = NetMainConnection();
  if (!main) return 0;
  SendAccountLogin(main, account, password, nextLoginKey);
  return 1;
}

void ConnectGameServer(uint32_t address, uint16_t port) {
  SessionRecord* record = CurrentSession();
  if (!record) return;
  const std::string shard = record->shardName;
  // Address 0 is taken as a full shard: the player is told and the session's connection is closed,
  // with no login sent.
  if (address == 0) {
    ShowSystemMessage(0, 3, (shard + " is full.").c_str());
    if (record->connection) record->connection->Close();
    return;
  }
  LoginSequenceState& s = LoginState();

  // A shard connection is replaced by a new object instead of being reopened. The main pointer
  // moves only if it pointed at the old one, so a switch on another shard leaves the main
  // connection alone.
  if (record->connection && record->connection->shardFlag) {
    CGameSock* old = record->connection;
    old->Close();
    NetQueueSocketDelete(old);
    auto* connection = new CGameSock;
    connection->keyVariant = 1;
    connection->shardFlag = 1;
    connection->SetGameMode(1);
    record->connection = connection;
    if (NetMainConnection() == old) NetSetMainConnection(connection);
    connection->Connect(address, port);
    SendGameLogin(connection);
    ShowSystemMessage(0, 3, ("Logging into " + shard + ".").c_str());
    return;
  }

  NetProgram().setWindowTitle("Connecting...");
  if (address != GetLocalAddress()) {
    CGameSock* main = NetMainConnection();
    // Both flags are read before NetClose and put back on the same object, so closing cannot lose
    // them for the connection that follows.
    const int shardFlag = main ? main->shardFlag : 0, loggedIn = main ? main->loggedIn : 0;
    NetClose();
    if (main) {
      main->shardFlag = shardFlag;
      main->loggedIn = loggedIn;
    }
    bool connected = false;
    for (int attempt = 0; attempt < kGameServerAttempts && !connected; ++attempt) {
      NetSetKeyVariant(1);
      connected = NetConnect(address, port) == 1;
    }
    if (!connected) {
      // Giving up removes the busy box before the message appears, then closes the connection and
      // sets the flags back to the login screens; with gameServer at 0 the window title drops the
      // server name again.
      NetProgram().closeLoginBox();
      NetProgram().showMessageBox(
          "The client could not attach to the game server. It must have been taken down, please wait a few "
          "minutes and try again.");
      NetClose();
      ConnectionLossNoticeFlag() = false;
      s.gameServer = 0;
      s.atLoginScreens = 1;
      return;
    }
    // The record must follow the main connection, or later work on the session would use a
    // different socket.
    if (record->connection != NetMainConnection()) record->connection = NetMainConnection();
    NetSetGameMode(1);
  }
  // On the connection kept (a relay to this machine's own address) the game login still passes the
  // login-stream cipher; game mode starts after it.
  NetSetKeyVariant(1);
  SendGameLogin(nullptr);
  s.gameServer = 1;
  NetSetGameMode(1);
}

void PlayCharacter(const char* name, const char*, uint32_t slot) {
  NetProgram().showLoginBusyBox("Entering Eldmere...");
  const uint32_t count = NextLoginCount();
  PacketBuffer p;
  BuildSelectCharacter(p, name, LoginRecord(count), slot, GetLocalAddress());
  SendPacket(p);
  Config().allowWindowResize = true;
}

void CreateCharacter() {
  NetProgram().showLoginBusyBox("Creating character... ");
  // Must come before LoginRecord, which reads the user's choice into byte 9 of the record.
  ServerFileManager::SetUserChoice(true);
  const uint32_t count = NextLoginCount();
  LoginInfo& info = TheLoginInfo();
  CharacterLoginRecord record = LoginRecord(count);
  record.professionCode = ProfessionCode(info.professionChoice);
  // Works on a copy, so the name, slot and address set below do not alter the shared choices. The
  // name pointer stays valid because the login record lives as long as the program.
  NewCharacter c = info.creation;
  c.name = info.creationName;
  c.slot = static_cast<uint32_t>(info.slot);
  c.localAddress = GetLocalAddress();
  PacketBuffer p;
  BuildCreateCharacter(p, c, record);
  SendPacket(p);
}

void ApplyCharacterListFlags(uint32_t flags) {
  LoginState().featureFlags = flags;
  CApp::Instance().characterListFlags = flags;
  // Bit 1 moves to bit 0, and bits 9 and up move down one place; the others are not passed on.
  // Flags 0x202 give 0x101.
  ServerFileManager::SetEnabled(static_cast<int>(((flags >> 1) & 1u) | ((flags >> 9) << 8)));
}

void login_sequence::ResetForTests() { LoginState() = LoginSequenceState{}; }
