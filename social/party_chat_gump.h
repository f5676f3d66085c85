#pragma once
// PartyChatGump: the scrolling log of the party's lines, one at a time, opened by the party-chat
// macro while the player is in a party (at 1, 1, 200 by 100, its first line "Party Chat"). It is
// dragged by a press anywhere, resized by its grip and closed by a right click or the close-all
// commands.
#include <string_view>

#include "gump/chat_family.h"

class ChatBorder;
class ChatScrollBar;
class ChatTextBox;
class CButtonGump;

class PartyChatGump : public ChatFamilyGump {
 public:
  PartyChatGump(int x, int y, int width, int height);
  ~PartyChatGump() override;

  // A line in the party message colour.
  void AddLine(std::u16string_view text);
  void Layout();

  ChatTextBox* Box() const { return box_; }

  int HitTest(int x, int y) override;
  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void Resize(int width, int height, int flag) override;
  void OnTextScrolled(int position, int range, int boxId) override;
  void OnScrollFraction(int position, int range, CGump* sender) override;
  void OnScrollLine(int direction, CGump* sender) override;
  int IsChatControl() const override { return 1; }
  int IsDisposable() const override { return 1; }
  int IsTransparent() const override { return 0; }

 private:
  ChatBorder* borders_[4] = {};
  ChatScrollBar* bar_ = nullptr;
  ChatTextBox* box_ = nullptr;
  CButtonGump* grip_ = nullptr;
  int dragging_ = 0;
};
