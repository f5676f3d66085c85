/*
 * Looks after what a container holds and how a tall figure is filed for drawing. Adding a corpse
 * to the draw list measures it, links it into a cell shifted by its width, and then adds a chain
 * of parts, one for each band of its box below the foot line. A part draws nothing itself: it
 * calls its owner's Draw with the clip cut down to its band. Owner and parts point at each other,
 * so parts are released before the owner leaves the list or is destroyed.
 */
#include "world/container_obj.h"

#include <algorithm>

#include "core/ks_report.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/object_manager.h"
#include "world/object_windows.h"

FigureHooks& Figures() { return HookTableInstance<FigureHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (Figures(), true);

bool& DrawingBigMobPart() {
  static bool b = false;
  return b;
}

// ---------------------------------------------------------------------------------------------

CContainerObj::CContainerObj(uint32_t s, uint16_t g, int8_t offset, bool keepInSerialList) {
  SetSerial(s);
  // Keeps the low 14 bits, so 0x4001 becomes 1.
  graphic = g & 0x3FFF;
  graphicOffset = offset;
  drawGraphic = AliasDrawGraphic(graphic);
  if (!keepInSerialList) {
    CObjectManager::UnindexSerial(this);
    Lists().serial.Remove(this);
  }
  cellShift = 0;
}

CContainerObj::~CContainerObj() {
  if (!outOfWorld) ItemRemoval(true);
  ReleaseBigMobComponents();
  // The container lets go of its window before closing it: the window then knows not to empty or
  // release a container that is already going.
  CGump* window = containerGump;
  containerGump = nullptr;
  if (window) WindowServices().closeWindow(window);
  DeleteContents();
}

void CContainerObj::DeleteContents() {
  // Each item leaves the list before it is released, so the walk never touches a freed item.
  while (CObj* o = contentList.Head()) {
    contentList.Remove(o);
    // The back pointer is cleared before Release, so the item no longer names this container while
    // it goes.
    o->linkedContainer = nullptr;
    o->Release();
  }
}

void CContainerObj::ReleaseBigMobComponents() {
  while (bigMobComponents) {
    CBigMobComponent* part = bigMobComponents;
    if (!IsLiveObject(part)) {
      KSReport::error(
          "CContainerObj::~CContainerObj: either pointer 'bigMobComponents' is not valid, or the data it points to "
          "is not valid. breaking out of loop.\n");
      bigMobComponents = nullptr;
      break;
    }
    // Read before Release, which deletes the part.
    CBigMobComponent* next = part->nextMobComp;
    part->Release();
    if (bigMobComponents == part) bigMobComponents = next;  // its destructor unlinks it; be sure
  }
}

void CContainerObj::CalcFigureBox() { Figures().calcScreenRect(*this); }

void CContainerObj::BoxByExtent(const Extent& e) {
  int32_t ax = 0, foot = 0, ay = 0;
  FigureAnchor(ax, foot, ay);
  box = ScreenRect{ax + e.left, ay + e.top, ax + e.right, ay + e.bottom};
  footY = foot;
  // The width right of the anchor plus 22, in steps of 44: a right extent of 22 gives 44 and no
  // shift, 30 gives 52 and a shift of 1, 110 gives 132 and a shift of 3.
  int32_t reach = box.right - ax + 22;
  cellShift = reach > 44 ? reach / 44 : 0;
}

void CContainerObj::FigureAnchor(int32_t& ax, int32_t& foot, int32_t& ay) const {
  ax = isoX * 22 + 1;
  foot = isoY * 22 - z * 4 + 20;
  ay = foot;
}

void CContainerObj::InsertIntoShiftedCell(int& x, int& y) {
  inList = 1;
  // Must come before the shift is applied, since measuring a figure is what sets cellShift.
  CalcScreenRect();
  // One coordinate rises as the other falls, so x + y stays the same: cell (100, 200) with shift 2
  // becomes (102, 198).
  x += cellShift;
  y -= cellShift;
  LinkIntoDrawCell(this, x, y, InsertRule::AfterEqual);
  if (!IsCulled()) DirtyDrawItem(this);
}

void CContainerObj::AddBigMobComponents(int sx, int sy) {
  int g = 1;
  for (int32_t t = footY; t < box.bottom; t += 44, ++g) {
    auto* part = new CBigMobComponent(sx + g, sy + g, t, std::min(box.bottom, t + 44), this);
    LinkIntoDrawCell(part, sx + g, sy + g, InsertRule::LandFirst);
    if (!part->IsCulled()) DirtyDrawItem(part);
  }
}

// ---------------------------------------------------------------------------------------------

CCorpse::CCorpse(uint32_t s, uint16_t g) : CContainerObj(s, g, 0, true) {
  direction = 0;
  graphic = g & 0x3FFF;
  drawGraphic = AliasDrawGraphic(graphic);
}

CCorpse::~CCorpse() {
  // Done while the object is still a CCorpse; inside the base destructor virtual calls no longer
  // reach this class's overrides.
  if (!outOfWorld) ItemRemoval(true);
  ReleaseBigMobComponents();
  if (inList)
    BaseRemoveFromDrawList(
        "CCorpse::RemoveFromDrawList: code would have asserted because 'DrawMapThingie::table[locY][locX] == this' "
        "evaluates to 0.\n");
}

void CCorpse::AddToDrawList() {
  // Filing again starts by unlinking, so the corpse and its parts are not in the lists twice.
  if (inList) RemoveFromDrawList();
  SetSortAndIso();
  // Copies, because the insertion moves them to the shifted cell while the corpse's own location
  // must stay.
  int x = locX, y = locY;
  InsertIntoShiftedCell(x, y);
  AddBigMobComponents(x, y);
}

void CCorpse::RemoveFromDrawList() {
  ReleaseBigMobComponents();
  BaseRemoveFromDrawList(
      "CCorpse::RemoveFromDrawList: code would have asserted because 'DrawMapThingie::table[locY][locX] == this' "
      "evaluates to 0.\n");
}

// ---------------------------------------------------------------------------------------------

CBigMobComponent::CBigMobComponent(int x, int y, int32_t top, int32_t bottom, CContainerObj* owner)
    : bandTop(top), bandBottom(bottom), myOwner(owner) {
  locX = static_cast<int16_t>(x);
  locY = static_cast<int16_t>(y);
  isoY = x + y;
  if (!owner) {
    KSReport::message("CBigMobComponent::CBigMobComponent: myOwner == NULL\n");
    // Without an owner the part has a box of no width, joins no chain and counts as culled.
    box = ScreenRect{0, top, 0, bottom};
    return;
  }
  // New parts go to the head, so the chain runs from the last band added back to the first.
  nextMobComp = owner->bigMobComponents;
  if (nextMobComp) nextMobComp->prevMobComp = this;
  owner->bigMobComponents = this;
  box = ScreenRect{owner->box.left, top, owner->box.right, bottom};
  isoX = owner->isoX;
  sortZ = owner->sortZ;
  z = owner->z;
}

CBigMobComponent::~CBigMobComponent() {
  if (inList) BaseRemoveFromDrawList(nullptr);
  if (nextMobComp) nextMobComp->prevMobComp = prevMobComp;
  // A part with no predecessor is the chain's head, so the owner's pointer must move on, provided
  // the owner is still alive and points here.
  if (prevMobComp)
    prevMobComp->nextMobComp = nextMobComp;
  else if (myOwner && IsLiveObject(myOwner) && myOwner->bigMobComponents == this)
    myOwner->bigMobComponents = nextMobComp;
  nextMobComp = prevMobComp = nullptr;
  myOwner = nullptr;
}

void CBigMobComponent::Release() { delete this; }

int CBigMobComponent::IsCulled() const { return myOwner && IsLiveObject(myOwner) ? myOwner->IsCulled() : 1; }

void CBigMobComponent::DrawClip(const ScreenRect& clip) {
  if (!myOwner || !IsLiveObject(myOwner)) return;
  ScreenRect band = clip;
  // Bands are in world pixels and the clip in view pixels: a band top of 1000 with the view at 900
  // becomes 100.
  band.top = std::max(clip.top, bandTop - DrawViewY());
  band.bottom = std::min(clip.bottom, bandBottom - DrawViewY());
  if (band.Empty()) return;
  DrawingBigMobPart() = true;
  myOwner->Draw(band);
  DrawingBigMobPart() = false;
}

bool& ContentsLoadingFlag() {
  static bool flag = false;
  return flag;
}
