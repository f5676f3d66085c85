#pragma once
// The context popup menu: the actions the server offers for an object. A click asks for it
// (RequestContextMenu), the server answers with its entries (0xBF sub-command 0x14), the menu opens
// at the mouse position of the request, and the chosen entry's tag goes back (0xBF 0x15). Only the
// object asked for gets a menu; entries flagged 0x02 are left out of the first menu, whose extra
// button opens the menu again with every entry.
#include <cstdint>
#include <vector>

#include "gump/gump.h"

struct PopupMenuEntry {
  uint32_t number = 0;  // the message number as shown (the received number + 3,000,000)
  uint16_t tag = 0;
  uint16_t hue = 0;     // set only with flag 0x20
  uint16_t flags = 0;
  uint16_t extra84 = 0; // kept for flags 0x84 and 0x40, not used
  uint16_t extra40 = 0;
};

class CPopupMenuMgr;

struct PopupMenuState {
  static constexpr std::size_t kMaxEntries = 255;
  uint32_t serial = 0;
  int32_t mouseX = 0, mouseY = 0;
  std::vector<PopupMenuEntry> entries;
  CPopupMenuMgr* menu = nullptr;
  bool open = false;
};
PopupMenuState& PopupMenu();

class CPopupMenuMgr : public CGump {
 public:
  static constexpr int kMargin = 12;
  static constexpr uint16_t kGreyedColour = 0xCA52;
  static constexpr uint16_t kHighlightFill = 0xB18C;

  // Mode 1: the server's menu without the entries flagged 0x02; mode 2: every entry.
  explicit CPopupMenuMgr(int mode);
  ~CPopupMenuMgr() override;

  // The row under a point of the menu, or -1.
  int RowAt(int x, int y) const;
  // Shows the row highlighted (-1: none).
  void Highlight(int row);

  int HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < width && y < height; }
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  int IsDisposable() const override { return 1; }

  int32_t mode = 1;
  std::vector<uint16_t> tags;  // of the shown entries, in order
  uint32_t serial = 0;
  std::vector<uint16_t> normal, highlighted;
  int32_t row = -1;
  int32_t lineHeight = 18;
  int32_t listWidth = 0, listHeight = 0;
  int32_t hidden = 0;  // entries left out in mode 1
};

// Sends the look request 0x09 and, when context menus are enabled, closes an open menu, remembers
// the mouse position and the serial and asks for the menu (0xBF 0x13).
void RequestContextMenu(uint32_t serial);
// The server's menu for serial with its entries: opens it when it is the object asked for.
void ShowPopupMenu(uint32_t serial, std::vector<PopupMenuEntry> entries);
void ClosePopupMenu();
bool IsPopupMenuOpen();
bool PopupMenuHitTest(int x, int y);
// The mouse manager's step at every button: a click outside an open menu closes it.
void ClosePopupMenuOutside(int x, int y);
