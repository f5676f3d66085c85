/*
 * Lets the user edit a macro as a scrolling column of lines, each with an action field and, if the
 * action needs one, an argument field. A change in a field reaches its line through
 * HandleChildNotify; the line rebuilds its argument if the action changed and tells the list,
 * which may append an empty line and then tells its own parent. The list tracks its lines in
 * lines_ from top to bottom, and scrolling shifts their y. Actions reads the result back from the
 * fields, so there is no second copy of the macro to keep in step.
 */
#include "screens/macro_command_list.h"

#include <algorithm>

#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/input_control_gump.h"
#include "gump/list_box_gump.h"
#include "gump/macro_list.h"
#include "gump/mouse_manager.h"
#include "screens/macro_choices.h"

namespace {

constexpr int kUpArt = 2435, kUpHoverArt = 2436, kDownArt = 2437, kDownHoverArt = 2438;
constexpr int kActionFieldArt = 2445, kArgumentFieldArt = 2446, kChoiceListArt = 2485;
constexpr int kChoiceKind = 2, kFieldChars = 16, kTextChars = 80, kFont = 1, kHue = 902;
// A line shows only while it lies wholly between these.
constexpr int kShownTop = 8;

CButtonGump* Arrow(CMacroListGump* list, int x, int y, int art, int hover, ButtonCallback callback) {
  auto* b = new CButtonGump(x, y, list, CButtonGump::kAutoRepeat, 0, callback, art, art);
  b->hoverArt = hover;
  b->AddGump(list);
  return b;
}

CInputControlGump* ChoiceField(CMacroCmdGump* line, int x, int art) {
  auto* f = new CInputControlGump(x, 4, line, art, 0, kChoiceKind, kFieldChars, kFont, kHue, false, true, 0);
  f->topMargin = 4;
  f->AddGump(line);
  return f;
}

// The number is the stored value and the text only its display, so both are set together.
void SetChoice(CInputControlGump* field, int id, const std::string& text) {
  field->editor.number = id;
  field->SetText(text.c_str());
}

}  // namespace

// ---- CMacroListGump

CMacroListGump::CMacroListGump(int x_, int y_, int w, int h, int art) : CGump(x_, y_, nullptr, nullptr, 1, w, h) {
  debugName = "macro list gump";
  artId = art;
  ClearedControlBitmap(this);
  upButton = Arrow(this, w - 8, 4, kUpArt, kUpHoverArt, &OnMacroListScrollUp);
  upButton->visible = 0;
  downButton = Arrow(this, w - 8, h - 14, kDownArt, kDownHoverArt, &OnMacroListScrollDown);
}

CMacroListGump::~CMacroListGump() = default;

void CMacroListGump::ShowIfInside(CMacroCmdGump* line) const {
  // A line that would be cut at the top or bottom edge is hidden whole, so this must run after
  // each change of a line's y.
  line->visible = line->y >= kShownTop && line->y + kLineHeight <= height ? 1 : 0;
}

// The up arrow shows while a line lies above the top; the down arrow while two lines (the last
// and the one before it) lie below it, so the last line can be scrolled up to the top row.
void CMacroListGump::UpdateArrows() {
  // Lines from y 0 down count as below, shown ones included. With 3 lines above and 2 not, both
  // arrows show; with 4 and 1, only the up arrow.
  int above = 0, below = 0;
  for (const CMacroCmdGump* line : lines_) (line->y < 0 ? above : below) += 1;
  upButton->visible = above > 0 ? 1 : 0;
  downButton->visible = below >= 2 ? 1 : 0;
}

CMacroCmdGump* CMacroListGump::AddLine(int actionType, int argument, const char16_t* text) {
  int y_ = kFirstLineY;
  // The place comes from the lowest line, not from the number of lines, because scrolling has
  // moved them all. An empty list starts at kFirstLineY.
  for (const CMacroCmdGump* line : lines_) y_ = std::max(y_, line->y + kLineHeight);
  auto* line = new CMacroCmdGump(kLineX, y_, CMacroCmdGump::kWidth, CMacroCmdGump::kHeight, actionType, argument,
                                 text);
  line->AddGump(this);
  lines_.push_back(line);
  ShowIfInside(line);
  UpdateArrows();
  return line;
}

void CMacroListGump::RemoveLine(CMacroCmdGump* line) {
  const auto it = std::find(lines_.begin(), lines_.end(), line);
  if (it == lines_.end()) return;
  const bool wasBottom = it + 1 == lines_.end();
  // In a full list whose last line is in use there is no empty line at the end. Both tests must be
  // made before the lines move and the iterator becomes invalid.
  const bool wasFull = LineCount() == kMaxLines && lines_.back()->ActionType() != 0;
  for (auto below = it + 1; below != lines_.end(); ++below) {
    (*below)->y -= kLineHeight;
    ShowIfInside(*below);
  }
  // The pointer leaves lines_ before the line dies, because AddLine and UpdateArrows walk the
  // whole vector.
  lines_.erase(it);
  delete line;
  // Puts back the empty line at the end when it was the one removed or when the full list had
  // none; otherwise the old one is still there.
  if (wasBottom || wasFull) AddLine(0, 0, nullptr);
  UpdateArrows();
}

// Leaves no empty line behind, unlike RemoveLine; one has to be added with AddLine.
void CMacroListGump::RemoveAllLines() {
  for (CMacroCmdGump* line : lines_) delete line;
  lines_.clear();
  UpdateArrows();
}

void CMacroListGump::ScrollUp() {
  // The arrow's visibility is also the scroll limit, so UpdateArrows has to follow each change to
  // the lines.
  if (!upButton->visible) return;
  for (CMacroCmdGump* line : lines_) {
    line->y += kLineHeight;
    ShowIfInside(line);
  }
  UpdateArrows();
}

void CMacroListGump::ScrollDown() {
  if (!downButton->visible) return;
  for (CMacroCmdGump* line : lines_) {
    line->y -= kLineHeight;
    ShowIfInside(line);
  }
  UpdateArrows();
}

std::vector<MacroAction> CMacroListGump::Actions() const {
  std::vector<MacroAction> actions;
  for (const CMacroCmdGump* line : lines_)
    if (line->ActionType() != 0 && static_cast<int>(actions.size()) < kMaxMacroActions)
      actions.push_back(line->Action());
  return actions;
}

void CMacroListGump::Draw(const ScreenRect& dirty) {
  DrawClippedToSelf(this, dirty);
}
int CMacroListGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void CMacroListGump::HandleLButtonDown(int px, int py) {
  pressed = 1;
  pressX = px;
  pressY = py;
  if (parent) parent->BringToFront();
}

void CMacroListGump::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::SetCapture(nullptr);
}

void CMacroListGump::HandleRButtonUp(int px, int py) {
  // Adding the list's own position turns its coordinates into the parent's.
  if (parent) parent->HandleRButtonUp(px + x, py + y);
}

void CMacroListGump::HandleMouseDrag(int px, int py) {
  // The whole parent moves by the distance from the press point: pressed at (10, 5) and dragged to
  // (14, 5), it moves 4 to the right.
  if (pressed && parent) parent->MoveGump(px - pressX, py - pressY);
}

void CMacroListGump::HandleChildNotify(CGump* line) {
  // Once the last line is changed, a new empty one follows, until kMaxLines is reached. A null
  // line, sent after a removal, adds nothing and only tells the owner.
  if (line && !lines_.empty() && line == lines_.back() && LineCount() < kMaxLines) AddLine(0, 0, nullptr);
  TellOwner();
}

void CMacroListGump::TellOwner() {
  if (parent) parent->HandleChildNotify(this);
}

void OnMacroListScrollUp(CGump* list) {
  if (list) static_cast<CMacroListGump*>(list)->ScrollUp();
}
void OnMacroListScrollDown(CGump* list) {
  if (list) static_cast<CMacroListGump*>(list)->ScrollDown();
}

// ---- CMacroCmdGump

CMacroCmdGump::CMacroCmdGump(int x_, int y_, int w, int h, int actionType, int argument, const char16_t* text)
    : CGump(x_, y_, nullptr, nullptr, 1, w, h) {
  debugName = "macro cmd gump";
  ClearedControlBitmap(this);
  actionField = ChoiceField(this, 4, kActionFieldArt);
  // Type 0 is an unset line and gets an empty text, as MacroActionLabel would call it a missing
  // name.
  SetChoice(actionField, actionType, actionType ? MacroActionLabel(actionType) : std::string());
  RebuildArgument();
  if (argumentChoice) {
    // Replaces the default that RebuildArgument has just set. The stored number is kept as it is,
    // even where the text shown belongs to a later usable skill.
    SetChoice(argumentChoice, argument, MacroArgumentText(actionType, argument));
  } else if (argumentText && text) {
    argumentText->SetText(text);
  }
}

int CMacroCmdGump::ActionType() const { return actionField->editor.number; }

MacroAction CMacroCmdGump::Action() const {
  MacroAction a;
  a.type = ActionType();
  a.argument = argumentChoice ? argumentChoice->editor.number : 0;
  if (argumentText) a.text = argumentText->Text();
  return a;
}

void CMacroCmdGump::RebuildArgument() {
  // At most one of the two fields exists at a time. Both pointers are cleared after the delete
  // because Action and OpenChoiceList test them.
  delete argumentChoice;
  delete argumentText;
  argumentChoice = nullptr;
  argumentText = nullptr;
  const int type = ActionType();
  const int x_ = actionField->x + actionField->width + 4;
  switch (MacroArgumentKindOf(type)) {
    case MacroArgumentKind::kChoice: {
      argumentChoice = ChoiceField(this, x_, kArgumentFieldArt);
      const MacroChoice initial = MacroArgumentChoices(type).initial;
      SetChoice(argumentChoice, initial.id, initial.text);
      break;
    }
    case MacroArgumentKind::kText:
      argumentText = new CUnicodeInputControlGump(x_, 4, this, kArgumentFieldArt, 0, 0, kTextChars, kFont, kHue, true,
                                                  false, 0);
      argumentText->leftMargin = 10;
      argumentText->topMargin = 4;
      argumentText->Redraw();
      argumentText->AddGump(this);
      break;
    case MacroArgumentKind::kNone: break;
  }
}

void CMacroCmdGump::OpenChoiceList(CGump* field) {
  MacroChoiceList choices;
  if (field == actionField) {
    choices = MacroActionChoices();
  } else if (field && field == argumentChoice) {
    choices = MacroArgumentChoices(ActionType());
  } else {
    return;
  }
  int sx = 0, sy = 0;
  // Turns the field's own corner (0, 0) into screen coordinates, as the list is linked at the top
  // level and not inside the line, where it would be clipped.
  field->GumpToScreenCoords(sx, sy);
  auto* list = new CListBoxControlGump(sx - 2, sy + field->height + 1, kChoiceListArt, kFont, kHue,
                                       choices.visibleRows);
  list->width = field->width + 4;
  // Rounds the width up to a multiple of 8: 101 becomes 104, and 104 stays.
  list->stride = (list->width + 7) & ~7;
  for (const MacroChoice& c : choices.rows) list->AddItem(c.id, c.text.c_str());
  list->attachedInput = static_cast<CInputControlGump*>(field);
  list->visible = 1;
  list->Redraw(-1);
  list->AddGump(nullptr);
  // The list takes over the mouse at once and is given the present pointer position as a first
  // drag.
  MouseManager::SetCapture(list);
  int mx = 0, my = 0;
  MouseManager::GetMousePos(mx, my);
  list->ScreenToGumpCoords(mx, my);
  list->HandleMouseDrag(mx, my);
}

void CMacroCmdGump::HandleChildNotify(CGump* child) {
  auto* list = static_cast<CMacroListGump*>(parent);
  if (child == actionField && ActionType() == kMacroNoneChoice) {
    // The line goes: nothing of it may be touched after this.
    if (list) {
      list->RemoveLine(this);
      // The null tells the list that no line is left to compare; only the owner is informed. The
      // list pointer was fetched before this line was deleted.
      list->HandleChildNotify(nullptr);
    }
    return;
  }
  // Comes before the list is told, so that an owner reading Actions finds the argument that fits
  // the new action. Choosing the same action again also resets its argument to the default.
  if (child == actionField) RebuildArgument();
  if (list) list->HandleChildNotify(this);
}

void CMacroCmdGump::Draw(const ScreenRect& dirty) {
  DrawClippedToSelf(this, dirty);
}
int CMacroCmdGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void CMacroCmdGump::HandleLButtonDown(int, int) {
  pressed = 1;
  if (parent) parent->BringToFront();
}

void CMacroCmdGump::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::SetCapture(nullptr);
}

void CMacroCmdGump::HandleRButtonUp(int px, int py) {
  // Passed on in the list's coordinates; the list in turn hands it to its own parent.
  if (parent) parent->HandleRButtonUp(px + x, py + y);
}
