#include "tools/testshard/lib/shard_status.h"

#include <cstring>

#include "tools/testshard/lib/effect_show.h"

namespace testshard {
namespace {

constexpr uint16_t kStepHits = 20, kLowestHits = 20;

void Put8(Packet& p, uint32_t v) { p.push_back(static_cast<uint8_t>(v)); }
void Put16(Packet& p, uint32_t v) {
  Put8(p, v >> 8);
  Put8(p, v);
}
void Put32(Packet& p, uint32_t v) {
  Put16(p, v >> 16);
  Put16(p, v & 0xFFFF);
}

const char* NameOf(uint32_t serial) {
  if (serial == StatusScript::kPlayer) return "Tester";
  if (serial == StatusScript::kPet) return "Rover";
  return "Banker";
}

}  // namespace

Packet MakeMobileStatus(uint32_t serial, const char* name, uint16_t hits, uint16_t maxHits, bool rename, bool detailed) {
  Packet p{0x11, 0, 0};
  Put32(p, serial);
  const std::size_t n = strnlen(name, 30);
  p.insert(p.end(), name, name + n);
  p.insert(p.end(), 30 - n, 0);
  Put16(p, hits);
  Put16(p, maxHits);
  Put8(p, rename ? 1 : 0);
  Put8(p, detailed ? 1 : 0);
  if (detailed) {
    Put8(p, 0);                                   // male
    Put16(p, 60), Put16(p, 45), Put16(p, 35);     // strength, dexterity, intelligence
    Put16(p, 70), Put16(p, 80);                   // stamina, maximum
    Put16(p, 30), Put16(p, 40);                   // mana, maximum
    Put32(p, 1234);                               // gold
    Put16(p, 12), Put16(p, 210);                  // armour, weight
  }
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}

Packet MakeUpdateHits(uint32_t serial, uint16_t maximum, uint16_t current) {
  Packet p{0xA1};
  Put32(p, serial);
  Put16(p, maximum);
  Put16(p, current);
  return p;
}

Packet MakeMobileAttributes(uint32_t serial, uint16_t maxHits, uint16_t hits) {
  Packet p{0x2D};
  Put32(p, serial);
  Put16(p, maxHits), Put16(p, hits);
  Put16(p, 40), Put16(p, 30);  // mana
  Put16(p, 80), Put16(p, 70);  // stamina
  return p;
}

void StatusScript::EnteredWorld(Connection& c) {
  client_ = &c;
  watched_.clear();
  c.Queue(MakeMobileWithTorch(kPet, 999, 1001, 0, 2, 0, 0));
}

void StatusScript::Forget(const Connection* c) {
  if (client_ == c) client_ = nullptr;
}

bool StatusScript::Handle(Connection& c, const Packet& packet) {
  if (packet.size() < 10 || packet[0] != 0x34 || packet[5] != 4) return false;
  const uint32_t serial = static_cast<uint32_t>(packet[6] << 24 | packet[7] << 16 | packet[8] << 8 | packet[9]);
  client_ = &c;
  StatusMobile* m = nullptr;
  for (StatusMobile& w : watched_)
    if (w.serial == serial) m = &w;
  if (!m) {
    watched_.push_back(StatusMobile{serial, NameOf(serial)});
    m = &watched_.back();
  }
  c.Queue(MakeMobileStatus(serial, m->name, m->hits, m->maxHits, serial == kPet, serial == kPlayer));
  return true;
}

void StatusScript::StepNow() {
  if (!client_) return;
  for (StatusMobile& m : watched_) {
    if (m.serial == kPlayer) continue;
    if (m.losing) {
      m.hits = static_cast<uint16_t>(m.hits > kLowestHits + kStepHits ? m.hits - kStepHits : kLowestHits);
      if (m.hits == kLowestHits) m.losing = false;
      client_->Queue(MakeUpdateHits(m.serial, m.maxHits, m.hits));
    } else {
      m.hits = static_cast<uint16_t>(m.hits + kStepHits < m.maxHits ? m.hits + kStepHits : m.maxHits);
      if (m.hits == m.maxHits) m.losing = true;
      client_->Queue(MakeMobileAttributes(m.serial, m.maxHits, m.hits));
    }
  }
}

void StatusScript::Step(uint32_t nowMs) {
  if (nowMs - lastStep_ < kStepMs) return;
  lastStep_ = nowMs;
  StepNow();
}

}  // namespace testshard
