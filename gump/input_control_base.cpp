/*
 * Turns mouse and key events into changes of the editor and paints the outcome into the control's
 * own bitmap, which Draw then presents. Keys go to the editor together with the font's measures,
 * and Notify turns its answer into a redraw, a call to the owner or both. A redraw clears the
 * bitmap, paints the background and then the text; the background has to come first, also because
 * it chooses the art that the drop-down arrow is placed by. Focus is not stored here but in
 * CGumpManager, and it decides whether the caret is drawn and how the text is placed.
 */
#include "gump/input_control_base.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {

constexpr int kFocusedArt = 2444;
constexpr int kUnfocusedArt = 2443;

// The first state that holds wins, and an active, hover or empty art of 0 passes the choice on: a
// hovered, empty field with hoverArt 0 shows emptyArt. A read-only field gets readOnlyArt even
// when that is 0.
int ChooseArt(int active, int activeArt, int hovered, int hoverArt, bool empty, int emptyArt, int readOnly,
              int readOnlyArt, int art) {
  if (active && activeArt) return activeArt;
  if (hovered && hoverArt) return hoverArt;
  if (empty && emptyArt) return emptyArt;
  if (readOnly) return readOnlyArt;
  return art;
}

// The drop-down arrow of a centred field, placed for the background it sits on.
void DrawDropDownArrow(int backgroundArt, int width, int leftMargin, int topMargin, const gumpsvc::Target& t) {
  // For a width of 100 and a left margin of 3 the arrow stands at x 86 on art 2445, at 82 on 2446
  // and at 88 on any other, where the top margin plays no part.
  const ScreenRect all = t.bounds;
  if (backgroundArt == 2445) {
    gumpsvc::Get().drawGump(gumpsvc::SpanCopyTransparent, 2437, all, width - leftMargin - 11, topMargin + 2, t);
  } else if (backgroundArt == 2446) {
    gumpsvc::Get().drawGump(gumpsvc::SpanCopyTransparent, 2437, all, width - leftMargin - 15, topMargin + 2, t);
  } else {
    gumpsvc::Get().drawGump(gumpsvc::SpanCopyTransparent, 5009, all, width - leftMargin - 9, 1, t);
  }
}

// The art constructor's size: the art's with one row more, a non-zero width in place of its width.
InputControlSize ArtControlSize(int backgroundArt, int width) {
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(backgroundArt, aw, ah);
  return {width ? width : aw, ah + 1};
}

}  // namespace

// The editor measures through the control's font.
template <typename Char, int Capacity>
class InputControlBase<Char, Capacity>::FontMetrics final : public Editor::Metrics {
 public:
  // Made as a temporary for a single editor call, so the reference it holds does not outlive the
  // control.
  explicit FontMetrics(const InputControlBase& control) : c_(control) {}
  bool HasGlyph(Char ch) const override { return c_.HasGlyph(ch); }
  int WidthN(int n, const Char* text) const override { return c_.WidthN(n, text); }
  int CountFit(const Char* text, int width) const override { return c_.CountFit(text, width); }
  bool FitsWithCaret(const Char* text) const override { return c_.FitsWithCaret(text); }

 private:
  const InputControlBase& c_;
};

template <typename Char, int Capacity>
InputControlBase<Char, Capacity>::InputControlBase(int x_, int y_, const char* name, int backgroundArt,
                                                   int readOnlyArt_, int kind, int maximum, int font_,
                                                   bool focusable_, bool centred_, int width_)
    : InputControlBase(x_, y_, name, ArtControlSize(backgroundArt, width_), kind, maximum, font_, focusable_,
                       centred_, width_ != 0) {
  // The size constructor has already run and set these for a control without art, so they must be
  // overwritten here, after it.
  artId = backgroundArt;
  readOnlyArt = readOnlyArt_;
  noBackground = 0;
}

template <typename Char, int Capacity>
InputControlBase<Char, Capacity>::InputControlBase(int x_, int y_, const char* name, Size size, int kind,
                                                   int maximum, int font_, bool focusable_, bool centred_, bool bar)
    : CGump(x_, y_, nullptr, nullptr, 1, size.width, size.height) {
  debugName = name;
  artId = -1;
  stride = width;
  noBackground = 1;
  barBackground = bar;
  font = static_cast<uint16_t>(font_);
  focusable = focusable_;
  centred = centred_;
  editor.Init(kind, maximum);
  editor.scrollWidth = width - 12;
}

// A focused control that dies takes the focus with it, without a focus-lost action.
template <typename Char, int Capacity>
InputControlBase<Char, Capacity>::~InputControlBase() {
  // The manager would otherwise keep a pointer to a deleted control. OnFocusLost could not run
  // here anyway: it redraws through font functions that are pure virtual once the derived part is
  // gone.
  if (CGumpManager::Focus() == this) CGumpManager::Focus() = nullptr;
}

template <typename Char, int Capacity>
bool InputControlBase<Char, Capacity>::Focused() const {
  return CGumpManager::Focus() == this;
}

// Text set from code redraws the control but is not reported to the owner; only edits that pass
// through Notify are.
template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::SetText(const Char* text) {
  editor.SetText(text);
  Redraw();
}

template <typename Char, int Capacity>
FrameBitmap* InputControlBase<Char, Capacity>::PrepareBitmap() {
  // Taken afresh at each redraw, so that a control whose width has changed scrolls by the new one.
  editor.scrollWidth = width - 12;
  return ClearedControlBitmap(this);
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::PaintBackground(FrameBitmap* b) {
  // Chosen even when no background is painted, because DrawTextAndCaret passes chosenArt_ to the
  // arrow.
  chosenArt_ = ChooseArt(active, activeArt, hovered, hoverArt, editor.Length() == 0, emptyArt, editor.readOnly,
                         readOnlyArt, artId);
  if (noBackground) return;
  if (barBackground) {
    DrawThreePieceBar(chosenArt_, b);
  } else {
    gumpsvc::Get().drawGump(gumpsvc::SpanCopy, chosenArt_, {0, 0, b->width, b->height}, 0, 0,
                            gumpsvc::BitmapTarget(b));
  }
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::Redraw() {
  PaintBackground(PrepareBitmap());
  DrawTextAndCaret(TextInk());
}

// A number is tested for first, so masking does not touch it. Stars stand one for each character,
// which keeps the caret and the first visible character valid as indexes into the shown text.
template <typename Char, int Capacity>
typename InputControlBase<Char, Capacity>::String InputControlBase<Char, Capacity>::ShownText() const {
  if (editor.kind == 1) {
    String digits;
    for (char c : std::to_string(editor.number)) digits.push_back(static_cast<Char>(c));
    return digits;
  }
  if (masked) return String(static_cast<std::size_t>(editor.Length()), Char('*'));
  return String(editor.text);
}

// A focused field shows its text from the first visible character, or wrapped, with the caret and
// without centring or arrow. An unfocused one may be centred, cut with dots or wrapped.
template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::DrawTextAndCaret(int ink) {
  FrameBitmap* b = FrameAt(0);
  const gumpsvc::Target t = gumpsvc::BitmapTarget(b);
  const ScreenRect clip{leftMargin, topMargin, b->width - leftMargin, b->height - topMargin};
  const String shownText = ShownText();
  const Char* shown = shownText.c_str();
  const int shownLen = static_cast<int>(shownText.size());
  // The shown digits of a number can be fewer than the editor's index, so this and the caret are
  // held to the shown length to avoid reading past its end.
  const int fv = std::min(editor.firstVisible, shownLen);
  const int tx = leftMargin, ty = TextY();
  const int wrapWidth = width - 2 * leftMargin;
  if (Focused()) {
    const int caretAt = std::min(editor.caret, shownLen);
    CaretSpot caret{0, 0};
    if (DrawsWrapped()) {
      // The caret stands where the character after it begins, on that character's line.
      DrawWrapped(shown, tx, topMargin, wrapWidth, ink, t, clip);
      int lineX = 0, linesAbove = 0;
      WrapEndXY(caretAt, shown, wrapWidth, lineX, linesAbove);
      // linesAbove is a height in pixels, not a number of lines, so it is added to y as it is.
      caret = {tx + lineX, ty + linesAbove + 2};
    } else {
      DrawLine(shown + fv, tx, ty, ink, t, clip);
      // With the caret at 12 and the first visible character at 5, this is the width of the seven
      // characters between them. A caret left of the visible part is put at its start.
      caret = {tx + WidthN(std::max(0, caretAt - fv), shown + fv), ty + 2};
    }
    // Clipped to the whole bitmap rather than to the margins, so a caret just behind the text can
    // still show in the margin.
    DrawCaret(caret.x, caret.y, ink, t, {0, 0, b->width, b->height});
    return;
  }
  if (centred) {
    // Centred while it fits between the margins; else from the left margin, a text cut with dots.
    const int shownWidth = WidthN(shownLen, shown);
    // In a control 100 wide with a left margin of 3, text of 40 starts at 30, while text of 94 no
    // longer counts as fitting.
    if (shownWidth < width - 2 * leftMargin) {
      DrawLine(shown, (width - shownWidth) / 2, ty, ink, t, clip);
    } else if (editor.kind == 1) {
      DrawLine(shown, tx, ty, ink, t, clip);  // a number is never cut
    } else {
      DrawCutLine(shown, tx, ink, t, clip);
    }
    if (editor.kind != 1 && !editor.readOnly) DrawDropDownArrow(chosenArt_, width, leftMargin, topMargin, t);
  } else if (DrawsWrapped()) {
    DrawWrapped(shown, tx, topMargin, wrapWidth, ink, t, clip);
  } else {
    DrawLine(shown + fv, tx, ty, ink, t, clip);
  }
}

// An underscore is added to keep room for the caret. The comparisons are strict: in a control 100
// wide a line of 93 fits and one of 94 does not. A wrapped field is judged by its height instead.
template <typename Char, int Capacity>
bool InputControlBase<Char, Capacity>::FitsWithCaret(const Char* text) const {
  String s(text);
  s.push_back(Char('_'));
  if (editor.wrapped) return WrappedHeight(s.c_str(), width - 6) < height;
  return LineWidth(s.c_str()) < width - 6;
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::OnFocusLost() {
  // Only a field that carries the focused art changes it; other backgrounds stay as they are.
  if (artId == kFocusedArt) artId = kUnfocusedArt;
  Redraw();
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::Draw(const ScreenRect& dirty) {
  DrawControlBitmap(this, dirty);
}

template <typename Char, int Capacity>
int InputControlBase<Char, Capacity>::HitTest(int px, int py) {
  return HitTestBitmapRect(this, px, py);
}

// The owner is raised and told; a focusable field takes the focus and the caret goes under the
// click, a choice field asks its owner for the list.
template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleLButtonDown(int px, int py) {
  if (parent) {
    parent->BringToFront(false);
    parent->HandleChildSelect(this);
  }
  // A read-only field takes no focus. Since this test comes first, a choice field asks for its
  // list only if it is not focusable.
  if (focusable && !editor.readOnly) {
    CGumpManager::ReleaseFocus();
    CGumpManager::SetFocus(this);
    if (DrawsWrapped()) {
      // The line the click lands on, then the place on it.
      editor.caret = std::min(editor.Length(), FitInBox(editor.text, width - 6, px - 1, py));
    } else {
      // The click has to be measured against the stars on the screen, whose widths differ from
      // those of the real characters.
      const String stars(static_cast<std::size_t>(editor.Length()), Char('*'));
      editor.PlaceCaret(px - 1, FontMetrics(*this), masked ? stars.c_str() : editor.text);
    }
    Redraw();
  } else if (editor.kind == 2 && !editor.readOnly && parent) {
    parent->HandleChoiceClick(this);
  }
  pressed = 1;
  clicks.Press(px, py);
  pressX = px;
  pressY = py;
}

// Releasing after a hold only ends the hold and can't count as a double click. The mouse capture
// is given up on both ways out.
template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleLButtonUp(int, int) {
  pressed = 0;
  const ClickMachine::Event e = clicks.Release();
  if (e == ClickMachine::Event::HeldRelease) {
    held = 0;
    MouseManager::SetCapture(nullptr);
    return;
  }
  if (e == ClickMachine::Event::DoubleClick) {
    OnDoubleClick();
    // The control hears of the double click before its owner. After the owner's call only a static
    // call follows, so no member is read again.
    if (parent) parent->HandleChildActivate(this);
  }
  MouseManager::SetCapture(nullptr);
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleRButtonUp(int px, int py) {
  MouseManager::SetCapture(nullptr);
  if (parent) parent->HandleRButtonUp(px, py);
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleMouseMove(int, int) {
  ResetCursor(0);
  // Moves keep coming while the pointer is inside; the flag limits the redraw to the first of
  // them.
  if (!hovered) {
    hovered = 1;
    if (HoverChangesLook()) Redraw();
  }
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleMouseMoveAway() {
  // Cleared before the redraw, because the choice of art reads it.
  hovered = 0;
  if (HoverChangesLook()) Redraw();
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleMouseTick() {
  // Stays set until HandleLButtonUp sees the release that ends the hold.
  if (clicks.Tick() == ClickMachine::Event::Held) held = 1;
}

template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::HandleKey(int key) {
  Notify(editor.Key(key, FontMetrics(*this)));
}

// Moves redraw; edits redraw and tell the owner; Tab, Enter and Escape go to the owner.
template <typename Char, int Capacity>
void InputControlBase<Char, Capacity>::Notify(typename Editor::Result r) {
  using R = typename Editor::Result;
  switch (r) {
    case R::Tab:
      if (parent) parent->HandleTab();
      break;
    case R::Accept:
      if (parent) parent->HandleAccept();
      break;
    case R::Cancel:
      if (parent) parent->HandleCancel();
      break;
    case R::Moved:
      // The text has not changed, so the owner is not told.
      Redraw();
      break;
    case R::Changed:
      // Drawn before the owner is told, so its handler finds the bitmap already showing the new
      // text.
      Redraw();
      if (parent) parent->HandleChildNotify(this);
      break;
    default:
      break;
  }
}

// The member definitions are in this source file, so another character type or capacity needs its
// own line here and a matching extern line in the header, or it will not link.
template class InputControlBase<char, 184>;
template class InputControlBase<char16_t, 182>;
