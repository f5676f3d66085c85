// The game view's actions behind its click machine: the single click (targeting, following, the
// look or context-menu request, a static's label), the double click (use, the own paperdoll,
// attack, every corpse of a pile) and the drag start (a mobile's status bar, an item picked up).
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "windows/criminal_confirm.h"
#include "windows/map_gump.h"
#include "windows/path_walk.h"
#include "windows/status_gump.h"
#include "windows/targeting_state.h"
#include "windows/world_requests.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/party.h"
#include "world/path_manager.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

// Windows virtual-key codes: Ctrl and Alt.
constexpr int kVkControl = 0x11, kVkMenu = 0x12;
constexpr uint32_t kItemSerialBit = 0x40000000u;

// Alt-click on a mobile: the player stops following (clicked itself) or follows the mobile.
void ToggleFollowing(CMobile* mobile) {
  CPlayerMobile* player = ThePlayer();
  if (!player) return;
  if (mobile == player) {
    // The text depends on whether the player was following, so it is chosen before the flag is
    // cleared.
    player->AddBark(player->following ? "Stopped following." : "Not following.", 0, 3);
    player->following = 0;
    EndPathWalk();
    return;
  }
  player->AddBark("Now following.", 0, 3);
  player->following = 1;
  player->followSerial = mobile->serial;
  // The offset is the player's place less the mobile's: a player at (105, 200) and a mobile at
  // (100, 203) give 5 and -3. Following another mobile simply replaces the serial and the offset.
  player->followDX = player->locX - mobile->locX;
  player->followDY = player->locY - mobile->locY;
}

// Every corpse lying at the same place in the corpse's cell list, used one after the other.
void UseCorpsePile(CObj* corpse) {
  std::vector<CObj*> pile;
  if (corpse->inList) {
    // The table wraps every 64 cells, so listed cell 130 is found at index 2 and a list can hold
    // objects from far apart; the full position test below keeps to the pile. The corpses are
    // gathered first, so the walk along nextDraw is over before UseObject runs.
    for (CDrawItem* d = DrawMap().table[corpse->listedCellY & 63][corpse->listedCellX & 63]; d; d = d->nextDraw) {
      if (!d->IsWorldObject()) continue;
      auto* o = static_cast<CObj*>(d);
      if (o->IsCorpse() && o->locX == corpse->locX && o->locY == corpse->locY && o->z == corpse->z) pile.push_back(o);
    }
  }
  // A corpse that is in no cell list is still used, by itself.
  if (pile.empty()) pile.push_back(corpse);
  for (CObj* o : pile) UseObject(o);
}

}  // namespace

void CMapGump::OnSingleClick(int px, int py) {
  if (TargetCursorUp()) {
    CDrawItem* item = WorldActions().pickDrawItem(px, py, Targeting().kind == 1 ? 0 : 1);
    CObj* o = item && item->IsWorldObject() ? static_cast<CObj*>(item) : nullptr;
    DirtyDrawItem(item);
    // The cast below needs an object with a serial, so the check may answer true for a dynamic
    // object alone. On this path no target is picked here; the question to the player comes first.
    if (TargetMayFlagCriminal(o)) {
      SetOnMobile(nullptr);
      ConfirmCriminalTarget(static_cast<CDynamicObj*>(o)->serial);
      return;
    }
    PickTarget(item);
    return;
  }
  CObj* o = CObjectManager::GetObjAtScreenLoc(px, py);
  if (!o) return;
  const gumpsvc::Services& s = gumpsvc::Get();
  if (s.keyDown(kVkMenu) && !s.keyDown(kVkControl) && o->IsMobile()) {
    ToggleFollowing(static_cast<CMobile*>(o));
    return;
  }
  if (!o->IsDynamic()) {
    ShowObjectLabel(o);
    return;
  }
  const uint32_t serial = static_cast<CDynamicObj*>(o)->serial;
  // The two are compared, not combined: with shiftForContext on, a click with Shift asks for the
  // menu and a plain one looks; with it off, the plain click asks for the menu and Shift looks.
  // The state at the release counts because this may run from a tick, after the key has been let
  // go.
  if (MouseManager::ShiftAtRelease() == Config().shiftForContext && ContextMenusEnabled())
    RequestContextMenu(serial);
  else {
    lookSerial = serial;
    SendLookRequest(serial);
  }
}

void CMapGump::OnDoubleClick(CObj* o) {
  if (!o || !o->IsDynamic() || TargetCursorUp()) return;
  const uint32_t serial = static_cast<CDynamicObj*>(o)->serial;
  CPlayerMobile* player = ThePlayer();
  const bool peace = !player || !player->warMode;
  // The player is used in war mode too, and mobiles in peace, so what passes this block is an item
  // or another mobile in war mode. Without a player, peace is assumed.
  if (o->IsPlayer() || (o->IsMobile() && peace)) {
    if (o->IsPlayer() && !static_cast<CMobile*>(o)->mounted)
      RequestOwnPaperdoll();
    else
      SendUseRequest(serial);
    return;
  }
  // The bit tells items from mobiles: 0x40000012 is an item, 0x00000012 is not.
  if (serial & kItemSerialBit) {
    if (o->IsCorpse())
      UseCorpsePile(o);
    else
      UseObject(o);
    return;
  }
  if (!o->IsMobile()) return;
  auto* mobile = static_cast<CMobile*>(o);
  if (IsCriminalWarningFacet() && Config().notorietyQuery && mobile->GetNotoriety() == 1)
    ConfirmAttack(serial);
  else
    SendAttackRequest(serial);
}

void CMapGump::OnDragStart(int px, int py) {
  // Set before anything can fail, so that the release after a fruitless drag is not taken for a
  // click. Where dragging is cleared below, HandleLButtonUp goes by this flag and still lets the
  // release answer a target cursor.
  dragTried = 1;
  CObj* o = CObjectManager::GetObjAtScreenLoc(px, py);
  const bool partyMember = o && o->IsMobile() && IsPartyMember(Party(), static_cast<CMobile*>(o)->serial);
  CPlayerMobile* player = ThePlayer();
  if (player && player->IsAltHumanBody() && !partyMember) {
    dragging = 0;
    leftState = 0;
    return;
  }
  if (o && o->IsMobile()) {
    auto* mobile = static_cast<CMobile*>(o);
    // A status bar that is already open is dragged again instead of a second one being made.
    CGump* bar = CGumpManager::FindObjectGump(mobile, false, false, CGumpManager::Head(), true);
    if (!bar) {
      bar = new CStatusGump(mobile, true);
      bar->AddGump(nullptr);
    }
    if (!bar->IsStatusGump()) return;
    static_cast<CStatusGump*>(bar)->BeginDragOut();
    SendStatusRequest(mobile->serial);
    dragging = 0;
    leftState = 0;
    return;
  }
  // Mobiles have been dealt with above, so this picks up items, and not while another is being
  // dragged. If nothing is taken, dragging stays set and the release just ends the drag.
  if (o && !CObjectManager::DragInProgress() && o->IsMovable()) {
    CObjectManager::GetObject(o, 0);
    dragging = 0;
    leftState = 0;
  }
}
