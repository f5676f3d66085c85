#pragma once
// CSpellIconGump: a spell torn out of a spellbook, a small top-level window showing the spell's
// icon (gump art 2240 + spell) that casts the spell on a double click. Icons survive the close-all
// commands and are kept in the desktop file.
#include "gump/click_machine.h"
#include "gump/gump.h"

class CSpellIconGump : public CGump {
 public:
  // spell: 0-based (0 .. 63).
  CSpellIconGump(int x, int y, int spell);

  int Spell() const { return spell_; }
  // Taken by the pointer as it is dragged out of a book: held, its press point at its centre, with
  // the mouse capture, so that it follows the pointer until the release.
  void HoldAtCentre();
  // 0x12 type 0x56 with the 1-based spell number; the spell becomes the last one cast.
  void Cast();

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  int HitTest(int x, int y) override;
  int IsDisposable() const override { return 0; }
  int IsSpellIconGump() const override { return 1; }

 private:
  int spell_ = 0;
  ClickMachine clicks_;
};

// The open icon of a spell, or null.
CSpellIconGump* SpellIconOf(int spell);
