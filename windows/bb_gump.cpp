/*
 * Runs a bulletin board window: a scrolling list of message lines in which a thread's replies can
 * be folded away. Summaries arrive through BoardSummaryArrived and become lines in lines_; the
 * layout code then works out which of them are readable under their threads' fold states and
 * stacks those from topLine down. Folding, scrolling, adding and removing a line end in a new
 * placement, so topLine and the expand states are what decide the picture. Double clicks go out as
 * packets through one request record shared by the boards. Lines and messages refer to each other
 * by serial, because either may be destroyed first.
 */
#include "windows/bb_gump.h"

#include <algorithm>

#include "core/app.h"
#include "core/unicode_text.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "windows/bb_msg_gump.h"
#include "windows/item_actions.h"
#include "windows/unicode_cut.h"
#include "windows/window_frames.h"
#include "world/container_obj.h"
#include "world/object_manager.h"

namespace {

constexpr int kBoardArt = 2170, kThumbArt = 2088;
constexpr int kBoxArt = 5401, kLineArt = 5411, kHiddenArt = 55, kShownArt = 56;
constexpr uint16_t kInk = 0x8842;
constexpr int kUnicodeFont = 1;
constexpr int kReplyIndent = 20;
constexpr uint8_t kAskMessage = 3, kAskSummary = 4;

// Gives null for a null gump or one of another type, so the button callbacks below then do
// nothing.
CBBGump* Board(CGump* g) { return dynamic_cast<CBBGump*>(g); }

void SendBoardRequest(uint8_t sub, uint32_t board, uint32_t message) {
  PacketBuffer p;
  BuildBulletinBoardRequest(p, sub, board, message);
  SendWindowPacket(p);
}

// Answers 0 for a null, dead or non-dynamic object. A parent serial of 0 is also how a line says
// that it is top-level.
uint32_t SerialOf(const CObj* o) {
  return o && IsLiveObject(o) && o->IsDynamic() ? static_cast<const CDynamicObj*>(o)->serial : 0;
}

}  // namespace

// The record is shared by the boards: while a request is pending, a double click on any line sends
// nothing.
BoardRequest& PendingBoardRequest() {
  static BoardRequest r;
  return r;
}

// ---- CBBLineGump

CBBLineGump::CBBLineGump(int x_, int w, CBBGump* board_, CObj* message, CObj* parent, const std::u16string& author,
                         const std::u16string& subject, const std::u16string& time)
    : CGump(x_, 0, nullptr, message, 1, std::max(w, 1), kHeight), board(board_) {
  debugName = "bbline gump";
  serial = SerialOf(message);
  parentSerial = SerialOf(parent);
  // The message points back at its line through view; the destructor undoes this link.
  if (message && message->IsDynamic()) static_cast<CDynamicObj*>(message)->view = this;
  SetFrameBitmap(0, width, height);
  Paint(author, subject, time);
}

// The message is looked up by serial because it may already be gone, and view is cleared only if
// it still names this line, so a newer view is left alone.
CBBLineGump::~CBBLineGump() {
  if (CDynamicObj* m = GetObjectBySerial(serial); m && m->view == this) m->view = nullptr;
}

void CBBLineGump::Paint(const std::u16string& author, const std::u16string& subject, const std::u16string& time) {
  FrameBitmap* b = FrameAt(0);
  const ScreenRect all{0, 0, b->width, b->height};
  DrawArtInto(kLineArt, 18, 0, b, all);
  const ArtSize art = SizeOfArt(kLineArt);
  // The text's left edge is derived from the art's width, so without the art the row gets neither
  // text nor box.
  if (art.w <= 0) return;
  const std::u16string text = author + u" - " + subject + u" [" + time + u"]";
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  int32_t w = 0, h = 0;
  // The height is measured on a fixed sample and not on the line's own text, so rows sit alike
  // whatever letters they hold. A measured height of 14 gives a top of (18 - 14) / 2 = 2.
  gumpsvc::Get().unicodeCalcInfoWrap(u"Aq", 1000, &w, &h);
  const int x = art.w + 24;
  DrawUnicodeCut(text, x, (height - h) / 2, kInk, FrameBitmapTarget(b), ScreenRect{x, 0, width, height});
  DrawExpandBox();
}

// The old box is wiped to 0 before drawing, since a line that loses its last reply goes back to
// state -1, which draws nothing over it.
void CBBLineGump::DrawExpandBox() {
  FrameBitmap* b = FrameAt(0);
  const ArtSize box = SizeOfArt(kBoxArt);
  for (int y = 0; y < std::min<int>(box.h, b->height); ++y)
    for (int x = 0; x < std::min<int>(box.w, b->width); ++x) b->pixels[static_cast<std::size_t>(y) * b->width + x] = 0;
  if (expandState < 0) return;
  DrawArtInto(expandState == 1 ? kShownArt : kHiddenArt, 0, 0, b, {0, 0, b->width, b->height});
}

// Takes coordinates relative to the line and ignores points off the box and lines without replies.
// The board then lays out again, because the flip changes which lines are readable.
void CBBLineGump::ToggleExpand(int px, int py) {
  const ArtSize box = SizeOfArt(kBoxArt);
  if (expandState < 0 || px < 0 || py < 0 || px >= box.w || py >= box.h) return;
  expandState = expandState == 1 ? 0 : 1;
  DrawExpandBox();
  if (board && IsLiveObject(board)) board->LinesChanged();
}

// A folded or scrolled-out line stays a child of the board; the visible flag keeps it from being
// drawn here and from taking the mouse in HitTest.
void CBBLineGump::Draw(const ScreenRect& dirty) {
  if (visible) CGump::Draw(dirty);
}

int CBBLineGump::HitTest(int px, int py) { return visible && px >= 0 && py >= 0 && px < width && py < height; }

void CBBLineGump::HandleLButtonDown(int px, int py) {
  if (board) board->BringToFront(false);
  pressX = px;
  pressY = py;
  clicks.Press(px, py);
}

// Dragging a line drags the whole board, by the pointer's offset from the point where the line was
// pressed.
void CBBLineGump::HandleMouseDrag(int px, int py) {
  if (!clicks.Pressed() || !board) return;
  clicks.Move(px, py);
  board->MoveGump(px - pressX, py - pressY);
}

// A held press is marked as a drag so that its release does not count as a click. A single click
// is reported here, after the release, so the toggle uses the press point.
void CBBLineGump::HandleMouseTick() {
  const ClickMachine::Event e = clicks.Tick();
  if (e == ClickMachine::Event::Held) dragged = 1;
  if (e == ClickMachine::Event::SingleClick) ToggleExpand(clicks.PressX(), clicks.PressY());
}

void CBBLineGump::HandleLButtonUp(int px, int py) {
  // Read before Release, which may move the machine on to another state.
  const int state = clicks.State();
  const ClickMachine::Event e = clicks.Release();
  MouseManager::ReleaseCaptureOf(this);
  if (dragged) {
    dragged = 0;
    clicks.Reset();
    return;
  }
  if (e == ClickMachine::Event::DoubleClick) {
    BoardRequest& r = PendingBoardRequest();
    // One whole-message request at a time: the double click is dropped while another is waiting.
    // The parent serial is kept in the record, as the packet carries just the board and the
    // message.
    if (r.pending || !board) return;
    r.pending = true;
    r.parentSerial = parentSerial;
    SendBoardRequest(kAskMessage, board->Serial(), serial);
    return;
  }
  // A release near the left edge toggles at once instead of waiting for the tick. The machine is
  // reset first, or the later single click would toggle the box back. ToggleExpand still checks
  // the exact box, so 22 is just a coarse limit.
  if (state == 1 && px < 22) {
    clicks.Reset();
    ToggleExpand(px, py);
  }
}

void CBBLineGump::HandleRButtonUp(int, int) {
  MouseManager::ReleaseCaptureOf(this);
  // This line is a child of the board being deleted, so nothing may touch its members after this
  // statement.
  if (board && IsLiveObject(board)) delete board;
}

// ---- CBBGump

CBBGump::CBBGump(CObj* board, const std::u16string& name) : CGump(0, 0, nullptr, board, 1, 1, 1) {
  debugName = "bulletinboard gump";
  artId = kBoardArt;
  const ArtSize s = SizeOfArt(kBoardArt);
  width = stride = std::max(s.w, 1);
  height = std::max(s.h, 1);
  const ClientSize screen = GumpScreenSize();
  x = restoreX = (screen.width - width) / 2;
  y = restoreY = (screen.height - height) / 2;
  FrameBitmap* b = FrameFromArt(this, 0, kBoardArt);
  {
    gumpsvc::UnicodeTextScope font(kUnicodeFont);
    gumpsvc::Services& svc = gumpsvc::Get();
    int32_t w = 0, h = 0;
    svc.unicodeCalcInfoWrap(name.c_str(), 10000, &w, &h);
    // The name is centred on the point (240, 47): a name 100 pixels wide starts at 190.
    svc.unicodeDraw(name.c_str(), 240 - w / 2, 47 - h / 2, kInk, FrameBitmapTarget(b), {0, 0, b->width, b->height});
  }
  // This link marks the window as the container's current one; summaries are accepted and asked
  // for on the strength of it.
  if (board && board->IsContainer()) static_cast<CContainerObj*>(board)->containerGump = this;
  // Watching leads to ForgetObject when the board object goes, so object does not dangle.
  if (board) ObjectWindows::Watch(board, this);
  thumb = new CThumbGump(356, 162, true, 316, this, kThumbArt);
  thumb->SetPosition(0, 1);
  thumb->AddGump(this);
  (new CButtonGump(CButtonGump::Rect{21, 171, 92, 250}, this, CButtonGump::kPush, 0, &OnBBNewMessage))->AddGump(this);
  (new CButtonGump(CButtonGump::Rect{356, 144, 374, 156}, this, CButtonGump::kAutoRepeat, 0, &OnBBScrollUp))->AddGump(this);
  (new CButtonGump(CButtonGump::Rect{356, 320, 374, 334}, this, CButtonGump::kAutoRepeat, 0, &OnBBScrollDown))->AddGump(this);
}

CBBGump::~CBBGump() {
  // Must be set before DeleteContents below: messages leaving the board lead to RelayoutLines,
  // which would otherwise edit the list and delete lines during the teardown.
  closing = 1;
  // Dropping the waiting request here keeps an unanswered one from blocking double clicks after
  // the board is opened again.
  PendingBoardRequest() = BoardRequest{};
  // Its messages are forgotten, so that opening the board again asks for every one.
  if (object && IsLiveObject(object) && object->IsContainer()) {
    auto* c = static_cast<CContainerObj*>(object);
    if (c->containerGump == this) c->containerGump = nullptr;
    c->DeleteContents();
  }
  lines_.clear();
  ObjectWindows::UnwatchAll(this);
}

// With object null, Serial answers 0 and the destructor skips the container work.
void CBBGump::ForgetObject(const CObj* obj) {
  if (object == obj) object = nullptr;
}

uint32_t CBBGump::Serial() const { return SerialOf(object); }

// Climbs from the line through its parents and fails at the first one not in state 1, so a reply
// shows only when the threads above it are unfolded. The limit of 64 steps ends the walk if the
// parent serials form a loop.
bool CBBGump::IsReadable(const CBBLineGump* line) const {
  for (int depth = 0; line && line->parentSerial != 0 && depth < 64; ++depth) {
    const CBBLineGump* parent = nullptr;
    for (const CBBLineGump* l : lines_)
      if (l->serial == line->parentSerial) parent = l;
    if (!parent) return true;  // a reply whose thread is not listed stands on its own
    if (parent->expandState != 1) return false;
    line = parent;
  }
  return true;
}

std::vector<CBBLineGump*> CBBGump::ReadableLines() const {
  std::vector<CBBLineGump*> out;
  for (CBBLineGump* l : lines_)
    if (IsReadable(l)) out.push_back(l);
  return out;
}

// Rows above the top line get a y above the list and are hidden. With top = 2, row 0 lands at 159
// - 36 = 123 and row 2 at 159. A row shows while y + 17 <= 324, so the last of nine visible rows
// starts at 303.
void CBBGump::PlaceLines() {
  const std::vector<CBBLineGump*> readable = ReadableLines();
  auto at = std::find(readable.begin(), readable.end(), topLine);
  // The top line may have been folded away or removed; the list then restarts at the first
  // readable line. With no lines topLine becomes null and the loops have nothing to show.
  if (at == readable.end()) {
    topLine = readable.empty() ? nullptr : readable.front();
    at = readable.begin();
  }
  const int top = static_cast<int>(at - readable.begin());
  for (CBBLineGump* l : lines_) l->visible = 0;
  for (int i = 0; i < static_cast<int>(readable.size()); ++i) {
    CBBLineGump* l = readable[static_cast<std::size_t>(i)];
    l->y = kListTop + CBBLineGump::kHeight * (i - top);
    l->visible = l->y >= kListTop && l->y + CBBLineGump::kHeight - 1 <= kListBottom ? 1 : 0;
  }
}

void CBBGump::Layout() {
  PlaceLines();
  PlaceThumb();
}

void CBBGump::PlaceThumb() {
  if (!thumb) return;
  const std::vector<CBBLineGump*> readable = ReadableLines();
  const auto at = std::find(readable.begin(), readable.end(), topLine);
  const int index = at == readable.end() ? 0 : static_cast<int>(at - readable.begin());
  // The range is the last index, at least 1 so that it is never zero for an empty or one-line
  // list. The third of five lines gives position 2 of 4.
  thumb->SetPosition(index, std::max(static_cast<int>(readable.size()) - 1, 1));
}

void CBBGump::AddLine(CObj* message, CObj* parent, const std::u16string& author, const std::u16string& subject,
                      const std::u16string& time) {
  // A message already listed is not listed twice.
  const uint32_t serial = SerialOf(message);
  for (CBBLineGump* l : lines_)
    if (l->serial == serial) return;
  CBBLineGump* parentLine = nullptr;
  for (CBBLineGump* l : lines_)
    if (parent && l->serial == SerialOf(parent)) parentLine = l;
  // A parent that is not listed does not count: the message becomes a top-level line with parent
  // serial 0.
  const bool reply = parentLine != nullptr;
  const int x = reply ? kListLeft + kReplyIndent : kListLeft;
  // Both widths end at the same right edge: 246 pixels from 109 and 226 from 129 have 354 as their
  // last pixel.
  const int w = reply ? kListRight - kListLeft - 19 : kListRight - kListLeft + 1;
  auto* line = new CBBLineGump(x, w, this, message, reply ? parent : nullptr, author, subject, time);
  line->AddGump(this);
  if (reply) {
    // After the thread's line and the replies already under it.
    auto at = std::find(lines_.begin(), lines_.end(), parentLine) + 1;
    while (at != lines_.end() && (*at)->parentSerial == parentLine->serial) ++at;
    lines_.insert(at, line);
    // The first reply gives the thread its box in the hidden state, so new replies stay folded
    // until the user opens them.
    if (parentLine->expandState == -1) {
      parentLine->expandState = 0;
      parentLine->DrawExpandBox();
    }
  } else {
    lines_.push_back(line);
  }
  ++lineCount;
  if (!topLine) topLine = line;
  Layout();
}

void CBBGump::LinesChanged() { Layout(); }

// Removes and deletes one line. The order matters: the parent's box and the next top line are
// worked out while the line is still in lines_, and only then is it erased. Replies of a removed
// thread line stay listed and become readable by themselves.
void CBBGump::RelayoutLines(CBBLineGump* line) {
  if (closing) return;
  const auto at = std::find(lines_.begin(), lines_.end(), line);
  if (at == lines_.end()) return;
  if (line->parentSerial != 0) {
    int siblings = 0;
    for (CBBLineGump* l : lines_)
      if (l != line && l->parentSerial == line->parentSerial) ++siblings;
    // The last reply is going, so the thread's line loses its box.
    if (siblings == 0)
      for (CBBLineGump* l : lines_)
        if (l->serial == line->parentSerial) {
          l->expandState = -1;
          l->DrawExpandBox();
        }
  }
  if (topLine == line) {
    const std::vector<CBBLineGump*> readable = ReadableLines();
    const auto r = std::find(readable.begin(), readable.end(), line);
    // The line after the removed one takes over the top, or the one before it at the end of the
    // list. If neither exists, null makes PlaceLines choose the first readable line.
    topLine = nullptr;
    if (r != readable.end() && r + 1 != readable.end()) {
      topLine = *(r + 1);
    } else if (r != readable.end() && r != readable.begin()) {
      topLine = *(r - 1);
    }
  }
  lines_.erase(at);
  delete line;
  --lineCount;
  Layout();
}

// Moves the top by one readable line; at either end it stays where it is.
void CBBGump::ScrollStep(int direction) {
  const std::vector<CBBLineGump*> readable = ReadableLines();
  const auto at = std::find(readable.begin(), readable.end(), topLine);
  if (at == readable.end()) return;
  if (direction < 0 && at != readable.begin()) topLine = *(at - 1);
  if (direction > 0 && at + 1 != readable.end()) topLine = *(at + 1);
  Layout();
}

void CBBGump::HandleScroll(int position, int range, CGump*) {
  const std::vector<CBBLineGump*> readable = ReadableLines();
  if (readable.empty()) return;
  const int n = static_cast<int>(readable.size());
  // Scales the thumb position to a line index in 64 bits, so the product cannot overflow. With 5
  // lines and a range of 4, position 2 gives 10 / 4 = 2, and position 4 gives 5, clamped to 4.
  topLine = readable[static_cast<std::size_t>(
      std::clamp(static_cast<int>(static_cast<int64_t>(position) * n / std::max(range, 1)), 0, n - 1))];
  PlaceLines();  // the thumb stays where it was dragged
}

void CBBGump::OpenMessage(uint32_t parentSerial, const std::u16string& subject) {
  // UTF-8 text never needs more 16-bit units than it has bytes, so the byte count plus one for a
  // terminator is room enough. A negative result leaves the author empty.
  std::u16string author(CApp::Instance().name.size() + 1, u'\0');
  const int32_t n = Utf8ToUnicodeBounded(author.data(), static_cast<int32_t>(author.size()),
                                         CApp::Instance().name.c_str(), CApp::Instance().name.size());
  author.resize(static_cast<std::size_t>(std::max(n, 0)));
  auto* compose = new CBBMsgGump(object, parentSerial, author, subject, u"-/-", true);
  compose->AddGump(nullptr);
}

void CBBGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }
int CBBGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

void CBBGump::HandleLButtonDown(int px, int py) {
  StartDragMove(this, buttonHeld, px, py);
}
void CBBGump::HandleLButtonUp(int, int) {
  buttonHeld = 0;
  MouseManager::ReleaseCaptureOf(this);
}
void CBBGump::HandleMouseDrag(int px, int py) { DragMove(this, buttonHeld, px, py); }
void CBBGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

// ---- the packets and the world's calls

CBBGump* BoardWindowOf(const CObj* board) {
  if (!board) return nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBBGump() && g->object == board) return static_cast<CBBGump*>(g);
  return nullptr;
}

// A board that is already open is raised and pulled back onto the screen, keeping its lines and
// its old title. The loop stops there, as raising a window may reorder the list being walked.
void BoardOpened(CObj* board, const std::u16string& name) {
  bool open = false;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    if (!g->IsBBGump() || g->object != board) continue;
    g->BringToFront(false);
    g->ClampToScreen();
    open = true;
    break;
  }
  if (open) return;
  auto* window = new CBBGump(board, name);
  window->AddGump(nullptr);
}

void BoardSummaryArrived(CObj* board, CObj* message, CObj* parent, const std::u16string& author,
                         const std::u16string& subject, const std::u16string& time) {
  if (!board || !board->IsContainer()) return;
  CBBGump* window = BoardWindowOf(board);
  // A summary is dropped unless the window found is also the container's current one, so late
  // answers for a closed board add nothing.
  if (!window || static_cast<CContainerObj*>(board)->containerGump != window) return;
  window->AddLine(message, parent, author, subject, time);
}

// Asks only while the board's window is open, since BoardSummaryArrived would discard the answer
// otherwise.
void AskForBoardSummary(CObj* board, CObj* message) {
  if (!board || !board->IsContainer()) return;
  CGump* window = static_cast<CContainerObj*>(board)->containerGump;
  if (!window || !IsLiveObject(window) || !window->IsBBGump()) return;
  SendBoardRequest(kAskSummary, SerialOf(board), SerialOf(message));
}

// Entry point for a message that leaves its board; a null window, or one that is not a line, is
// ignored.
void RelayoutBulletinLine(CGump* lineWindow) {
  auto* line = dynamic_cast<CBBLineGump*>(lineWindow);
  if (line && line->board && IsLiveObject(line->board)) line->board->RelayoutLines(line);
}

void OnBBNewMessage(CGump* board) {
  // Parent serial 0 makes the composed message a new thread.
  if (CBBGump* b = Board(board)) b->OpenMessage(0, u"");
}
void OnBBScrollUp(CGump* board) {
  if (CBBGump* b = Board(board)) b->ScrollStep(-1);
}
void OnBBScrollDown(CGump* board) {
  if (CBBGump* b = Board(board)) b->ScrollStep(1);
}
