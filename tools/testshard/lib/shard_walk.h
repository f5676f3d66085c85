#pragma once
// The shard's side of walking: it keeps the player's position and facing, and answers each walk
// request (0x02) with an acknowledgement (0x22), a rejection (0x21) or nothing, as scripted. A
// turn (a direction other than the facing) only turns; a move steps one cell. The client's
// resynchronisation request (0x22) is answered with a player update (0x20) at the kept position.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

enum class WalkAnswer { Acknowledge, Reject, Silence };

struct WalkRequest {
  uint8_t direction = 0;  // bit 0x80: running
  uint8_t sequence = 0;
  uint32_t key = 0;
};

class WalkScript {
 public:
  // The player's serial, body and position at login.
  void PlaceAt(uint32_t serial, int x, int y, int z, int facing);
  // The answer to requests from now on; one-off answers queued with AnswerNext come first.
  void SetAnswer(WalkAnswer answer) { answer_ = answer; }
  void AnswerNext(WalkAnswer answer) { next_.push_back(answer); }
  // The height the player stands at after a move onto (x, y) from height z (default: z).
  void SetHeights(std::function<int(int x, int y, int z)> heightAt) { heightAt_ = std::move(heightAt); }
  // Cells a move is rejected onto, whatever the scripted answer (default: none).
  void SetBlocked(std::function<bool(int x, int y)> blocked) { blocked_ = std::move(blocked); }

  // Answers a walk packet; false for any other packet.
  bool Handle(Connection& c, const Packet& packet);
  // While held, resynchronisation requests are counted but not answered.
  void HoldResync(bool hold) { holdResync_ = hold; }
  // Acknowledges the held requests (answered with silence) in order.
  void ReleaseHeld(Connection& c);

  int X() const { return x_; }
  int Y() const { return y_; }
  int Z() const { return z_; }
  int Facing() const { return facing_; }
  const std::vector<WalkRequest>& Requests() const { return requests_; }
  int ResyncRequests() const { return resyncs_; }

 private:
  void Acknowledge(Connection& c, const WalkRequest& r);

  uint32_t serial_ = 0x00000F00u;
  int x_ = 1000, y_ = 1000, z_ = 0, facing_ = 0;
  WalkAnswer answer_ = WalkAnswer::Acknowledge;
  std::deque<WalkAnswer> next_;
  std::function<int(int, int, int)> heightAt_;
  std::function<bool(int, int)> blocked_;
  std::vector<WalkRequest> requests_;
  std::vector<WalkRequest> held_;
  int resyncs_ = 0;
  bool holdResync_ = false;
};

// The packets of walking as the shard sends them.
Packet MakeWalkAck(uint8_t sequence, uint8_t notoriety);
Packet MakeWalkReject(uint8_t sequence, int x, int y, int facing, int z);
Packet MakeServerWalk(uint8_t direction);
Packet MakePlayerUpdate(uint32_t serial, uint16_t body, int x, int y, int facing, int z);

}  // namespace testshard
