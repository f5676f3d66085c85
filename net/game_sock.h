#pragma once
// The concrete server connection: a CClientSock whose lost connection ends its session, and whose
// packets go to the dispatcher.
#include "net/client_sock.h"

class CGameSock : public CClientSock {
 public:
  void OnSocketError(const char* reason) override;
  // The dispatcher: makes this connection's session record current, filters what a background
  // shard in game mode may say, and calls the one handler of the packet's id.
  void HandlePacket(PacketBytes packet) override;
};
