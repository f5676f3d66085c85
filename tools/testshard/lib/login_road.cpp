#include "tools/testshard/lib/login_road.h"

#include <cstdio>
#include <string>

#include "platform/socket.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"
#include "tools/testshard/lib/shard_packets.h"

namespace testshard {
namespace {

constexpr uint8_t kBadCredentials = 0;
// "A general gaming-room authentication failure": a gaming-room login that names no room.
constexpr uint8_t kGamingRoomRefused = 7;
// Where the gaming-room login carries its room id, after the fields it shares with the home login.
constexpr std::size_t kRoomIdAt = 62;
constexpr std::size_t kRoomIdWidth = 16;
constexpr uint8_t kNextLoginKey = 7;
// The error code of a refused creation ("could not attach", the client's catch-all message).
constexpr uint8_t kCreationRefused = 3;
static_assert((kCharacterListFlags & kServerFilesFlag) != 0, "the shard keeps the client's files");

}  // namespace

uint32_t LocalMachineAddress() {
  uint32_t address = 0;
  const std::string name = platform::LocalHostName();
  if (name.empty() || !platform::LookUpHostIPv4(name, &address)) return 0;
  return address;
}

CharacterRoster& LoginRoad::Roster(const Server& server) {
  if (!roster_) roster_.emplace(server.Settings().characterName);
  return *roster_;
}

bool LoginRoad::Authenticated(const Connection& c) const {
  auto it = clients_.find(&c);
  return it != clients_.end() && it->second.authenticated;
}

// The account and password of the home and the gaming-room login (0x80, 0xCF) and of the game
// login (0x91) against the settings (no account set: refused).
bool LoginRoad::CheckAccount(const Server& server, const Packet& packet, std::size_t accountAt) const {
  const ShardSettings& s = server.Settings();
  if (s.account.empty()) return false;
  return GetText(packet, accountAt, 30) == s.account && GetText(packet, accountAt + 30, 30) == s.password;
}

bool LoginRoad::Handle(Server& server, Connection& c, const Packet& packet) {
  ClientState& state = clients_[&c];
  switch (packet[0]) {
    case 0x80:
    case 0xCF:
      if (!CheckAccount(server, packet, 1)) {
        c.Queue(MakeLoginDenied(kBadCredentials));
        return true;
      }
      if (packet[0] == 0xCF) {
        const std::string room = GetText(packet, kRoomIdAt, kRoomIdWidth);
        if (room.empty()) {
          std::printf("testshard: gaming-room login refused: it names no room\n");
          std::fflush(stdout);
          c.Queue(MakeLoginDenied(kGamingRoomRefused));
          return true;
        }
        std::printf("testshard: gaming-room login from room %s\n", room.c_str());
        std::fflush(stdout);
      }
      state.authenticated = true;
      c.Queue(MakeServerList(kNextLoginKey, {ShardListEntry{0, server.Settings().shardName, 10, 0, 0x7F000001u}}));
      return true;
    case 0xA0: {
      if (!state.authenticated) {
        c.Queue(MakeLoginDenied(kBadCredentials));
        return true;
      }
      const uint32_t key = server.IssueRelayKey();
      if (server.Settings().reuseConnection)
        c.Queue(MakeRelay(LocalMachineAddress(), server.Port(), key));
      else
        c.Queue(MakeRelay(server.GameAddress(), server.GamePort(), key));
      return true;
    }
    case 0x91:
      // The game login: the relay's key and the account again.
      if (!CheckAccount(server, packet, 5) || !server.TakeRelayKey(Get32(packet, 1))) {
        c.Queue(MakeLoginDenied(kBadCredentials));
        return true;
      }
      state.authenticated = true;
      c.Queue(Roster(server).List(kCharacterListFlags));
      return true;
    case 0x00:
      if (!state.authenticated) return true;
      if (const std::string problem = Roster(server).Create(packet); !problem.empty()) {
        std::printf("testshard: character creation refused: %s\n", problem.c_str());
        c.Queue(Packet{0x53, kCreationRefused});
        return true;
      }
      server.World().Enter(server, c);
      server.EnteredWorld(c);
      return true;
    case 0x5D:
      if (!state.authenticated) return true;
      server.World().Enter(server, c);
      server.EnteredWorld(c);
      return true;
    case 0x01:
      // The logout request: the client leaves this connection.
      c.Close();
      return true;
    default:
      return false;
  }
}

}  // namespace testshard
