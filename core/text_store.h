#pragma once
// The owned, growable, zero-terminated buffer behind CString8 and CString16.
//
// Fields: the buffer (may be null), the length before the terminator, the growth step (extra
// units allocated on growth) and the capacity (units the buffer holds, terminator included; a
// capacity below what the buffer really holds only makes the next change reallocate).
//
// Growth rule of every append and assign: when the capacity is below the units needed including
// the terminator, the new capacity is the units needed minus one plus the growth step. A new
// buffer is filled before the old one is freed, so a source inside the old buffer stays readable.
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/ks_report.h"

template <typename Unit>
struct TextStore {
  Unit* buffer = nullptr;
  int32_t length = 0;
  int32_t growthStep;
  int32_t capacity = 0;

  explicit TextStore(int32_t step) : growthStep(step) {}
  TextStore(const TextStore&) = delete;
  TextStore& operator=(const TextStore&) = delete;
  ~TextStore() { delete[] buffer; }

  static int32_t LengthOf(const Unit* text) {
    if (!text) return 0;
    const Unit* p = text;
    while (*p) ++p;
    return CheckedUnits(p - text);
  }

  // Allocation sizes never exceed the 32-bit fields; a larger text is an out-of-memory condition.
  static int32_t CheckedUnits(int64_t units) {
    if (units < 0 || units > INT32_MAX) KSReport::fatal("TextStore: a text of %lld units is too large\n",
                                                        static_cast<long long>(units));
    return static_cast<int32_t>(units);
  }

  static Unit* Allocate(int32_t units) { return new Unit[static_cast<std::size_t>(units > 0 ? units : 1)]; }

  // Drops the text and the buffer.
  void Release() {
    delete[] buffer;
    buffer = nullptr;
    length = 0;
    capacity = 0;
  }

  // Takes over another store's buffer; the other is left without one.
  void TakeFrom(TextStore& other) {
    if (this == &other) return;
    Release();
    std::swap(buffer, other.buffer);
    std::swap(length, other.length);
    std::swap(capacity, other.capacity);
  }

  // A fresh buffer of exactly the text, or none for a null text.
  void InitCopy(const Unit* text, int32_t units, int32_t withCapacity) {
    if (!text) return;
    buffer = Allocate(withCapacity);
    std::memcpy(buffer, text, static_cast<std::size_t>(units) * sizeof(Unit));
    buffer[units] = 0;
    length = units;
    capacity = withCapacity;
  }

  // Appends `added` units that fill(dst) writes. Nothing when added is 0.
  template <typename Fill>
  void AppendUnits(int32_t added, Fill fill) {
    if (added <= 0) return;
    const int32_t needed = CheckedUnits(int64_t{length} + added + 1);
    if (capacity < needed) {
      const int32_t grown = CheckedUnits(int64_t{needed} - 1 + growthStep);
      Unit* fresh = Allocate(grown);
      if (buffer) std::memcpy(fresh, buffer, static_cast<std::size_t>(length) * sizeof(Unit));
      fill(fresh + length);
      Replace(fresh, grown);
    } else {
      fill(buffer + length);
    }
    length += added;
    buffer[length] = 0;
  }

  // Replaces the text by `units` units that fill(dst) writes.
  template <typename Fill>
  void AssignUnits(int32_t units, Fill fill) {
    const int32_t needed = CheckedUnits(int64_t{units} + 1);
    if (capacity < needed) {
      const int32_t grown = CheckedUnits(int64_t{units} + growthStep);
      Unit* fresh = Allocate(grown);
      fill(fresh);
      Replace(fresh, grown);
    } else {
      fill(buffer);
    }
    length = units;
    buffer[length] = 0;
  }

  void Append(const Unit* text) {
    const int32_t added = LengthOf(text);
    AppendUnits(added, [&](Unit* dst) { std::memmove(dst, text, static_cast<std::size_t>(added) * sizeof(Unit)); });
  }

  // Null empties the text (keeping the buffer); with no buffer there is nothing to write through.
  void Assign(const Unit* text) {
    if (!text) {
      if (buffer) buffer[0] = 0;
      length = 0;
      return;
    }
    const int32_t units = LengthOf(text);
    AssignUnits(units, [&](Unit* dst) { std::memmove(dst, text, static_cast<std::size_t>(units) * sizeof(Unit)); });
  }

 private:
  void Replace(Unit* fresh, int32_t freshCapacity) {
    delete[] buffer;
    buffer = fresh;
    capacity = freshCapacity;
  }
};
