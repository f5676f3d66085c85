#pragma once
// GumpNode: one control of a server-described window, made from one layout command. Controls hang
// in lists in layout order: the window's top-level list, or the children of a group control. A
// group shows its children of page 0 and of its own sub-page; the window shows its top-level
// controls of page 0 and of its current page.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HTMLBox;

enum class GumpNodeKind : int32_t {
  Group = 0,
  GumpPic = 1,
  TilePic = 2,
  ResizePic = 3,
  Text = 4,
  Button = 5,
  CheckBox = 6,
  Radio = 7,
  TextEntry = 8,
  CroppedText = 9,
  Html = 10,
  CheckerTrans = 11,
  GumpPicTiled = 12,
};

struct GumpNode {
  static constexpr int32_t kReplyAndClose = 0x1;  // button flag: reply with its id and close
  static constexpr int32_t kGoToPage = 0x2;       // button flag: show page param
  static constexpr int kEntryLimit = 239;         // characters a text entry takes and replies

  GumpNodeKind kind = GumpNodeKind::Group;
  GumpNode* parent = nullptr;
  int32_t page = 0;     // the layout's page when it was made; 0 = every page
  int32_t subPage = 1;  // the page shown among its children
  int32_t group = 0;    // the layout's group when it was made; a group control's own number
  int32_t x = 0, y = 0, w = 0, h = 0;
  int32_t art1 = 0;  // first art or hue, by kind
  int32_t art2 = 0;  // second art, by kind
  std::u16string text;
  int32_t flags = 0;
  int32_t value = 0;  // button id, switch id or entry id
  int32_t param = 0;  // button: target page; check box and radio: initial state
  int32_t state = 0;  // button pressed, box or radio on, entry has the caret
  HTMLBox* box = nullptr;  // html: the child gump of the window that shows the text
  std::vector<std::unique_ptr<GumpNode>> children;

  // The control's own picture (a text with its outline, a frame, a tile picture), kept between
  // redraws while what it shows stays the same.
  struct Picture {
    std::vector<uint16_t> pixels;
    int32_t width = 0, height = 0;
    std::u16string key;  // what it shows
    bool valid = false;
  };
  mutable Picture picture;

  bool Shows(int32_t shownPage) const { return page == 0 || page == shownPage; }
  bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  // The control hit at a point: the last shown child that answers, else this control when the
  // point lies in its rectangle (a group has none, an html control asks its box too); or null.
  GumpNode* HitTest(int px, int py);
  // The first control of the group number in this subtree, depth first.
  GumpNode* FindGroup(int32_t number);
};
