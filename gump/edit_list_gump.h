#pragma once
// Edit lists: a scrolling column of text input controls on a background picture, for lists the
// player keeps in the options window. CEditListGump ("edit list gump") holds picked players: each
// line is filled by double-clicking it and targeting a mobile (its number is the mobile's serial),
// the last line always reads "(new)", a selected line goes with the Delete key. CUnicodeEditListGump
// ("unicode edit list gump") holds typed 16-bit words; its last line is always empty. Lines are
// added at the end; a line emptied by the player disappears and the lines below move up; two
// auto-repeat arrows scroll by one row and hide while there is nothing to scroll to. The owner
// hears of every change through CGump::HandleChildNotify with the list.
//
// Rows: the 8-bit list's row r below the top line sits at y 17 r + 3, except rows 2, 3 and 4 at 38,
// 55 and 73, and scrolls by the height of gump art 5031 plus 1; the 16-bit list's rows are 29 high
// at 29 r + 7. A line shows only where its row lies wholly inside the list.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/click_machine.h"
#include "gump/gump.h"

class CButtonGump;
class CInputControlGump;
class CUnicodeInputControlGump;

constexpr int kEditListUpArt = 2435, kEditListUpHoverArt = 2436;
constexpr int kEditListDownArt = 2437, kEditListDownHoverArt = 2438;
constexpr int kEditListStepArt = 5031;
constexpr uint16_t kEditListHue = 902, kEditListSelectedHue = 88;

// Where a list's rows stand: their height, the top of the first, and the part of the background the
// lines reveal (art `art + revealArtOffset` down to rows x height + revealExtra).
struct EditListRows {
  int height, firstY, revealArtOffset, revealExtra;
};

// What both lists share; the lines are the list's children in list order.
class EditListBase : public CGump {
 public:
  ~EditListBase() override;

  int LineCount() const { return static_cast<int>(lines_.size()); }
  CGump* Line(int index) const;
  int IndexOf(const CGump* line) const;
  // The number a line carries (a picked mobile's serial), 0 outside the list.
  int32_t LineNumber(int index) const;
  void RemoveLine(int index);
  void ScrollUp();
  void ScrollDown();
  // Background and the revealed lines' part of it again.
  void Redraw();
  void ClearSelection();

  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleKey(int key) override;
  void HandleChildNotify(CGump* child) override;
  void HandleTab() override;
  void HandleChildSelect(CGump* child) override;
  void OnFocusLost() override;

  CButtonGump* upButton = nullptr;
  CButtonGump* downButton = nullptr;
  CGump* selected = nullptr;
  uint16_t selectedSavedHue = 0;
  bool pickMode = false;
  int32_t lineX = 10;
  int32_t maximumLines = 0;
  int32_t topIndex = 0;
  int32_t maximumCharacters = 0;
  int32_t pressed = 0;
  int32_t dragging = 0;
  ClickMachine clicks;

 protected:
  EditListBase(int x, int y, CGump* owner, int backgroundArt, int maximumLines, int maximumCharacters, bool pickMode,
               const char* name, const EditListRows& rows);
  // The line control for a new line at y, not yet linked.
  virtual CGump* MakeLineControl(int y) = 0;
  virtual bool LineEmpty(const CGump* line) const = 0;
  virtual uint16_t LineHue(const CGump* line) const = 0;
  virtual void SetLineHue(CGump* line, uint16_t hue) = 0;
  virtual int32_t NumberOf(const CGump* line) const = 0;
  virtual void AddEmptyLastLine() = 0;
  virtual int RowY(int row) const = 0;
  virtual int ScrollStep() const = 0;

  // Appends a made line control (the count is checked by the caller).
  CGump* AppendLine();
  bool Full() const { return LineCount() >= maximumLines; }

 private:
  void ShowIfInside(CGump* line);
  void TellOwner();
  void UpdateArrows();

  std::vector<CGump*> lines_;
  EditListRows rows_;
  CGump* owner_ = nullptr;
  int32_t pressPointX_ = 0, pressPointY_ = 0;
};


// The lines' text, hue and number over the list's line control (defined for the two lists' controls).
template <class Control, class Char>
class EditListOf : public EditListBase {
 public:
  // Nothing when the list is full.
  void AddLine(const Char* text, int32_t number);
  std::basic_string<Char> LineText(int index) const;

 protected:
  using EditListBase::EditListBase;
  bool LineEmpty(const CGump* line) const override;
  uint16_t LineHue(const CGump* line) const override;
  int32_t NumberOf(const CGump* line) const override;
};
extern template class EditListOf<CInputControlGump, char>;
extern template class EditListOf<CUnicodeInputControlGump, char16_t>;

class CEditListGump : public EditListOf<CInputControlGump, char> {
 public:
  static constexpr int kMaxCharacters = 29;
  CEditListGump(int x, int y, CGump* owner, int backgroundArt, int maximumLines);
  int IsEditListGump() const override { return 1; }

 protected:
  CGump* MakeLineControl(int y) override;
  void SetLineHue(CGump* line, uint16_t hue) override;
  void AddEmptyLastLine() override { AddLine("(new)", 0); }
  int RowY(int row) const override;
  int ScrollStep() const override;
};

class CUnicodeEditListGump : public EditListOf<CUnicodeInputControlGump, char16_t> {
 public:
  CUnicodeEditListGump(int x, int y, CGump* owner, int backgroundArt, int maximumLines, int maximumCharacters);
  // 8-bit text widened byte by byte.
  void AddLineAnsi(const char* text, int32_t number);
  int IsUnicodeEditListGump() const override { return 1; }

 protected:
  CGump* MakeLineControl(int y) override;
  void SetLineHue(CGump* line, uint16_t hue) override;
  void AddEmptyLastLine() override { AddLine(u"", 0); }
  int RowY(int row) const override { return 29 * row + 7; }
  int ScrollStep() const override { return 29; }
};

// The arrows' callbacks (the owner is the list).
void OnEditListScrollUp(CGump* list);
void OnEditListScrollDown(CGump* list);
void OnUnicodeEditListScrollUp(CGump* list);
void OnUnicodeEditListScrollDown(CGump* list);
