/*
 * Appends typed characters to the window's text, reports key presses as unhandled, and clears the
 * server prompt flag when mode 0 speech is sent.
 */
#include "gump/input_window.h"

CInputWindow* g_InputWindow = nullptr;
void FocusMainWindow() {}

bool CInputWindow::HandleKeyDown(int, int64_t) { return false; }
void CInputWindow::HandleChar(int ch) { text.push_back(static_cast<char16_t>(ch)); }
void CInputWindow::SendSpeech(int mode, const std::u16string&) {
  if (mode == 0) ServerPromptPending() = false;
}
void CInputWindow::Redraw() {}

bool& ServerPromptPending() {
  static bool pending = false;
  return pending;
}
