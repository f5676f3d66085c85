#pragma once
// The bulletin board: a world object whose contents are message objects. CBBGump lists one line per
// message (CBBLineGump), in threads: a top-level message and, indented below it, its replies, shown
// or hidden with the line's box. A double click on a line asks the server for the whole message
// (one request at a time), which opens in a message window (bb_msg_gump.h); the board's post area
// opens a message window to write a new thread. Closing the board forgets its messages, so the
// server sends them again when it opens next.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "world/object_windows.h"

class CBBGump;
class CButtonGump;
class CThumbGump;

class CBBLineGump : public CGump {
 public:
  static constexpr int kHeight = 18;

  CBBLineGump(int x, int width, CBBGump* board, CObj* message, CObj* parent, const std::u16string& author,
              const std::u16string& subject, const std::u16string& time);
  ~CBBLineGump() override;

  bool IsReply() const { return parentSerial != 0; }
  void DrawExpandBox();
  // Shows or hides the replies when (x, y) lies on the box of a line with replies.
  void ToggleExpand(int x, int y);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  int IsBBLineGump() const override { return 1; }

  CBBGump* board = nullptr;
  uint32_t serial = 0;        // the message
  uint32_t parentSerial = 0;  // the thread's message, 0 for a top-level one
  int32_t expandState = -1;   // -1 no replies, 0 replies hidden, 1 shown
  int32_t dragged = 0;
  ClickMachine clicks;

 private:
  void Paint(const std::u16string& author, const std::u16string& subject, const std::u16string& time);
};

class CBBGump : public CGump, private ObjectWatcher {
 public:
  static constexpr int kListLeft = 109, kListTop = 159, kListRight = 354, kListBottom = 324;

  CBBGump(CObj* board, const std::u16string& name);
  ~CBBGump() override;

  void AddLine(CObj* message, CObj* parent, const std::u16string& author, const std::u16string& subject,
               const std::u16string& time);
  // A message left the board: its line goes (nothing while the board is closing).
  void RelayoutLines(CBBLineGump* line);
  // A line's box changed what shows.
  void LinesChanged();
  void ScrollStep(int direction);
  void OpenMessage(uint32_t parentSerial, const std::u16string& subject);
  uint32_t Serial() const;

  bool IsReadable(const CBBLineGump* line) const;
  std::vector<CBBLineGump*> ReadableLines() const;
  const std::vector<CBBLineGump*>& Lines() const { return lines_; }

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  int IsBBGump() const override { return 1; }

  int32_t buttonHeld = 0;
  int32_t closing = 0;
  CBBLineGump* topLine = nullptr;
  CThumbGump* thumb = nullptr;
  int32_t lineCount = 0;

 private:
  void ForgetObject(const CObj* obj) override;
  // Places every line from the top line down: readable lines stacked 18 pixels apart, shown when
  // they lie wholly inside the list.
  void Layout();
  void PlaceLines();
  void PlaceThumb();
  std::vector<CBBLineGump*> lines_;
};

// The board window of a board object, or null.
CBBGump* BoardWindowOf(const CObj* board);
// The server's board packets: subcommand 0 (the board opens or is raised), 1 (a summary line) and
// 2 (a whole message: its read window).
void BoardOpened(CObj* board, const std::u16string& name);
void BoardSummaryArrived(CObj* board, CObj* message, CObj* parent, const std::u16string& author,
                         const std::u16string& subject, const std::u16string& time);
// An item went into a board: its summary is asked for.
void AskForBoardSummary(CObj* board, CObj* message);
// The one message request that may be waiting: set when a whole message is asked for, cleared by
// any message that arrives and when a board closes.
struct BoardRequest {
  bool pending = false;
  uint32_t parentSerial = 0;
};
BoardRequest& PendingBoardRequest();
// The world model's relayoutBulletinLine.
void RelayoutBulletinLine(CGump* lineWindow);
void OnBBNewMessage(CGump* board);
void OnBBScrollUp(CGump* board);
void OnBBScrollDown(CGump* board);
