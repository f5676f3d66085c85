#pragma once
// CBBMsgGump: one bulletin-board message. In read mode it shows a message the server sent, with a
// reply button; in compose mode it has a subject field and a small body editor (at most 79 lines,
// wrapped at the body's width) and a post button that sends the message to the board.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/gump.h"
#include "windows/book_editor.h"
#include "world/object_windows.h"

class CThumbGump;
class CUnicodeInputControlGump;

class CBBMsgGump : public CGump, private ObjectWatcher {
 public:
  static constexpr int kBodyLeft = 30, kBodyTop = 120, kBodyRight = 245;
  static constexpr int kMaxComposeLines = 79, kMaxReadLines = 80, kLineChars = 80;

  // object: the message in read mode, the board in compose mode.
  CBBMsgGump(CObj* object, uint32_t parentSerial, const std::u16string& author, const std::u16string& subject,
             const std::u16string& time, bool compose);
  ~CBBMsgGump() override;

  void AppendBodyLine(const std::u16string& text);
  void RedrawBody();
  void ScrollBody(int direction);
  void Post();
  void Reply();
  std::u16string SubjectText() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  void Resize(int width, int height, int flag) override;
  void HandleKey(int key) override;
  void OnFocusLost() override { RedrawBody(); }
  int IsBBMsgGump() const override { return 1; }

  CUnicodeInputControlGump* subjectField = nullptr;
  CThumbGump* thumb = nullptr;
  int32_t bodyBottom = 0;
  int32_t buttonHeld = 0;
  int32_t compose = 0;
  uint32_t parentSerial = 0;
  int32_t topLine = 0;
  int32_t caretLine = 0, caretColumn = 0;
  int32_t lineHeight = 18;
  std::u16string author, subject, time;
  std::vector<std::u16string> body;
  bool full = false;

 private:
  void ForgetObject(const CObj* obj) override;
  void PaintBackground();
  void Insert(char16_t ch);
  bool WrapBodyLine(int k);
  void Enter();
  void Backspace();
  void LimitColumn();
  void KeepCaretInView();
  int VisibleLines() const;
  BookMeasure measure_;
};

// The board's message packet (subcommand 2): its read window opens.
void BoardMessageArrived(CObj* message, const std::u16string& author, const std::u16string& subject,
                         const std::u16string& time, const std::vector<std::u16string>& body);
void OnBBPostMessage(CGump* window);
void OnBBReply(CGump* window);
void OnBBMsgScrollUp(CGump* window);
void OnBBMsgScrollDown(CGump* window);
void OnBBMsgResize(CGump* window);
