// PENDING: see login_road_pending.h.
#include "net/login_road_pending.h"

#include <string>

#include "core/config.h"
#include "core/ks_report.h"
#include "core/random.h"
#include "core/tick_source.h"
#include "gump/gump_manager.h"
#include "gump/waiting_gump.h"
#include "net/connection_loss.h"
#include "net/game_sock.h"
#include "net/login_packets.h"
#include "net/network.h"
#include "net/session_records.h"
#include "screens/login_screens.h"

LoginSequenceState& LoginState() {
  static LoginSequenceState s;
  return s;
}

// Closes the previous box first, so one login box is tracked at a time. The new box becomes the
// modal gump before it is added, and is recorded last for CloseLoginBox to find.
void ShowLoginBusyBox(const char* text) {
  CloseLoginBox();
  auto* box = new CWaitingGump(-1, -1, text, nullptr, true, true, false);
  CGumpManager::Modal() = box;
  box->AddGump(nullptr);
  CGumpManager::LoginBox() = box;
}

void CloseLoginBox() {
  CGump* box = CGumpManager::LoginBox();
  // The shared pointer is cleared before the delete, so code run by the destructor cannot reach
  // the dying box through it. The registry check covers a box already deleted elsewhere, whose
  // pointer here would be stale.
  CGumpManager::LoginBox() = nullptr;
  if (box && PointerRegistry::Instance().Contains(box)) delete box;
}

void ShowLoginMessageBox(const char* text, CGump* owner, bool logOutOnClose) {
  CloseLoginBox();
  CGumpManager::LoginBox() = CGumpManager::ShowMessageBox(text, owner, true, logOutOnClose);
}

int ConnectLoginServer() {
  ConnectionLossNoticeFlag() = true;
  if (NetIsOpen()) return 1;
  const ConfigSettings& c = Config();
  const int n = static_cast<int>(c.loginServers.size());
  // An empty list must leave here, since the random start and the modulo below both need n above
  // zero.
  if (n == 0) {
    KSReport::warning("ConnectLoginServer: no login server is configured.\n");
    return 0;
  }
  SeedRandom(TickSource());
  const int start = RandomInt(n);
  NetEnsureGameSocket();
  // Makes up to n + 1 tries, so the first server gets a second chance: with three servers and
  // start 2 the order is 2, 0, 1, 2.
  for (int attempt = 0; attempt <= n; ++attempt) {
    uint32_t address = 0;
    uint16_t port = 0;
    if (!ResolveServerAddress(c.loginServers[static_cast<std::size_t>((start + attempt) % n)], address, port)) continue;
    if (!NetConnect(address, port)) continue;
    CurrentSession() = NewSessionRecord(NetMainConnection());
    return 1;
  }
  return 0;
}

int VerifyAccount(const char* account, const char* password, uint8_t nextLoginKey) {
  ShowLoginBusyBox("Verifying Account... ");
  NetEnsureGameSocket();
  PacketBuffer p;
  BuildAccountLogin(p, account, password, nextLoginKey);
  SendPacket(p);
  return 1;
}

void PlayCharacter(const char* name, const char*, uint32_t slot) {
  ShowLoginBusyBox("Entering Eldmere...");
  // The count is raised and saved before the packet is built, so both carry the same number: a
  // stored 41 is saved and sent as 42.
  ++Config().clientLogin;
  saveBaseConfigDirective(DirectiveId::ClientLogin, std::to_string(Config().clientLogin).c_str());
  CharacterLoginRecord record;
  record.loginCounter = static_cast<uint32_t>(Config().clientLogin);
  PacketBuffer p;
  BuildSelectCharacter(p, name, record, slot, GetLocalAddress());
  SendPacket(p);
  Config().allowWindowResize = true;
}


// The answer is null, so callers must test it before setting a callback.
PingList* GetPingList() { return nullptr; }
void ShutdownPingList() {}

void login_road_pending::ResetForTests() { LoginState() = LoginSequenceState{}; }
