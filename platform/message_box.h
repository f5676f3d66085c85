#pragma once
// System message boxes. The real backend shows an SDL box (or prints to stderr without a display);
// the headless backend records every box and answers from a queue that tests fill.
#include <string>
#include <vector>

namespace platform {

enum MessageBoxFlags : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNO = 0x4,
  MB_ICONERROR = 0x10,
  MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40,
};

enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// caption may be empty (no caption).
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

}  // namespace platform
