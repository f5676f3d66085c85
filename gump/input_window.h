#pragma once
// The single typed-speech line editor.
class CInputWindow {
 public:
  CInputWindow() = default;
  ~CInputWindow() = default;
};
extern CInputWindow* g_InputWindow;
void FocusMainWindow();
