/*
 * Answers status requests for mobiles other than the player and then keeps their hit points
 * moving, so that the client has changes to show. Handle adds a mobile to the watched list at its
 * first request; Step, once its interval has passed, lets StepNow change each watched mobile and
 * queue the news to the latest client. Nothing is sent while there is no client.
 */
#include "tools/testshard/lib/shard_status.h"

#include "tools/testshard/lib/effect_show.h"
#include "tools/testshard/lib/packet_writer.h"

namespace testshard {
namespace {

constexpr uint16_t kStepHits = 20, kLowestHits = 20;

const char* NameOf(uint32_t serial) {
  if (serial == StatusScript::kPlayer) return "Tester";
  if (serial == StatusScript::kPet) return "Rover";
  if (serial == StatusScript::kBanker) return "Banker";
  return "a wanderer";
}

}  // namespace

Packet MakeMobileStatus(uint32_t serial, const char* name, uint16_t hits, uint16_t maxHits, bool rename, bool detailed) {
  PacketWriter w(0x11, true);
  // Current hits come before the maximum here, while the two update packets below put the maximum
  // first.
  w.U32(serial).Fixed(name, 30).U16(hits).U16(maxHits).U8(rename ? 1 : 0).U8(detailed ? 1 : 0);
  if (detailed) {
    w.U8(0);                       // male
    w.U16(60).U16(45).U16(35);     // strength, dexterity, intelligence
    w.U16(70).U16(80);             // stamina, maximum
    w.U16(30).U16(40);             // mana, maximum
    w.U32(1234);                   // gold
    w.U16(12).U16(210);            // armour, weight
  }
  return w.Done();
}

Packet MakeUpdateHits(uint32_t serial, uint16_t maximum, uint16_t current) {
  return PacketWriter(0xA1, false).U32(serial).U16(maximum).U16(current).Done();
}

Packet MakeMobileAttributes(uint32_t serial, uint16_t maxHits, uint16_t hits) {
  // Mana 30 of 40 and stamina 70 of 80 beside the hit points.
  return PacketWriter(0x2D, false).U32(serial).U16(maxHits).U16(hits).U16(40).U16(30).U16(80).U16(70).Done();
}

void StatusScript::EnteredWorld(Connection& c, int x, int y) {
  client_ = &c;
  // Entering the world starts afresh: a mobile gets updates again only after a new request.
  watched_.clear();
  c.Queue(MakeMobileWithTorch(kPet, x - 1, y + 1, 0, 2, 0, 0));
}

void StatusScript::Forget(const Connection* c) {
  // A different connection going away must not stop the updates. The current one has to be
  // forgotten before it is destroyed, since StepNow uses the pointer.
  if (client_ == c) client_ = nullptr;
}

bool StatusScript::Handle(Connection& c, const Packet& packet) {
  if (packet.size() < 10 || packet[0] != 0x34 || packet[5] != 4) return false;
  const uint32_t serial = static_cast<uint32_t>(packet[6] << 24 | packet[7] << 16 | packet[8] << 8 | packet[9]);
  if (serial == kPlayer) return false;  // the live world answers with the player's detailed status
  client_ = &c;
  StatusMobile* m = nullptr;
  for (StatusMobile& w : watched_)
    if (w.serial == serial) m = &w;
  if (!m) {
    // A repeated request finds the existing entry, so a mobile is not stepped twice in one round.
    watched_.push_back(StatusMobile{serial, NameOf(serial)});
    m = &watched_.back();
  }
  c.Queue(MakeMobileStatus(serial, m->name, m->hits, m->maxHits, serial == kPet, false));
  return true;
}

void StatusScript::StepNow() {
  if (!client_) return;
  for (StatusMobile& m : watched_) {
    if (m.losing) {
      // Compared before subtracting, so the value cannot fall below the floor: 50 goes to 30, then
      // to 20, where the direction turns.
      m.hits = static_cast<uint16_t>(m.hits > kLowestHits + kStepHits ? m.hits - kStepHits : kLowestHits);
      if (m.hits == kLowestHits) m.losing = false;
      client_->Queue(MakeUpdateHits(m.serial, m.maxHits, m.hits));
    } else {
      // Rising stops exactly at the maximum: with 100 as the maximum, 90 goes to 100 and the next
      // step loses again.
      m.hits = static_cast<uint16_t>(m.hits + kStepHits < m.maxHits ? m.hits + kStepHits : m.maxHits);
      if (m.hits == m.maxHits) m.losing = true;
      client_->Queue(MakeMobileAttributes(m.serial, m.maxHits, m.hits));
    }
  }
}

void StatusScript::Step(uint32_t nowMs) {
  if (nowMs - lastStep_ < kStepMs) return;
  // Set to the present time, so a long gap brings one step and not a burst of missed ones.
  lastStep_ = nowMs;
  StepNow();
}

}  // namespace testshard
