/*
 * Keeps serials and objects in one flat array, probing forward from a serial's hash slot. The size
 * stays a power of two so that a mask can wrap the index, and the free slots kept by growing early
 * are what end a probe.
 */
#include "world/serial_index.h"

void SerialIndex::Set(uint32_t serial, CDynamicObj* object) {
  if (!object) return Erase(serial);
  // With 1024 slots, adding the 513th entry doubles the table, as 513 * 2 exceeds 1024.
  if (slots_.empty() || (count_ + 1) * 2 > slots_.size()) Grow();
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(serial) & mask;; i = (i + 1) & mask) {
    Slot& s = slots_[i];
    if (!s.object) {
      s.serial = serial;
      s.object = object;
      ++count_;
      return;
    }
    if (s.serial == serial) {
      s.object = object;
      return;
    }
  }
}

void SerialIndex::Erase(uint32_t serial) {
  if (count_ == 0) return;
  std::size_t mask = slots_.size() - 1;
  std::size_t i = Hash(serial) & mask;
  for (;; i = (i + 1) & mask) {
    if (!slots_[i].object) return;
    if (slots_[i].serial == serial) break;
  }
  // Backward shift: move later members of the probe run into the hole.
  std::size_t hole = i;
  for (std::size_t j = (hole + 1) & mask; slots_[j].object; j = (j + 1) & mask) {
    std::size_t home = Hash(slots_[j].serial) & mask;
    // An entry may move only if the hole is not before its home slot, or lookups would miss it.
    // With the hole at 5, an entry at 6 moves if its home is 5 and stays if it is 6. The second
    // case covers a run wrapped past the end.
    bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
    if (movable) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = Slot{};
  --count_;
}

void SerialIndex::Clear() {
  slots_.clear();
  count_ = 0;
}

void SerialIndex::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  count_ = 0;
  for (const Slot& s : old)
    if (s.object) Set(s.serial, s.object);
}
