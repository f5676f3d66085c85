#pragma once
// The macro editor's command list: a column of command lines (CMacroCmdGump), one per action of the
// macro shown, 26 pixels apart from y 14, of which those wholly inside the list show; two arrows
// scroll it a line at a time. Each line holds an action field (a drop-down of the actions) and the
// argument control that action needs: a drop-down of directions, windows, skills, spells or hands,
// or a free text. Choosing "(NONE)" removes the line. The list keeps one empty line at its bottom
// while it holds fewer than ten, and tells its owner (the options window) of every change.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/gump.h"

class CButtonGump;
class CInputControlGump;
class CUnicodeInputControlGump;
class CMacroCmdGump;
struct MacroAction;

class CMacroListGump : public CGump {
 public:
  static constexpr int kLineHeight = 26;
  static constexpr int kFirstLineY = 14;
  static constexpr int kLineX = 10;
  static constexpr int kMaxLines = 10;

  CMacroListGump(int x, int y, int width, int height, int art);
  ~CMacroListGump() override;

  // A new line at the bottom (shown when it lies inside the list).
  CMacroCmdGump* AddLine(int actionType, int argument, const char16_t* text);
  // The lines below move up; an empty line comes back at the bottom where the list would lose it.
  void RemoveLine(CMacroCmdGump* line);
  void RemoveAllLines();
  void ScrollUp();
  void ScrollDown();

  int LineCount() const { return static_cast<int>(lines_.size()); }
  CMacroCmdGump* Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  const std::vector<CMacroCmdGump*>& Lines() const { return lines_; }
  // The actions the lines hold, top to bottom (lines without an action give none).
  std::vector<MacroAction> Actions() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  // A line changed (null: a line went).
  void HandleChildNotify(CGump* line) override;

  CButtonGump* upButton = nullptr;
  CButtonGump* downButton = nullptr;
  int32_t pressed = 0;

 private:
  void ShowIfInside(CMacroCmdGump* line) const;
  void UpdateArrows();
  void TellOwner();

  std::vector<CMacroCmdGump*> lines_;
};

class CMacroCmdGump : public CGump {
 public:
  static constexpr int kWidth = 270, kHeight = 26;

  CMacroCmdGump(int x, int y, int width, int height, int actionType, int argument, const char16_t* text);

  // The argument control the action needs, at its default.
  void RebuildArgument();
  // The drop-down of a clicked field: the actions, or the current action's choices.
  void OpenChoiceList(CGump* field);

  int ActionType() const;
  MacroAction Action() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleChoiceClick(CGump* field) override { OpenChoiceList(field); }
  void HandleChildNotify(CGump* child) override;
  int IsMacroCmdGump() const override { return 1; }

  int32_t pressed = 0;
  CInputControlGump* actionField = nullptr;
  CInputControlGump* argumentChoice = nullptr;
  CUnicodeInputControlGump* argumentText = nullptr;
};

void OnMacroListScrollUp(CGump* list);
void OnMacroListScrollDown(CGump* list);
