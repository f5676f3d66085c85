#pragma once
// CString8: the 8-bit twin of CString16 (queued speech, option names, deferred deletions): an
// owned, zero-terminated byte buffer that grows with 63 spare bytes beyond what is needed. A plain
// value class: every copy allocates. The buffer may be null (the empty string starts without one).
#include <cstdint>

#include "core/text_store.h"

class CString8 {
 public:
  static constexpr int32_t kGrowthStep = 64;

  // Empty, without a buffer.
  CString8() = default;
  // A copy with capacity length + 64; null gives a null buffer.
  CString8(const char* text);  // NOLINT(google-explicit-constructor): the text type
  CString8(const CString8& other);
  CString8(CString8&& other) noexcept;
  ~CString8() = default;

  CString8& operator=(const CString8& other);
  CString8& operator=(CString8&& other) noexcept;

  // Appends 8-bit text (null or empty: nothing); returns the buffer.
  const char* Append(const char* text);
  // The same, returning the string.
  CString8& AppendText(const char* text);
  // Appends value as "%d".
  CString8& AppendInt(int32_t value);
  // Replaces the text; null empties it (keeping the buffer, if there is one).
  CString8& Assign(const char* text);

  // The buffer (may be null).
  const char* GetText() const { return store_.buffer; }
  int32_t GetLength() const { return store_.length; }
  int32_t GetCapacity() const { return store_.capacity; }

 private:
  TextStore<char> store_{kGrowthStep};
};
