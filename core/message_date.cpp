/*
 * Turns a mail date into a broken-down time in three stages, and cuts delimited text out of header
 * lines. ParseMessageDate lets DateScanner split the text into DateFields, maps month and zone
 * through MonthOf and ZoneOffset, then lets mktime and localtime_r do the calendar work.
 * CopyUntilChar is independent of this; its two overloads share one template, so byte and 16-bit
 * text follow the same rules.
 */
#include "core/message_date.h"

#include <cstdint>
#include <limits>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The fields of the date as the scanner reads them, each bounded and terminated.
struct DateFields {
  char month[4] = {};
  int day = 0, hours = 0, minutes = 0, seconds = 0, year = 0;
  char zone[8] = {};
  int zoneLength = 0;
};

// Reads the text field by field, as the pattern "%4c %3c %d %d:%d:%d %d %s" does, and answers how
// many fields it took. Numbers saturate at the bounds of int; a zone longer than the buffer is
// kept as long (its length only decides that it is none of the known forms).
class DateScanner {
 public:
  explicit DateScanner(const char* text) : p_(text) {}

  // The count includes the skipped weekday: 8 is a full date and 7 one without a zone. A stop at
  // number i gives 2 + i, so a text ending after the hours fails at i = 2 and answers 4.
  int Scan(DateFields& f) {
    if (!Chars(nullptr, 4)) return 0;
    SkipSpace();
    if (!Chars(f.month, 3)) return 1;
    int* numbers[] = {&f.day, &f.hours, &f.minutes, &f.seconds, &f.year};
    const char separators[] = {' ', ':', ':', ' '};
    for (int i = 0; i < 5; ++i) {
      if (i > 0) {
        if (separators[i - 1] == ' ') {
          SkipSpace();
        } else if (*p_ == ':') {
          ++p_;
        } else {
          return 2 + i;
        }
      }
      if (!Number(*numbers[i])) return 2 + i;
    }
    SkipSpace();
    int n = 0;
    while (*p_ && !IsSpace(*p_)) {
      if (n < static_cast<int>(sizeof f.zone) - 1) f.zone[n] = *p_;
      ++n;
      ++p_;
    }
    if (n == 0) return 7;
    f.zone[n < static_cast<int>(sizeof f.zone) ? n : static_cast<int>(sizeof f.zone) - 1] = 0;
    f.zoneLength = n;
    return 8;
  }

 private:
  void SkipSpace() {
    while (IsSpace(*p_)) ++p_;
  }
  // Exactly n characters, whatever they are.
  bool Chars(char* out, int n) {
    // Testing one character at a time stops at the terminator before anything beyond it is read,
    // and p_ moves only once all n are there.
    for (int i = 0; i < n; ++i) {
      if (!p_[i]) return false;
      if (out) out[i] = p_[i];
    }
    if (out) out[n] = 0;
    p_ += n;
    return true;
  }
  bool Number(int& out) {
    SkipSpace();
    // Working on a copy leaves p_ before the sign when no digit follows.
    const char* q = p_;
    bool negative = false;
    if (*q == '+' || *q == '-') negative = *q++ == '-';
    if (!IsDigit(*q)) return false;
    int64_t v = 0;
    for (; IsDigit(*q); ++q) {
      v = v * 10 + (*q - '0');
      // Clamping after each digit keeps v far from the 64-bit limit. The bound is 2147483648, one
      // above the largest int, so that a minus sign can still reach the smallest int; without one,
      // the later test lowers it to 2147483647.
      if (v > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) v = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
    out = static_cast<int>(v);
    p_ = q;
    return true;
  }

  const char* p_;
};

// Months count from 0, as tm_mon does. Just enough letters are looked at to tell the twelve names
// apart: JAN has A second, JUN has N third, and another J is taken as July.
int MonthOf(const char* m) {
  const char a = Upper(m[0]), b = Upper(m[1]), c = Upper(m[2]);
  switch (a) {
    case 'A': return b == 'P' ? 3 : 7;
    case 'D': return 11;
    case 'F': return 1;
    case 'J': return b == 'A' ? 0 : c == 'N' ? 5 : 6;
    case 'M': return c == 'R' ? 2 : 4;
    case 'N': return 10;
    case 'O': return 9;
    case 'S': return 8;
    default: return -1;
  }
}

// The zone's offset from universal time in minutes; false for a zone of no known form.
bool ZoneOffset(const DateFields& f, int& minutes) {
  const char* z = f.zone;
  minutes = 0;
  switch (f.zoneLength) {
    case 1: {
      const char u = Upper(z[0]);
      return u >= 'A' && u <= 'Z' && u != 'J';
    }
    case 2: return true;
    case 3: {
      const bool standard = Upper(z[1]) == 'S';
      switch (Upper(z[0])) {
        case 'C': minutes = standard ? -360 : -300; return true;
        case 'E': minutes = standard ? -300 : -240; return true;
        case 'G': minutes = 0; return true;
        case 'M': minutes = standard ? -420 : -360; return true;
        case 'P': minutes = standard ? -480 : -420; return true;
        default: return false;
      }
    }
    case 5: {
      for (int i = 1; i < 5; ++i)
        if (!IsDigit(z[i])) return false;
      // For "-0530" this gives (0 * 10 + 5) * 60 + 3 * 10 + 0 = 330, then -330.
      minutes = ((z[1] - '0') * 10 + (z[2] - '0')) * 60 + (z[3] - '0') * 10 + (z[4] - '0');
      if (z[0] == '-') minutes = -minutes;
      return true;
    }
    default: return false;
  }
}

template <typename Char>
void CopyUntil(Char* destination, const Char* source, Char delimiter, std::size_t count) {
  if (!destination || count == 0) return;
  // Emptied first, so that each early return below leaves a terminated string.
  destination[0] = 0;
  if (!source) return;
  const Char* p = source;
  while (*p && *p != '\r' && *p != '\n' && *p != delimiter) ++p;
  // A zero delimiter would match the terminator, and the step past it would leave the text.
  if (*p != delimiter || delimiter == 0) return;
  Char closing = delimiter;
  switch (delimiter) {
    case '(': closing = ')'; break;
    case '<': closing = '>'; break;
    case '{': closing = '}'; break;
    case '[': closing = ']'; break;
    default: break;
  }
  ++p;
  std::size_t n = 0;
  // The test n + 1 < count keeps a unit for the terminator: "<abcde>" with a count of 4 gives
  // "abc".
  while (n + 1 < count && p[n] && p[n] != closing && p[n] != '\r' && p[n] != '\n') {
    destination[n] = p[n];
    ++n;
  }
  destination[n] = 0;
}

}  // namespace

int ParseMessageDate(std::tm* record, const char* text) {
  if (!record || !text) return -1;
  while (IsSpace(*text)) ++text;
  if (!*text) return -1;
  DateFields f;
  const int fields = DateScanner(text).Scan(f);
  if (fields < 7) return -2;
  if (fields == 7) {
    f.zone[0] = 'U';
    f.zone[1] = 'T';
    f.zone[2] = 0;
    f.zoneLength = 2;
  }
  const int month = MonthOf(f.month);
  if (month < 0) return -2;
  int offset = 0;
  if (!ZoneOffset(f, offset)) return -2;
  record->tm_sec = f.seconds;
  record->tm_min = f.minutes;
  record->tm_hour = f.hours;
  record->tm_mday = f.day;
  record->tm_mon = month;
  // Checked first because subtracting 1900 from a smaller year would overflow int.
  if (f.year < std::numeric_limits<int>::min() + 1900) return -3;
  record->tm_year = f.year - 1900;
  record->tm_isdst = 0;
  const std::time_t t = std::mktime(record);
  if (t == static_cast<std::time_t>(-1)) return -3;
  // A zone west of universal time has a negative offset, so the subtraction moves the time on: EST
  // adds 18000 seconds.
  const std::time_t shifted = t - static_cast<std::time_t>(offset) * 60;
  std::tm back{};
  if (!localtime_r(&shifted, &back)) return -4;
  *record = back;
  return 0;
}

void CopyUntilChar(char* destination, const char* source, char delimiter, std::size_t count) {
  CopyUntil(destination, source, delimiter, count);
}

void CopyUntilChar(char16_t* destination, const char16_t* source, char16_t delimiter, std::size_t count) {
  CopyUntil(destination, source, delimiter, count);
}
