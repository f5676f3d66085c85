#pragma once
// A set of addresses for the live-object check, which the drawing and the window walks ask many
// thousand times a second: open addressing with linear probing in a power-of-two table (kept at
// most half full), one multiply to find a key's home slot, and deletion by shifting the rest of
// its run back, so no slot is ever left as a tombstone.
#include <cstddef>
#include <cstdint>
#include <vector>

class LivePointerSet {
 public:
  // Null is never a member: inserting it does nothing.
  void Insert(const void* p);
  void Erase(const void* p);
  bool Contains(const void* p) const;
  void Clear();
  std::size_t Size() const { return count_; }

 private:
  std::size_t Home(uintptr_t key) const {
    return static_cast<std::size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  // The slot holding key, or the empty slot where its probe ends.
  std::size_t Find(uintptr_t key) const;
  void Grow();

  std::vector<uintptr_t> slots_;  // 0: empty
  std::size_t count_ = 0;
  unsigned shift_ = 64;
};
