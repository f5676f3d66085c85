#pragma once
// The shard's login road: the account check against its settings, the shard list, the relay to its
// game server (a new connection, or the client's own address so that it keeps its connection), the
// character list and the play request, which hands the connection to the live world.
#include <cstdint>
#include <map>
#include <optional>

#include "tools/testshard/lib/character_roster.h"
#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

// The character list's feature flags: the server keeps the client's files (0x02) and answers
// context menus (0x08).
constexpr uint32_t kCharacterListFlags = 0x02 | 0x08;

class Server;

class LoginRoad {
 public:
  // True when the packet belongs to the login road (it was answered or refused).
  bool Handle(Server& server, Connection& c, const Packet& packet);
  bool Authenticated(const Connection& c) const;
  // The account's characters (the settings' character first), made on first use.
  CharacterRoster& Roster(const Server& server);

 private:
  struct ClientState {
    bool authenticated = false;
  };
  bool CheckAccount(const Server& server, const Packet& packet, std::size_t accountAt) const;
  std::map<const Connection*, ClientState> clients_;
  std::optional<CharacterRoster> roster_;
};

// This machine's address as its own host name resolves (the client compares a relay with it);
// 0 when the name does not resolve.
uint32_t LocalMachineAddress();

}  // namespace testshard
