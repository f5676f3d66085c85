#pragma once
// ChatDialog: the chat's small prompt, 200 pixels wide: a title and one or two labelled fields, OK
// and Cancel. A dialog of the chat window reports to it when it closes (accepted with both texts,
// or cancelled); one without an owner is the server asking for a chat name: its OK sends the name
// (0xB5). Enter in a field is OK; Cancel and a right click close it without an answer.
#include <string>

#include "gump/chat_family.h"

class CButtonGump;
class ChatBorder;
class ChatGump;
class ChatTextBox;

class ChatDialog : public ChatFamilyGump {
 public:
  enum ButtonId : int { kCancel = 0, kOk = 1 };
  static constexpr int kWidth = 200;

  // Linked into the owner (or at the top level), centred on it (or on a 640 by 480 screen), with
  // the focus and the caret at the end of the first field.
  ChatDialog(ChatGump* owner, int value, std::u16string_view title, std::u16string_view firstLabel,
             std::u16string_view secondLabel, bool twoFields);
  ~ChatDialog() override;

  // The owner is going: the dialog closes without an answer.
  void ForgetOwner() {
    owner_ = nullptr;
    cancelled = true;
  }
  std::u16string FirstText() const;
  std::u16string SecondText() const;

  void OnInputSubmit(const char16_t* text, CGump* sender) override;
  int SendText(const char16_t* text, CGump* sender) override;
  void ForwardSlot102() override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseTick() override;
  void HandleKey(int key) override;
  void HandleButtonPress(int buttonId) override;
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }

  int value = -1;
  bool cancelled = true;
  ChatTextBox* firstField = nullptr;
  ChatTextBox* secondField = nullptr;

 private:
  void CaretTo(ChatTextBox* field);
  void Accept();

  ChatGump* owner_ = nullptr;
  ChatTextBox* caretField_ = nullptr;
  int dragging_ = 0;
};
