#pragma once
// The chat family: the windows built from the chat-style controls (the player chat window and its
// dialog, the party chat, the object help window, the messenger lists, the HTML box) and those
// controls share eight operations after CGump's, through which a control and its window talk. A
// control calls its parent's operations only when the parent is of the family (AsChatFamily): a
// parent outside it gets nothing, as a control without a parent.
#include "gump/gump.h"

class ChatFamilyGump : public CGump {
 public:
  using CGump::CGump;

  // A line typed or chosen in a child: (text, the child). The default passes (text, this) on to
  // the parent's (ChatFamilyForwardLine).
  virtual void OnInputSubmit(const char16_t* text, CGump* sender);
  // A text box scrolled: its position, its range and its box id.
  virtual void OnTextScrolled(int position, int range, int boxId) {}
  // Enter in an edit line: answers whether the line was taken (1) or stays as it is (0).
  virtual int SendText(const char16_t* text, CGump* sender) { return 1; }
  // A scroll bar's thumb moved (position of range), or one of its arrows was pressed (0 up, 1 down).
  virtual void OnScrollFraction(int position, int range, CGump* sender) {}
  virtual void OnScrollLine(int direction, CGump* sender) {}
  // A dialog of the family was cancelled or accepted.
  virtual void OnDialogCancelled() {}
  virtual void OnDialogAccepted() {}
  // A drop-down pane of this window is closing: the window forgets it.
  virtual void DetachChild(CGump* pane) {}
  // The keyboard focus left the gump (CGumpManager::ReleaseFocus runs it).
  virtual void ForwardSlot102() {}

  void OnFocusLost() override { ForwardSlot102(); }
  bool AddDrawStamp(DrawStamp& stamp) override;
};

// The gump as a member of the chat family, or null (null too for null).
ChatFamilyGump* AsChatFamily(CGump* gump);
// The parent's OnInputSubmit with (text, self), when the parent is of the family.
void ChatFamilyForwardLine(CGump* self, const char16_t* text);

// The mouse events a control passes to its parent, in the parent's coordinates (nothing without a
// parent).
enum class ForwardedMouse { LButtonDown, LButtonUp, RButtonUp, Drag, Tick };
void ForwardMouseToParent(CGump* self, ForwardedMouse event, int x, int y);
