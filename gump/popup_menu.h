#pragma once
// CPopupMenuGump: a small menu at the mouse pointer: a column of text items, each with a command
// id, some greyed (shown but not choosable). A click on an item that is not greyed chooses its id;
// a click anywhere else, the right button or Escape dismisses the menu, which answers 0. The answer
// goes to the caller's function once, then the menu closes. While it stands it is the modal gump.
#include <functional>
#include <string>
#include <vector>

#include "gump/gump.h"

struct PopupMenuItem {
  std::string text;
  int id = 0;
  bool greyed = false;
};

class CPopupMenuGump : public CGump {
 public:
  using Answer = std::function<void(int id)>;
  static constexpr int kRowHeight = 18;
  static constexpr int kMargin = 6;

  // Opens a menu with its top-left at (x, y), pulled onto the logical screen.
  static CPopupMenuGump* Open(std::vector<PopupMenuItem> items, int x, int y, Answer answer);
  // Opens it at the mouse pointer.
  static CPopupMenuGump* OpenAtPointer(std::vector<PopupMenuItem> items, Answer answer);

  ~CPopupMenuGump() override;

  int HitTest(int x, int y) override;
  void HandleLButtonDown(int, int) override {}
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleKey(int key) override;

  // The item row under a point of the menu, or -1.
  int ItemAt(int x, int y) const;
  // Ends the menu with that answer (0: dismissed) and deletes it.
  void Finish(int id);

  const std::vector<PopupMenuItem>& Items() const { return items_; }
  int Highlighted() const { return highlighted_; }

 private:
  CPopupMenuGump(std::vector<PopupMenuItem> items, Answer answer);
  void Paint();

  std::vector<PopupMenuItem> items_;
  Answer answer_;
  int highlighted_ = -1;
  bool finished_ = false;
};
