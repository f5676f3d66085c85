#pragma once
// CLoginGump: the character selection, built by the character-list handlers: five slot fields with
// the account's characters (each kept with its list key, the character's index in the server's
// list), New, Delete, Play, the back arrow to the server list and the frame buttons. A click marks
// a slot, a double click plays it (or starts a new character on an empty one); Enter plays the
// marked slot, Up and Down move the mark, Escape goes back to the main menu.
#include <cstdint>

#include "gump/gump.h"

class CButtonGump;
class CFramedInputControlGump;
class CToggleControlGump;

class CLoginGump : public CGump {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kArt = 1100;
  static constexpr int kFrameArt = 2600;

  CLoginGump();
  ~CLoginGump() override;

  // Puts a character into the next free slot; an empty name, or a sixth character, is ignored.
  void AddCharacter(const char* name, int key);
  // Takes the character with that key out; the later ones move up.
  void RemoveCharacter(int key);
  void Play();
  void NewCharacter();
  // How many slots may be filled: one with the one-slot flags of the character list, else five.
  int SlotLimit() const;
  // Marks the slot at a position (unmarking the old one).
  void SelectPosition(int position);
  // The name at the marked position ("" when it is empty).
  const char* SelectedName() const;
  int SelectedKey() const;
  // The list key of the character at a position, -1 for an empty or unknown position.
  int KeyAt(int position) const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int px, int py) override;
  void HandleLButtonUp(int px, int py) override;
  void HandleRButtonUp(int px, int py) override;
  void HandleMouseMove(int px, int py) override;
  void HandleKey(int key) override;
  void HandleAccept() override;
  void Update() override;
  void HandleCancel() override;
  void HandleChildSelect(CGump* child) override;
  void HandleChildActivate(CGump* child) override;
  int IsGameViewRelative() const override { return 1; }

  int32_t count = 0;
  int32_t selected = 0;
  int32_t keys[kSlots] = {-1, -1, -1, -1, -1};
  CFramedInputControlGump* slots[kSlots] = {};
  CButtonGump* playButton = nullptr;
  CButtonGump* backButton = nullptr;
  CButtonGump* newButton = nullptr;
  CButtonGump* deleteButton = nullptr;
  CToggleControlGump* serverFileCheck = nullptr;
  int32_t serverFileLabelDrawn = 0;

 private:
  int PositionOf(const CGump* child) const;
};

void OnLoginDelete(CGump* screen);
