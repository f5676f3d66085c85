#pragma once
// The shard's small live world around the player's starting cell: a few items, a short wall, three
// mobiles walking their rounds, the player's status and skills. The items and mobiles are in the
// shard's view (view_range.h), so a client sees them while they are in range of its player. The
// shard's walk script places the player and rejects steps into the wall; the world answers status
// requests with the status or the skill list, and the client's logout confirmation (0xD1) with the
// server's.
#include <cstdint>
#include <map>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"
#include "tools/testshard/lib/view_range.h"

namespace testshard {

class Server;

constexpr uint32_t kTestPlayerSerial = 0x00000F00u;

struct WorldMobile {
  uint32_t serial = 0;
  uint16_t body = 0;
  uint16_t hue = 0;
  int x = 0, y = 0;
  int8_t z = 0;
  uint8_t direction = 0;
  int step = 0;  // position on its round
  const char* name = "";
};

class LiveWorld {
 public:
  // The player enters: the login confirmation, the world around the player and the login complete.
  void Enter(Server& server, Connection& c);
  // True when the packet belongs to the live world.
  bool Handle(Server& server, Connection& c, const Packet& packet);
  // Moves the mobiles once their step time has passed (real milliseconds).
  void Tick(Server& server, uint64_t nowMs);
  // One step of every mobile now, told to every player in the world.
  void StepMobiles(Server& server);

  // Where the player entered.
  struct PlayerState {
    int x = 0, y = 0;
    int8_t z = 0;
    uint8_t facing = 0;
  };
  const PlayerState* Player(const Connection& c) const;
  const std::vector<WorldMobile>& Mobiles() const { return mobiles_; }
  // Whether the wall stands on that cell.
  bool Blocked(int x, int y) const;

 private:
  void MakeWorld(const Server& server);
  // The items, the wall and the mobiles go into the shard's view once.
  void PlaceWorld(ViewRange& view);
  void SendWorld(Server& server, Connection& c, const PlayerState& p);
  // A mobile's incoming packet as it is now (with its clothes).
  static Packet Incoming(const WorldMobile& m);

  bool made_ = false;
  bool placed_ = false;
  int originX_ = 0, originY_ = 0;
  std::vector<WorldMobile> mobiles_;
  std::map<const Connection*, PlayerState> players_;
  uint64_t lastStepMs_ = 0;
};

}  // namespace testshard
