/*
 * Keeps the main connection, the socket deletion list and the login and keep-alive state in one
 * place and drives them from the main loop. A pass of NetService frees the queued sockets, makes
 * sure a main connection exists, serves the sessions one by one with each set as current, and
 * polls the messenger socket last. Code run by a pass can queue a socket or ask for a redirect;
 * both are only noted and carried out by NetService later. Sends go through the main connection
 * and are dropped without a word when there is none.
 */
#include "net/network.h"

#include <algorithm>
#include <vector>

#include "core/config.h"
#include "core/game_clock.h"
#include "core/ks_report.h"
#include "net/client_packets.h"
#include "net/game_sock.h"
#include "net/gms_socket.h"
#include "net/packet_lengths.h"
#include "net/session_records.h"
#include "platform/socket.h"

CNetInfo* g_NetInfo = nullptr;

namespace {

constexpr uint32_t kKeepAliveIntervalMs = 61000;

struct NetState {
  CGameSock* main = nullptr;
  std::vector<CSocket*> deletion;
  bool loginConfirmed = false;
  uint32_t keepAliveClock = 0;  // tick count of the last keep-alive or restart
  bool quiet = false;
  bool editServer = false;
};

// Built at first use, so code running during static initialisation can reach it whatever the order
// of the source files.
NetState& N() {
  static NetState s;
  return s;
}

void DestroyQueued() {
  NetState& n = N();
  // Destructors may queue further objects; take the list first.
  std::vector<CSocket*> list;
  list.swap(n.deletion);
  for (CSocket* s : list) {
    if (!s) continue;
    // The main pointer is cleared before the delete, so nothing that asks for the main connection
    // from here on gets a freed object.
    if (s == n.main) n.main = nullptr;
    delete s;
  }
}

}  // namespace

CNetInfo::CNetInfo() { KSReport::trace("CNetInfo::CNetInfo(): begin.\n"); }
CNetInfo::~CNetInfo() = default;

bool& NetworkQuietFlag() { return N().quiet; }
bool& LoginConfirmedFlag() { return N().loginConfirmed; }
bool EditServerConfigured() { return N().editServer || Config().editServer.set; }
void SetEditServerForTests(bool on) { N().editServer = on; }
NetworkHooks& NetHooks() { return HookTableInstance<NetworkHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (NetHooks(), true);

CGameSock* NetMainConnection() { return N().main; }
void NetSetMainConnection(CGameSock* connection) { N().main = connection; }

void NetCreateGameSocket() { N().main = new CGameSock; }

void NetEnsureGameSocket() {
  if (!N().main) NetCreateGameSocket();
}

bool NetIsConnected() { return N().main && N().main->IsOpen(); }
bool NetIsOpen() { return NetIsConnected(); }

int NetConnect(uint32_t address, uint16_t port) { return N().main ? N().main->Connect(address, port) : 0; }

void NetClose() {
  if (N().main && N().main->IsOpen()) N().main->Close();
}

void SendPacket(const PacketBuffer& packet) {
  if (N().main) N().main->SendPacket(packet);
}

void SendPacketBytes(const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return;
  PacketBuffer p;
  PacketBegin(p, bytes[0]);
  // PacketBegin has already written the header, so only the bytes behind it are copied; a variable
  // packet's length field is rebuilt by the put. An id outside the table has a header size of 0,
  // so its bytes do not fit the one-byte buffer and the packet is marked overflowed.
  const std::size_t header = PacketHeaderSize(bytes[0]);
  if (bytes.size() > header) PacketPutBytes(p, bytes.data() + header, bytes.size() - header);
  SendPacket(p);
}

void NetSetKeyVariant(int value) {
  if (N().main) N().main->keyVariant = value;
}

void NetSetGameMode(int value) {
  if (N().main) N().main->SetGameMode(value);
}

void NetRequestConnect(uint32_t address, uint16_t port) {
  SessionRecord* r = CurrentSession();
  if (!r) {
    KSReport::warning("NetRequestConnect: no session is current; the redirect is ignored.\n");
    return;
  }
  // Only noted here: NetService connects when it reaches this record, and a second request before
  // then replaces the first.
  r->redirect = true;
  r->redirectAddress = address;
  r->redirectPort = port;
}

void NetQueueSocketDelete(CSocket* connection) {
  auto& list = N().deletion;
  // A pointer listed twice would be deleted twice, so a repeat is ignored.
  if (std::find(list.begin(), list.end(), connection) == list.end()) list.push_back(connection);
}

void NetService() {
  NetState& n = N();
  DestroyQueued();
  // DestroyQueued may just have freed the main connection.
  if (!n.main) NetCreateGameSocket();
  // The list may shrink while it is walked (a session that ends takes its record out).
  auto& list = SessionList();
  for (std::size_t i = 0; i < list.size(); ++i) {
    SessionRecord* r = list[i];
    CurrentSession() = r;
    if (r->closeRequest && r->connection) r->connection->Close();
    if (r->redirect) {
      // Cleared before the hook runs, so a redirect asked for inside the hook is kept for the next
      // pass instead of being wiped.
      r->redirect = false;
      NetHooks().connectGameServer(r->redirectAddress, r->redirectPort);
      // The hook may have ended this session or made another current; r may then be gone, so it is
      // not touched again.
      if (CurrentSession() != r) break;
    }
    if (r->connection) r->connection->Poll();
    if (!CurrentSession()) break;  // the session ended; the rest are served at the next pass
  }
  CurrentSession() = nullptr;
  if (g_GMSSock) g_GMSSock->Poll();
}

void NetKeepAlive() {
  NetState& n = N();
  uint32_t now = GetGameTickCount();
  // Before login is confirmed or game mode begins, the clock is moved along at each call, so the
  // first ping waits a full interval from then.
  if (!n.loginConfirmed && !(n.main && n.main->GameMode())) {
    n.keepAliveClock = now;
    return;
  }
  // The unsigned difference survives a wrap of the tick count: from 0xFFFFFF00 to 0x0000EE00 it
  // gives 0xEF00, or 61184, and a ping is due.
  if (now - n.keepAliveClock < kKeepAliveIntervalMs) return;
  n.keepAliveClock = now;
  PacketBuffer ping;
  BuildPing(ping, 0);
  if (n.main) n.main->SendPacket(ping);
}

namespace {
// Every session record goes, with the connections they hold beside the main one (each once).
void FreeSessionsAndTheirConnections() {
  NetState& n = N();
  std::vector<CGameSock*> connections;
  for (SessionRecord* r : SessionList())
    if (r->connection && r->connection != n.main) connections.push_back(r->connection);
  // Several records may share a connection; sorting brings equal pointers together, so unique
  // leaves one of each and none is deleted twice.
  std::sort(connections.begin(), connections.end());
  connections.erase(std::unique(connections.begin(), connections.end()), connections.end());
  // The records are copied out and the list emptied first, so code run while they are freed finds
  // neither a listed nor a current record.
  std::vector<SessionRecord*> records = SessionList();
  SessionList().clear();
  CurrentSession() = nullptr;
  for (SessionRecord* r : records) FreeSessionRecord(r);
  for (CGameSock* c : connections) {
    if (c->IsOpen()) c->Close();
    delete c;
  }
}
}  // namespace

void NetShutdown() {
  NetState& n = N();
  DestroyQueued();
  // A quit from the world leaves the login connection's record (and those of other shards).
  FreeSessionsAndTheirConnections();
  if (n.main) {
    if (n.main->IsOpen()) n.main->Close();
    delete n.main;
    n.main = nullptr;
  }
}

uint32_t GetLocalAddress() {
  uint32_t address = 0;
  std::string name = platform::LocalHostName();
  if (name.empty() || !platform::LookUpHostIPv4(name, &address)) return 0;
  return address;
}

void network::ResetForTests() {
  NetState& n = N();
  DestroyQueued();
  FreeSessionsAndTheirConnections();
  session_records::ResetForTests();
  delete n.main;
  // Replacing the whole state drops the freed main pointer together with the flags and the
  // keep-alive clock.
  n = NetState{};
  NetHooks().ResetForTests();
}
