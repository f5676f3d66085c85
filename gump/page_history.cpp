/*
 * Stores addresses in a fixed ring indexed by a running count, so adding overwrites the oldest
 * entry once the ring is full.
 */
#include "gump/page_history.h"

#include <cstdint>

namespace {

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

}  // namespace

PageHistory& PageHistory::Instance() {
  static PageHistory history;
  return history;
}

void PageHistory::ResetForTests() { Instance() = PageHistory(); }

void PageHistory::Add(std::u16string_view address) {
  ring_[count_ % kSize].assign(address);
  position_ = count_ - 1;
  ++count_;
  // A count near the end of 32 bits steps back by whole rings: the slots keep their places.
  if (count_ > INT32_MAX - kSize) {
    count_ -= kSize * 1000000;
    position_ -= kSize * 1000000;
  }
}

bool PageHistory::Contains(std::u16string_view address) const {
  // Before the ring has filled, only the first count_ slots are searched; an unused slot would
  // match an empty address.
  const int32_t held = count_ < kSize ? count_ : kSize;
  for (int32_t i = 0; i < held; ++i)
    if (SameIgnoringCase(ring_[i], address)) return true;
  return false;
}

std::u16string_view PageHistory::At(int32_t n) const {
  // With a count of 501, entries 1 to 500 are held; entry 0 is refused because entry 500 took its
  // slot.
  if (n < 0 || n >= count_ || n < count_ - kSize) return {};
  // The view points into the slot, so it must not be kept past an Add that reuses it.
  return ring_[n % kSize];
}
