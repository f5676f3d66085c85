#pragma once
// PartyGump: the party manifest, one at a time. A row per party slot (its plate shows "[n] name")
// with a button to tell that member something, and, while the player leads, one to kick the
// member; beside them the buttons to message the whole party, leave (or disband) it, add a member,
// and the "can loot me" toggle, which OK sends when it changed. Telling and messaging only prepare
// the speech line in party mode; the server's member lists change the table.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CButtonGump;
class CToggleControlGump;

class PartyGump : public CGump {
 public:
  enum ButtonId : int {
    kTellFirst = 10,
    kKickFirst = 20,
    kAddMember = 50,
    kMessageParty = 60,
    kLeave = 70,
    kClose = 98,
    kOk = 99,
  };
  static constexpr int kFrameArt = 2600;
  static constexpr int kFrameWidth = 450, kFrameHeight = 480;

  PartyGump();
  ~PartyGump() override;

  // The leader's buttons come and go with leadership (the party handler's calls).
  void AddKickButtons();
  void RemoveKickButtons();
  void AddLeaderButton();
  void RemoveLeaderButton();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleButtonPress(int buttonId) override;
  int IsPartyGump() const override { return 1; }
  int IsTransparent() const override { return 1; }

  // The "can loot me" value when the window opened (or was last sent).
  uint8_t lootAtOpen = 0;
  CToggleControlGump* lootToggle = nullptr;
  CButtonGump* kickButtons[10] = {};
  CButtonGump* addButton = nullptr;

 private:
  void Repaint();
  void PaintLootLabel();
  std::string PaintedState() const;
  CButtonGump* AddButton(int id, int x, int y, int up, int down, int hover);

  int dragging_ = 0;
  int lootShown_ = -1;
  std::string painted_;
};

// The one open manifest, or null.
PartyGump*& ThePartyGump();
