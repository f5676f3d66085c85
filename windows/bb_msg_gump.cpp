/*
 * Shows one bulletin-board message, or a small editor for a new one, from two frame bitmaps. Frame
 * 1 keeps the background and header; RedrawBody copies it to frame 0, paints the visible body
 * lines and the caret over the copy, and Draw blits frame 0. Editing keys change body, caretLine
 * and caretColumn, and the caret is scrolled into view before the repaint. The buttons reach the
 * window through free callbacks that check its type first. A caller that adds lines with
 * AppendBodyLine has to call RedrawBody itself afterwards.
 */
#include "windows/bb_msg_gump.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/resize_gump.h"
#include "gump/thumb_gump.h"
#include "net/window_packets.h"
#include "windows/bb_gump.h"
#include "windows/book_gump.h"
#include "windows/item_actions.h"
#include "windows/unicode_cut.h"
#include "windows/window_frames.h"
#include "world/dynamic_obj.h"
#include "world/obj.h"

namespace {

constexpr int kBackgroundArt = 2080, kResizeArt = 2094, kResizeHoverArt = 2095, kThumbArt = 2088;
constexpr int kUpArt = 2084, kDownArt = 2085, kComposeTitleArt = 2179, kRuleArt = 2091, kDotArt = 2101;
constexpr int kPostArt = 2182, kReplyArt = 2180;
constexpr uint16_t kInk = 0x8842;
constexpr int kUnicodeFont = 1;
constexpr int kHeight = 300, kMinHeight = 260;
// The body is 245 - 30 = 215 pixels wide and 2 are held back, so text wraps at 213.
constexpr int kWrapWidth = CBBMsgGump::kBodyRight - CBBMsgGump::kBodyLeft - 2;
constexpr int kSubjectChars = 60;
constexpr uint8_t kPostCommand = 5;
constexpr int kKeyBackspace = 8, kKeyEnter = 13;
// These codes lie inside 0xE000 to 0xE0FF, which HandleKey refuses as text, so a navigation key
// cannot end up in the body as a character.
constexpr int kKeyPageUp = 0xE021, kKeyPageDown = 0xE022, kKeyEnd = 0xE023, kKeyHome = 0xE024;
constexpr int kKeyLeft = 0xE025, kKeyUp = 0xE026, kKeyRight = 0xE027, kKeyDown = 0xE028;

// Gives null for a null pointer or another kind of window, so the callbacks need no other test.
CBBMsgGump* Window(CGump* g) { return dynamic_cast<CBBMsgGump*>(g); }

int BottomMargin() { return SizeOfArt(kResizeArt).h; }

// The width depends on the font in force; the scope selects the one PaintBackground draws the
// labels with, so that the subject field starts just after its label.
int LabelWidth(const char16_t* label) {
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  return gumpsvc::Get().unicodeWidth(label);
}

}  // namespace

// The order matters: lineHeight and bodyBottom must be set before RedrawBody uses them, and
// PaintBackground must fill frame 1 before RedrawBody copies it.
CBBMsgGump::CBBMsgGump(CObj* object_, uint32_t parentSerial_, const std::u16string& author_,
                       const std::u16string& subject_, const std::u16string& time_, bool compose_)
    : CGump(0, 0, nullptr, object_, 2, 1, kHeight), measure_(UnicodeBookMeasure()) {
  debugName = "bbmsg gump";
  width = stride = std::max(SizeOfArt(kBackgroundArt).w, 1);
  height = kHeight;
  compose = compose_ ? 1 : 0;
  parentSerial = parentSerial_;
  author = author_.substr(0, 29);
  subject = subject_.substr(0, 79);
  time = time_.substr(0, 79);
  // ForgetObject clears the pointer through this watch, and the destructor ends it.
  if (object) ObjectWindows::Watch(object, this);
  {
    gumpsvc::UnicodeTextScope font(kUnicodeFont);
    int32_t w = 0, h = 0;
    gumpsvc::Get().unicodeCalcInfoWrap(u"Aq", 1000, &w, &h);
    // At least 1, because VisibleLines and the mouse code divide by it.
    lineHeight = std::max<int32_t>(h, 1);
  }
  const int H = BottomMargin();
  bodyBottom = height - H - 50;
  if (compose) {
    const int label = LabelWidth(u"Subject:");
    // The field fills the spot PaintBackground leaves empty in compose mode, 4 pixels after the
    // label, where read mode paints the subject.
    subjectField = new CUnicodeInputControlGump(kBodyLeft + label + 4, 74, this,
                                                InputControlSize{kBodyRight - label - 34, 20}, 0, kSubjectChars,
                                                kUnicodeFont, 0, true, false, false);
    subjectField->colour = kInk;
    subjectField->SetText(subject.substr(0, kSubjectChars).c_str());
    subjectField->AddGump(this);
    CGumpManager::SetFocus(subjectField);
    subjectField->HandleKey(kKeyEnd);
  }
  PaintBackground();
  RedrawBody();
  thumb = new CThumbGump(254, kBodyTop, true, height - H - 50, this, kThumbArt);
  thumb->SetPosition(0, 1);
  thumb->AddGump(this);
  auto* resize = new CButtonGump(139, height - H - 3, this, CButtonGump::kPush, 0, &OnBBMsgResize, kResizeArt, kResizeArt);
  resize->hoverArt = kResizeHoverArt;
  resize->AddGump(this);
  (new CButtonGump(246, 106, this, CButtonGump::kAutoRepeat, 0, &OnBBMsgScrollUp, kUpArt, kUpArt))->AddGump(this);
  (new CButtonGump(246, height - H - 52, this, CButtonGump::kAutoRepeat, 0, &OnBBMsgScrollDown, kDownArt, kDownArt))
      ->AddGump(this);
  auto* action = new CButtonGump(37, height - H - 24, this, CButtonGump::kPush, 0, compose ? &OnBBPostMessage : &OnBBReply,
                                 compose ? kPostArt : kReplyArt, compose ? kPostArt : kReplyArt);
  action->pixelHitTest = 0;
  action->AddGump(this);
}

CBBMsgGump::~CBBMsgGump() { ObjectWindows::UnwatchAll(this); }

void CBBMsgGump::ForgetObject(const CObj* obj) {
  if (object == obj) object = nullptr;
}

// The background and the header in frame 1 (kept); the body is painted over a copy in frame 0.
void CBBMsgGump::PaintBackground() {
  FrameBitmap* b = SetFrameBitmap(1, width, height);
  const int H = BottomMargin();
  DrawScrollBackground(kBackgroundArt, 2, b, 0, H);
  const ScreenRect all{0, 0, b->width, b->height};
  if (compose) DrawArtInto(kComposeTitleArt, 97, 12, b, all);
  DrawArtInto(kRuleArt, 30, 34, b, all);
  DrawArtInto(kRuleArt, 30, height - H - 48, b, all);
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect header{kBodyLeft, 0, kBodyRight, height};
  s.unicodeDraw(u"Author:", kBodyLeft, 40, kInk, t, all);
  DrawUnicodeCut(author, kBodyLeft + s.unicodeWidth(u"Author:") + 4, 40, kInk, t, header);
  s.unicodeDraw(u"Time:", kBodyLeft, 58, kInk, t, all);
  DrawUnicodeCut(time, kBodyLeft + s.unicodeWidth(u"Time:") + 4, 58, kInk, t, header);
  s.unicodeDraw(u"Subject:", kBodyLeft, 76, kInk, t, all);
  if (!compose) DrawUnicodeCut(subject, kBodyLeft + s.unicodeWidth(u"Subject:") + 4, 76, kInk, t, header);
  TileArtToRight(kDotArt, kBodyLeft, 110, kBodyRight, b, all);
}

int CBBMsgGump::VisibleLines() const { return std::max(1, (bodyBottom - kBodyTop) / lineHeight); }

void CBBMsgGump::RedrawBody() {
  const FrameBitmap* background = FrameAt(1);
  FrameBitmap* b = FrameAt(0);
  // A resize calls for a new frame 0. The raw pixel copy below needs two frames of equal size, and
  // it is what wipes the former text and caret.
  if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
  if (background && background->width == b->width && background->height == b->height)
    std::copy(background->pixels, background->pixels + static_cast<std::size_t>(b->width) * b->height, b->pixels);
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect clip{kBodyLeft, kBodyTop, kBodyRight, bodyBottom};
  for (int k = 0; topLine + k < static_cast<int>(body.size()); ++k) {
    const int y = kBodyTop + k * lineHeight;
    if (y + lineHeight > bodyBottom) break;
    DrawUnicodeCut(body[static_cast<std::size_t>(topLine + k)], kBodyLeft, y, kInk, t, clip);
  }
  // The caret shows only while this window has the focus; OnFocusLost repaints the body to take it
  // away.
  if (CGumpManager::Focus() != this) return;
  // After scrolling, row can be negative or lie past the bottom; the clip confines the drawing to
  // the body.
  const int row = caretLine - topLine;
  if (caretLine < static_cast<int>(body.size())) {
    const std::u16string& line = body[static_cast<std::size_t>(caretLine)];
    s.unicodeDraw(u"_", kBodyLeft + s.unicodeWidthN(caretColumn, line.c_str()), kBodyTop + row * lineHeight + 3, kInk, t,
                  clip);
  } else {
    // caretLine may equal body.size(): the empty place below the text, where typing starts a new
    // line.
    s.unicodeDraw(u"_", kBodyLeft, row * lineHeight + kBodyTop + 3, kInk, t, clip);
  }
}

// Lines past the 80th are ignored and longer ones are cut to 80 characters. Nothing is wrapped
// here.
void CBBMsgGump::AppendBodyLine(const std::u16string& text) {
  if (static_cast<int>(body.size()) >= kMaxReadLines) return;
  body.push_back(text.substr(0, kLineChars));
}

std::u16string CBBMsgGump::SubjectText() const { return subjectField ? std::u16string(subjectField->Text()) : subject; }

// Moves by one line and can go on until the last line stands at the top. The caret stays on its
// line, even out of view.
void CBBMsgGump::ScrollBody(int direction) {
  const int count = static_cast<int>(body.size());
  if (direction < 0 && topLine > 0) --topLine;
  if (direction > 0 && topLine + 1 < count) ++topLine;
  if (thumb) thumb->SetPosition(topLine, count);
  RedrawBody();
}

void CBBMsgGump::KeepCaretInView() {
  if (caretLine < topLine) topLine = caretLine;
  if (caretLine >= topLine + VisibleLines()) topLine = caretLine - VisibleLines() + 1;
  if (thumb) thumb->SetPosition(topLine, static_cast<int>(body.size()));
}

// Vertical moves keep the column, so a shorter line pulls it back to its end. HandleKey also
// relies on this when it sets column 80 to mean the end of the line.
void CBBMsgGump::LimitColumn() {
  const int length = caretLine < static_cast<int>(body.size()) ? static_cast<int>(body[static_cast<std::size_t>(caretLine)].size()) : 0;
  caretColumn = std::clamp(caretColumn, 0, length);
}

// ---- the body editor

bool CBBMsgGump::WrapBodyLine(int k) {
  // Breaks line k once and puts the excess in front of line k + 1. True tells the caller that line
  // k + 1 has changed and needs the same test; false ends its loop.
  if (k < 0 || k >= static_cast<int>(body.size())) return false;
  std::u16string& line = body[static_cast<std::size_t>(k)];
  if (static_cast<int>(line.size()) <= kLineChars && measure_.width(line) <= kWrapWidth) return false;
  const int length = static_cast<int>(line.size());
  const int brk = measure_.findWrap(line, kWrapWidth);
  // The character at the break index stays on this line, hence the + 1. A result of -2 keeps the
  // whole line, as far as 80 characters allow; otherwise what fits is kept, and at least one
  // character even if it is too wide.
  int keep = brk >= 0 ? brk + 1 : brk == -2 ? length : std::max(1, measure_.countFit(line, kWrapWidth));
  keep = std::clamp(std::min(keep, kLineChars), 1, length);
  if (keep >= length) return false;
  std::u16string rest = line.substr(static_cast<std::size_t>(keep));
  const bool dropped = rest[0] == u' ';
  if (dropped) rest.erase(0, 1);
  line.resize(static_cast<std::size_t>(keep));
  const bool caretHere = caretLine == k && caretColumn > keep;
  // A caret beyond the cut travels with its text: with keep 10, the caret at 13 and a dropped
  // space, the new column is 13 - 10 - 1 = 2.
  const int offset = caretHere ? std::max(0, caretColumn - keep - (dropped ? 1 : 0)) : 0;
  if (k + 1 == static_cast<int>(body.size())) {
    // With 79 lines there is no room below: the split-off text is not stored, full is set and the
    // caret stops at the cut.
    if (static_cast<int>(body.size()) >= kMaxComposeLines) {
      full = true;
      if (caretHere) caretColumn = keep;
      return false;
    }
    // This can move the vector's storage, so the reference line must not be used from here on.
    body.emplace_back();
  }
  body[static_cast<std::size_t>(k + 1)] = rest + body[static_cast<std::size_t>(k + 1)];
  if (caretHere) {
    caretLine = k + 1;
    caretColumn = offset;
  }
  return true;
}

void CBBMsgGump::Insert(char16_t ch) {
  if (caretLine >= static_cast<int>(body.size())) {
    if (static_cast<int>(body.size()) >= kMaxComposeLines) return;
    body.emplace_back();
    caretLine = static_cast<int>(body.size()) - 1;
  }
  std::u16string& line = body[static_cast<std::size_t>(caretLine)];
  caretColumn = std::clamp(caretColumn, 0, static_cast<int>(line.size()));
  line.insert(line.begin() + caretColumn, ch);
  ++caretColumn;
  full = false;
  // An overflow can ripple down, since the excess of one line may make the next too wide. The loop
  // ends at the first line that needs no break; caretLine may have moved on meanwhile.
  for (int k = caretLine; WrapBodyLine(k); ++k) {
  }
  KeepCaretInView();
}

void CBBMsgGump::Enter() {
  if (static_cast<int>(body.size()) >= kMaxComposeLines) return;
  if (caretLine >= static_cast<int>(body.size())) {
    body.emplace_back();
    caretLine = static_cast<int>(body.size()) - 1;
  }
  std::u16string& line = body[static_cast<std::size_t>(caretLine)];
  caretColumn = std::clamp(caretColumn, 0, static_cast<int>(line.size()));
  // The tail is taken and the line cut before the insert, which can move the storage line refers
  // to. "hello world" split at column 5 leaves "hello" and " world"; the space stays, unlike at a
  // wrap.
  std::u16string tail = line.substr(static_cast<std::size_t>(caretColumn));
  line.resize(static_cast<std::size_t>(caretColumn));
  body.insert(body.begin() + caretLine + 1, std::move(tail));
  ++caretLine;
  caretColumn = 0;
  KeepCaretInView();
}

void CBBMsgGump::Backspace() {
  // Below the text there is nothing to delete, so the caret just steps back to the end of the last
  // line.
  if (caretLine >= static_cast<int>(body.size())) {
    if (caretLine > 0) {
      caretLine = static_cast<int>(body.size()) - 1;
      caretColumn = caretLine >= 0 ? static_cast<int>(body[static_cast<std::size_t>(caretLine)].size()) : 0;
      caretLine = std::max(caretLine, 0);
    }
    return;
  }
  std::u16string& line = body[static_cast<std::size_t>(caretLine)];
  caretColumn = std::clamp(caretColumn, 0, static_cast<int>(line.size()));
  if (caretColumn > 0) {
    line.erase(static_cast<std::size_t>(caretColumn - 1), 1);
    --caretColumn;
  } else if (caretLine > 0) {
    std::u16string& above = body[static_cast<std::size_t>(caretLine - 1)];
    // The caret belongs at the seam: joining "abc" and "de" puts it at column 3. The erase
    // invalidates line, but above lies before the erased element and stays usable.
    const int formerLength = static_cast<int>(above.size());
    above += line;
    body.erase(body.begin() + caretLine);
    --caretLine;
    caretColumn = formerLength;
    // A joined line too wide is broken again; the rest goes back below it.
    if (static_cast<int>(above.size()) > kLineChars || measure_.width(above) > kWrapWidth) {
      const int brk = measure_.findWrap(above, kWrapWidth);
      int keep = brk >= 0 ? brk + 1 : std::max(1, measure_.countFit(above, kWrapWidth));
      keep = std::clamp(std::min(keep, kLineChars), 1, static_cast<int>(above.size()));
      std::u16string rest = above.substr(static_cast<std::size_t>(keep));
      if (!rest.empty() && rest[0] == u' ') rest.erase(0, 1);
      above.resize(static_cast<std::size_t>(keep));
      // The join took one line out, so putting one back cannot raise the count above what it was.
      body.insert(body.begin() + caretLine + 1, std::move(rest));
    }
  }
  // A single empty line counts as no text, so Post passes an empty body instead of one blank line.
  if (body.size() == 1 && body[0].empty()) body.clear();
  KeepCaretInView();
}

void CBBMsgGump::HandleKey(int key) {
  if (!compose || CGumpManager::Focus() != this) return;
  const int count = static_cast<int>(body.size());
  switch (key) {
    case kKeyEnter: Enter(); break;
    case kKeyBackspace: Backspace(); break;
    // This key and the next jump to the first and last line of the text, not by a page.
    case kKeyPageUp: caretLine = 0; break;
    case kKeyPageDown: caretLine = std::max(count - 1, 0); break;
    case kKeyEnd: caretColumn = kLineChars; break;
    case kKeyHome: caretColumn = 0; break;
    case kKeyLeft:
      if (caretColumn > 0) {
        --caretColumn;
      } else if (caretLine > 0) {
        --caretLine;
        caretColumn = kLineChars;
      }
      break;
    case kKeyUp:
      if (caretLine > 0) --caretLine;
      break;
    case kKeyRight: {
      const int length = caretLine < count ? static_cast<int>(body[static_cast<std::size_t>(caretLine)].size()) : 0;
      if (caretColumn < length) {
        ++caretColumn;
      } else if (caretLine + 1 < count) {
        ++caretLine;
        caretColumn = 0;
      }
      break;
    }
    case kKeyDown:
      if (caretLine < count) ++caretLine;
      break;
    default: {
      // Refused keys return at once, since nothing needs a repaint. An accepted one skips the
      // steps after the switch because Insert has already placed the caret.
      if (key < 32 || key > 0xFFFF || (key >= 0xE000 && key <= 0xE0FF)) return;
      gumpsvc::UnicodeTextScope font(kUnicodeFont);
      if (!gumpsvc::Get().unicodeHasGlyph(static_cast<char16_t>(key))) return;
      Insert(static_cast<char16_t>(key));
      RedrawBody();
      return;
    }
  }
  LimitColumn();
  KeepCaretInView();
  RedrawBody();
}

// ---- posting and replying

void CBBMsgGump::Post() {
  // If the board is gone its serial becomes 0, and the message is sent all the same.
  const uint32_t board = object && IsLiveObject(object) && object->IsDynamic() ? static_cast<CDynamicObj*>(object)->serial : 0;
  PacketBuffer p;
  BuildBulletinBoardPost(p, kPostCommand, board, parentSerial, SubjectText(), body);
  SendWindowPacket(p);
  // Nothing may use the window after this; OnBBPostMessage returns straight away.
  delete this;
}

void CBBMsgGump::Reply() {
  if (!object || !IsLiveObject(object) || !object->IsDynamic()) return;
  auto* message = static_cast<CDynamicObj*>(object);
  CBBGump* board = BoardWindowOf(message->container);
  if (!board) return;
  // A reply to a reply goes to the same parent: with parentSerial 7 and message 9 the board gets
  // 7, with parentSerial 0 it gets 9.
  board->OpenMessage(parentSerial ? parentSerial : message->serial, u"RE: " + subject);
}

// ---- mouse

void CBBMsgGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  if (const FrameBitmap* b = FrameAt(0)) BlitFrameBitmap(b, sx, sy, b->width, b->height, dirty, SpanCopyTransparent);
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

int CBBMsgGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void CBBMsgGump::HandleLButtonDown(int px, int py) {
  BringToFront(CGumpManager::Focus() == this);
  buttonHeld = 1;
  pressX = px;
  pressY = py;
  if (!compose || px < kBodyLeft || px > kBodyRight || py < kBodyTop || py > bodyBottom) return;
  CGumpManager::SetFocus(this);
  const int count = static_cast<int>(body.size());
  caretLine = std::min((py - kBodyTop) / lineHeight + topLine, count);
  caretColumn = caretLine < count ? measure_.countFit(body[static_cast<std::size_t>(caretLine)], px - kBodyLeft) : 0;
  RedrawBody();
}

void CBBMsgGump::HandleLButtonUp(int, int) {
  buttonHeld = 0;
  MouseManager::ReleaseCaptureOf(this);
}

void CBBMsgGump::HandleMouseDrag(int px, int py) {
  // Both points are relative to the window, so moving by their difference brings the pressed spot
  // back under the mouse.
  if (buttonHeld) MoveGump(px - pressX, py - pressY);
}

void CBBMsgGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

void CBBMsgGump::HandleScroll(int position, int range, CGump*) {
  const int count = static_cast<int>(body.size());
  topLine = std::clamp(static_cast<int>(static_cast<int64_t>(position) * count / std::max(range, 1)), 0,
                       std::max(count - 1, 0));
  RedrawBody();
}

void CBBMsgGump::Resize(int w, int h, int) {
  // The old height decides what moves: from 300 to 360, children below y 150 go down by 60 and the
  // up arrow at 106 stays. The thumb is not shifted; its range is stretched and its position held
  // inside it.
  const int dh = h - height, halfH = height / 2;
  for (CGump* c = firstChild; c; c = c->next) {
    if (c->IsThumbGump()) {
      auto* t = static_cast<CThumbGump*>(c);
      t->maxY = std::max(t->minY, t->maxY + dh);
      t->y = std::min(t->y, t->maxY);
    } else if (c->y > halfH) {
      c->y += dh;
    }
  }
  (void)w;
  height = h;
  bodyBottom = height - BottomMargin() - 50;
  PaintBackground();
  RedrawBody();
}

// ---- callbacks and the packet

void OnBBPostMessage(CGump* window) {
  if (CBBMsgGump* w = Window(window)) w->Post();
}
void OnBBReply(CGump* window) {
  if (CBBMsgGump* w = Window(window)) w->Reply();
}
void OnBBMsgScrollUp(CGump* window) {
  if (CBBMsgGump* w = Window(window)) w->ScrollBody(-1);
}
void OnBBMsgScrollDown(CGump* window) {
  if (CBBMsgGump* w = Window(window)) w->ScrollBody(1);
}
void OnBBMsgResize(CGump* window) {
  CBBMsgGump* w = Window(window);
  if (!w) return;
  int sx = 0, sy = 0;
  // On a screen 600 high with the window at sy 100, the outline may grow to 600 - 100 - 20 = 480.
  // The max keeps that limit from falling below 260 when the window lies low.
  w->GumpToScreenCoords(sx, sy);
  // Only the height changes, from the board's own minimum down to 20 pixels above the screen's
  // bottom; the outline takes the mouse until its release and then resizes the window.
  new CResizeGump(sx, sy, w->width, w->height, w->width, kMinHeight, w->width,
                  std::max(kMinHeight, GumpScreenSize().height - sy - 20), w, 0);
}

void BoardMessageArrived(CObj* message, const std::u16string& author, const std::u16string& subject,
                         const std::u16string& time, const std::vector<std::u16string>& body) {
  BoardRequest& request = PendingBoardRequest();
  // parent is copied first because request refers to the pending entry itself, which the next line
  // resets so that a later message does not inherit this parent.
  const uint32_t parent = request.parentSerial;
  request = BoardRequest{};
  auto* window = new CBBMsgGump(message, parent, author, subject, time, false);
  for (const std::u16string& line : body) window->AppendBodyLine(line);
  window->RedrawBody();
  window->AddGump(nullptr);
}
