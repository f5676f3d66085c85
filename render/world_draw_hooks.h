#pragma once
// What the drawing of world objects and figures asks of the parts around it: the game view's
// objects under the mouse, the page-queue tools' GM page, the circle of transparency and the
// graphical effects attached to mobiles. The program's wiring installs every entry; tests install
// answers of their own.
#include <cstdint>

#include "core/hook.h"
#include "render/screen_rect.h"
#include "render/spans.h"

class CObj;
class CMobile;
struct ArtImage;

struct WorldDrawHooks : HookTable {
  WorldDrawHooks() : HookTable("WorldDraw") {}
  // The game view's movable item under the mouse (drawn highlighted), or null.
  Hook<const CObj*()> hoveredItem{this, "hoveredItem"};
  // The game view's mobile under the mouse, kept while the player is in war mode or targets; null.
  Hook<const CMobile*()> hoveredMobile{this, "hoveredMobile"};
  // The serial of the player whose GM page the page-queue tools show (0 or 0xFFFFFFFF: none).
  Hook<uint32_t()> gmPageSerial{this, "gmPageSerial"};
  // Whether an object lies in the circle of transparency (asked only while "UseCircleTrans" is on),
  // and the circle's drawing of an art image at screen (x, y).
  Hook<bool(const CObj& object)> inCircleTrans{this, "inCircleTrans"};
  Hook<void(SpanFunc span, const ArtImage& art, const ScreenRect& clip, int32_t x, int32_t y)> drawArtInCircle{
      this, "drawArtInCircle"};
  // The graphical effects attached to a mobile (asked only when it has some): how they widen its
  // box (each margin the sum of the halves added), and drawing them centred on the box.
  Hook<void(const CMobile& mobile, ScreenRect& box, int32_t& marginX, int32_t& marginY)> growBoxForEffects{
      this, "growBoxForEffects"};
  Hook<void(const CMobile& mobile, const ScreenRect& clip)> drawAttachedEffects{this, "drawAttachedEffects"};
};
WorldDrawHooks& WorldDraw();

// Tests: every entry empty.
namespace world_draw {
void ResetForTests();
}  // namespace world_draw
