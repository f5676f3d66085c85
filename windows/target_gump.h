#pragma once
// CTargetGump: a tiny health bar floating under a mobile: kind 1 for the last target, kind 2 for
// the combatant. It looks its mobile up by serial every tick and closes when the mobile has left
// the world. The status packet gives it hits; the bar's fill is floor(34 x hits / maximum) - 1.
#include <cstdint>

#include "gump/gump.h"

class CMobile;
class CObj;

class CTargetGump : public CGump {
 public:
  static constexpr int kArt = 4200, kFillArt = 4201, kFillWidth = 34;
  enum Kind { kNone = 0, kLastTarget = 1, kCombatant = 2 };

  explicit CTargetGump(CMobile* mobile);
  ~CTargetGump() override;

  void Update() override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  int IsTargetGump() const override { return 1; }

  void Paint(const CMobile* mobile);

  int32_t kind = kNone;
  int32_t hitsMaximum = 1;
  int32_t hitsCurrent = 1;
  uint32_t serial = 0;
};

CTargetGump* OpenLastTargetGump(CMobile* mobile);
CTargetGump* OpenCombatantGump(CMobile* mobile);
// Closes the first bar of that kind.
void CloseTargetGump(int kind);
void CloseAllTargetBars();
bool IsTargetGumpShown(uint32_t serial);
// The serial of the last target (the target health bars of kinds 1 to 3 close when it is deleted).
uint32_t& LastTargetSerial();
// The status packet's hits for every target bar of the serial.
void TargetBarsTakeHits(uint32_t serial, uint16_t maximum, uint16_t current);

namespace target_bars {
void ResetForTests();
}  // namespace target_bars
