/*
 * Searches one table by probing: Contains, Insert and Erase each start from Find, which stops at
 * the key or at the first empty slot after its home.
 */
#include "core/live_pointer_set.h"

std::size_t LivePointerSet::Find(uintptr_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = Home(key);
  while (slots_[i] != 0 && slots_[i] != key) i = (i + 1) & mask;
  return i;
}

bool LivePointerSet::Contains(const void* p) const {
  const auto key = reinterpret_cast<uintptr_t>(p);
  if (key == 0 || count_ == 0) return false;
  return slots_[Find(key)] == key;
}

void LivePointerSet::Insert(const void* p) {
  const auto key = reinterpret_cast<uintptr_t>(p);
  if (key == 0) return;
  // Growing first guarantees an empty slot, without which Find would never stop. With 64 slots, 32
  // keys fit; the next call gives 66 > 64 and doubles the table.
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t i = Find(key);
  if (slots_[i] == key) return;
  slots_[i] = key;
  ++count_;
}

void LivePointerSet::Erase(const void* p) {
  const auto key = reinterpret_cast<uintptr_t>(p);
  if (key == 0 || count_ == 0) return;
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = Find(key);
  if (slots_[hole] != key) return;
  // Every later key of the run whose home lies at or before the hole moves into it, so that each
  // key stays reachable from its home without crossing an empty slot.
  for (std::size_t j = (hole + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
    // Distances are taken modulo the table size, so a run may wrap. A key at 7 with home 5 can
    // fill a hole at 6 (2 >= 1); with home 7 it stays (0 < 1).
    const std::size_t fromHome = (j - Home(slots_[j])) & mask;
    const std::size_t fromHole = (j - hole) & mask;
    if (fromHome >= fromHole) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = 0;
  --count_;
}

void LivePointerSet::Clear() {
  slots_.clear();
  count_ = 0;
  shift_ = 64;
}

void LivePointerSet::Grow() {
  std::vector<uintptr_t> old;
  old.swap(slots_);
  const std::size_t size = old.empty() ? 64 : old.size() * 2;
  slots_.assign(size, 0);
  shift_ = 64;
  // 64 slots give a shift of 58, so Home yields the top 6 bits, 0 to 63.
  for (std::size_t s = size; s > 1; s >>= 1) --shift_;
  for (uintptr_t key : old)
    if (key != 0) slots_[Find(key)] = key;
}
