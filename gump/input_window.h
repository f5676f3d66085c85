#pragma once
// The single typed-speech line editor.
#include <cstdint>
#include <string>

class CInputWindow {
 public:
  CInputWindow() = default;
  ~CInputWindow() = default;

  // A key the window procedure did not use otherwise; true when the line took it.
  bool HandleKeyDown(int vk, int64_t keyData);
  // A typed character (8-bit code or UTF-16 unit).
  void HandleChar(int ch);
  // Sends the line's text (or the given text) as speech of a mode; mode 0 with empty text answers a
  // server prompt with an empty line.
  void SendSpeech(int mode, const std::u16string& text);
  void Redraw();

  std::u16string text;  // the line being typed
};

extern CInputWindow* g_InputWindow;
void FocusMainWindow();
// True while the server waits for a typed answer (a prompt).
bool& ServerPromptPending();
