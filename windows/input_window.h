#pragma once
// CInputWindow: the one typed-speech line. While the player is in the world and no gump has the
// keyboard focus, every typed character comes here. The first characters choose the speech mode
// (normal, emote ": ", whisper "; ", yell "! ", party "/", command "." or "=" for body 987); Enter
// sends the line as throttled speech of that mode, as party commands and messages, as a typed
// command, or as the answer to a pending server prompt. While the line is empty the navigation keys
// walk. The line shows in a CInputGump with its mode's prefix, such as "Yell: ".
//
// The line is 8-bit (bytes kept as units of the string) or, with "UnicodeSpeech" on, 16-bit.
#include <cstdint>
#include <string>

#include "net/prompt_state.h"

class CInputGump;

class CInputWindow {
 public:
  static constexpr int kMaxLength = 128;
  static constexpr int kMaxLineWidth = 600;
  enum Mode { kNormal = 0, kBroadcast = 1, kEmote = 2, kCommand = 5, kWhisper = 8, kYell = 9, kParty = 11 };

  CInputWindow();
  virtual ~CInputWindow();

  // A key the window procedure passes on; true when the line took it.
  bool HandleKeyDown(int vk, int64_t keyData);
  // A typed character (8-bit code or UTF-16 unit).
  void HandleChar(int ch);
  void SetSpeechMode(int mode) { mode_ = mode; }
  // Replaces the line's text (the party manifest prepares a party line this way).
  void SetText(const std::u16string& text) { line_ = text; }
  // Shows the line through the line gump.
  void Redraw();
  // Answers the pending server prompt with the text (Escape: type 0 and an empty text); the line is
  // emptied.
  void AnswerPrompt(int type, const std::u16string& text);

  const std::u16string& Line() const { return line_; }
  int Mode() const { return mode_; }
  CInputGump* LineGump() const { return lineGump_; }
  // The prefix and text the line gump shows for the line.
  std::u16string ShownText() const;

 private:
  void Append(char16_t c, bool needsGlyph);
  void Send();
  bool FitsAnother(char16_t c, bool needsGlyph) const;

  std::u16string line_;
  int mode_ = kNormal;
  CInputGump* lineGump_ = nullptr;
  std::u16string lastLine_;
  int lastMode_ = kNormal;
  bool swallowNext_ = false;
};

extern CInputWindow* g_InputWindow;
// Gives the keyboard focus back to the main window.
void FocusMainWindow();
// True while the server waits for a typed answer (a prompt).
inline bool& ServerPromptPending() { return ThePrompt().pending; }
