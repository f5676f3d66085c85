/*
 * Runs a scrolling column of text controls whose last line is the place for the next entry. The
 * line controls report edits through HandleChildNotify, which grows the list, removes an emptied
 * line or restores the hue, and then tells the owner. lines_ holds the list order while topIndex
 * says which line stands in the top row; every scroll or removal shifts the controls' y and hides
 * those that no longer fit. The base class does this work and asks the two concrete lists for row
 * places, hues and new controls.
 */
#include "gump/edit_list_gump.h"

#include <algorithm>

#include "core/memory_manager.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"

namespace {

constexpr int kDeleteKey = 0xE02E, kEndKey = 0xE023;
constexpr int kDragCancelsClick = 4;
constexpr int kLineWidth = 136;

// The callback gets a plain CGump, so the kind is checked before the cast; another gump or null is
// ignored.
void ScrollUpCallback(CGump* list) {
  if (list && (list->IsEditListGump() || list->IsUnicodeEditListGump())) static_cast<EditListBase*>(list)->ScrollUp();
}
void ScrollDownCallback(CGump* list) {
  if (list && (list->IsEditListGump() || list->IsUnicodeEditListGump())) static_cast<EditListBase*>(list)->ScrollDown();
}

}  // namespace

void OnEditListScrollUp(CGump* list) { ScrollUpCallback(list); }
void OnEditListScrollDown(CGump* list) { ScrollDownCallback(list); }
void OnUnicodeEditListScrollUp(CGump* list) { ScrollUpCallback(list); }
void OnUnicodeEditListScrollDown(CGump* list) { ScrollDownCallback(list); }

// ---------------------------------------------------------------------------------------------
// EditListBase

EditListBase::EditListBase(int x_, int y_, CGump* owner, int backgroundArt, int maxLines, int maxChars, bool pick,
                           const char* name, const EditListRows& rows)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0), rows_(rows) {
  debugName = name;
  artId = backgroundArt;
  maximumLines = maxLines;
  maximumCharacters = maxChars;
  pickMode = pick;
  owner_ = owner;
  int32_t w = 0, h = 0;
  // The list takes its size from the background picture, and the arrows are placed from that size,
  // so this comes before they are made.
  gumpsvc::Get().gumpSize(backgroundArt, w, h);
  width = stride = w;
  height = h;
  const bool unicode = !pick;
  upButton = new CButtonGump(width - 14, 8, this, CButtonGump::kAutoRepeat, 0,
                             unicode ? &OnUnicodeEditListScrollUp : &OnEditListScrollUp, kEditListUpArt,
                             kEditListUpHoverArt);
  upButton->hoverArt = kEditListUpHoverArt;
  upButton->visible = 0;
  upButton->AddGump(this);
  downButton = new CButtonGump(width - 14, height - 20, this, CButtonGump::kAutoRepeat, 0,
                               unicode ? &OnUnicodeEditListScrollDown : &OnEditListScrollDown, kEditListDownArt,
                               kEditListDownHoverArt);
  downButton->hoverArt = kEditListDownHoverArt;
  downButton->visible = 0;
  downButton->AddGump(this);
  // There are no lines yet, so this draws the bare background.
  Redraw();
}

// The line controls are children: they die with the list.
EditListBase::~EditListBase() = default;

CGump* EditListBase::Line(int index) const {
  return index >= 0 && index < LineCount() ? lines_[static_cast<std::size_t>(index)] : nullptr;
}

int EditListBase::IndexOf(const CGump* line) const {
  auto it = std::find(lines_.begin(), lines_.end(), line);
  return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
}

int32_t EditListBase::LineNumber(int index) const {
  const CGump* line = Line(index);
  return line ? NumberOf(line) : 0;
}

// With a list 60 high, an 8-bit line at y 38 ends at 55 and shows; the next, at 55, would end at
// 72 and is hidden whole, not cut.
void EditListBase::ShowIfInside(CGump* line) {
  line->visible = line->y >= rows_.firstY && line->y + rows_.height <= height ? 1 : 0;
}

void EditListBase::UpdateArrows() {
  downButton->visible = LineCount() > topIndex + 1 ? 1 : 0;
  upButton->visible = topIndex > 0 ? 1 : 0;
}

CGump* EditListBase::AppendLine() {
  // The row is counted before the line joins lines_: with 4 lines and topIndex 1 the new one goes
  // to row 3.
  CGump* line = MakeLineControl(RowY(LineCount() - topIndex));
  lines_.push_back(line);
  ShowIfInside(line);
  line->AddGump(this);
  if (LineCount() > topIndex + 1) downButton->visible = 1;
  return line;
}

void EditListBase::Redraw() {
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (!b) return;
  const ScreenRect all{0, 0, width, height};
  gumpsvc::Get().drawGump(gumpsvc::SpanCopy, artId, all, 0, 0, gumpsvc::BitmapTarget(b));
  if (lines_.empty()) return;
  // Three 8-bit lines from the top reveal 3 * 17 + 9 = 60 pixels, and never more than the list's
  // height. Lines scrolled off the top do not count.
  const int32_t bottom = std::min<int32_t>(height, (LineCount() - topIndex) * rows_.height + rows_.revealExtra);
  if (bottom > 0)
    gumpsvc::Get().drawGump(gumpsvc::SpanCopyTransparent, artId + rows_.revealArtOffset,
                            ScreenRect{0, 0, width, bottom}, 0, 0, gumpsvc::BitmapTarget(b));
}

void EditListBase::TellOwner() {
  // The owner may have died before the list, so its pointer is looked up before it is called.
  if (owner_ && PointerRegistry::Instance().Contains(owner_)) owner_->HandleChildNotify(this);
}

void EditListBase::RemoveLine(int index) {
  CGump* line = Line(index);
  if (!line) return;
  // The selection is dropped before the delete, or ClearSelection would later compare against a
  // dead control.
  if (selected == line) selected = nullptr;
  if (index < topIndex) --topIndex;
  // The line leaves lines_ before it loses the focus and dies, so a notice it sends meanwhile
  // fails IndexOf and is ignored.
  lines_.erase(lines_.begin() + index);
  if (CGumpManager::Focus() == line) CGumpManager::ReleaseFocus();
  delete line;
  for (std::size_t i = static_cast<std::size_t>(index); i < lines_.size(); ++i) {
    lines_[i]->y -= ScrollStep();
    ShowIfInside(lines_[i]);
  }
  if (LineCount() <= topIndex + 1) downButton->visible = 0;
  Redraw();
  TellOwner();
}

void EditListBase::ScrollUp() {
  if (topIndex == 0) return;
  --topIndex;
  for (CGump* line : lines_) {
    line->y += ScrollStep();
    ShowIfInside(line);
  }
  UpdateArrows();
  downButton->visible = 1;
  Redraw();
}

void EditListBase::ScrollDown() {
  // Scrolling stops when the last line reaches the top row, so topIndex stays below the line
  // count: with 3 lines it reaches 2.
  if (topIndex + 1 >= LineCount()) return;
  ++topIndex;
  for (CGump* line : lines_) {
    line->y -= ScrollStep();
    ShowIfInside(line);
  }
  downButton->visible = topIndex >= LineCount() - 1 ? 0 : 1;
  upButton->visible = 1;
  Redraw();
}

// The saved hue is put back only on a line still in the list; the pointer is cleared either way.
void EditListBase::ClearSelection() {
  if (selected && IndexOf(selected) >= 0) {
    SetLineHue(selected, selectedSavedHue);
    selected->RedrawControl();
  }
  selected = nullptr;
}

void EditListBase::HandleChildSelect(CGump* child) {
  if (IndexOf(child) < 0) return;
  // The old selection gets its hue back before the new one's is saved. When the same line is
  // picked twice, this keeps the selected hue from being saved as its normal one.
  if (selected && IndexOf(selected) >= 0) {
    SetLineHue(selected, selectedSavedHue);
    selected->RedrawControl();
  }
  selectedSavedHue = LineHue(child);
  SetLineHue(child, kEditListSelectedHue);
  child->RedrawControl();
  selected = child;
  // The list itself takes the focus, since its own HandleKey acts on the selected line, and losing
  // that focus ends the selection.
  CGumpManager::SetFocus(this);
}

void EditListBase::OnFocusLost() { ClearSelection(); }

void EditListBase::HandleChildNotify(CGump* child) {
  const int index = IndexOf(child);
  if (index < 0) return;
  // An edit in the last line uses up the entry place, so a fresh one is appended while there is
  // room. "(new)" counts as text here, because LineEmpty looks only at the first character.
  if (index == LineCount() - 1) {
    if (!LineEmpty(child) && !Full()) AddEmptyLastLine();
    SetLineHue(child, kEditListHue);
    child->RedrawControl();
  } else if (LineEmpty(child)) {
    CGump* next = index > 0 ? Line(index - 1) : Line(index + 1);
    if (next) {
      CGumpManager::ReleaseFocus();
      CGumpManager::SetFocus(next);
      next->HandleKey(kEndKey);
      next->RedrawControl();
      if (next->y > 8) ScrollUp();
    }
    // The index is looked up again after the focus change, and RemoveLine ignores -1.
    RemoveLine(IndexOf(child));
    // RemoveLine has already told the owner, and child is gone, so the code must not run on to the
    // end.
    return;
  } else {
    SetLineHue(child, kEditListHue);
    child->RedrawControl();
  }
  TellOwner();
}

void EditListBase::HandleTab() {
  const int index = IndexOf(CGumpManager::Focus());
  // Nothing happens when the focus is on no line of this list or on its last line: there is no
  // wrap to the top.
  CGump* next = index >= 0 ? Line(index + 1) : nullptr;
  if (!next) return;
  CGumpManager::ReleaseFocus();
  CGumpManager::SetFocus(next);
  next->RedrawControl();
  if (next->y + rows_.height > height) ScrollDown();
}

void EditListBase::HandleKey(int key) {
  if (!pickMode || key != kDeleteKey || !selected) return;
  const int index = IndexOf(selected);
  // The last line cannot be deleted, as HandleChildNotify relies on it as the entry place.
  if (index < 0 || index == LineCount() - 1) return;
  RemoveLine(index);
}

int EditListBase::HitTest(int x_, int y_) { return HitTestBitmapRect(this, x_, y_); }

void EditListBase::HandleLButtonDown(int x_, int y_) {
  pressPointX_ = x_;
  pressPointY_ = y_;
  pressed = 1;
  dragging = 0;
  if (parent) parent->BringToFront(); else BringToFront();
  clicks.Press(x_, y_);
}

// The press took the mouse capture: the release gives it back, or every later press would come
// here.
void EditListBase::HandleLButtonUp(int, int) {
  pressed = 0;
  dragging = 0;
  clicks.Release();
  MouseManager::SetCapture(nullptr);
}

void EditListBase::HandleRButtonUp(int x_, int y_) {
  // The point is moved into the parent's coordinates before it is passed on.
  if (parent) parent->HandleRButtonUp(x_ + this->x, y_ + this->y);
}

void EditListBase::HandleMouseDrag(int x_, int y_) {
  if (!pressed) return;
  const int dx = x_ - pressPointX_, dy = y_ - pressPointY_;
  // A move of 4 pixels still counts as a click; 5 on either axis makes it a drag, which lasts
  // until the release even if the pointer comes back.
  if (std::abs(dx) > kDragCancelsClick || std::abs(dy) > kDragCancelsClick) {
    clicks.Reset();
    dragging = 1;
  }
  // The point is relative to the list, which travels with its parent, so the distance from the
  // press point is just what remains to be moved.
  if (dragging && parent) parent->MoveGump(dx, dy);
}

void EditListBase::HandleMouseTick() { clicks.Tick(); }

// ---------------------------------------------------------------------------------------------
// EditListOf

template <class Control, class Char>
void EditListOf<Control, Char>::AddLine(const Char* text, int32_t number) {
  // A full list drops the new line silently.
  if (Full()) return;
  auto* c = static_cast<Control*>(AppendLine());
  c->SetText(text);
  c->editor.number = number;
  c->Redraw();
  // The list is drawn again because the revealed part of the background grows with the line count.
  Redraw();
}

template <class Control, class Char>
std::basic_string<Char> EditListOf<Control, Char>::LineText(int index) const {
  const CGump* line = Line(index);
  return line ? std::basic_string<Char>(static_cast<const Control*>(line)->Text()) : std::basic_string<Char>();
}

template <class Control, class Char>
bool EditListOf<Control, Char>::LineEmpty(const CGump* line) const {
  return !static_cast<const Control*>(line)->Text()[0];
}

template <class Control, class Char>
uint16_t EditListOf<Control, Char>::LineHue(const CGump* line) const {
  return static_cast<const Control*>(line)->hue;
}

template <class Control, class Char>
int32_t EditListOf<Control, Char>::NumberOf(const CGump* line) const {
  return static_cast<const Control*>(line)->editor.number;
}

// The header declares these instances extern, so this is where their code is made; a list over
// another control needs its own line here.
template class EditListOf<CInputControlGump, char>;
template class EditListOf<CUnicodeInputControlGump, char16_t>;

// ---------------------------------------------------------------------------------------------
// CEditListGump

CEditListGump::CEditListGump(int x_, int y_, CGump* owner, int backgroundArt, int maxLines)
    : EditListOf(x_, y_, owner, backgroundArt, maxLines, kMaxCharacters, true, "edit list gump",
                 EditListRows{17, 3, 1, 9}) {}

// The plain formula would give 37, 54 and 71 for rows 2 to 4, so those have fixed places; row 5 is
// back on it at 88. Rows above the top line come out negative and stay hidden.
int CEditListGump::RowY(int row) const {
  switch (row) {
    case 2: return 38;
    case 3: return 55;
    case 4: return 73;
    default: return 17 * row + 3;
  }
}

int CEditListGump::ScrollStep() const {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(kEditListStepArt, w, h);
  return h + 1;
}

CGump* CEditListGump::MakeLineControl(int y_) {
  auto* c = new CInputControlGump(lineX, y_, this, CInputControlGump::Size{kLineWidth, 17}, 0, maximumCharacters, 1,
                                  kEditListHue, false, false, false);
  c->pickAPlayer = 1;
  return c;
}

void CEditListGump::SetLineHue(CGump* line, uint16_t hue) { static_cast<CInputControlGump*>(line)->hue = hue; }

// ---------------------------------------------------------------------------------------------
// CUnicodeEditListGump

CUnicodeEditListGump::CUnicodeEditListGump(int x_, int y_, CGump* owner, int backgroundArt, int maxLines, int maxChars)
    : EditListOf(x_, y_, owner, backgroundArt, maxLines, maxChars, false, "unicode edit list gump",
                 EditListRows{29, 7, -1, 13}) {}

CGump* CUnicodeEditListGump::MakeLineControl(int y_) {
  return new CUnicodeInputControlGump(lineX, y_, this, CUnicodeInputControlGump::Size{kLineWidth, 29}, 0,
                                      maximumCharacters, 1, kEditListHue, true, false, false);
}

void CUnicodeEditListGump::AddLineAnsi(const char* text, int32_t number) {
  std::u16string wide;
  // Null reads as empty text. The cast to unsigned keeps byte 0xE9 as 0x00E9; a signed char would
  // widen to 0xFFE9.
  for (const char* p = text ? text : ""; *p; ++p) wide.push_back(static_cast<unsigned char>(*p));
  AddLine(wide.c_str(), number);
}

void CUnicodeEditListGump::SetLineHue(CGump* line, uint16_t hue) {
  auto* c = static_cast<CUnicodeInputControlGump*>(line);
  // The control keeps a hue and a colour derived from it, so both are set together.
  c->hue = hue;
  c->colour = gumpsvc::HueColour(hue, 1);
}
