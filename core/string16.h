#pragma once
// CString16: the program's general text type (labels, localized strings, option keys, chat),
// 16-bit UCS-2 text with a terminating 0 in an owned buffer that grows by one unit beyond what is
// needed. A plain value class: every copy allocates. The buffer may be null (a copy of a null
// text); such a string reads as empty text everywhere, and GetText answers null.
#include <cstdint>

#include "core/text_store.h"

class CString16 {
 public:
  static constexpr int32_t kGrowthStep = 1;

  // Empty text in a buffer of one unit.
  CString16();
  CString16(const CString16& other);
  CString16(CString16&& other) noexcept;
  // A copy of 16-bit text; null gives a null buffer.
  CString16(const char16_t* text);  // NOLINT(google-explicit-constructor): the text type
  // 8-bit text widened byte by byte (0-255) into a buffer of exactly length + 1 units; the
  // capacity is left 0, so the first change reallocates. Null gives a null buffer.
  explicit CString16(const char* text);
  ~CString16() = default;

  CString16& operator=(const CString16& other);
  CString16& operator=(CString16&& other) noexcept;

  // Appends 16-bit text (null or empty: nothing); returns the buffer.
  const char16_t* Append(const char16_t* text);
  CString16& AppendString(const CString16& other);
  // Appends value as "%d".
  CString16& AppendInt(int32_t value);
  // Appends one unit; a buffer too small is replaced by one of exactly length + 2 units.
  CString16& AppendChar(char16_t unit);

  // Replaces the text; null empties it (keeping the buffer).
  CString16& Assign(const char16_t* text);
  // The same from another string (a null buffer empties).
  CString16& AssignString(const CString16& other);
  // The same from 8-bit text widened byte by byte.
  CString16& AssignNarrow(const char* text);
  // Puts other's text in front of this one.
  CString16& Prepend(const CString16& other);

  // Equal ignoring the case of A-Z only.
  bool EqualsNoCase(const CString16& other) const;
  bool EqualsNoCase(const char16_t* text) const;
  bool DiffersNoCase(const CString16& other) const { return !EqualsNoCase(other); }
  bool DiffersNoCase(const char16_t* text) const { return !EqualsNoCase(text); }

  // True when this whole text equals the beginning of the 8-bit ASCII text (which may go on);
  // false for a null buffer, true for an empty string. Matches option keys against names.
  bool IsPrefixOfNarrow(const char* text) const;
  // True when this text begins with the whole 8-bit ASCII text; false for a null buffer.
  bool StartsWithNarrow(const char* text) const;

  // The unit at index when index is below the length, else a static empty text.
  const char16_t* CharAt(int32_t index) const;
  // The buffer (may be null).
  const char16_t* GetText() const { return store_.buffer; }
  int32_t GetLength() const { return store_.length; }
  int32_t GetCapacity() const { return store_.capacity; }

  // Into out: the text after the first occurrence of unit; empty when unit is absent or the buffer
  // is null.
  void GetTextAfter(char16_t unit, CString16& out) const;
  // Reads a range "[first-second]": skips up to and past the first '[', accumulates units up to
  // '-' into first, skips the '-', accumulates up to ']' into second. Both start at 0; the digits
  // are not checked; a missing delimiter ends the parse at the end of the text.
  void ParseRange(int32_t& first, int32_t& second) const;
  // When the last unit equals unit, removes it and returns true.
  bool DropLastChar(char16_t unit);

 private:
  TextStore<char16_t> store_{kGrowthStep};
};
