#pragma once
// PageHistory: the process-wide ring of the last 500 link addresses followed. Following a link
// adds its address; every document draws a link whose address is in the ring (any case of A-Z) in
// its visited colour; the messenger home page walks it with its back button (the position).
#include <cstdint>
#include <string>
#include <string_view>

class PageHistory {
 public:
  static constexpr int kSize = 500;

  static PageHistory& Instance();
  static void ResetForTests();

  // The address goes into slot count mod 500 (replacing what was there); the position becomes the
  // entry before the new one (count - 1); the count grows by one.
  void Add(std::u16string_view address);
  // Whether the ring holds the address, A-Z compared without case.
  bool Contains(std::u16string_view address) const;
  // The addresses ever added (the newest sits at Count() - 1).
  int32_t Count() const { return count_; }
  // Entry n of the addresses ever added (n mod 500); empty for a negative n, one never added, or
  // one the ring has since dropped.
  std::u16string_view At(int32_t n) const;
  // The back button's place in the ring.
  int32_t& Position() { return position_; }

 private:
  std::u16string ring_[kSize];
  int32_t count_ = 0;
  int32_t position_ = 0;
};
