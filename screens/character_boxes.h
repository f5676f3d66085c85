#pragma once
// The two boxes of the character selection: CPlayCharGump ("Play as ...?", asking for the
// character's password) and CDeleteCharGump ("Permanently delete ...?"). Each hides the selection
// while it stands and shows it again when it goes.
#include "gump/gump.h"

class CInputControlGump;

// What the two boxes share: dragged with the left button, closed by a right click, by Escape and by
// their Cancel button, and the character selection shown again when they go.
class CCharacterBox : public CGump {
 public:
  ~CCharacterBox() override;

  void HandleLButtonDown(int px, int py) override;
  void HandleLButtonUp(int px, int py) override;
  void HandleMouseDrag(int px, int py) override;
  void HandleRButtonUp(int px, int py) override;
  void HandleCancel() override;

  int dragging = 0;

 protected:
  CCharacterBox(int x, int y, const char* name, int art);
};

class CPlayCharGump : public CCharacterBox {
 public:
  static constexpr int kArt = 1140;
  explicit CPlayCharGump(const char* characterName);

  int HitTest(int px, int py) override;
  void HandleAccept() override;

  CInputControlGump* passwordField = nullptr;
  char name[31] = {};
};

class CDeleteCharGump : public CCharacterBox {
 public:
  static constexpr int kArt = 2600;
  explicit CDeleteCharGump(const char* characterName);
  ~CDeleteCharGump() override;

  int HitTest(int px, int py) override { return 1; }
  void HandleKey(int key) override;
  void HandleAccept() override;
};

// Opens the boxes at the top level (the password box takes the keyboard focus, the delete box
// holds it itself).
CPlayCharGump* OpenPlayCharBox(const char* characterName);
CDeleteCharGump* OpenDeleteCharBox(const char* characterName);
void OnPlayCharOk(CGump* box);
void OnDeleteCharOk(CGump* box);

// The choice of a character to play: "PlayerName" and "DefaultChar" (the slot position) in the
// character's and the program folder's "ks.cfg", and that slot's speech and emote hues current.
void RememberCharacterChoice(const char* name, int position, int key);
