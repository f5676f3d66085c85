#pragma once
// Shared pieces of the network tests: a fresh network state, a CGameSock on one end of a socket
// pair, and a recorder of every dispatched packet.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/game_sock.h"
#include "platform/socket.h"

using Bytes = std::vector<uint8_t>;

// Resets sessions, connections, handlers, loss state and protocol keys before and after each test;
// each test starts with the program's wiring.
class NetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Records every packet the dispatcher passes on.
  std::vector<Bytes> dispatched;
  // The log lines written at warning level or above.
  std::vector<std::string> warnings;
};

// A CGameSock whose socket is one end of a socket pair; `peer` is the other end.
struct PairedSock {
  CGameSock* sock = nullptr;  // owned by the test
  platform::SocketHandle peer = platform::kNoSocket;
  PairedSock(bool gameMode, bool ciphersOn);
  ~PairedSock();
  // Everything the peer can read now.
  Bytes ReadPeer();
};

Bytes Hex(const char* text);
// Bytes sent on a connection cut into packets by the packet-length table (an unknown id or a
// packet cut short ends the list).
std::vector<Bytes> SplitPackets(const Bytes& bytes);
// The bytes as text, " 9A 00 17 ..." (for failure messages).
std::string HexOf(const Bytes& bytes);
