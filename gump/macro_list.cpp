/*
 * Holds the single macro list and builds, fills and searches its records; the search is linear and
 * compares all three modifiers exactly.
 */
#include "gump/macro_list.h"

#include "platform/key_names.h"

bool MacroRecord::AddAction(const MacroAction& action) {
  if (static_cast<int>(actions.size()) >= kMaxMacroActions) return false;
  actions.push_back(action);
  return true;
}

std::vector<MacroRecord>& Macros() {
  static std::vector<MacroRecord> list;
  return list;
}

int FindMacroForKey(int virtualKey, bool ctrl, bool alt, bool shift) {
  const std::vector<MacroRecord>& list = Macros();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const MacroRecord& m = list[i];
    if (m.virtualKey == virtualKey && m.ctrl == ctrl && m.alt == alt && m.shift == shift) return static_cast<int>(i);
  }
  return -1;
}

MacroRecord MacroForScanCode(int scanCode, bool ctrl, bool alt, bool shift) {
  MacroRecord m;
  m.virtualKey = platform::KeyOfScanCode(scanCode);
  // Keeps the low byte only: scan code 30 is stored as 1966080, and ScanCode() shifts it back to
  // 30.
  m.scanField = (scanCode & 0xFF) << 16;
  m.ctrl = ctrl;
  m.alt = alt;
  m.shift = shift;
  return m;
}
