#pragma once
// The messenger's small dialog windows: a yes/no question, a notice with one button, and the
// description editor of an address. Each is a child of the window that opened it (and dies with
// it), reporting through its owner's OnDialogResult; a question without an owner is the GM's chat
// request (code 51): its yes opens the GM chat.
#include <string>

#include "social/html_gump.h"

constexpr int kGMChatRequestCode = 51;

class MessengerQueryBox : public HTMLGump {
 public:
  MessengerQueryBox(HTMLGump* owner, int x, int y, int width, int height, int code, std::u16string_view text);
  void HandleButtonPress(int buttonId) override;
  int code = 0;

 private:
  HTMLGump* owner_ = nullptr;
};

class MessengerNoticeBox : public HTMLGump {
 public:
  MessengerNoticeBox(HTMLGump* owner, int x, int y, int width, int height, int code, std::u16string_view text);
  void HandleButtonPress(int buttonId) override;
  int code = 0;

 private:
  HTMLGump* owner_ = nullptr;
};

class EditDescriptionGump : public HTMLGump {
 public:
  EditDescriptionGump(HTMLGump* owner, int x, int y, int width, int height, int code, std::u16string_view name,
                      std::u16string_view description);
  void HandleButtonPress(int buttonId) override;
  int code = 0;

 private:
  HTMLGump* owner_ = nullptr;
};

// Centres a box for the size it took (a box grows past the size it was asked for when its frame's
// sides leave no room for its answers and text): in a rectangle at (left, top), on a window in the
// window's own coordinates, or on the screen without one.
void CentreIn(CGump* box, int left, int top, int width, int height);
void CentreOn(const CGump* window, CGump* box);
