#pragma once
// What the drawing of world objects and figures asks of the parts around it: the game view's
// objects under the mouse and the page-queue tools' GM page. The program's wiring installs every
// entry; tests install answers of their own.
#include <cstdint>

#include "core/hook.h"

class CObj;
class CMobile;

struct WorldDrawHooks : HookTable {
  WorldDrawHooks() : HookTable("WorldDraw") {}
  // The game view's movable item under the mouse (drawn highlighted), or null.
  Hook<const CObj*()> hoveredItem{this, "hoveredItem"};
  // The game view's mobile under the mouse, kept while the player is in war mode or targets; null.
  Hook<const CMobile*()> hoveredMobile{this, "hoveredMobile"};
  // The serial of the player whose GM page the page-queue tools show (0 or 0xFFFFFFFF: none).
  Hook<uint32_t()> gmPageSerial{this, "gmPageSerial"};
};
WorldDrawHooks& WorldDraw();

// Tests: every entry empty.
namespace world_draw {
void ResetForTests();
}  // namespace world_draw
