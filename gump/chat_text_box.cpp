/*
 * Keeps text lines with their measured heights and paints them into the gump's bitmap, serving as
 * a log, a selectable list or a log whose last line is being edited. The scroll range is the
 * height of all lines minus the height of the box, and a position equal to it puts the newest line
 * at the bottom edge. Changes to the lines adjust these two numbers, report them to the parent
 * where they moved, and invalidate the box. The bitmap is painted later, in Draw. Painting and
 * finding the line under the mouse share one walk, so they agree on where each line lies.
 */
#include "gump/chat_text_box.h"

#include <algorithm>

#include "core/config.h"
#include "core/language_manager.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "render/pixel_format.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"

// Switches the global text settings for as long as the object lives. Measuring and drawing must
// both happen inside such a scope with the same font choice, or the stored heights would not fit
// the drawn text. The help font leaves the space width and the soft edge as they were.
ChatFontScope::ChatFontScope(bool helpFont)
    : font_(UnicodeGetFont()), space_(UnicodeGetSpaceWidth()), soft_(UnicodeGetSoftEdge()) {
  if (helpFont) {
    UnicodeSetFont(Config().popupHelpTextFont);
    return;
  }
  UnicodeSetFont(Config().chatFontNumber);
  // Set only when it changes, so a width the user gave is not questioned again on every line.
  if (Config().chatSpaceWidth != space_) UnicodeSetSpaceWidth(Config().chatSpaceWidth);
  UnicodeSetSoftEdge(Config().chatAntiAlias);
}

ChatFontScope::~ChatFontScope() {
  UnicodeSetFont(font_);
  if (UnicodeGetSpaceWidth() != space_) UnicodeSetSpaceWidth(space_);
  UnicodeSetSoftEdge(soft_);
}

namespace {

// In 555 the top bit holds no colour and has to stay 0, so black inverts to 0x7FFF there and to
// 0xFFFF in 565.
uint16_t InversionMask() { return Use565() ? 0xFFFF : 0x7FFF; }

// Keeps at most three characters: "ABCD" is stored as "ABC", and a null tag clears the old one.
void SetTag(ChatLine& line, const char* tag) {
  std::fill(std::begin(line.tag), std::end(line.tag), '\0');
  for (int i = 0; tag && i < 3 && tag[i]; ++i) line.tag[i] = tag[i];
}

// The walk of the drawing: from the newest line upward, each line with the y of its top, until a
// line's top lies above the box. f answers false to stop early.
template <typename F>
void WalkFromNewest(const std::deque<ChatLine>& lines, int32_t range, int32_t height, int32_t position, F f) {
  // The bottom of the newest line, relative to the box. Ten lines of 18 in a box of 100 give a
  // range of 80: at position 80 the newest top is 82, and the walk ends with the sixth line at -8.
  // At position 0 the newest top is 162, so f also gets lines below the box.
  int64_t y = static_cast<int64_t>(range) + height - position;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    y -= it->height;
    if (!f(*it, y)) return;
    // Tested after f, so that a line cut by the top edge is still handed over.
    if (y < 0) return;
  }
}

}  // namespace

// A line limit below 1 counts as 1, because AddLine takes out the front line once the limit is
// reached, and an empty box has none.
ChatTextBox::ChatTextBox(CGump* parent, bool wrap, bool list, int maxLines, int boxId, int32_t background)
    : ChatFamilyGump(0, 0, nullptr, nullptr, 1, 1, 1),
      boxId_(boxId),
      wrap_(wrap),
      list_(list),
      maxLines_(std::max(maxLines, 1)),
      background_(background) {
  debugName = "chat text box";
  stride = 1;
  AddGump(parent);
}

// The caller must hold a ChatFontScope, since a wrapped height depends on the current font. The
// wrap width has to match the one in Redraw.
int ChatTextBox::Measure(const std::u16string& text) const {
  if (!wrap_) return kRowHeight;
  int32_t w = 0, h = 0, third = 0;
  UnicodeCalcInfoWrap(text.c_str(), std::max(width - 4, 1), &w, &h, &third);
  return std::max<int32_t>(h, kRowHeight);
}

void ChatTextBox::TellScrolled() {
  if (ChatFamilyGump* p = AsChatFamily(parent)) p->OnTextScrolled(position_, range_, boxId_);
}

// The size is stored before Relayout, which wraps to the width and takes the height off the range.
void ChatTextBox::SetRect(int nx, int ny, int w, int h) {
  x = nx;
  y = ny;
  width = std::max(w, 1);
  height = std::max(h, 1);
  stride = width;
  Relayout();
  Invalidate();
}

void ChatTextBox::AddLine(const char16_t* text, int32_t colour, int32_t highlightColour, int32_t start,
                          int32_t end, const char* tag) {
  // Read before the range changes: a view at the bottom follows the new line, any other stays.
  // With a range of 80 and a line of 18, position 80 becomes 98 while position 40 stays 40.
  const bool following = position_ == range_;
  ChatLine line;
  if (static_cast<int32_t>(lines_.size()) >= maxLines_) {
    // The oldest line makes room; the view keeps its lines unless it was at the bottom.
    line = std::move(lines_.front());
    lines_.pop_front();
    range_ -= line.height;
    // From position 40, dropping a line of 18 leads to 22, which shows the same lines as before;
    // from 10 it stops at 0.
    position_ = following ? range_ : std::max(position_ - line.height, 0);
    line.text.clear();
  }
  line.text = text ? text : u"";
  line.colour = colour;
  line.highlightColour = highlightColour;
  line.highlightStart = start;
  line.highlightEnd = end;
  SetTag(line, tag);
  {
    ChatFontScope font(helpFont_);
    line.height = Measure(line.text);
  }
  range_ += line.height;
  if (following) position_ = range_;
  lines_.push_back(std::move(line));
  TellScrolled();
  Invalidate();
}

// The text is the key. The oldest line with equal text gets the new colours, highlight and tag in
// place; its height still holds because the text is the same. Without a match a new line is added.
void ChatTextBox::UpdateEntry(const char16_t* text, int32_t colour, int32_t highlightColour, int32_t start,
                              int32_t end, const char* tag) {
  const std::u16string_view wanted = text ? text : u"";
  for (ChatLine& l : lines_) {
    if (l.text != wanted) continue;
    l.colour = colour;
    l.highlightColour = highlightColour;
    l.highlightStart = start;
    l.highlightEnd = end;
    SetTag(l, tag);
    Invalidate();
    return;
  }
  AddLine(text, colour, highlightColour, start, end, tag);
}

// Takes out the oldest line with this text, so duplicates need one call each.
void ChatTextBox::RemoveEntry(const char16_t* text) {
  const std::u16string_view wanted = text ? text : u"";
  for (auto it = lines_.begin(); it != lines_.end(); ++it) {
    if (it->text != wanted) continue;
    if (position_ == range_) position_ -= it->height;
    range_ -= it->height;
    // The height is used before this, as erasing makes the iterator invalid.
    lines_.erase(it);
    TellScrolled();
    Invalidate();
    return;
  }
}

void ChatTextBox::Clear() {
  // This leaves the range at minus the box height. In a box of 100 it becomes -100, and a first
  // line of 18 then makes it -82, which at position 0 puts that line's top at 0.
  for (const ChatLine& l : lines_) range_ -= l.height;
  lines_.clear();
  position_ = 0;
  // A visible caret goes to 0, while -1, the hidden caret, stays.
  caret_ = std::min(caret_, 0);
  TellScrolled();
  Invalidate();
}

void ChatTextBox::SetScrollPos(int p) {
  position_ = p;
  TellScrolled();
  Invalidate();
}

// Half of a range of 80 gives position 40; the product is taken in 64 bits so that it cannot
// overflow. A range of 0 or less means that the lines fit, and nothing moves. The parent is not
// told, unlike in the other scroll methods.
void ChatTextBox::ScrollToFraction(int a, int b) {
  if (range_ <= 0 || b <= 0) return;
  position_ = static_cast<int32_t>(static_cast<int64_t>(a) * range_ / b);
  Invalidate();
}

void ChatTextBox::ScrollLine(bool down) {
  int32_t p = position_ + (down ? kRowHeight : -kRowHeight);
  // The upper bound comes first, so a negative range, when the lines do not fill the box, ends at
  // 0.
  if (p > range_) p = range_;
  if (p < 0) p = 0;
  if (p == position_) return;
  position_ = p;
  TellScrolled();
  Invalidate();
}

void ChatTextBox::Relayout() {
  ChatFontScope font(helpFont_);
  int64_t sum = 0;
  // Stores each new height and adds it to the sum in one step.
  for (ChatLine& l : lines_) sum += l.height = Measure(l.text);
  // Three lines of 18 in a box of 100 give -46, and the equal position puts the newest line at the
  // bottom edge. The clamp leaves room for the additions that follow later.
  range_ = static_cast<int32_t>(std::clamp<int64_t>(sum - height, INT32_MIN / 2, INT32_MAX / 2));
  position_ = range_;
  TellScrolled();
}

// Measures just the edit line and moves the range by the difference: growing from 18 to 36 adds
// 18. The view goes to the bottom, so the line being typed stays in sight. Callers invalidate the
// box themselves.
void ChatTextBox::RelayoutEditLine() {
  if (lines_.empty()) return;
  ChatLine& edit = lines_.back();
  int h;
  {
    ChatFontScope font(helpFont_);
    h = Measure(edit.text);
  }
  range_ += h - edit.height;
  edit.height = h;
  position_ = range_;
  TellScrolled();
}

// Turns on a hidden caret too. The caret counts the characters of the last line that stand before
// it.
void ChatTextBox::CaretToEnd() {
  if (lines_.empty()) return;
  caret_ = static_cast<int32_t>(lines_.back().text.size());
  Invalidate();
}

void ChatTextBox::CaretOff() {
  if (caret_ == -1) return;
  caret_ = -1;
  Invalidate();
}

void ChatTextBox::TakeEditText(std::u16string text) {
  if (lines_.empty()) return;
  // A final $ is a command to send and not part of the text: "hello$" stores "hello" and submits
  // it. A $ elsewhere stays in the line.
  const bool submit = !text.empty() && text.back() == u'$';
  if (submit) text.pop_back();
  lines_.back().text = std::move(text);
  if (caret_ > static_cast<int32_t>(lines_.back().text.size())) caret_ = static_cast<int32_t>(lines_.back().text.size());
  RelayoutEditLine();
  Invalidate();
  // Last, because submitting puts a new edit line after the one changed here.
  if (submit) Submit();
}

void ChatTextBox::SetEditText(const char16_t* text) { TakeEditText(text ? text : u""); }

void ChatTextBox::AppendEditText(const char16_t* text) {
  if (lines_.empty()) return;
  // The joined text is checked as a whole, so adding "lo$" to "hel" submits "hello".
  TakeEditText(lines_.back().text + (text ? text : u""));
}

// The pointer leads into the line's own text and holds until that text changes or the line goes.
const char16_t* ChatTextBox::GetEditText() const { return lines_.empty() ? u"" : lines_.back().text.c_str(); }

int ChatTextBox::GetTextHeight() const { return lines_.empty() ? 0 : lines_.back().height; }

int ChatTextBox::MeasureText() const {
  if (lines_.empty()) return 0;
  ChatFontScope font(helpFont_);
  int32_t w = 0, h = 0, third = 0;
  UnicodeCalcInfo(lines_.back().text.c_str(), &w, &h, &third);
  // The 4 pixels are the side margins; a text without width needs none and gives 0.
  return w == 0 ? 0 : w + 4;
}

void ChatTextBox::Submit() {
  if (lines_.empty()) return;
  // A copy, since the parent may change this box's lines while it handles the text.
  const std::u16string text = lines_.back().text;
  ChatFamilyGump* p = AsChatFamily(parent);
  // A refusal leaves the line and the caret as they are. With no parent of the family, the line
  // counts as taken.
  if (p && !p->SendText(text.c_str(), this)) return;
  // The parent took the line: it stays as history and a new empty edit line follows it.
  const ChatLine& old = lines_.back();
  const int32_t colour = old.colour, highlight = old.highlightColour, start = old.highlightStart,
                end = old.highlightEnd;
  caret_ = 0;
  // The new line inherits the colours and the highlight but not the tag.
  AddLine(u"", colour, highlight, start, end, nullptr);
}

// The bounds are tested first because the walk also passes lines below the box. The result points
// into the stored lines and holds until they change.
const ChatLine* ChatTextBox::LineAt(int px, int py) const {
  const ChatLine* found = nullptr;
  if (px < 0 || px >= width || py < 0 || py >= height) return nullptr;
  WalkFromNewest(lines_, range_, height, position_, [&](const ChatLine& l, int64_t top) {
    if (py >= top && py < top + l.height) {
      found = &l;
      return false;
    }
    return true;
  });
  return found;
}

const ChatLine* ChatTextBox::LineAtMouse() const {
  int mx = 0, my = 0;
  MouseManager::GetMousePos(mx, my);
  ScreenToGumpCoords(mx, my);
  return LineAt(mx, my);
}

// The order of painting matters: the background covers the old picture, the text and the caret go
// over it, and the inversion comes last because it works on the finished pixels.
void ChatTextBox::Redraw() {
  stale_ = false;
  FrameBitmap* b = FrameAt(0);
  if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
  if (!b) return;
  const int w = b->width, h = b->height;
  const std::size_t count = static_cast<std::size_t>(w) * h;
  ChatFontScope font(helpFont_);

  // Background: a tiled art, or a colour (an art of no width turns into colour 0 for good).
  if (background_ < 0) {
    const int art = -background_;
    int32_t aw = 0, ah = 0;
    gumpsvc::Get().gumpSize(art, aw, ah);
    if (aw <= 0 || ah <= 0) {
      // With 0 the colour branch below runs in this same redraw, so the bitmap is still filled.
      background_ = 0;
    } else {
      const DrawTarget t = FrameBitmapTarget(b);
      const ScreenRect all{0, 0, w, h};
      for (int ty = 0; ty < h; ty += ah)
        for (int tx = 0; tx < w; tx += aw) gumpsvc::Get().drawGump(SpanCopy, art, all, tx, ty, t);
    }
  }
  if (background_ >= 0) {
    uint16_t c = static_cast<uint16_t>(background_);
    // The background colour is given in 555: full red, 0x7C00, becomes 0xF800 in 565.
    if (Use565()) c = Convert555To565(c);
    std::fill_n(b->pixels, count, c);
  }

  // The lines, from the newest upward.
  const ScreenRect clip{2, 0, std::max(w - 2, 2), h};
  // Two pixels stay free on each side: a width of 100 shows text from 2 to 98 and wraps at 96.
  const int wrapWidth = std::max(w - 4, 1);
  WalkFromNewest(lines_, range_, h, position_, [&](const ChatLine& l, int64_t top) {
    // Lines below the box are skipped without ending the walk, as older ones may be visible when
    // the view is scrolled up.
    if (top < h) {
      const int ty = static_cast<int>(top);
      if (wrap_) {
        UnicodeDrawStringWrapSel(b->pixels, wrapWidth, w, l.text.c_str(), 2, ty, static_cast<uint16_t>(l.colour), clip,
                                 static_cast<uint16_t>(l.highlightColour), l.highlightStart, l.highlightEnd);
      } else {
        UnicodeDrawStringSel(b->pixels, w, l.text.c_str(), 2, ty, static_cast<uint16_t>(l.colour), clip,
                             static_cast<uint16_t>(l.highlightColour), l.highlightStart, l.highlightEnd);
      }
    }
    return true;
  });

  // The caret, after the first caret characters of the edit line (on its one row when not wrapped).
  if (caret_ >= 0 && !lines_.empty()) {
    const ChatLine& edit = lines_.back();
    // The same sum with which the walk reaches the top of the newest line, so the caret scrolls
    // with its text.
    const int64_t top = static_cast<int64_t>(range_) + h - position_ - edit.height;
    if (top >= 0 && top < h) {
      int32_t cx = 0, cy = 0;
      const int n = std::min<int>(caret_, static_cast<int>(edit.text.size()));
      UnicodeGetWrapEndXY(n, edit.text.c_str(), wrap_ ? wrapWidth : INT32_MAX / 2, &cx, &cy);
      UnicodeDrawString(b->pixels, w, u"_", cx + 2, static_cast<int>(top) + cy, 0x7FFF, clip);
    }
  }

  // A list shows the line under the mouse inverted.
  if (list_) {
    int mx = 0, my = 0;
    MouseManager::GetMousePos(mx, my);
    ScreenToGumpCoords(mx, my);
    const uint16_t mask = InversionMask();
    WalkFromNewest(lines_, range_, h, position_, [&](const ChatLine& l, int64_t top) {
      if (my < top || my >= top + l.height || mx < 0 || mx >= w) return true;
      // The rows are cut to the bitmap: a line of 18 with its top at -8 is inverted in rows 0 to
      // 9. The columns keep to the text clip, so the margins stay as they are.
      const int from = static_cast<int>(std::max<int64_t>(top, 0));
      const int to = static_cast<int>(std::min<int64_t>(top + l.height, h));
      for (int row = from; row < to; ++row)
        for (int col = clip.left; col < clip.right; ++col) {
          uint16_t& p = b->pixels[static_cast<std::size_t>(row) * w + col];
          p = static_cast<uint16_t>(~p & mask);
        }
      return false;
    });
  }
}

void ChatTextBox::Draw(const ScreenRect& dirty) {
  // A hidden box stays stale and catches up when it is drawn visible. Several changes between two
  // draws cost one repaint.
  if (stale_ && visible) Redraw();
  CGump::Draw(dirty);
}

void ChatTextBox::HandleLButtonDown(int px, int py) {
  if (!list_) ForwardMouseToParent(this, ForwardedMouse::LButtonDown, px, py);
}

void ChatTextBox::HandleLButtonUp(int px, int py) {
  if (!list_) {
    ForwardMouseToParent(this, ForwardedMouse::LButtonUp, px, py);
    return;
  }
  MouseManager::SetCapture(nullptr);
  // Uses the mouse's present place and not the arguments, as the highlight in Redraw does.
  const ChatLine* line = LineAtMouse();
  if (!line) return;
  // The parent may close the list (and this box) when it takes the choice.
  const std::u16string chosen = line->text;
  if (ChatFamilyGump* p = AsChatFamily(parent)) p->OnInputSubmit(chosen.c_str(), this);
}

void ChatTextBox::HandleMouseMove(int px, int py) {
  CGump::HandleMouseMove(px, py);
  // The inverted line depends on the mouse, so a move makes the picture out of date.
  if (list_) Invalidate();
}

void ChatTextBox::HandleMouseMoveAway() {
  CGump::HandleMouseMoveAway();
  if (list_) Invalidate();
}

void ChatTextBox::HandleMouseDrag(int px, int py) {
  // A list keeps the drag: the highlight follows the mouse and the window stays where it is.
  if (list_) {
    Invalidate();
    return;
  }
  ForwardMouseToParent(this, ForwardedMouse::Drag, px, py);
}

// Leaving the switch by break repaints the box, while return skips that. Key 27 gives up the focus
// even when there is no line to edit.
void ChatTextBox::HandleKey(int key) {
  if (key == 27) {
    CGumpManager::ReleaseFocus();
    return;
  }
  if (lines_.empty()) return;
  std::u16string& text = lines_.back().text;
  const int32_t length = static_cast<int32_t>(text.size());
  // The insertions and erasures below need a caret within the text.
  if (caret_ > length) caret_ = length;
  switch (key) {
    case 9: return;
    // Submitting can add and drop lines, so the text reference is not used afterwards.
    case 13: Submit(); return;
    case 0xE023:
    case 0xE028: if (caret_ >= 0) caret_ = length; break;
    case 0xE024:
    case 0xE026: if (caret_ >= 0) caret_ = 0; break;
    case 0xE025: if (caret_ > 0) --caret_; break;
    case 0xE027: if (caret_ >= 0 && caret_ < length) ++caret_; break;
    case 8:
      if (caret_ <= 0) return;
      // Moved first, so that it names the character to erase: in "abc" with the caret at 2, index
      // 1, the "b", goes.
      --caret_;
      text.erase(static_cast<std::size_t>(caret_), 1);
      RelayoutEditLine();
      break;
    case 0xE02E:
      if (caret_ < 0 || caret_ >= length) return;
      text.erase(static_cast<std::size_t>(caret_), 1);
      RelayoutEditLine();
      break;
    default: {
      // The special keys above have codes from 0xE000 to 0xE0FF, so the rest of that block is not
      // taken as text either. Characters need a visible caret.
      if (caret_ < 0 || key < 32 || key > 0xFFFF || (key >= 0xE000 && key <= 0xE0FF)) return;
      if (length > kMaxEditLength - 1) return;
      bool glyph;
      {
        ChatFontScope font(helpFont_);
        // A character that the current font cannot show is refused, so it never enters the line.
        // The inner scope puts the font back before the line is measured.
        glyph = UnicodeHasGlyph(static_cast<char16_t>(key));
      }
      if (!glyph) return;
      text.insert(static_cast<std::size_t>(caret_), 1, static_cast<char16_t>(key));
      ++caret_;
      RelayoutEditLine();
      break;
    }
  }
  Invalidate();
}

// Adds one line such as "Ann: hello". If one part is null or empty, the separator stays, as in ":
// hello"; if both are, nothing is added.
void AddNameAndText(ChatTextBox* box, int, const char16_t* name, const char16_t* text) {
  if (!box) return;
  const std::u16string_view n = name ? name : u"", t = text ? text : u"";
  if (n.empty() && t.empty()) return;
  std::u16string line;
  line.reserve(n.size() + t.size() + 8);
  line.append(n).append(u": ").append(t);
  box->AddLine(line.c_str(), Config().chatColorText, 0, -1, -1, LanguageManager::getUserLanguageCodeString());
}
