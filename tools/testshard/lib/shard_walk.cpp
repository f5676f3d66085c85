/*
 * Holds the shard's view of the player's cell, height and facing, and turns incoming walk packets
 * into answers. Handle logs a request, picks the scripted answer and passes agreed ones to
 * Acknowledge, which alone moves the player after PlaceAt. Requests met with silence wait in held_
 * until ReleaseHeld applies them or a resynchronisation drops them.
 */
#include "tools/testshard/lib/shard_walk.h"

namespace testshard {
namespace {

// Indexed by direction 0 to 7, turning clockwise from y - 1: direction 3 is (1, 1).
constexpr int kStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// High byte first: 1000 goes out as 03 E8.
void Put16(Packet& p, int v) {
  p.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  p.push_back(static_cast<uint8_t>(v & 0xFF));
}

}  // namespace

Packet MakeWalkAck(uint8_t sequence, uint8_t notoriety) { return Packet{0x22, sequence, notoriety}; }

Packet MakeWalkReject(uint8_t sequence, int x, int y, int facing, int z) {
  Packet p{0x21, sequence};
  Put16(p, x);
  Put16(p, y);
  p.push_back(static_cast<uint8_t>(facing));
  p.push_back(static_cast<uint8_t>(z));
  return p;
}

Packet MakeServerWalk(uint8_t direction) { return Packet{0x97, direction}; }

Packet MakePlayerUpdate(uint32_t serial, uint16_t body, int x, int y, int facing, int z) {
  Packet p{0x20};
  for (int shift = 24; shift >= 0; shift -= 8) p.push_back(static_cast<uint8_t>(serial >> shift));
  Put16(p, body);
  p.push_back(0);  // not used
  Put16(p, 0);     // hue
  p.push_back(0);  // status flags
  Put16(p, x);
  Put16(p, y);
  Put16(p, 0);  // map-area key
  p.push_back(static_cast<uint8_t>(facing));
  p.push_back(static_cast<uint8_t>(z));
  return p;
}

void WalkScript::PlaceAt(uint32_t serial, int x, int y, int z, int facing) {
  serial_ = serial;
  x_ = x, y_ = y, z_ = z, facing_ = facing & 7;
}

// The running bit is masked off, so 0x82 while facing 2 is a step to x + 1. The height is asked
// for the new cell with the old z.
void WalkScript::Acknowledge(Connection& c, const WalkRequest& r) {
  const int d = r.direction & 7;
  if (d != facing_) {
    facing_ = d;
  } else {
    x_ += kStepX[d];
    y_ += kStepY[d];
    if (heightAt_) z_ = heightAt_(x_, y_, z_);
  }
  c.Queue(MakeWalkAck(r.sequence, 1));
}

bool WalkScript::Handle(Connection& c, const Packet& packet) {
  if (packet.empty()) return false;
  if (packet[0] == 0x22) {
    ++resyncs_;
    // The client restarts from the kept position, so steps still held must not be applied later.
    held_.clear();
    if (!holdResync_) c.Queue(MakePlayerUpdate(serial_, 0x0190, x_, y_, facing_, z_));
    return true;
  }
  if (packet[0] != 0x02 || packet.size() < 7) return false;
  WalkRequest r{packet[1], packet[2],
                (uint32_t{packet[3]} << 24) | (uint32_t{packet[4]} << 16) | (uint32_t{packet[5]} << 8) | packet[6]};
  requests_.push_back(r);
  WalkAnswer answer = answer_;
  if (!next_.empty()) {
    answer = next_.front();
    next_.pop_front();
  }
  const int d = r.direction & 7;
  // Turns pass even towards a blocked cell, since they leave the player in place.
  if (answer == WalkAnswer::Acknowledge && d == facing_ && blocked_ && blocked_(x_ + kStepX[d], y_ + kStepY[d]))
    answer = WalkAnswer::Reject;
  switch (answer) {
    case WalkAnswer::Acknowledge: Acknowledge(c, r); break;
    case WalkAnswer::Reject: c.Queue(MakeWalkReject(r.sequence, x_, y_, facing_, z_)); break;
    case WalkAnswer::Silence: held_.push_back(r); break;
  }
  return true;
}

void WalkScript::ReleaseHeld(Connection& c) {
  // Order matters: each request turns or steps depending on the facing the one before it left.
  for (const WalkRequest& r : held_) Acknowledge(c, r);
  held_.clear();
}

}  // namespace testshard
