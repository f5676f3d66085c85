#pragma once
// The pick-one lists of at most 100 entries: CScrollChoiceGump (a framed list with a scroll bar;
// in its server-list mode it adds ping and loss columns and three sort buttons, and a selection
// chooses a server instead of filling a field) and CPanelChoiceGump (the same entries on a plain
// panel, without scroll bar). A list either fills an attached input control (its number becomes
// the entry's id, its text the entry's name, and the control's owner is told) or, in server-list
// mode, reports to the actions its owner gave it.
#include <cstdint>
#include <functional>

#include "gump/gump.h"

class CInputControlGump;
class CThumbGump;
class CUnicodeInputControlGump;

// What a server-list-mode list does beyond itself. The selection and the end are told through
// plain functions (not through the owner gump): a list dies among its owner's children, when the
// owner is no longer a whole object.
struct ServerListActions {
  // A row was chosen: its id (the server index) and its name.
  std::function<void(int id, const char* name)> select;
  // A sort button was pressed: 0 by time zone, 1 by load, 2 by ping.
  std::function<void(int sortKind)> sort;
  // The list dies; withoutChoice when no row was ever chosen.
  std::function<void(bool withoutChoice)> closed;
};

class CScrollChoiceGump : public CGump {
 public:
  static constexpr int kMaxChoices = 100;
  static constexpr int kNameBytes = 80;
  static constexpr int kDefaultHue = 902;

  CScrollChoiceGump(CGump* owner, int frameArt, int x, int y, int width, int height, CInputControlGump* input,
                    bool serverListMode, bool unicodeMode);
  ~CScrollChoiceGump() override;

  void InitChoices();
  void ClearChoices() { count = 0; }
  // Stores the next slot and counts it; null texts leave the slot's texts as they were. A choice
  // past the 100th is refused (false).
  bool AddChoice(int id, const char* name, int hue, const char* pingText = nullptr, const char* lossText = nullptr);
  bool AddChoice(int id, const char16_t* name, int hue);
  void SetMessage(const char* text);
  void SetServerListActions(ServerListActions actions) { serverActions = std::move(actions); }
  // Moves the first shown row by delta within 0 .. count - 1, redraws and places the thumb.
  void ScrollRows(int delta);
  // The row under a point inside the list's bitmap, or -1.
  int RowAt(int px, int py) const;
  virtual void Redraw();
  // Slot 95: picks the row under the point.
  virtual void SelectAt(int px, int py);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int px, int py) override;
  void HandleLButtonDown(int px, int py) override;
  void HandleLButtonUp(int px, int py) override;
  void HandleRButtonUp(int px, int py) override;
  void HandleMouseMove(int px, int py) override;
  void HandleMouseMoveAway() override;
  void HandleMouseTick() override;
  void HandleScroll(int position, int range, CGump* thumb) override;

  int32_t hoveredRow = -1;
  int32_t held = 0, pressed = 0;
  uint32_t firstClickTick = 0;
  int32_t clickState = 0;
  ScreenRect listRect{};
  int32_t topIndex = 0;
  int32_t count = 0;
  int32_t selectCountdown = 0;
  int32_t sortMarkers[3] = {-1, -1, -1};
  int32_t ids[kMaxChoices] = {};
  uint16_t hues[kMaxChoices] = {};
  char names[kMaxChoices][kNameBytes] = {};
  char16_t wideNames[kMaxChoices][kNameBytes] = {};
  char message[kNameBytes] = {};
  CGump* notifyOwner = nullptr;
  CThumbGump* thumb = nullptr;
  CInputControlGump* attachedInput = nullptr;
  int32_t closedWithoutChoice = 1;
  int32_t scrollBarX = 0, scrollBarTop = 1, scrollBarBottom = 0;
  int32_t font = 5;
  uint8_t serverListMode = 0;
  int32_t frameArt = 0;
  int32_t orderCount = 0;
  uint8_t sortOrder[kMaxChoices] = {};
  char pingTexts[kMaxChoices][kNameBytes] = {};
  char lossTexts[kMaxChoices][kNameBytes] = {};
  ScreenRect pingColumn{}, lossColumn{};
  uint8_t closeOnRightClick = 1;
  uint8_t unicodeMode = 0;
  ServerListActions serverActions;
  CUnicodeInputControlGump* sortLabel = nullptr;  // server-list mode, from the first drawing on

 protected:
  // The subclasses' start: only the base and the fields.
  CScrollChoiceGump();
  // The row under a point inside an area of the bitmap, or -1.
  int RowIn(const ScreenRect& area, int px, int py) const;
  // The row height and baseline of the list's font (of "Aq").
  void RowMetrics(int32_t& rowHeight, int32_t& baseline) const;
  // Draws one row's name (8-bit or wide) at the list rectangle's left, clipped to it.
  void DrawRowName(int row, int top, int baseline, int hue, const DrawTarget& t) const;
  // Draws the message under the list, wrapped.
  void DrawMessage(FrameBitmap* b) const;
  // The three sort markers of a row.
  void DrawSortMarkers(int row, int top, FrameBitmap* b) const;

 private:
  void BuildScrollBar();
  void BuildServerListControls();
  void BuildSortLabel();
  void DrawScrollTrack(FrameBitmap* b) const;
};

class CPanelChoiceGump : public CScrollChoiceGump {
 public:
  CPanelChoiceGump(int x, int y, int width, int height, CGump* owner, CInputControlGump* input, int art,
                   bool unicodeMode);

  void Redraw() override;
  void SelectAt(int px, int py) override;
  void HandleLButtonDown(int px, int py) override;
  void HandleMouseMove(int px, int py) override;
  void HandleMouseMoveAway() override;

  // The pointer is over the panel: every row is drawn in the hover hue.
  int32_t pointerOver = 0;
};
