/*
 * Shows one spell's icon as a small window, painted once in the constructor, and casts the spell
 * when a release completes a double click. The mouse handlers feed a click machine, and a drag
 * moves the window. HoldAtCentre supplies the press that a new icon never received itself.
 */
#include "windows/spell_icon_gump.h"

#include <algorithm>
#include <string>

#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "windows/reading_windows.h"
#include "world/last_used.h"
#include "world/spell_table.h"

namespace {
constexpr uint8_t kCastFromIcon = 0x56;
}  // namespace

// The spell is clamped first because it selects the art and is later sent and compared unchecked.
CSpellIconGump::CSpellIconGump(int x_, int y_, int spell)
    : CGump(x_, y_, nullptr, nullptr, 1, 1, 1), spell_(std::clamp(spell, 0, kSpellCount - 1)) {
  debugName = "spellicon gump";
  artId = kSpellIconArt + spell_;
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(artId, w, h);
  // The width is rounded up to a multiple of 8: 44 becomes 48. An art size of 0 still gives an 8
  // by 1 bitmap.
  width = stride = std::max(8, (w + 7) & ~7);
  height = std::max(h, 1);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  gumpsvc::Get().drawGump(SpanCopyTransparent, artId, {0, 0, width, height}, 0, 0, FrameBitmapTarget(b));
}

void CSpellIconGump::HoldAtCentre() {
  clicks_.Reset();
  clicks_.Press(width / 2, height / 2);
  pressX = width / 2;
  pressY = height / 2;
  MouseManager::SetCapture(this);
}

void CSpellIconGump::Cast() {
  // The packet counts spells from 1, LastSpellCast from 0.
  SendTextCommandPacket(kCastFromIcon, std::to_string(spell_ + 1).c_str());
  LastSpellCast() = spell_;
}

int CSpellIconGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void CSpellIconGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  BringToFront(false);
  clicks_.Press(px, py);
}

void CSpellIconGump::HandleMouseDrag(int px, int py) {
  if (!clicks_.Pressed()) return;
  clicks_.Move(px, py);
  // The coordinates are relative to the window, so moving by the difference brings the press point
  // back under the pointer, and pressX and pressY stay valid.
  MoveGump(px - pressX, py - pressY);
}

void CSpellIconGump::HandleMouseTick() { clicks_.Tick(); }

void CSpellIconGump::HandleLButtonUp(int, int) {
  if (clicks_.Release() == ClickMachine::Event::DoubleClick) Cast();
  MouseManager::ReleaseCaptureOf(this);
}

void CSpellIconGump::HandleRButtonUp(int, int) {
  // The capture is given up before the window is deleted, and no member may be used afterwards.
  MouseManager::ReleaseCaptureOf(this);
  delete this;
}

CSpellIconGump* SpellIconOf(int spell) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsSpellIconGump() && static_cast<CSpellIconGump*>(g)->Spell() == spell) return static_cast<CSpellIconGump*>(g);
  return nullptr;
}
