/*
 * Gives the network tests a known starting state, a real socket pair to talk over and helpers to
 * read what was sent. The fixture resets the shared network state around each test and copies
 * dispatched packets and warnings into its own lists. PairedSock puts a CGameSock on one end of
 * the pair, and ReadPeer drains the other end. SplitPackets then cuts those bytes into packets for
 * comparison.
 */
#include "tests/net/net_fixture.h"

#include <cstdio>
#include <cstdlib>

#include "app/wiring.h"
#include "core/ks_report.h"
#include "net/connection_loss.h"
#include "net/dispatch_table.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "screens/login_screen_hooks.h"
#include "tests/support/test_env.h"

void NetTest::SetUp() {
  testenv::UseFreshHeadlessPlatform();
  network::ResetForTests();
  packet_handlers::ResetForTests();
  connection_loss::ResetForTests();
  InstallProgramWiring();
  // The packets here are bare: a character list without characters would open the creation's
  // first page, which needs the installation's fonts the wire tests do without.
  LoginScreenServices().openProfessionPage = [] { return static_cast<CGump*>(nullptr); };
  // Reloading after the variable is removed keeps keys set in the developer's environment out of
  // the tests.
  unsetenv("KESTRA_PROTOCOL_KEYS");
  ReloadProtocolKeysForTests();
  SeedWord() = 0x01020304u;
  // Copies the bytes, so the record stays valid after the packet's own buffer is reused.
  SetDispatchObserverForTests([this](CGameSock&, PacketBytes p) { dispatched.emplace_back(p.begin(), p.end()); });
  KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
    if (level == ReportLevel::Warning || level == ReportLevel::Error) warnings.push_back(text);
  });
}

void NetTest::TearDown() {
  // The sink captures this fixture, so it goes first; the resets below may still log.
  KSReport::SetSinkForTests(nullptr);
  network::ResetForTests();
  packet_handlers::ResetForTests();
  connection_loss::ResetForTests();
  SeedWord() = 0;
}

PairedSock::PairedSock(bool gameMode, bool ciphersOn) {
  platform::SocketHandle pair[2];
  if (!platform::SocketPair(pair)) ADD_FAILURE() << "socket pair";
  sock = new CGameSock;
  sock->AttachSocketForTests(pair[0], ciphersOn);
  sock->SetGameMode(gameMode ? 1 : 0);
  peer = pair[1];
}

// If the network has already destroyed the socket, the test must set `sock` to null first, or it
// is deleted twice.
PairedSock::~PairedSock() {
  delete sock;
  platform::CloseSocket(peer);
}

Bytes PairedSock::ReadPeer() {
  Bytes all;
  uint8_t buf[8192];
  for (;;) {
    platform::IoResult r = platform::SocketReceive(peer, buf, sizeof buf);
    if (r.status != platform::IoStatus::Ok) break;
    all.insert(all.end(), buf, buf + r.bytes);
  }
  return all;
}

std::vector<Bytes> SplitPackets(const Bytes& bytes) {
  std::vector<Bytes> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const uint8_t id = bytes[at];
    if (!PacketIdKnown(id)) break;
    std::size_t length = PacketTableLength(id);
    if (PacketIsVariable(id)) {
      if (at + 3 > bytes.size()) break;
      length = static_cast<std::size_t>(bytes[at + 1]) << 8 | bytes[at + 2];
    }
    // A zero length would keep the loop at the same position for good.
    if (length == 0 || at + length > bytes.size()) break;
    out.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  }
  return out;
}

std::string HexOf(const Bytes& bytes) {
  std::string s;
  // Room for a space, two digits and the terminating NUL.
  char h[4];
  for (uint8_t v : bytes) {
    std::snprintf(h, sizeof h, " %02X", v);
    s += h;
  }
  return s;
}

// Pairs up hex digits and skips all other characters, so "1B 00" gives two bytes. A digit left
// without a partner at the end is dropped.
Bytes Hex(const char* text) {
  Bytes out;
  int hi = -1;
  for (const char* c = text; *c; ++c) {
    int v;
    if (*c >= '0' && *c <= '9') v = *c - '0';
    else if (*c >= 'a' && *c <= 'f') v = *c - 'a' + 10;
    else if (*c >= 'A' && *c <= 'F') v = *c - 'A' + 10;
    else continue;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<uint8_t>(hi * 16 + v));
      hi = -1;
    }
  }
  return out;
}
