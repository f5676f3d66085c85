/*
 * Keeps a text document, renders it with its frame, caret and selection into the control's own
 * bitmap, and lets mouse and keys edit, scroll and follow links. Handlers change the fields first
 * and then call Redraw, which renders everything again and measures the scroll range; Draw merely
 * copies the finished bitmap. Edits work on the text of the document's first run. caret and
 * selectionEnd are indexes into that text: equal when nothing is selected, -1 when there is no
 * caret. Callbacks may destroy the box, so handlers that go on afterwards check that it is still
 * alive.
 */
#include "gump/html_box.h"

#include <algorithm>

#include "core/ks_report.h"
#include "gump/button_callbacks.h"
#include "gump/chat_scroll_bar.h"
#include "gump/control_bitmap.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "render/pixel_format.h"
#include "render/unicode_font.h"

namespace {

constexpr int kScrollBarArt = 252;
// Windows virtual-key codes with 0xE000 added: Left, 0x25, becomes 0xE025. Unshifted by that
// prefix, it would read as the typed character '%', which is also 0x25. HandleKey refuses 0xE000
// to 0xE0FF as text for the same reason.
constexpr int kKeyLeft = 0xE025, kKeyUp = 0xE026, kKeyRight = 0xE027, kKeyDown = 0xE028;
constexpr int kKeyHome = 0xE024, kKeyEnd = 0xE023, kKeyInsert = 0xE02D, kKeyDelete = 0xE02E;

using gumpsvc::ArtSize;
ArtSize SizeOf(int art) { return gumpsvc::GumpArtSize(art); }

// Shift alone: with Ctrl or Alt also held the answer is false, and HandleKey then treats the key
// as unshifted. The mouse handlers test the Shift key directly instead.
bool ShiftHeld() {
  gumpsvc::Services& s = gumpsvc::Get();
  return s.keyDown(0x10) && !s.keyDown(0x11) && !s.keyDown(0x12);
}

// A web address reaches the browser only when every unit is printable ASCII: narrowing anything
// else to its low byte could turn it into a quote or a command character.
bool PrintableAscii(std::u16string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= 0x20 && c < 0x7F; });
}
// An internal address travels on the messenger link as a line: a control unit in it would end the
// line and start another command.
bool FreeOfControlUnits(std::u16string_view s) {
  return std::none_of(s.begin(), s.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
}

}  // namespace

HtmlBoxHooks& HtmlBoxActions() {
  static HtmlBoxHooks hooks;
  return hooks;
}

// One text shared by all boxes, so a cut in one can be pasted in another. Here Shift+Delete fills
// it and Shift+Insert reads it.
std::u16string& HTMLClipboard() {
  static std::u16string clipboard;
  return clipboard;
}

// The box starts with a 1 by 1 bitmap; SetRect gives it its real size and content area.
HTMLBox::HTMLBox(CGump* parentGump, int boxId, uint32_t boxFlags, bool tab, bool addToParent)
    : ChatFamilyGump(0, 0, nullptr, nullptr, 1, 1, 1), id(boxId), tabToParent(tab ? 1 : 0), flags(boxFlags) {
  debugName = "HTMLBox";
  stride = 1;
  SetFrameBitmap(0, 1, 1);
  const int firstArt = (flags & (kHtmlSmallFrame | kHtmlSingleLine)) ? 3000 : 3500;
  // The nine pieces run row by row: from 3500, the top row is 3500 to 3502, the middle 3503 to
  // 3505 and the bottom 3506 to 3508. PaintFrame and SetRect rely on this order.
  for (int i = 0; i < 9; ++i) frameArts[i] = firstArt + i;
  if (!(flags & kHtmlNoScrollBar)) scrollBar_ = new ChatScrollBar(this);
  if (addToParent) AddGump(parentGump);
}

HTMLBox::~HTMLBox() {
  if (document_) document_->Clear();
}

std::u16string HTMLBox::Text() const {
  if (!document_ || document_->runs.empty()) return {};
  return document_->runs.front().text;
}

int32_t HTMLBox::Length() const {
  if (!document_ || document_->runs.empty()) return 0;
  return static_cast<int32_t>(document_->runs.front().text.size());
}

bool HTMLBox::InContent(int px, int py) const {
  return px >= content_.left && px < content_.right && py >= content_.top && py < content_.bottom;
}

void HTMLBox::TakeFocus() {
  CGumpManager::ReleaseFocus();
  CGumpManager::SetFocus(this);
}

// Lays the box out in a fixed order: the bitmap gets its new size first, then the content area is
// worked out, then the scroll bar is placed, and Redraw comes last because it uses all three.
void HTMLBox::SetRect(int nx, int ny, int w, int h) {
  const ClientSize screen = GumpScreenSize();
  x = nx;
  y = ny;
  // The inner max keeps the upper bound at 1 or more, since std::clamp is undefined when its
  // bounds are reversed.
  width = std::clamp(w, 1, std::max(screen.width, 1));
  height = std::clamp(h, 1, std::max(screen.height, 1));
  stride = width;
  SetFrameBitmap(0, width, height);
  if (flags & kHtmlFrameless) {
    content_ = {0, 0, width, height};
  } else {
    // The left piece's width also serves as the right margin, and the top piece's height as the
    // bottom one. A box 200 wide with an 8 pixel side piece and a 16 pixel bar has content from 8
    // to 176.
    const int left = SizeOf(frameArts[3]).w, top = SizeOf(frameArts[1]).h;
    content_ = {left, top, width - left, height - top};
  }
  if (scrollBar_) {
    const int barWidth = SizeOf(kScrollBarArt).w;
    content_.right -= barWidth;
    if (content_.top < content_.bottom) scrollBar_->SetRect(width - barWidth, 0, height);
  }
  Redraw();
}

void HTMLBox::SetText(std::u16string_view text, int32_t colour) {
  if (document_) document_->Clear();
  document_ = std::make_unique<HTMLDocument>(text, flags, colour);
  // Provisional values: the Redraw below replaces the range with the measured one and sets the
  // thumb again.
  range = 100;
  position = 0;
  if (scrollBar_) scrollBar_->SetThumbPos(0, 100);
  Redraw();
}

void HTMLBox::ClearPlaceholder() {
  if (placeholderShown && document_ && !document_->runs.empty()) {
    document_->runs.front().text.clear();
    placeholderShown = 0;
  }
  caret = selectionEnd = 0;
  Redraw();
  TakeFocus();
}

// frameWidth is the box width less the scroll bar, so the right corners stand beside the bar and
// not under it.
void HTMLBox::PaintFrame(FrameBitmap* b, int frameWidth) {
  const DrawTarget t = FrameBitmapTarget(b);
  gumpsvc::Services& s = gumpsvc::Get();
  const int w = width, h = height;
  const ArtSize tl = SizeOf(frameArts[0]), top = SizeOf(frameArts[1]), tr = SizeOf(frameArts[2]);
  const ArtSize l = SizeOf(frameArts[3]), c = SizeOf(frameArts[4]), r = SizeOf(frameArts[5]);
  const ArtSize bl = SizeOf(frameArts[6]), bottom = SizeOf(frameArts[7]), br = SizeOf(frameArts[8]);
  const int th = top.h;
  // One row of three pieces: the corner, the edge repeated up to the other corner, the corner.
  auto row = [&](int first, int middle, int last, ArtSize cornerL, ArtSize edge, ArtSize cornerR, int ry,
                 const ScreenRect& band) {
    s.drawGump(SpanCopy, first, band, 0, ry, t);
    // Cuts the last repeated edge piece where the right corner begins. In a frame 100 wide with 10
    // pixel corners and a 32 pixel edge, pieces start at 10, 42 and 74, and the last is cut at 90
    // instead of reaching 106.
    const ScreenRect edgeClip{band.left, band.top, std::min(band.right, frameWidth - cornerR.w), band.bottom};
    // Missing art has width 0, which would never advance px; the edge.w test keeps the loop from
    // running forever.
    for (int px = cornerL.w; edge.w > 0 && px < w - cornerR.w; px += edge.w) s.drawGump(SpanCopy, middle, edgeClip, px, ry, t);
    s.drawGump(SpanCopy, last, band, frameWidth - cornerR.w, ry, t);
  };
  const ScreenRect all{0, 0, w, h};
  row(frameArts[0], frameArts[1], frameArts[2], tl, top, tr, 0, all);
  // The shortest of the three pieces sets the step, so no column shows a gap: heights 32, 30 and
  // 32 give rows 30 apart. If one is missing the step is 0 and the middle is skipped.
  const int step = std::min({l.h, c.h, r.h});
  const ScreenRect band{0, th, w, h - th};
  for (int py = th; step > 0 && py < h - th; py += step) row(frameArts[3], frameArts[4], frameArts[5], l, c, r, py, band);
  row(frameArts[6], frameArts[7], frameArts[8], bl, bottom, br, h - th, all);
}

void HTMLBox::SetThumb() {
  if (scrollBar_) scrollBar_->SetThumbPos(position, range);
}

// Renders the whole bitmap anew from the current fields. Without a document or a bitmap it does
// nothing, and the range keeps its old value.
void HTMLBox::Redraw() {
  FrameBitmap* b = FrameAt(0);
  if (!document_ || !b) return;
  const bool frameless = (flags & kHtmlFrameless) != 0;
  if (frameless) {
    // No frame art covers the old picture here, so the bitmap is cleared before the text is
    // rendered.
    std::fill_n(b->pixels, static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  } else {
    PaintFrame(b, width - (scrollBar_ ? SizeOf(kScrollBarArt).w : 0));
  }
  const int documentHeight =
      document_->Render(b->pixels, b->width, b->height, &content_, position, caret, selectionEnd, frameless);
  // The range is how far the document can scroll in pixels: 500 high in a content area of 200
  // gives 300. A document that fits gives 1, which keeps the range above zero for
  // ScrollToFraction.
  range = std::max(documentHeight - (content_.bottom - content_.top), 1);
  SetThumb();
  // Inverting comes last because it works on finished pixels; the repainting above keeps a second
  // Redraw from inverting them back.
  if (highlighted) InvertRect(content_);
}

void HTMLBox::InvertRect(const ScreenRect& r) {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  // 5-6-5 pixels use all 16 bits, while 5-5-5 pixels leave the top bit clear.
  const uint16_t mask = Use565() ? 0xFFFF : 0x7FFF;
  const int left = std::max(r.left, 0), right = std::min<int>(r.right, b->width);
  const int top = std::max(r.top, 0), bottom = std::min<int>(r.bottom, b->height);
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      uint16_t& p = b->pixels[static_cast<std::size_t>(py) * b->width + px];
      // A pixel of 0 becomes 1, nearly black, rather than white, so the empty background of a
      // frameless box does not light up.
      p = p == 0 ? 1 : static_cast<uint16_t>(~p & mask);
    }
}

void HTMLBox::ScrollToFraction(int a, int b) {
  if (range <= 0 || b <= 0) return;
  // The product is taken in 64 bits before the division, so a large range cannot overflow: a 25, b
  // 100 and range 300 give position 75.
  position = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) * range / b, 0, range));
  SetThumb();
  Redraw();
}

void HTMLBox::ScrollLine(bool down) {
  const int32_t p = std::clamp(position + (down ? kScrollLine : -kScrollLine), 0, range);
  // At either end of the range nothing moves, and the rendering is saved.
  if (p == position) return;
  position = p;
  SetThumb();
  Redraw();
}

// Follows selectionEnd, the end that moves while Shift extends a selection, and scrolls just far
// enough to show its line. Callers redraw first after an edit, because the clamp below needs the
// range of the new text.
void HTMLBox::ScrollToCaret() {
  if (!document_) return;
  int cx = 0, cy = 0;
  if (!document_->CharPos(selectionEnd, cx, cy, content_, position)) return;
  int32_t p = position;
  if (cy < content_.top + document_->topMargin) {
    p -= content_.top + document_->topMargin - cy;
  } else if (cy + kLineHeight + document_->bottomMargin > content_.bottom) {
    // With a line height of 18, a bottom margin of 2, the line at 190 and the content ending at
    // 200, the position grows by 10.
    p += cy + kLineHeight + document_->bottomMargin - content_.bottom;
  } else {
    return;
  }
  position = std::clamp(p, 0, range);
  SetThumb();
  Redraw();
}

// Inserts at the caret and leaves any selected text in place; HandleKey calls DeleteSelection
// first when typing should replace it.
void HTMLBox::InsertText(std::u16string_view text) {
  if (!Editable() || !document_ || document_->runs.empty() || caret == -1 || text.empty()) return;
  std::u16string& t = document_->runs.front().text;
  const std::size_t limit = (flags & kHtmlSingleLine) ? kSingleLineLimit : kTextLimit;
  if (t.size() > limit || t.size() > kTextLimit) return;
  // SetText leaves the caret alone, so it may lie past the end of a shorter text, where
  // std::u16string::insert would throw.
  if (caret > static_cast<int32_t>(t.size())) caret = selectionEnd = static_cast<int32_t>(t.size());
  t.insert(static_cast<std::size_t>(caret), text);
  caret += static_cast<int32_t>(text.size());
  selectionEnd += static_cast<int32_t>(text.size());
  Redraw();
  ScrollToCaret();
}

// Works whichever way the selection was made: in "hello" with caret 4 and selectionEnd 1 it
// removes "ell", leaves "ho" and puts both at 1. An empty selection, a missing caret or an index
// past the end changes nothing.
void HTMLBox::DeleteSelection(bool copy) {
  if (!document_ || document_->runs.empty()) return;
  std::u16string& t = document_->runs.front().text;
  const int32_t length = static_cast<int32_t>(t.size());
  if (caret == selectionEnd || caret < 0 || selectionEnd < 0 || caret > length || selectionEnd > length) return;
  const int32_t lo = std::min(caret, selectionEnd), hi = std::max(caret, selectionEnd);
  caret = selectionEnd = lo;
  if (copy) HTMLClipboard() = t.substr(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
  t.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo));
  Redraw();
  ScrollToCaret();
}

// Removes the character after the caret, which stays where it is; at the end of the text there is
// none to remove.
void HTMLBox::DeleteCharAt() {
  if (!Editable() || !document_ || document_->runs.empty() || caret < 0 || caret >= Length()) return;
  document_->runs.front().text.erase(static_cast<std::size_t>(caret), 1);
  Redraw();
  ScrollToCaret();
}

void HTMLBox::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  DrawControlBitmap(this, dirty);
  for (CGump* c = lastChild; c; c = c->prev)
    if (c->page == 0 || c->page == page) c->Draw(dirty);
}

// The document, the caret, the selection, the scroll position and the highlight are rendered into
// the bitmap by Redraw; Draw copies it and then the children of the page shown (the scroll bar).
// The pages are added so that a page change shows; a child of another page is stamped too, which
// only costs a frame now and then.
bool HTMLBox::AddDrawStamp(DrawStamp& stamp) {
  if (!IsExactly<HTMLBox>(*this)) return false;  // a derived class draws its own way
  stamp.Add(static_cast<uint32_t>(page));
  for (CGump* c = lastChild; c; c = c->prev) {
    if (!VALIDATE_PTR(c)) return false;
    stamp.Add(static_cast<uint32_t>(c->page));
  }
  return AddBaseDrawStamp(stamp);
}

void HTMLBox::HandleLButtonDown(int px, int py) {
  // HandleMouseDrag measures its movement from this point.
  pressX = px;
  pressY = py;
  if (shiftResizeSwitch && gumpsvc::Get().keyDown(0x10)) {
    resizing = 1;
    return;
  }
  if (gumpsvc::Get().targetingActive()) HtmlBoxActions().targetPageCustomer();
  if (moveDragSwitch) {
    moving = 1;
    return;
  }
  PointAtText(px, py, false);
  const LifeToken::Watch self = life_.Watcher();
  if ((flags & kHtmlReportPress) && InContent(px, py) && parent) {
    // Set before the call, so that the parent's handler can tell which box was pressed.
    parent->pressedButtonId = id;
    CallHandleButtonPress(parent);
    // The window may have rebuilt its rows, this box among them.
    if (!self.Alive()) return;
  }
  ForwardMouseToParent(this, ForwardedMouse::LButtonDown, px, py);
}

// A press puts both ends at the character hit; a drag moves selectionEnd alone and keeps the caret
// as the anchor. A point that hits no character leaves both unchanged.
void HTMLBox::PointAtText(int px, int py, bool drag) {
  if (!Editable() || !InContent(px, py) || !document_) return;
  // The placeholder goes before the hit test, or the index found would belong to text that is no
  // longer there.
  if (placeholderShown && !document_->runs.empty()) {
    document_->runs.front().text.clear();
    placeholderShown = 0;
  }
  const int index = document_->CharIndexAt(px, py, content_, position);
  if (index != -1) {
    if (!drag) {
      caret = selectionEnd = index;
    } else if (caret != -1) {
      selectionEnd = index;
    }
  }
  Redraw();
  TakeFocus();
}

void HTMLBox::FollowLink(int px, int py) {
  std::u16string address;
  // A negative answer means no link. With an empty address the number is a scroll position, so
  // that case is tested before r == 1: an anchor at pixel 1 would otherwise be taken for an
  // internal link.
  const int r = document_->LinkAt(px, py, address);
  if (r < 0) return;
  if (address.empty()) {
    // An anchor of this document: scrolled to where it stands.
    position = std::min(r, range);
    SetThumb();
    Redraw();
    return;
  }
  caret = selectionEnd = -1;
  if (r == 1) {
    if (!FreeOfControlUnits(address)) {
      KSReport::warning("HTMLBox: an internal link holding control characters is not followed.\n");
      return;
    }
    HtmlBoxActions().askPageServer(address);
    return;
  }
  if (PrintableAscii(address)) {
    HtmlBoxActions().openWebPage(std::string(address.begin(), address.end()));
  } else {
    KSReport::warning("HTMLBox: a web link that is not printable ASCII is not opened.\n");
  }
  Redraw();
}

void HTMLBox::HandleLButtonUp(int px, int py) {
  MouseManager::SetCapture(nullptr);
  // A move is reported once, at release, while a resize is reported at each step of the drag.
  if (moving) HtmlBoxActions().pageBoxMoved(x, y);
  moving = resizing = 0;
  // Taken before FollowLink, whose actions may destroy the box; after that not even the forwarding
  // may touch it.
  const LifeToken::Watch self = life_.Watcher();
  if (!(flags & (kHtmlPlainText | kHtmlLinksOff)) && document_) FollowLink(px, py);
  if (!self.Alive()) return;
  ForwardMouseToParent(this, ForwardedMouse::LButtonUp, px, py);
}

void HTMLBox::HandleRButtonDown(int px, int py) {
  if (pageMenuSwitch) HtmlBoxActions().openPageMenu(this, px, py);
}

void HTMLBox::HandleMouseMove(int px, int py) { CGump::HandleMouseMove(px, py); }

void HTMLBox::HandleMouseDrag(int px, int py) {
  const bool shift = gumpsvc::Get().keyDown(0x10);
  // Pressing or releasing Shift during the drag switches between resizing and moving without a new
  // press.
  if (resizing && !shift) {
    resizing = 0;
    moving = 1;
  } else if (moving && shift) {
    moving = 0;
    resizing = 1;
  }
  if (moving) {
    // The press point is not updated: the coordinates are relative to the box, and once it has
    // followed the pointer the same point lies under it again.
    MoveGump(px - pressX, py - pressY);
    return;
  }
  if (resizing) {
    const int w = width + px - pressX, h = height + py - pressY;
    // Leaving the press point as it was makes the size follow again once the pointer returns far
    // enough.
    if (w < kMinResize || h < kMinResize) return;
    SetRect(x, y, w, h);
    // The top-left corner stays put, so the press point must advance. Pressed at 100, a drag to
    // 110 adds 10 and a further one to 115 must add 5, not 15.
    pressX = px;
    pressY = py;
    HtmlBoxActions().pageBoxResized(width, height);
    return;
  }
  PointAtText(px, py, true);
  ForwardMouseToParent(this, ForwardedMouse::Drag, px, py);
}

// Shift moves selectionEnd only; without it the caret moves and the selection collapses onto it.
// The result tells whether anything changed, so HandleKey redraws only when needed.
bool HTMLBox::MoveCaret(int key, bool shift) {
  const int32_t length = Length();
  const int32_t oldCaret = caret, oldEnd = selectionEnd;
  // Lines come from wrapping, so the step goes through pixels: the place of the current character,
  // one line height up or down, and the character found there.
  auto lineStep = [&](int dy) {
    if (!document_) return;
    const int32_t from = shift ? selectionEnd : caret;
    int cx = 0, cy = 0;
    if (!document_->CharPos(from, cx, cy, content_, position)) return;
    const int index = document_->CharIndexAt(cx, cy + dy, content_, position);
    const bool inside = index >= 0 && index < length;
    if (shift) {
      if (inside) selectionEnd = index;
    } else if (inside) {
      caret = selectionEnd = index;
    } else {
      // With no character on that side the caret stays and only the selection is dropped.
      selectionEnd = caret;
    }
  };
  switch (key) {
    case kKeyLeft:
      if (shift) {
        if (selectionEnd > 0) --selectionEnd;
      } else if (caret > 0) {
        // The step starts from the caret, not from the selection's other end: caret 3 and
        // selectionEnd 7 both become 2.
        caret = selectionEnd = caret - 1;
      } else if (caret == 0) {
        selectionEnd = 0;
      }
      break;
    case kKeyRight:
      if (shift) {
        if (selectionEnd >= 0 && selectionEnd < length) ++selectionEnd;
      } else if (caret >= 0 && caret < length) {
        caret = selectionEnd = caret + 1;
      } else if (caret == length) {
        selectionEnd = caret;
      }
      break;
    case kKeyUp: lineStep(-kLineHeight); break;
    case kKeyDown: lineStep(kLineHeight); break;
    case kKeyHome:
      if (shift) {
        // -1 means no caret, and the key must not create one.
        if (selectionEnd != -1) selectionEnd = 0;
      } else if (caret != -1) {
        caret = selectionEnd = 0;
      }
      break;
    case kKeyEnd:
      if (shift) {
        if (selectionEnd != -1) selectionEnd = length;
      } else if (caret != -1) {
        caret = selectionEnd = length;
      }
      break;
    default: return false;
  }
  return caret != oldCaret || selectionEnd != oldEnd;
}

void HTMLBox::HandleKey(int key) {
  const bool shift = ShiftHeld();
  const bool editable = Editable();
  const bool multiLine = (flags & (kHtmlSingleLine | kHtmlReadOnly)) == 0;
  switch (key) {
    case kKeyUp:
    case kKeyDown:
      if (!multiLine) return;
      [[fallthrough]];
    case kKeyLeft:
    case kKeyRight:
    case kKeyHome:
    case kKeyEnd:
      if (!editable) return;
      if (MoveCaret(key, shift)) {
        Redraw();
        ScrollToCaret();
      }
      return;
    case kKeyInsert:
      if (!editable || !shift) return;
      // The replaced text is not copied, since that would overwrite the very text about to be
      // pasted.
      DeleteSelection(false);
      if (!HTMLClipboard().empty()) InsertText(std::u16string(HTMLClipboard()));
      return;
    case kKeyDelete:
      if (!editable) return;
      if (caret != selectionEnd) {
        // With Shift this is a cut: the removed text goes to the shared clipboard.
        DeleteSelection(shift);
      } else {
        DeleteCharAt();
      }
      return;
    case 8:
      if (!editable) return;
      if (caret != selectionEnd) {
        DeleteSelection(false);
      } else if (caret > 0) {
        // DeleteCharAt removes what follows the caret, so Backspace first steps back over the
        // character.
        caret = selectionEnd = caret - 1;
        DeleteCharAt();
      }
      return;
    case 9:
      if (!editable) return;
      if (tabToParent) {
        if (parent) parent->HandleTab();
        return;
      }
      DeleteSelection(false);
      InsertText(u"    ");
      return;
    case 13:
      if (!multiLine) return;
      DeleteSelection(false);
      InsertText(u"\n");
      return;
    case 27:
      CGumpManager::ReleaseFocus();
      caret = selectionEnd = -1;
      return;
    default: break;
  }
  // What remains must be a character of one 16-bit unit; control codes and the prefixed navigation
  // keys stop here.
  if (!editable || key < 32 || key > 0xFFFF || (key >= 0xE000 && key <= 0xE0FF)) return;
  bool glyph;
  {
    // The glyph test in the font the edited text is drawn in.
    UnicodePushStyle(document_ && !document_->runs.empty() ? document_->runs.front().style : 0);
    glyph = UnicodeHasGlyph(static_cast<char16_t>(key));
    UnicodePopStyle();
  }
  // Tested before the selection is deleted, so a character the font lacks does not cost the user
  // the selected text.
  if (!glyph) return;
  DeleteSelection(false);
  const char16_t ch = static_cast<char16_t>(key);
  InsertText(std::u16string_view(&ch, 1));
}
