#pragma once
// The lookup by serial: an open-addressing table from a serial to the newest object with that
// serial (older objects sharing it chain through their twin links). Linear probing with
// backward-shift deletion; it grows at half load.
#include <cstddef>
#include <cstdint>
#include <vector>

class CDynamicObj;

class SerialIndex {
 public:
  CDynamicObj* Find(uint32_t serial) const {
    if (count_ == 0) return nullptr;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(serial) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (!s.object) return nullptr;
      if (s.serial == serial) return s.object;
    }
  }
  // Sets the object for a serial (inserting or replacing).
  void Set(uint32_t serial, CDynamicObj* object);
  void Erase(uint32_t serial);
  void Clear();
  std::size_t Count() const { return count_; }

 private:
  struct Slot {
    uint32_t serial = 0;
    CDynamicObj* object = nullptr;  // null: empty
  };
  // Serials are handed out mostly in sequence: neighbours stay neighbours (few cache lines), the
  // high bits are folded in so that the item bit and a dying bit do not cluster.
  static std::size_t Hash(uint32_t s) { return static_cast<std::size_t>(s ^ (s >> 17) ^ (s >> 26)); }
  void Grow();

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};
