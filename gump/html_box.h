#pragma once
// HTMLBox: the rich-text control. A gump (usually a child of a window, sometimes top-level) that
// shows a 16-bit text in the client's HTML subset (HTMLDocument) inside a nine-piece frame with a
// vertical scroll bar, and serves as an editable text field with a caret, a selection, keyboard
// editing and a clipboard of its own. Users: the html controls of server-described gumps, the HTML
// yes/no question, the description boxes of character creation, the messenger and mail windows,
// the message list rows and the GM page box.
//
// A new box has no document: its owner calls SetText, then SetRect (which redraws), before the box
// is shown. Editing works on the first run's text only (for editable boxes that run holds the
// whole text). A followed link goes to the browser (web addresses) or to the messenger's page
// server (internal links) through HtmlBoxActions(); the GM page box's switches reach the GM page
// tools through the same table.
#include <cstdint>
#include <memory>
#include <string>

#include "core/hook.h"
#include "gump/chat_family.h"
#include "gump/html_document.h"
#include "gump/life_token.h"

class ChatScrollBar;
class HTMLBox;

// What a box asks of the rest of the program. The program's wiring installs the link entries; the
// GM page tools install the page entries.
struct HtmlBoxHooks : HookTable {
  HtmlBoxHooks() : HookTable("HtmlBox") {}
  // A followed web link (printable ASCII only): full screen is left and the address opened in the
  // browser (which refuses anything but http and https).
  Hook<void(const std::string& address)> openWebPage{this, "openWebPage"};
  // A followed internal link (no control characters): the messenger's page server is asked for it.
  Hook<void(const std::u16string& address)> askPageServer{this, "askPageServer"};
  // A press while the target cursor is up: the customer of the current GM page, when it exists,
  // is sent as the target.
  Hook<void()> targetPageCustomer{this, "targetPageCustomer"};
  // The GM page box: its right press opens the page menu; a move or a resize is remembered.
  Hook<void(HTMLBox* box, int x, int y)> openPageMenu{this, "openPageMenu"};
  Hook<void(int x, int y)> pageBoxMoved{this, "pageBoxMoved"};
  Hook<void(int width, int height)> pageBoxResized{this, "pageBoxResized"};
};
HtmlBoxHooks& HtmlBoxActions();

// The one clipboard of every HTML box: Shift+Delete on a selection replaces it, Shift+Insert
// inserts it. Empty at start.
std::u16string& HTMLClipboard();

class HTMLBox : public ChatFamilyGump {
 public:
  static constexpr int kLineHeight = 18;
  static constexpr int kScrollLine = 18;
  static constexpr int kSingleLineLimit = 100;
  static constexpr int kTextLimit = 30000;
  static constexpr int kMinResize = 30;

  // A 1 x 1 box without document; its scroll bar unless kHtmlNoScrollBar; frame arts 3000 + i when
  // flags & 0x2001, else 3500 + i. With addToParent it links itself into the parent (a null parent
  // makes it a top-level gump).
  HTMLBox(CGump* parent, int id, uint32_t flags, bool tabToParent, bool addToParent);
  ~HTMLBox() override;

  // Position and size (kept within the screen), a new bitmap, the content rectangle and the scroll
  // bar's place; then a redraw (when there is a document).
  void SetRect(int x, int y, int width, int height);
  // A new document of a copy of the text, with the box flags and the colour as text colour; scroll
  // position 0; redraw. The caret and the selection end keep their values.
  void SetText(std::u16string_view text, int32_t colour);
  // Empties a shown placeholder; caret and selection end 0; redraw; the box takes the focus.
  void ClearPlaceholder();

  void Redraw();
  void ScrollToCaret();
  void InsertText(std::u16string_view text);
  void DeleteSelection(bool copy);
  void DeleteCharAt();
  // Inverts every pixel of the rectangle (box coordinates): 0 becomes 1, others their complement.
  void InvertRect(const ScreenRect& rect);
  // The scroll bar's thumb moved (a of b), or an arrow was pressed (down or up by 18 pixels).
  void ScrollToFraction(int a, int b);
  void ScrollLine(bool down);

  HTMLDocument* Document() const { return document_.get(); }
  // The first run's text (the edited text), empty without a document or runs.
  std::u16string Text() const;
  const ScreenRect& Content() const { return content_; }
  ChatScrollBar* ScrollBar() const { return scrollBar_; }

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override { ForwardMouseToParent(this, ForwardedMouse::RButtonUp, x, y); }
  void HandleMouseMove(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override { ForwardMouseToParent(this, ForwardedMouse::Tick, 0, 0); }
  void HandleKey(int key) override;
  void OnScrollFraction(int position, int range, CGump* sender) override { ScrollToFraction(position, range); }
  void OnScrollLine(int direction, CGump* sender) override { ScrollLine(direction != 0); }
  int IsTransparent() const override { return 0; }
  int IsDisposable() const override { return 1; }
  int IsChatControl() const override { return 1; }
  bool AddDrawStamp(DrawStamp& stamp) override;

  int32_t id = 0;
  int32_t tabToParent = 0;
  uint8_t highlighted = 0;
  uint8_t placeholderShown = 1;
  // Set only by the GM page box.
  uint8_t moveDragSwitch = 0;
  uint8_t shiftResizeSwitch = 0;
  uint8_t pageMenuSwitch = 0;
  uint8_t resizing = 0;
  uint8_t moving = 0;
  int32_t range = 1;
  int32_t position = 0;
  int32_t caret = -1;
  int32_t selectionEnd = -1;
  int32_t frameArts[9] = {};
  uint32_t flags = 0;

 private:
  bool Editable() const { return (flags & kHtmlReadOnly) == 0; }
  bool InContent(int x, int y) const;
  int32_t Length() const;
  void TakeFocus();
  void PaintFrame(FrameBitmap* bitmap, int frameWidth);
  void SetThumb();
  // Moves the caret with an arrow, Home or End; true when anything changed.
  bool MoveCaret(int key, bool shift);
  void FollowLink(int x, int y);
  // A press (or a drag) on the text of an editable box: a shown placeholder goes, the caret (or
  // the selection end) moves to the character under the point, the box takes the focus.
  void PointAtText(int x, int y, bool drag);

  ScreenRect content_{0, 0, 1, 1};
  std::unique_ptr<HTMLDocument> document_;
  ChatScrollBar* scrollBar_ = nullptr;
  LifeToken life_;
};
