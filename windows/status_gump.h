#pragma once
// CStatusGump: the status bar of one mobile. The player's bar has a full form (name, strength,
// dexterity, intelligence, sex, hits, mana, stamina, gold, armour, weight) and a small form; every
// other mobile's bar is small: its name and hits. A party member's small bar shows hits, mana and
// stamina and two spell buttons. Small bars snap together into groups that move and close as one.
//
// The status packets fill a bar's record, set its redraw flag and call Refresh. A bar keeps its
// mobile as a watched object: when the mobile goes, the bar forgets it (and keeps its serial, so
// that the mobile's next status fills it again).
//
// The table: 20 slots, 0 to 9 for party members' bars, 10 to 19 for the bars of other mobiles (the
// player's bar outside a party takes none); an eleventh non-party bar reuses slot 19.
#include <cstdint>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "windows/packet_windows.h"
#include "world/object_windows.h"

class CMobile;
class CInputControlGump;

class CStatusGump : public CGump, public ObjectWatcher {
 public:
  static constexpr int kSlots = 20;
  static constexpr int kPartySlots = 10;
  static constexpr int kFullArt = 2050;
  static constexpr int kPlayerSmallArt = 2051, kMobileSmallArt = 2052, kPlayerWarSmallArt = 2055;
  static constexpr int kBarArt = 2053, kFillArt = 2054, kPoisonedFillArt = 2056, kFlag8FillArt = 2057;
  static constexpr int kPartyBarArt = 40, kPartyFillArt = 41;
  static constexpr int kBarWidth = 109;
  static constexpr int kNameFieldLimit = 29;

  CStatusGump(CMobile* mobile, bool small);
  ~CStatusGump() override;

  // Repaints from the record while the redraw flag is set; answers a pending party-spell target.
  void Refresh();
  void BeginRename();
  void LeaveGroup();
  void AddPartyButtons();
  // The game view drags this bar out of the world: it follows the mouse, grabbed at its centre.
  void BeginDragOut();
  // The mobile shown, null while it is out of the world.
  CMobile* Mobile() const { return mobile_; }
  uint32_t Serial() const { return serial_; }
  bool IsPartyBar() const;
  // Shows the mobile again (a status for the serial arrived after the mobile came back).
  void Reattach(CMobile* mobile);
  // Between the small bar and the full window (the minimise button, a double click).
  void Minimise(bool small);

  void Draw(const ScreenRect& dirty) override;
  bool AddDrawStamp(DrawStamp& stamp) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleAccept() override;
  void HandleButtonPress(int buttonId) override;
  int IsStatusGump() const override { return 1; }
  void ForgetObject(const CObj* obj) override;

  StatusRecord record;
  StatusRecord secondRecord;
  int32_t redraw = 1;
  ClickMachine clicks;
  // The group: its first bar, the next member, and the partner a release would dock to.
  CStatusGump* groupFirst = nullptr;
  CStatusGump* groupNext = nullptr;
  CStatusGump* snapPartner = nullptr;
  // The bars docked on each side.
  CStatusGump* left = nullptr;
  CStatusGump* right = nullptr;
  CStatusGump* top = nullptr;
  CStatusGump* bottom = nullptr;
  // Kept in the group's first bar.
  CStatusGump* leftmost = nullptr;
  CStatusGump* rightmost = nullptr;
  CStatusGump* topmost = nullptr;
  CStatusGump* bottommost = nullptr;
  CInputControlGump* renameField = nullptr;
  uint8_t snapSide = 0;  // 1 right of the partner, 2 left of it, 4 below it, 8 above it
  uint8_t targetPending = 0;
  int32_t slot = -1;

 private:
  // Whether Draw draws a child: buttons of the form shown, other children on the small bar only.
  bool ChildShown(const CGump* child) const;
  void PaintBars(FrameBitmap* overlay);
  void PaintFullTexts(FrameBitmap* overlay);
  void PaintSmallName(FrameBitmap* overlay);
  void DoubleClick();
  void MoveWithMouse(int x, int y);
  void Dock();

  CMobile* mobile_ = nullptr;
  uint32_t serial_ = 0;
};

// The snap sides a small bar dragged near a partner takes (0 none).
enum SnapSide : uint8_t { kSnapRight = 1, kSnapLeft = 2, kSnapBelow = 4, kSnapAbove = 8 };
uint8_t SnapTest(const CStatusGump& bar, const CStatusGump& partner);

// The fill width of a bar of full width w: trunc(w x current / maximum) - 1, a whole bar when
// current passes maximum or maximum is 0, never below 0.
int BarFillWidth(int fullWidth, uint32_t current, uint32_t maximum);

// The table.
CStatusGump* StatusBarInSlot(int slot);
int StatusBarCount();

// The status packets' answers: every bar of the mobile takes the record (opening the rename field
// when asked) or the values, sets its redraw flag and repaints.
void StatusBarsTakeRecord(CMobile* mobile, const StatusRecord& record, bool rename);
void StatusBarsTakeValues(CMobile* mobile, const StatusValues& values);
void RefreshStatusBarsOf(CMobile* mobile);
// The open status bar of a mobile, or null.
CStatusGump* FindStatusBar(const CMobile* mobile);

// The bar being dragged out of the game view, until its release.
CStatusGump*& DraggedOutStatusBar();

namespace status_bars {
void ResetForTests();
}  // namespace status_bars
