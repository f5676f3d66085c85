#include "tools/testshard/lib/view_range.h"

#include <cstdlib>

namespace testshard {
namespace {

uint32_t Be32(const Packet& p, std::size_t at) {
  return static_cast<uint32_t>(p[at]) << 24 | static_cast<uint32_t>(p[at + 1]) << 16 |
         static_cast<uint32_t>(p[at + 2]) << 8 | p[at + 3];
}
int Be16(const Packet& p, std::size_t at) { return p[at] << 8 | p[at + 1]; }

Packet Gone(uint32_t serial) {
  return Packet{0x1D, static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
                static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial)};
}

}  // namespace

bool InViewRange(int px, int py, int x, int y) {
  return std::abs(x - px) <= kViewRange && std::abs(y - py) <= kViewRange;
}

bool ObjectPlace(const Packet& p, uint32_t& serial, int& x, int& y) {
  if (p.empty()) return false;
  switch (p[0]) {
    case 0x1A: {
      // u16 length, u32 serial (bit 31: an amount follows the graphic), u16 graphic, [u16 amount],
      // u16 x (bit 15: a direction follows), u16 y (bits 14, 15: flags and hue follow).
      if (p.size() < 13) return false;
      const uint32_t raw = Be32(p, 3);
      const std::size_t at = (raw & 0x80000000u) ? 11 : 9;
      if (p.size() < at + 4) return false;
      serial = raw & 0x7FFFFFFFu;
      x = Be16(p, at) & 0x7FFF;
      y = Be16(p, at + 2) & 0x3FFF;
      return true;
    }
    case 0x78:
      // u16 length, u32 serial, u16 body, u16 x, u16 y.
      if (p.size() < 13) return false;
      serial = Be32(p, 3);
      x = Be16(p, 9);
      y = Be16(p, 11);
      return true;
    case 0x77:
      // u32 serial, u16 body, u16 x, u16 y.
      if (p.size() < 11) return false;
      serial = Be32(p, 1);
      x = Be16(p, 7);
      y = Be16(p, 9);
      return true;
    default:
      return false;
  }
}

ViewRange::Thing* ViewRange::Find(uint32_t serial) {
  auto it = index_.find(serial);
  return it == index_.end() ? nullptr : &things_[it->second];
}

void ViewRange::Update(Viewer& v, const Thing& t, const Packet* move) {
  if (!v.connection->Open()) return;
  const bool knew = v.known.count(t.serial) != 0;
  if (!InViewRange(v.x, v.y, t.x, t.y)) {
    if (!knew) return;
    v.known.erase(t.serial);
    // The client drops what leaves its range by itself when its player walked; an object that
    // walked away is taken off its screen.
    if (move) v.connection->Queue(Gone(t.serial));
    return;
  }
  if (knew) {
    if (move) v.connection->Queue(*move);
    return;
  }
  v.known.insert(t.serial);
  for (Packet& p : t.describe()) v.connection->Queue(std::move(p));
}

void ViewRange::Place(uint32_t serial, int x, int y, std::string name, Describe describe) {
  Thing* t = Find(serial);
  if (!t) {
    index_[serial] = things_.size();
    things_.push_back(Thing{});
    t = &things_.back();
    t->serial = serial;
  }
  t->x = x;
  t->y = y;
  t->name = std::move(name);
  t->describe = std::move(describe);
  t->gone = false;
  for (auto& [key, v] : viewers_) {
    // Placed again: a client that knew it is told the new description when it still sees it.
    if (v.known.erase(serial) && !InViewRange(v.x, v.y, x, y)) v.connection->Queue(Gone(serial));
    Update(v, *t, nullptr);
  }
}

void ViewRange::Place(const Packet& packet, std::string name) {
  uint32_t serial = 0;
  int x = 0, y = 0;
  if (!ObjectPlace(packet, serial, x, y)) return;
  Place(serial, x, y, std::move(name), [packet] { return std::vector<Packet>{packet}; });
}

void ViewRange::Move(uint32_t serial, int x, int y, const Packet& move) {
  Thing* t = Find(serial);
  if (!t || t->gone) return;
  t->x = x;
  t->y = y;
  for (auto& [key, v] : viewers_) Update(v, *t, &move);
}

void ViewRange::Remove(uint32_t serial) {
  Thing* t = Find(serial);
  if (!t) return;
  t->gone = true;
  for (auto& [key, v] : viewers_) v.known.erase(serial);
}

void ViewRange::Look(Connection& c, int x, int y) {
  Viewer& v = viewers_[&c];
  v.connection = &c;
  v.x = x;
  v.y = y;
  for (const Thing& t : things_)
    if (!t.gone) Update(v, t, nullptr);
}

void ViewRange::Join(Connection& c, int x, int y) {
  if (!Sees(c)) Look(c, x, y);
}

void ViewRange::Leave(const Connection& c) { viewers_.erase(&c); }

bool ViewRange::Knows(const Connection& c, uint32_t serial) const {
  auto it = viewers_.find(&c);
  return it != viewers_.end() && it->second.known.count(serial) != 0;
}

const std::string* ViewRange::NameOf(uint32_t serial) const {
  auto it = index_.find(serial);
  if (it == index_.end() || things_[it->second].gone) return nullptr;
  return &things_[it->second].name;
}

bool ViewRange::PlaceOf(uint32_t serial, int& x, int& y) const {
  auto it = index_.find(serial);
  if (it == index_.end() || things_[it->second].gone) return false;
  x = things_[it->second].x;
  y = things_[it->second].y;
  return true;
}

std::vector<uint32_t> ViewRange::Serials() const {
  std::vector<uint32_t> out;
  for (const Thing& t : things_)
    if (!t.gone) out.push_back(t.serial);
  return out;
}

}  // namespace testshard
