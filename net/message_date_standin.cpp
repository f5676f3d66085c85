/*
 * Turns a mail date into broken-down local time: sscanf splits the text, MonthOf maps the month
 * name, and mktime followed by localtime_r normalises the fields and fills in the day of the year.
 */
#include "net/message_date_standin.h"

#include <cctype>
#include <cstdio>

namespace {

int MonthOf(const char* m) {
  static const char* kNames[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  for (int i = 0; i < 12; ++i) {
    bool same = true;
    for (int k = 0; k < 3; ++k) same = same && std::tolower(static_cast<unsigned char>(m[k])) == kNames[i][k];
    if (same) return i;
  }
  return -1;
}

}  // namespace

int ParseMessageDateStandIn(std::tm* record, const char* text) {
  if (!record || !text) return -1;
  char weekday[5] = {}, month[4] = {};
  int day = 0, hours = 0, minutes = 0, seconds = 0, year = 0;
  // All seven fields are needed; %4c takes the weekday together with its comma, as in "Thu,".
  if (std::sscanf(text, " %4c %3c %d %d:%d:%d %d", weekday, month, &day, &hours, &minutes, &seconds, &year) < 7)
    return -2;
  const int m = MonthOf(month);
  if (m < 0) return -2;
  std::tm t{};
  t.tm_sec = seconds;
  t.tm_min = minutes;
  t.tm_hour = hours;
  t.tm_mday = day;
  t.tm_mon = m;
  t.tm_year = year - 1900;
  t.tm_isdst = 0;
  const std::time_t v = std::mktime(&t);
  if (v == static_cast<std::time_t>(-1)) return -3;
  // Filled first, so a failed call leaves the caller's record untouched.
  std::tm back{};
  if (!localtime_r(&v, &back)) return -4;
  *record = back;
  return 0;
}
