/*
 * Implements a 16-bit text value on top of TextStore, which owns the buffer and applies the growth
 * rule. Most changes go through the store's append and assign; AppendChar and Prepend size their
 * buffers themselves and must keep the same invariant: a non-null buffer ends in a 0 at the stored
 * length. Eight-bit text is widened on the way in, one unit per byte. The readers treat a null
 * buffer as text they can't match or as empty text.
 */
#include "core/string16.h"

#include <algorithm>
#include <cstdio>

#include "core/unicode_text.h"

namespace {

constexpr char16_t kEmptyText[1] = {0};

// Going through unsigned char keeps the byte 0xE9 at 0x00E9; a signed char would be extended to
// 0xFFE9. No terminator is written here, so the caller or the store has to add it.
void WidenInto(char16_t* dst, const char* text, int32_t units) {
  for (int32_t i = 0; i < units; ++i) dst[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
}

int32_t NarrowLength(const char* text) { return text ? TextStore<char>::LengthOf(text) : 0; }

// Accumulates decimal "digits" (unchecked) until stop or the end; returns where it stopped.
const char16_t* ReadNumber(const char16_t* p, char16_t stop, int32_t& value) {
  // The sum is unsigned so that a long run of digits wraps instead of overflowing a signed value.
  // "120" goes 1, 12, 120.
  uint32_t v = 0;
  for (; *p && *p != stop; ++p) v = v * 10u + static_cast<uint32_t>(*p - u'0');
  value = static_cast<int32_t>(v);
  return p;
}

}  // namespace

CString16::CString16() {
  store_.buffer = TextStore<char16_t>::Allocate(1);
  store_.buffer[0] = 0;
  store_.capacity = 1;
}

// The copy gets room for the text and its terminator, not the source's spare capacity. A null
// source buffer gives a null one here.
CString16::CString16(const CString16& other) {
  store_.InitCopy(other.store_.buffer, other.store_.length, other.store_.length + 1);
}

CString16::CString16(CString16&& other) noexcept { store_.TakeFrom(other.store_); }

CString16::CString16(const char16_t* text) {
  const int32_t units = TextStore<char16_t>::LengthOf(text);
  store_.InitCopy(text, units, TextStore<char16_t>::CheckedUnits(int64_t{units} + 1));
}

CString16::CString16(const char* text) {
  // Returning here keeps the store's initial state: null buffer, length 0, capacity 0.
  if (!text) return;
  const int32_t units = NarrowLength(text);
  store_.buffer = TextStore<char16_t>::Allocate(TextStore<char16_t>::CheckedUnits(int64_t{units} + 1));
  WidenInto(store_.buffer, text, units);
  store_.buffer[units] = 0;
  store_.length = units;
  store_.capacity = 0;
}

CString16& CString16::operator=(const CString16& other) {
  if (this != &other) {
    // The copy is complete before the old buffer is released, so an allocation that throws leaves
    // this string as it was.
    CString16 copy(other);
    store_.TakeFrom(copy.store_);
  }
  return *this;
}

CString16& CString16::operator=(CString16&& other) noexcept {
  store_.TakeFrom(other.store_);
  return *this;
}

const char16_t* CString16::Append(const char16_t* text) {
  store_.Append(text);
  return store_.buffer;
}

CString16& CString16::AppendString(const CString16& other) {
  store_.Append(other.store_.buffer);
  return *this;
}

CString16& CString16::AppendInt(int32_t value) {
  char digits[16];
  // The longest result, "-2147483648", takes 11 characters and a terminator, which fits the 16
  // bytes.
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  const int32_t units = NarrowLength(digits);
  store_.AppendUnits(units, [&](char16_t* dst) { WidenInto(dst, digits, units); });
  return *this;
}

CString16& CString16::AppendChar(char16_t unit) {
  const int32_t length = store_.length;
  // Two units are needed beyond the length: the new one and the terminator. A null buffer has
  // capacity 0 and so gets its first buffer here.
  if (store_.capacity < length + 2) {
    const int32_t exact = TextStore<char16_t>::CheckedUnits(int64_t{length} + 2);
    char16_t* fresh = TextStore<char16_t>::Allocate(exact);
    if (store_.buffer) std::memcpy(fresh, store_.buffer, static_cast<std::size_t>(length) * sizeof(char16_t));
    delete[] store_.buffer;
    store_.buffer = fresh;
    store_.capacity = exact;
  }
  store_.buffer[length] = unit;
  store_.buffer[length + 1] = 0;
  // Appending the unit 0 leaves the text as it was.
  store_.length = TextStore<char16_t>::LengthOf(store_.buffer);
  return *this;
}

CString16& CString16::Assign(const char16_t* text) {
  store_.Assign(text);
  return *this;
}

CString16& CString16::AssignString(const CString16& other) {
  store_.Assign(other.store_.buffer);
  return *this;
}

CString16& CString16::AssignNarrow(const char* text) {
  if (!text) return Assign(nullptr);
  const int32_t units = NarrowLength(text);
  store_.AssignUnits(units, [&](char16_t* dst) { WidenInto(dst, text, units); });
  return *this;
}

CString16& CString16::Prepend(const CString16& other) {
  const int32_t front = other.store_.length;
  const int32_t length = store_.length;
  const int32_t m = std::max(front, store_.growthStep);
  // With front 3, length 5, capacity 6 and step 1, m is 3 and the size becomes 6 + 3 = 9, just
  // enough for 8 units and the terminator. With capacity 0 the rule gives 3, and the next step
  // raises it to 9.
  int64_t size = int64_t{m} + length < store_.capacity ? store_.capacity : int64_t{store_.capacity} + m;
  // The capacity is 0 after the widening constructor, so the rule alone may fall short of the text.
  size = std::max<int64_t>(size, int64_t{front} + length + 1);
  const int32_t units = TextStore<char16_t>::CheckedUnits(size);
  char16_t* fresh = TextStore<char16_t>::Allocate(units);
  if (front) std::memcpy(fresh, other.store_.buffer, static_cast<std::size_t>(front) * sizeof(char16_t));
  if (length) std::memcpy(fresh + front, store_.buffer, static_cast<std::size_t>(length) * sizeof(char16_t));
  fresh[front + length] = 0;
  // The old buffer is freed after both copies, which lets a string be prepended to itself.
  delete[] store_.buffer;
  store_.buffer = fresh;
  store_.capacity = units;
  store_.length = front + length;
  return *this;
}

bool CString16::EqualsNoCase(const CString16& other) const { return EqualsNoCase(other.store_.buffer); }

bool CString16::EqualsNoCase(const char16_t* text) const { return UnicodeStrICmp(store_.buffer, text) == 0; }

bool CString16::IsPrefixOfNarrow(const char* text) const {
  if (!store_.buffer) return false;
  const char* narrow = text ? text : "";
  // The text "ab" matches "abc"; against "a" the loop ends at i = 1, where 'b' meets the
  // terminator.
  for (int32_t i = 0; i < store_.length; ++i) {
    // The narrow text's terminator differs from every unit of ours, so this stops there.
    if (store_.buffer[i] != static_cast<unsigned char>(narrow[i])) return false;
  }
  return true;
}

bool CString16::StartsWithNarrow(const char* text) const {
  if (!store_.buffer) return false;
  const char* narrow = text ? text : "";
  for (int32_t i = 0; narrow[i]; ++i) {
    // Our terminator differs from every byte of the narrow text, so this stops there.
    if (store_.buffer[i] != static_cast<unsigned char>(narrow[i])) return false;
  }
  return true;
}

const char16_t* CString16::CharAt(int32_t index) const {
  // The unsigned comparison turns a negative index into a large one, so one test covers both ends.
  // The result points into the text and reads on to its end.
  if (static_cast<uint32_t>(index) < static_cast<uint32_t>(store_.length)) return store_.buffer + index;
  return kEmptyText;
}

void CString16::GetTextAfter(char16_t unit, CString16& out) const {
  const char16_t* after = nullptr;
  for (int32_t i = 0; i < store_.length; ++i) {
    if (store_.buffer[i] == unit) {
      after = store_.buffer + i + 1;
      break;
    }
  }
  // For '=' in "a=b=c" the result is "b=c". out may be this same string: Assign moves overlapping
  // text with memmove, or fills a new buffer before freeing the old.
  out.Assign(after ? after : kEmptyText);
}

// "[10-25]" gives 10 and 25; text without '[' leaves both at 0.
void CString16::ParseRange(int32_t& first, int32_t& second) const {
  first = 0;
  second = 0;
  const char16_t* p = store_.buffer ? store_.buffer : kEmptyText;
  while (*p && *p != u'[') ++p;
  if (!*p) return;
  p = ReadNumber(p + 1, u'-', first);
  // At the terminator p + 1 would lie beyond the text, so the parse has to end here.
  if (!*p) return;
  ReadNumber(p + 1, u']', second);
}

bool CString16::DropLastChar(char16_t unit) {
  // The length is tested first because a null buffer has length 0 and must not be indexed.
  if (store_.length == 0 || store_.buffer[store_.length - 1] != unit) return false;
  --store_.length;
  store_.buffer[store_.length] = 0;
  return true;
}
