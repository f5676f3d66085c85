#pragma once
// CFightingGump: the fighting-style window. Two mode toggles (they act as a radio pair) and two
// sliders whose values (0 to 100) travel in the otherwise fixed bytes of the war-mode packet 0x72;
// Apply and OK store and send them, Reset only puts the second mode on. The window exists only when
// the desktop file restores it; at most one is open.
#include <cstdint>

#include "gump/click_machine.h"
#include "gump/gump.h"

class CButtonGump;
class CThumbGump;

class CFightingGump : public CGump {
 public:
  CFightingGump(int x, int y);
  ~CFightingGump() override;

  // The slider's value: (thumb x - its minimum x) x 100 / (its maximum x - its minimum x).
  static int ThumbValue(const CThumbGump* thumb);
  // Stores the mode and both values and sends them (Apply and OK).
  void Apply();
  void Reset();
  // One pixel of the slider (upper or lower) to the left (-1) or the right (+1), while it shows.
  void StepThumb(bool upper, int direction);

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleChildNotify(CGump* child) override;
  int HitTest(int x, int y) override;
  int IsFightingGump() const override { return 1; }

  CThumbGump* upperThumb = nullptr;
  CThumbGump* lowerThumb = nullptr;
  CButtonGump* firstMode = nullptr;
  CButtonGump* secondMode = nullptr;

 private:
  void ShowThumbs();
  ClickMachine clicks_;
};

// The one fighting-style window, or null.
CFightingGump*& TheFightingGump();
// 0x72 with the player's current war flag and these three values.
void SendFightingStyle(int mode, int upper, int lower);
