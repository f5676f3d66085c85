#pragma once
// GMChatGump: a private conversation with a game master over the messenger link, one at a time. It
// looks like the player chat without the user list and the menus: a banner, the lines, the input.
// Made, it tells the link it is open (request 10, "<session> <GM name>"); each typed line goes as
// request 12 ("<session> <GM name> <text>"); closed in any way, it tells the link once (request 11).
#include <cstdint>
#include <string>

#include "gump/chat_border.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"
#include "social/chat_window_base.h"

class CButtonGump;

// The GM chat's controls behave as the chat controls and answer only to the GM chat's kind.
class GMChatBorder : public ChatBorder {
 public:
  using ChatBorder::ChatBorder;
  int IsChatControl() const override { return 0; }
  int IsGMChatControl() const override { return 1; }
};
class GMChatScrollBar : public ChatScrollBar {
 public:
  using ChatScrollBar::ChatScrollBar;
  int IsChatControl() const override { return 0; }
  int IsGMChatControl() const override { return 1; }
};
class GMChatTextBox : public ChatTextBox {
 public:
  using ChatTextBox::ChatTextBox;
  int IsChatControl() const override { return 0; }
  int IsGMChatControl() const override { return 1; }
};

class GMChatGump : public ChatWindowBase {
 public:
  enum BoxId : int { kBanner = 0, kTextArea = 1, kInputArea = 2 };

  GMChatGump(int x, int y, int width, int height, uint32_t sessionId, std::u16string_view gmName);
  ~GMChatGump() override;

  void Layout();
  // A line in a colour class (the link's lines: class 0, no name span, no tag).
  void AddLine(std::u16string_view text, int colourClass, int32_t nameStart, int32_t nameEnd, const char* tag);

  void OnInputSubmit(const char16_t* text, CGump* sender) override;
  int SendText(const char16_t* text, CGump* sender) override;
  void ForwardSlot102() override;
  void HandleLButtonUp(int x, int y) override;
  void Resize(int width, int height, int flag) override;
  void HandleKey(int key) override;
  int IsGMChatGump() const override { return 1; }
  int IsGMChatControl() const override { return 1; }
  int IsChatControl() const override { return 0; }

  uint32_t SessionId() const { return session_; }
  const std::u16string& GMName() const { return gmName_; }
  ChatTextBox* Box(int id) const { return boxes_[id]; }

 private:
  void Restored() override;
  // "<session> <GM name>" and, for a line, " <text>".
  std::u16string Prefix() const;

  uint32_t session_ = 0;
  std::u16string gmName_;
  ChatBorder* borders_[7] = {};
  CButtonGump* minimiseButton_ = nullptr;
  CButtonGump* closeButton_ = nullptr;
  ChatScrollBar* bar_ = nullptr;
  ChatTextBox* boxes_[3] = {};
  CButtonGump* grip_ = nullptr;
};

// The open GM chat window, or null.
GMChatGump*& TheGMChatGump();
