#pragma once
// The network facade: the one door between the program and its server connections. It owns the
// main connection (through which SendPacket sends), the list of connection objects waiting to be
// destroyed, the network pass of the main loop, the keep-alive of the game tick and the orderly
// shutdown. Incoming data is only ever read inside NetService. Main thread only.
#include <cstdint>
#include <vector>

#include "core/hook.h"
#include "net/packet_codec.h"

class CSocket;
class CGameSock;

class CNetInfo {
 public:
  CNetInfo();
  virtual ~CNetInfo();
};
extern CNetInfo* g_NetInfo;

// The network pass: destroy queued connections, make sure a main connection exists, poll every
// session's connection with that session current, then the messenger socket.
void NetService();
// The keep-alive step of the game tick: a ping 0x73 once 61 seconds of the tick count have passed.
void NetKeepAlive();
// The orderly close at exit.
void NetShutdown();
void NetCreateGameSocket();
void NetEnsureGameSocket();

CGameSock* NetMainConnection();
// Tests and the login sequence: make another connection the main one (the old one is not freed).
void NetSetMainConnection(CGameSock* connection);
bool NetIsConnected();
bool NetIsOpen();
int NetConnect(uint32_t address, uint16_t port);
void NetClose();
// The send entry of every client packet: appends it to the main connection's output.
void SendPacket(const PacketBuffer& packet);
// A finished packet as bytes (id first; a variable packet's length field is written again) through
// the same entry.
void SendPacketBytes(const std::vector<uint8_t>& bytes);
void NetSetKeyVariant(int value);
void NetSetGameMode(int value);
// A game-server connect at the next network pass, for the current session record.
void NetRequestConnect(uint32_t address, uint16_t port);
// Destroyed at the start of the next NetService; a pointer is listed once.
void NetQueueSocketDelete(CSocket* connection);

// This machine's IPv4 address (host order), 0 when its name does not resolve.
uint32_t GetLocalAddress();

// While set, polling or flushing a connection whose socket is not open reports nothing.
bool& NetworkQuietFlag();
// Set by the login-confirm and server-change handlers; lets the keep-alive run.
bool& LoginConfirmedFlag();
// True when an edit server is configured ("EditServer"): no seed and no ciphers at connect.
bool EditServerConfigured();
void SetEditServerForTests(bool on);

// What the network pass asks of the login sequence: the game-server connection a redirect asks for
// (address in host order), made for the current session record. The program's wiring installs it.
struct NetworkHooks : HookTable {
  NetworkHooks() : HookTable("Network") {}
  Hook<void(uint32_t address, uint16_t port)> connectGameServer{this, "connectGameServer"};
};
NetworkHooks& NetHooks();

// Tests: destroy every connection and session, clear all flags and the keep-alive clock, and empty
// the hooks.
namespace network {
void ResetForTests();
}  // namespace network
