#pragma once
// The shard's status answers: a status request (0x34 type 4) gets the mobile's status (0x11),
// with the rename flag for the player's pet (the live world answers for the player); a mobile asked about
// then loses hit points and regains them, told with 0xA1 while it loses and 0x2D while it
// regains, one step every 400 ms.
#include <cstdint>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

struct StatusMobile {
  uint32_t serial = 0;
  const char* name = "";
  uint16_t hits = 100, maxHits = 100;
  bool losing = true;
};

Packet MakeMobileStatus(uint32_t serial, const char* name, uint16_t hits, uint16_t maxHits, bool rename, bool detailed);
Packet MakeUpdateHits(uint32_t serial, uint16_t maximum, uint16_t current);
Packet MakeMobileAttributes(uint32_t serial, uint16_t maxHits, uint16_t hits);

class StatusScript {
 public:
  static constexpr uint32_t kPlayer = 0x00000F00u;
  static constexpr uint32_t kPet = 0x00000301u;
  static constexpr uint32_t kBanker = 0x00000300u;
  static constexpr uint32_t kStepMs = 400;

  // The player's pet comes into the world beside the player's start (x, y).
  void EnteredWorld(Connection& c, int x, int y);
  void Forget(const Connection* c);
  // Answers a status request; false for any other packet.
  bool Handle(Connection& c, const Packet& packet);
  // The hit points of the mobiles asked about change one step (every kStepMs).
  void Step(uint32_t nowMs);
  // One step at once, for tests.
  void StepNow();

  const std::vector<StatusMobile>& Watched() const { return watched_; }

 private:
  Connection* client_ = nullptr;
  std::vector<StatusMobile> watched_;
  uint32_t lastStep_ = 0;
};

}  // namespace testshard
