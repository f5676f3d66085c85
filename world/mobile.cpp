/*
 * Carries a mobile from its entry in the mobile list to the undoing of everything that refers to
 * it, with the player overriding grid cell, anchors and notoriety. Playing an action takes the
 * mobile out of the drawing grid, resets its animation fields and puts it back in the cell that
 * StepCell picks. Death builds on this: Die marks the serial, stores a link to the corpse in a
 * table shared by all mobiles and plays a death action. When the mobile is destroyed, its link is
 * removed and the corpse takes over its direction.
 */
#include "world/mobile.h"

#include <vector>

#include "core/ks_report.h"
#include "world/action_animations.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/object_manager.h"
#include "world/object_windows.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

// Ties a corpse to the mobile dying into it. The direction and flag are kept here because the
// corpse gets its facing from them when the link is removed.
struct DeathLink {
  uint32_t corpseSerial;
  uint32_t mobileSerial;
  uint32_t direction;
  uint32_t flag;
};
std::vector<DeathLink>& DeathLinks() {
  static std::vector<DeathLink> links;
  return links;
}

void ReportInvalidThis(const CheckedObject* self) {
  if (!VALIDATE_PTR(self))
    KSReport::error(
        "CObj::CObj: either pointer 'this' is not valid, or the data it points to is not valid. the program may "
        "crash!\n");
}

}  // namespace

// Starts true and is cleared by GetNotoriety as soon as it reads a value of 100 or more.
bool& CriminalWarningFlag() {
  static bool flag = true;
  return flag;
}

// ---------------------------------------------------------------------------------------------
// Construction and destruction

CMobile::CMobile(uint32_t s, uint16_t body, int8_t offset) : CContainerObj(s, body, offset, true) {
  ReportInvalidThis(this);
  InitMobileState();
  graphic = body & 0x3FFF;
  graphicOffset = offset;
  drawGraphic = AliasDrawGraphic(graphic);
  ReportInvalidThis(this);
}

// The base gets zeros here; the CPlayerMobile constructor fills in serial and graphic afterwards.
CMobile::CMobile(PlayerInit) : CContainerObj(0, 0, 0, true) { InitMobileState(); }

// Shared by both constructors. The list entry and the count made here are each undone once at the
// end of the destructor.
void CMobile::InitMobileState() {
  Lists().mobiles.PushFront(this);
  for (auto& e : equipment) e = nullptr;
  direction = 0;
  multiComponents = nullptr;
  lastMoveTime = WorldNow();
  animSlot = -1;
  ++CObjectManager::MobileCount();
}

CMobile::~CMobile() {
  destroying = true;
  ObjectWindows::ObjectGone(this);
  // Passing true matters: with false, RemoveDeathLinks could release this same mobile while it is
  // being destroyed.
  RemoveDeathLinks(0, serial, true);
  if (inList) RemoveFromDrawList();
  if (animSlot != -1) RemoveAnimatedItem(this, 1);
  WindowServices().endEffectsOf(this);
  effects = nullptr;
  if (tradeGump) WindowServices().cancelTrade(this, tradeGump);
  tradeGump = nullptr;
  // A player following this mobile stops, since the serial it follows is about to disappear.
  if (CPlayerMobile* p = ThePlayer(); p && p != this && p->following && p->followSerial == serial) p->following = 0;
  if (!outOfWorld) ItemRemoval(true);
  for (int layer = 0; layer < kEquipmentLayers; ++layer) {
    CDynamicObj* item = equipment[layer];
    if (!item) continue;
    // An item that is no longer live must not be released again, so its layer is just emptied.
    if (!IsLiveObject(item)) {
      equipment[layer] = nullptr;
      continue;
    }
    item->Release();
    if (equipment[layer] == item) equipment[layer] = nullptr;  // it always clears its layer; be sure
  }
  Lists().mobiles.Remove(this);
  WorldActions().forgetHoveredObject(this);
  --CObjectManager::MobileCount();
}

CPlayerMobile::CPlayerMobile(uint32_t s, uint16_t body, int8_t offset) : CMobile(PlayerInit{}) {
  viewRange = 18;
  warMode = 0;
  SetSerial(s);
  graphic = body & 0x3FFF;
  graphicOffset = offset;
  drawGraphic = AliasDrawGraphic(graphic);
  if (ThePlayer() && ThePlayer() != this)
    KSReport::warning("CPlayerMobile::CPlayerMobile: a second player object replaces the first.\n");
  SetThePlayer(this);
}

CPlayerMobile::~CPlayerMobile() {
  // The test lets an older player object be destroyed after a newer one has taken its place
  // without clearing the newer one.
  if (ThePlayer() == this) SetThePlayer(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Equipment

CDynamicObj* CMobile::Equipment(int layer) const {
  if (layer < 0 || layer >= kEquipmentLayers) return nullptr;
  return equipment[layer];
}

bool CMobile::SetEquipment(int layer, CDynamicObj* item) {
  if (layer < 0 || layer >= kEquipmentLayers) return false;
  equipment[layer] = item;
  return true;
}

int CMobile::FindEquipmentLayer(const CObj* item) const {
  // Without this test a null item would match the first empty layer.
  if (!item) return -1;
  for (int i = 0; i < kEquipmentLayers; ++i)
    if (equipment[i] == item) return i;
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Drawing-grid placement

void CMobile::StepCell(int& x, int& y) const {
  // A mobile in mid-step may be filed in a neighbouring cell, while locX and locY stay as they
  // are. With direction 7 at (10, 20) it goes into (11, 21); directions 2, 3 and 4 keep its own
  // cell.
  if (stepFrames <= 0) return;
  switch (direction) {
    case 0:
    case 1: y += 1; break;
    case 5:
    case 6: x += 1; break;
    case 7:
      x += 1;
      y += 1;
      break;
    default: break;
  }
}

void CPlayerMobile::StepCell(int& x, int& y) const {
  // The player's step comes from the walking code instead of its own direction and stepFrames, and
  // other directions shift the cell: 3 adds one to both x and y, while a value outside 1 to 5
  // shifts nothing.
  switch (PlayerStepDirection()) {
    case 1:
    case 2: x += 1; break;
    case 3:
      x += 1;
      y += 1;
      break;
    case 4:
    case 5: y += 1; break;
    default: break;
  }
}

void CMobile::HeadCell(int& x, int& y) const {
  x = locX;
  y = locY;
  StepCell(x, y);
  // Moving x up and y down by the same amount keeps x + y unchanged: (10, 20) with a shift of 2
  // becomes (12, 18).
  x += cellShift;
  y -= cellShift;
}

void CMobile::FigureAnchor(int32_t& ax, int32_t& foot, int32_t& ay) const {
  // One isometric unit is 22 pixels and one unit of height lifts the figure by 4. The foot leaves
  // out the step offset and ay includes it, so callers can tell the resting line from the moving
  // one.
  ax = isoX * 22 - stepOffsetX + 1;
  foot = isoY * 22 - drawZ * 4 + 20;
  ay = foot - stepOffsetY;
}

void CPlayerMobile::FigureAnchor(int32_t& ax, int32_t& foot, int32_t& ay) const {
  const WalkState& w = PlayerWalk();
  // The walk state's offsets are added here, whereas CMobile subtracts its own; the two sets have
  // opposite signs.
  ax = isoX * 22 + 1 + w.stepOffsetX;
  foot = isoY * 22 - drawZ * 4 + 20;
  ay = foot + w.stepOffsetY;
}

void CMobile::GetTextAnchor(int32_t& x, int32_t& y) const {
  int32_t foot = 0;
  FigureAnchor(x, foot, y);
}

void CPlayerMobile::GetTextAnchor(int32_t& x, int32_t& y) const {
  x = isoX * 22 + 1 + PlayerWalk().stepOffsetX;
  // Takes the stored footY rather than working the foot out again from isoY and drawZ as
  // FigureAnchor does.
  y = footY + PlayerWalk().stepOffsetY;
}

void CMobile::AddToDrawList() {
  // Leaving the old cell first keeps the mobile from being linked into two cells when it has
  // moved.
  if (inList) RemoveFromDrawList();
  SetSortAndIso();
  int x = locX, y = locY;
  StepCell(x, y);
  InsertIntoShiftedCell(x, y);
  // Bodies below 400 also get component items, placed from the same shifted cell as the mobile;
  // RemoveFromDrawList releases them again.
  if (graphic < 400) AddBigMobComponents(x, y);
  PlayStepSound();
}

void CMobile::RemoveFromDrawList() {
  if (!inList) return;
  ReleaseBigMobComponents();
  BaseRemoveFromDrawList(
      "CMobile::RemoveFromDrawList(): code would have asserted because 'DrawMapThingie::table[locY][locX] == this' "
      "evaluates to 0\n");
}

int32_t CMobile::ArtImageId() const {
  // Just the listed bodies have an image number here; -1 means there is none.
  switch (graphic) {
    case 5: return 24861;
    case 6: return 24858;
    case 200: return 24863;
    case 201: return 24859;
    case 204: return 24868;
    case 205: return 24869;
    case 211: return 24856;
    case 212: return 24862;
    case 214: return 24857;
    case 217: return 24860;
    case 225: return 24866;
    case 226: return 24864;
    case 228: return 24865;
    case 238: return 24867;
    case 291: return 24870;
    case 292: return 24871;
    default: return -1;
  }
}

// ---------------------------------------------------------------------------------------------
// Notoriety

int32_t CMobile::GetNotoriety() const {
  // The stored value can carry an extra hundred: 103 reads as 3 and also clears the warning flag.
  // Reading notoriety therefore has a side effect, which the two tests below share.
  if (notoriety >= 100) CriminalWarningFlag() = false;
  return notoriety % 100;
}

int CMobile::IsNotorietyNot1() const { return GetNotoriety() != 1; }

int CMobile::IsNotorietyNot4To6() const {
  int32_t n = GetNotoriety();
  return n < 4 || n > 6;
}

void CMobile::SetNotoriety(int32_t value) {
  notoriety = value;
  DirtyDrawItem(this);
}

void CPlayerMobile::SetNotoriety(int32_t value) {
  notoriety = value;
  // A change to the player's value marks all listed mobiles for redrawing, not the player alone.
  for (CMobile* m = Lists().mobiles.Head(); m; m = MobileList::Next(m)) DirtyDrawItem(m);
}

// ---------------------------------------------------------------------------------------------
// Actions and death

void CMobile::Animate(int action, int frameCount, int delay, int repeatCount, int reverse, int bounce) {
  // When the recorder accepts the action, nothing is played now and the mobile's state stays
  // untouched.
  if (WorldActions().recordAnimation(this, MobileAction{action, frameCount, delay, repeatCount, reverse, bounce}))
    return;
  PlayAction(action, frameCount, delay, repeatCount, reverse, bounce);
}

void CMobile::PlayAction(int action, int frameCount, int delay, int repeatCount, int reverse, int bounce) {
  lastMoveTime = WorldNow();
  // The mobile leaves the grid before its animation fields change and returns after the last one
  // is set, so any component items are released and made again around the change.
  RemoveFromDrawList();
  animAction = static_cast<uint16_t>(action);
  animating = 1;
  // Reversed play begins at the last frame with the repeats counted from the top: 5 frames and 2
  // repeats give frame 4 and counter 1. Forward play begins with both at 0.
  if (reverse) {
    // A reversed action of no frames starts at frame 0, never at 0xFFFF.
    animFrame = static_cast<uint16_t>(frameCount > 0 ? frameCount - 1 : 0);
    animRepeatCounter = static_cast<int16_t>(repeatCount - 1);
  } else {
    animFrame = 0;
    animRepeatCounter = 0;
  }
  animReverse = static_cast<uint16_t>(reverse);
  animRepeatCount = static_cast<uint16_t>(repeatCount);
  animBounce = static_cast<uint16_t>(bounce);
  animDelayCounter = 0;
  animDelay = static_cast<uint16_t>(delay);
  animFrameCount = static_cast<uint16_t>(frameCount);
  AddAnimatedItem(this);
  AddToDrawList();
}

int CMobile::StopAnimation() {
  if (!animating) return 0;
  animating = 0;
  // The dying mobile is released when its death action ends this way (and with it its links).
  return RemoveAnimatedItem(this, 0);
}

void CMobile::Die(uint32_t corpseSerial, int flag) {
  // The high bit is set before the link is stored, so the link holds the serial the mobile bears
  // from now on and the destructor can find it.
  SetSerial(serial | 0x80000000u);
  // A corpse serial of 0 means there is no corpse to turn later, so no link is made.
  if (corpseSerial != 0) AddDeathLink(corpseSerial, serial, direction, static_cast<uint32_t>(flag));
  int action = 21, frames = 5;
  // The body type selects the death action and the flag picks between two variants, except for
  // type 1, which has a single action of 15 frames instead of 5.
  switch (BodyTypeOf(graphic)) {
    case 0: action = flag ? 2 : 3; break;
    case 1: action = 8, frames = 15; break;
    case 2: action = flag ? 8 : 12; break;
    default: action = flag ? 21 : 22; break;
  }
  // Played at once even while a sequence is recorded: a recorded death would leave the mobile dying
  // until a replay that may never come.
  PlayAction(action, frames, 0, 1, 0, 0);
  dying = 1;
}

// ---------------------------------------------------------------------------------------------
// Death links

int AddDeathLink(uint32_t corpseSerial, uint32_t mobileSerial, uint32_t direction, uint32_t flag) {
  auto& links = DeathLinks();
  // A corpse has at most one link: a repeated call for it keeps the first mobile, direction and
  // flag.
  for (std::size_t i = 0; i < links.size(); ++i)
    if (links[i].corpseSerial == corpseSerial) return static_cast<int>(i);
  links.push_back(DeathLink{corpseSerial, mobileSerial, direction, flag});
  return static_cast<int>(links.size());
}

bool IsInDeathLinks(uint32_t corpseSerial, uint32_t mobileSerial) {
  // A match on either serial is enough.
  for (const DeathLink& l : DeathLinks())
    if (l.corpseSerial == corpseSerial || l.mobileSerial == mobileSerial) return true;
  return false;
}

CDynamicObj* FindDeathCorpse(uint32_t mobileSerial) {
  for (const DeathLink& l : DeathLinks())
    if (l.mobileSerial == mobileSerial) return GetObjectBySerial(l.corpseSerial);
  return nullptr;
}

void RemoveDeathLinks(uint32_t corpseSerial, uint32_t mobileSerial, bool keepMobile) {
  auto& links = DeathLinks();
  // The search serials are replaced by those of each link removed, so knowing one half is enough:
  // a call with mobile M takes the link (C, M) and then looks for C as well as M.
  uint32_t cs = corpseSerial, ms = mobileSerial, last = mobileSerial;
  std::vector<DeathLink> removed;
  for (std::size_t i = 0; i < links.size();) {
    if (links[i].corpseSerial != cs && links[i].mobileSerial != ms) {
      ++i;
      continue;
    }
    DeathLink e = links[i];
    // The index stays put after an erase because the next link slides into this place.
    links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
    cs = e.corpseSerial;
    ms = e.mobileSerial;
    last = e.mobileSerial;
    removed.push_back(e);
  }
  // Corpses are handled after the table has been searched, so no object call runs while it is
  // being walked.
  for (const DeathLink& e : removed) {
    CDynamicObj* corpse = GetObjectBySerial(e.corpseSerial);
    if (!corpse) continue;
    // The low three bits hold the direction and 0x80 is added when the flag is 0: direction 3
    // gives 0x83 with flag 0 and 0x03 with flag 1.
    corpse->direction = static_cast<uint8_t>((e.flag == 0 ? 0x80 : 0) | (e.direction & 7));
    // A corpse already in the grid is taken out and put back so that its placement follows the new
    // direction.
    if (corpse->inList) {
      corpse->RemoveFromDrawList();
      corpse->AddToDrawList();
    }
  }
  if (!keepMobile) {
    CDynamicObj* m = GetObjectBySerial(last);
    // Releasing the mobile can lead back here through its destructor, by which time its link is
    // already gone. The player's object is left alone.
    if (m && !m->IsPlayer()) m->Release();
  }
}

void ClearDeathLinksForTests() { DeathLinks().clear(); }

// ---------------------------------------------------------------------------------------------
// Walk keys

int CPlayerMobile::PushWalkKey(uint32_t key) {
  // A slot holding 0 counts as free. With all five taken the key is dropped and 5, one past the
  // last index, tells the caller so.
  for (int i = 0; i < 5; ++i)
    if (walkKeys[i] == 0) {
      walkKeys[i] = key;
      return i;
    }
  return 5;
}

void CPlayerMobile::SetWalkKey(uint32_t key, int index) {
  if (index >= 0 && index < 5) walkKeys[index] = key;
}

uint32_t CPlayerMobile::PopWalkKey() {
  // Takes the first filled slot without moving the others down: {0, 7, 9, 0, 0} returns 7 and
  // leaves {0, 0, 9, 0, 0}. A result of 0 means no key was stored.
  for (uint32_t& k : walkKeys)
    if (k != 0) {
      uint32_t v = k;
      k = 0;
      return v;
    }
  return 0;
}
