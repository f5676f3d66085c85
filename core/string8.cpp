/*
 * Gives an 8-bit string its copies, moves and appends by handing them to the TextStore it owns.
 * Copies rescan the source as 0-terminated text and get fresh spare room, while moves take the
 * buffer and leave the source without one.
 */
#include "core/string8.h"

#include <cstdio>

CString8::CString8(const char* text) {
  const int32_t units = TextStore<char>::LengthOf(text);
  // A 5-byte text gets 69 bytes: the text, its terminator and 63 spare.
  store_.InitCopy(text, units, TextStore<char>::CheckedUnits(int64_t{units} + kGrowthStep));
}

CString8::CString8(const CString8& other) : CString8(other.store_.buffer) {}

CString8::CString8(CString8&& other) noexcept { store_.TakeFrom(other.store_); }

CString8& CString8::operator=(const CString8& other) {
  if (this != &other) {
    CString8 copy(other);
    store_.TakeFrom(copy.store_);
  }
  return *this;
}

CString8& CString8::operator=(CString8&& other) noexcept {
  store_.TakeFrom(other.store_);
  return *this;
}

const char* CString8::Append(const char* text) {
  store_.Append(text);
  return store_.buffer;
}

CString8& CString8::AppendText(const char* text) {
  store_.Append(text);
  return *this;
}

CString8& CString8::AppendInt(int32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  store_.Append(digits);
  return *this;
}

CString8& CString8::Assign(const char* text) {
  store_.Assign(text);
  return *this;
}
