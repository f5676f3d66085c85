#pragma once
// CSkillGump: the skills window. It lists the skills with their values, a lock button per skill and
// a use button for the skills that can be used directly, sorted into the player's named, collapsible
// groups ("skillgrp.mul", saved after every change): a group is renamed by clicking its selected
// name, made with the new-group button, deleted with the Delete key, and a skill is dragged from one
// group into another. The player's window is the one a skill list makes while the window is pending;
// a list of kind 1 makes a further window showing that list's own values.
//
// SkillStateButton shows and cycles a skill's lock state (up, down, locked) and sends it.
// ReportSkillChange tells the player of a changed skill value.
#include <cstdint>
#include <span>

#include "gump/button_gump.h"
#include "gump/gump.h"
#include "windows/packet_windows.h"
#include "windows/skill_rows.h"
#include "world/skill_values.h"

class CButtonGump;
class CInputControlGump;
class CThumbGump;
class CToggleControlGump;

class CSkillGump : public CGump {
 public:
  static constexpr int kRowHeight = 17;

  CSkillGump(int x, int y);
  ~CSkillGump() override;

  void SetSkill(int skill, uint16_t value, uint16_t realValue, uint8_t lock);
  // 1 own-list mode (the window's own entries), 0 the shared table.
  void SetListMode(int mode) { ownList = mode ? 1 : 0; }
  void RedrawList();
  void EndGroupEdit();
  void BeginGroupEdit(int group);
  // The row under a window point (none outside the list).
  std::optional<SkillRow> HitTestRow(int x, int y);
  void ScrollOne(bool down);
  void NewGroup();
  void DeleteSelectedGroup();
  // The top row and scroll position taken from a thumb place (the thumb's handler).
  void ScrollTo(int position, int range);
  // Places the thumb at scroll position of row count.
  void PlaceThumb();

  uint16_t ShownValue(int skill) const;
  uint16_t ShownReal(int skill) const;
  uint8_t ShownLock(int skill) const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  void Resize(int width, int height, int flag) override;
  void HandleKey(int key) override;
  void HandleChildNotify(CGump* child) override;
  void HandleAccept() override { EndGroupEdit(); }
  void OnFocusLost() override {
    if (!focusToField_) EndGroupEdit();
  }
  int IsDropTarget() const override { return 1; }
  int IsSkillGump() const override { return 1; }

  int32_t typeOneWindow = 0;
  CThumbGump* thumb = nullptr;
  CInputControlGump* groupEditor = nullptr;
  CToggleControlGump* realToggle = nullptr;
  int32_t listLeft = 28, listTop = 74, listRight = 255, listBottom = 0;
  SkillRow top;
  int32_t pressedGroupRow = 0, pressedSkillRow = 0;
  int32_t editing = 0;
  int32_t pressedIndex = 0;
  int32_t scrollPosition = 0;
  int32_t selectedGroup = -1;
  int32_t dragging = 0;
  int32_t buttonHeld = 0;
  uint32_t pressTime = 0;
  int32_t clickState = 0;
  uint8_t showReal = 0;
  uint8_t ownList = 0;
  uint16_t ownValues[kServerSkillCount] = {};
  uint16_t ownReal[kServerSkillCount] = {};
  uint8_t ownLocks[kServerSkillCount] = {};
  int32_t backgroundArt = 2080;
  SkillRowModel rows;

 private:
  void RebuildRowControls();
  void PaintRows(FrameBitmap* b);
  void StartDrag();
  void SingleClick(int x, int y);
  void Drop();
  void UpdateDropGroup(int x, int y);
  int32_t editTop_ = 0;    // the top of the row being renamed
  int32_t hitRowTop_ = 0;  // the top of the last group row a hit test found
  bool focusToField_ = false;
};

// A skill's lock button: it writes the state it is made with into the shared table, shows that
// table's state (2436 up, 2438 down, 2092 locked; a state above 2 shows locked) and on a release
// cycles it (not in a type-1 window) and sends the lock packet.
class SkillStateButton : public CSimpleButtonGump {
 public:
  SkillStateButton(int skill, uint8_t state, int typeOneWindow);
  static int ArtOf(uint8_t state);
  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonUp(int x, int y) override;
  int IsSkillStateButton() const override { return 1; }

  int32_t skill = 0;
  int32_t typeOne = 0;
};

// The player's skills window, or null.
CSkillGump*& PlayerSkillGump();
// The change report of one skill update (before the value is stored): skills 50 and up are ignored.
void ReportSkillChange(int skill, int newValue);
// What the skill packets ask of the windows: one updated skill, and a whole list.
void SkillUpdated(const SkillEntry& entry);
void SkillListArrived(int kind, std::span<const SkillEntry> entries);
// The window's buttons.
void OnNewSkillGroup(CGump* window);
void OnSkillListScrollUp(CGump* window);
void OnSkillListScrollDown(CGump* window);
void OnUseSkill(CGump* window);
