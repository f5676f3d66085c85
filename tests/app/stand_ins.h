#pragma once
// The hook entries the program's wiring leaves empty because the part that answers them is not
// built yet: each logs once when called. The issue that builds one installs it in the wiring and
// takes it off this list; the wiring test fails for an empty entry that is not listed here and for
// a listed entry that is installed.
#include <string>

namespace standins {

struct StandIn {
  const char* entry;    // "Table.entry"
  const char* waitsFor; // the part that will answer it
};

inline constexpr StandIn kStandIns[] = {
    // Windows no issue of this round builds.
    // The desktop file's and the macros' calls into the reading windows and the social windows.
    {"DesktopCalls.spellbookLeftPage", "the spellbook window"},
    {"DesktopCalls.chatColumns", "the chat window"},
    {"DesktopCalls.isMessengerHome", "the messenger windows"},
    {"DesktopCalls.isMessageList", "the messenger windows"},
};

inline bool IsStandIn(const std::string& table, const std::string& entry) {
  const std::string name = table + "." + entry;
  for (const StandIn& s : kStandIns)
    if (name == s.entry) return true;
  return false;
}

}  // namespace standins
