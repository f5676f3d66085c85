#pragma once
// CObjectHelpGump: the small framed box with an object's help text, opened at the pointer when the
// server answers a hover over a world object (0xB7). There is one at a time
// (CGumpManager::HelpTextGump). It is dragged by a press anywhere on it; its position is remembered
// across runs through the desktop file. The mouse manager closes it when the pointer leaves it
// (unless "PopupHelpSticky" is on) and on a right click inside it.
#include <string>

#include "gump/chat_family.h"

class ChatBorder;
class ChatScrollBar;
class ChatTextBox;
class CObj;

class CObjectHelpGump : public ChatFamilyGump {
 public:
  static constexpr int kWidth = 160, kHeight = 100;

  // At (x, y) of the size, the text as its one line; with "PopupHelpSticky" on it opens at the
  // remembered position instead. Adds itself as a top-level gump.
  CObjectHelpGump(int x, int y, int width, int height, const std::u16string& text);
  ~CObjectHelpGump() override;

  void Layout();
  ChatTextBox* Box() const { return box_; }
  ChatScrollBar* Bar() const { return bar_; }
  // 0 top, 1 bottom, 2 left, 3 right.
  ChatBorder* Border(int i) const { return borders_[i]; }

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void OnTextScrolled(int position, int range, int boxId) override;
  void OnScrollFraction(int position, int range, CGump* sender) override;
  void OnScrollLine(int direction, CGump* sender) override;
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }

  // The language check's "first time" forgotten.
  static void ResetForTests();

 private:
  ChatBorder* borders_[4] = {};
  ChatScrollBar* bar_ = nullptr;
  ChatTextBox* box_ = nullptr;
  uint8_t held_ = 0;
};

// A help text for a known world object: the first one decides, from the user's language, whether
// popups are wanted at all (unless ks.cfg settled it); then, while popups are on, an open popup is
// kept ("PopupHelpPersistant", the text dropped) or replaced, and the new one opens centred on the
// pointer (at the pointer itself with "PopupHelpSticky").
void ShowObjectHelp(CObj* object, const std::u16string& text);
