#pragma once
// The hook entries the program's wiring leaves empty because the part that answers them is not
// built yet: each logs once when called. The issue that builds one installs it in the wiring and
// takes it off this list; the wiring test fails for an empty entry that is not listed here and for
// a listed entry that is installed.
#include <array>
#include <string>

namespace standins {

struct StandIn {
  const char* entry;    // "Table.entry"
  const char* waitsFor; // the part that will answer it
};

// Empty today: every entry of the program's tables is installed. An entry waiting for its part is
// listed as {"Table.entry", "the part that will answer it"} (the array's size grows with it).
inline constexpr std::array<StandIn, 0> kStandIns{};

inline bool IsStandIn(const std::string& table, const std::string& entry) {
  const std::string name = table + "." + entry;
  for (const StandIn& s : kStandIns)
    if (name == s.entry) return true;
  return false;
}

}  // namespace standins
