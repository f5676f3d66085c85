/*
 * Keeps a world object's place consistent across the world list, the draw list, the animated,
 * foliage and light lists, container contents and equipment layers. PlaceInWorld, PutInContainer
 * and EquipOn first take a placed object out through RemoveFromWorld, then link it anew, so its
 * one pair of world links never serves two lists. The flags inWorldList, linkedContainer,
 * inLightList and outOfWorld record what must be undone, and the destructor relies on them. Around
 * this core sit tile-data queries, hue and art-id rules, range tests, name building and thin calls
 * into the bark hooks.
 */
#include "world/obj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/config.h"
#include "core/ks_report.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/multi_manager.h"
#include "world/object_barks.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/object_windows.h"
#include "world/placement_preview.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

// Both ends of a range belong to it, so a single id is written as a pair of equal numbers, such as
// {3616, 3616}.
bool InRanges(int id, const int (*ranges)[2], std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (id >= ranges[i][0] && id <= ranges[i][1]) return true;
  return false;
}

// The outermost container of an object inside containers (the object itself otherwise). The walk
// is capped, so a chain that loops (which insertion refuses) can never hang it.
const CObj* Outermost(const CObj* o) {
  for (int guard = 0; guard < 64 && o->IsDynamic(); ++guard) {
    const CObj* c = static_cast<const CDynamicObj*>(o)->container;
    if (!c) break;
    o = c;
  }
  return o;
}

// Takes a difference, not a level, because the program light level is a running sum. A zero
// difference returns early and spares the radar rebuild and the full redraw.
void ChangePlayerLight(int32_t delta) {
  if (delta == 0) return;
  ProgramLightLevel() += delta;
  WindowServices().rebuildRadar();
  InvalidateWorldScreen();
}

}  // namespace

// For example 0x8BB8 has low bits 0x0BB8 = 3000, so it becomes 0x8001, while 0x8BB7 (2999) passes
// unchanged and 0x4000 becomes 0.
uint16_t NormalizeHue(uint16_t hue) {
  uint16_t low = hue & 0x3FFF;
  if (low == 0) return hue & 0x8000;
  if (low >= 3000) return static_cast<uint16_t>((hue & 0xC000) | 1);
  return hue;
}

bool IsFleshArt(int id) {
  static const int r[][2] = {{6941, 6942}, {7389, 7408}, {7583, 7588}, {7597, 7602}};
  return InRanges(id, r, std::size(r));
}

bool IsBloodArt(int id) {
  static const int r[][2] = {{3616, 3616}, {3618, 3619}, {4379, 4385}, {4622, 4630}, {4650, 4656},
                             {4677, 4685}, {4702, 4705}, {4719, 4722}, {4728, 4731}, {7367, 7388},
                             {7409, 7442}, {7570, 7582}};
  return InRanges(id, r, std::size(r));
}

bool IsStackArtGraphic(int id) { return id == 654 || id == 3821 || id == 3824; }

bool IsScrollArt(int id) {
  static const int r[][2] = {{3827, 3833}, {7981, 8044}};
  return InRanges(id, r, std::size(r));
}

bool IsContainerTile(int id) { return (ItemTileFlags(id) & TileFlag::Container) != 0; }
bool IsCourseMapTile(int id) { return (ItemTileFlags(id) & TileFlag::CourseMap) != 0; }

WorldTeardownFlags& TeardownFlags() {
  static WorldTeardownFlags f;
  return f;
}

// ---------------------------------------------------------------------------------------------
// Construction and teardown

CObj::CObj() {
  locX = locY = -1;
  z = 0;
  if (!VALIDATE_PTR(this))
    KSReport::error(
        "CObj::CObj: either pointer 'this' is not valid, or the data it points to is not valid. the program may "
        "crash!\n");
}

CObj::~CObj() { TearDownObj(); }

void CObj::TearDownObj() {
  ObjectWindows::ObjectGone(this);
  // Any one of the three signs is enough: a worn item has outOfWorld 0 but sits in neither linked
  // list. An object already removed skips this step.
  if (!outOfWorld || inWorldList || linkedContainer) StaticRemoval();
  LeaveSideLists();
  DeleteAllBarks();
  RemoveMultiComp(this);
  worldNext = worldPrev = lightNext = lightPrev = animNext = animPrev = nullptr;
  foliageNext = foliagePrev = multiNext = multiPrev = nullptr;
  barks = nullptr;
}

// The caller must not touch the object afterwards. Memory owned by the statics pool has to go back
// to the pool, so there the destructor is run by hand and the slot returned; delete is only for
// objects outside the pool.
void CObj::Release() {
  if (StaticsPool().Owns(this)) {
    this->~CObj();
    StaticsPool().Give(this);
  } else {
    delete this;
  }
}

// ---------------------------------------------------------------------------------------------
// Queries

uint32_t CObj::GetTileFlags() const { return ItemTileFlags(ArtId()); }

int CObj::GetHeight() const { return ItemTile(ArtId()).height; }

int CObj::GetTileExtra() const { return ItemTile(ArtId()).extra; }

// A stair counts for half its height, rounded down: at z 10 with height 5 the top is 12, against
// 15 for any other tile.
int CObj::GetTopZ() const {
  if (GetTileFlags() & TileFlag::Stair) return z + GetHeight() / 2;
  return z + GetHeight();
}

// Objects at one z are ordered by these adjustments: at z 5 a flat SortLower tile gets 4, a plain
// flat tile 5 and a tile with height 6. SortLower together with a height cancels out to 5.
int32_t CObj::SortKey() const {
  int32_t key = z;
  if (GetTileFlags() & TileFlag::SortLower) key -= 1;
  if (GetHeight() > 0) key += 1;
  return key;
}

int CObj::HasStackArt() const { return IsStackArtGraphic(graphic); }

int CObj::IsDrawnDoubled() const {
  return (GetTileFlags() & TileFlag::Stackable) && !HasStackArt() && amount > 1;
}

int32_t CObj::ArtImageId() const {
  // Graphics above 0x4000 have no art here; GetArtImage turns the -1 into a null pointer.
  if (drawGraphic > 0x4000) return -1;
  // Stack art picks one of three consecutive images by amount: 0 or 1 gives the first, 2 to 5 the
  // second, 6 or more the third. graphicOffset is left out of the sum in this case.
  if (HasStackArt()) return 0x4000 + drawGraphic + (amount < 2 ? 0 : amount <= 5 ? 1 : 2);
  return 0x4000 + drawGraphic + graphicOffset;
}

const ArtImage* CObj::GetArtImage() const {
  int32_t id = ArtImageId();
  return id < 0 ? nullptr : LookupArtImage(id);
}

bool CObj::IsLightSourceObject() const {
  return (GetTileFlags() & TileFlag::LightSource) || (graphic >= 15874 && graphic <= 15883) ||
         (graphic >= 14612 && graphic <= 14633);
}

// The art definition's hue is used only when the object has no hue of its own; any nonzero hue
// wins and goes through NormalizeHue. Must run again after graphic or hue changes, since drawHue
// is a stored result.
void CObj::UpdateDrawHue() {
  ArtDefHit hit;
  if (hue == 0 && LookupArtDef(static_cast<uint16_t>(0x4000 + (graphic & 0x3FFF)), &hit))
    drawHue = static_cast<uint16_t>(hit.hue);
  else
    drawHue = NormalizeHue(hue);
}

int CObj::IsWithinRangeOf(int range, int x, int y) const {
  if (IsPlayer()) return 1;
  int rx = locX, ry = locY;
  if (IsMobile()) {
    const auto* m = static_cast<const CMobile*>(this);
    // A mobile with steps still queued is measured from the last queued one, where it will end up,
    // not from where it stands now.
    if (m->stepQueueCount > 0) {
      rx = m->stepQueue[m->stepQueueCount - 1].x;
      ry = m->stepQueue[m->stepQueueCount - 1].y;
    }
  }
  if (IsDynamic()) {
    const auto* d = static_cast<const CDynamicObj*>(this);
    // Inside a container locX and locY are positions within that container, so the map position
    // has to come from the outermost holder.
    if (d->container) {
      const CObj* top = Outermost(this);
      rx = top->locX;
      ry = top->locY;
    }
    // A multi reaches beyond its own tile, so its extent widens the range: range 18 with extent 7
    // accepts distances up to 25.
    if (d->multiComponents) range += d->multiComponents->extent;
  }
  return std::abs(rx - x) <= range && std::abs(ry - y) <= range;
}

int CObj::IsInViewRange() const { return IsWithinRange(PlayerViewRange()); }

// An object is not inside itself: the walk starts at its container. PutInContainer and EquipOn use
// this to refuse placements that would close a loop, and the cap of 64 steps ends the walk with
// false.
bool CObj::IsInside(const CObj* target) const {
  const CObj* o = this;
  for (int guard = 0; guard < 64 && o && o->IsDynamic(); ++guard) {
    const CObj* c = static_cast<const CDynamicObj*>(o)->container;
    if (!c) return false;
    if (c == target) return true;
    o = c;
  }
  return false;
}

bool CObj::IsReachable() const {
  if (!IsWithinRange(3)) return false;
  // The line is drawn from the outermost holder, because a contained item has no map position of
  // its own. The viewer's end is raised by 12 above its z, and the map centre stands in when there
  // is no player.
  const CObj* top = Outermost(this);
  const CPlayerMobile* p = ThePlayer();
  int32_t px = p ? p->locX : MapManager::CenterX();
  int32_t py = p ? p->locY : MapManager::CenterY();
  int32_t pz = p ? p->z : MapManager::CenterZ();
  return MapManager::IsLineClear(top->locX, top->locY, top->z, px, py, pz + 12, TileFlag::Impassable);
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving the world

void CObj::AddToDrawList() {
  // An invisible object stays in the world list and merely gets no entry in the draw list.
  if (!visible) return;
  BaseAddToDrawList();
}

void CObj::LinkIntoWorldList() {
  Lists().world.PushBack(this);
  inWorldList = true;
}

// The world list and a container's content list share worldNext and worldPrev, so the object must
// leave whichever list holds it before the links are cleared. Calling this on an unlinked object
// just resets the fields.
void CObj::UnlinkFromWorldLinks() {
  if (inWorldList) {
    Lists().world.Remove(this);
  } else if (linkedContainer) {
    // The container may have been destroyed first; the registry is asked so that a dead
    // container's list is never touched.
    if (IsLiveObject(linkedContainer)) linkedContainer->contentList.Remove(this);
  }
  inWorldList = false;
  linkedContainer = nullptr;
  worldNext = worldPrev = nullptr;
  outOfWorld = 1;
}

void CObj::LeaveSideLists() {
  WorldLists& l = Lists();
  l.animated.Remove(this);
  // The light is marked dirty only if the object really was a light source in the list, and after
  // it has left the list.
  if (inLightList || l.light.Contains(this)) {
    l.light.Remove(this);
    inLightList = 0;
    DirtyObjectLight(this);
  }
  l.foliage.Remove(this);
}

void CObj::PlaceInWorld(int x, int y, int zz) {
  // Placing a placed object moves it: never link it twice.
  if (!outOfWorld) RemoveFromWorld();
  // Runs even for an object that was out of the world, so that the links are empty before the
  // world list takes them.
  UnlinkFromWorldLinks();
  LinkIntoWorldList();
  // Position and outOfWorld are set before AddToDrawList, so the draw entry is made from the new
  // place. Coordinates are narrowed to 16 bits.
  locX = static_cast<int16_t>(x);
  locY = static_cast<int16_t>(y);
  z = static_cast<int16_t>(zz);
  outOfWorld = 0;
  AddToDrawList();

  WorldLists& l = Lists();
  // Animation is decided by the bare graphic, whereas the foliage test below uses the graphic plus
  // its offset.
  if ((ItemTileFlags(graphic) & TileFlag::Animated) && !l.animated.Contains(this)) l.animated.PushFront(this);
  uint32_t flags = GetTileFlags();
  if (flags & TileFlag::Foliage) {
    if (!l.foliage.Contains(this)) l.foliage.PushFront(this);
    int season = CurrentSeasonNumber();
    // In seasons 3 and 4 with tree canopies switched off, foliage is taken back out of the draw
    // list but stays in the world and foliage lists. Graphic 1 and graphics 15935 to 16108 are
    // exempt.
    if ((season == 3 || season == 4) && !Config().treeCanopies && graphic != 1 &&
        !(graphic >= 15935 && graphic <= 16108) && inList)
      RemoveFromDrawList();
  }
  if (IsLightSourceObject() && !inLightList) {
    inLightList = 1;
    l.light.PushFront(this);
    DirtyObjectLight(this);
  }
  // Adds the player's whole light level on placement; SetLightLevel then applies just the
  // differences.
  if (IsPlayer()) ChangePlayerLight(static_cast<CDynamicObj*>(this)->lightLevel);
}

void CObj::MoveTo(int x, int y, int zz) {
  if (!outOfWorld) RemoveFromWorld();
  PlaceInWorld(x, y, zz);
}

void CObj::StaticRemoval() {
  if (inList) RemoveFromDrawList();
  LeaveSideLists();
  UnlinkFromWorldLinks();
}

void CObj::RemoveFromWorld() { StaticRemoval(); }

void CObj::PutInContainer(CContainerObj* target, int x, int y, int zz) {
  if (!IsDynamic()) {
    KSReport::warning("CObj::PutInContainer: a static cannot go into a container; ignored.\n");
    return;
  }
  // Refusing these targets keeps container chains free of loops. The check comes before any
  // change, so a refused item stays where it was.
  if (!IsLiveObject(target) || static_cast<const CObj*>(target) == this || target->IsInside(this)) {
    KSReport::warning("CObj::PutInContainer: the container is the item itself or lies inside it; ignored.\n");
    return;
  }
  auto* self = static_cast<CDynamicObj*>(this);
  if (!outOfWorld) RemoveFromWorld();
  UnlinkFromWorldLinks();

  self->container = target;
  locX = static_cast<int16_t>(x);
  locY = static_cast<int16_t>(y);
  z = static_cast<int16_t>(zz);
  outOfWorld = 0;

  ContentList& list = target->contentList;
  CObj* before = nullptr;
  bool atHead = false;
  // Graphic 11000 keeps its contents by rising locX, graphic 4006 by falling locY, and sorted
  // containers by rising amount. The scan stops at the first entry that is not strictly ahead, so
  // a new item lands before its equals: amount 5 put into 2, 5, 9 goes between 2 and the old 5. If
  // nothing stops the scan, before is null and stands for the end of the list.
  if (target->graphic == 11000) {
    for (before = list.Head(); before && before->locX < x; before = ContentList::Next(before)) {
    }
  } else if (target->graphic == 4006) {
    for (before = list.Head(); before && before->locY > y; before = ContentList::Next(before)) {
    }
  } else if (target->HasSortedContents()) {
    for (before = list.Head(); before && before->amount < amount; before = ContentList::Next(before)) {
    }
  } else {
    atHead = true;
  }
  if (atHead)
    list.PushFront(this);
  else
    list.InsertBefore(before, this);
  // Tells UnlinkFromWorldLinks which content list the shared links now belong to; without it the
  // item could not be taken out again.
  linkedContainer = target;

  WindowServices().itemPlacedInContainer(target, this);
  if (target->graphic == 11000) WindowServices().shopListChanged(target, self->serial);
  // A drawn corpse lying in the world is taken out of the draw list and added again, so its entry
  // is rebuilt after its contents changed.
  if (target->IsCorpse() && !target->container && !target->outOfWorld && target->inList) {
    target->RemoveFromDrawList();
    target->AddToDrawList();
  }
}

bool CObj::EquipOn(CMobile* mobile, int layerNumber) {
  if (!IsDynamic()) return false;
  // The layer is used as an index into the equipment table, so it is checked before anything is
  // touched.
  if (layerNumber < 0 || layerNumber >= kEquipmentLayers) {
    KSReport::warning("CObj::EquipOn: layer %d is outside the equipment table; the packet is ignored.\n",
                      layerNumber);
    return false;
  }
  if (!IsLiveObject(mobile) || static_cast<CObj*>(mobile) == this ||
      mobile->IsInside(this)) {
    KSReport::warning("CObj::EquipOn: the wearer is the item itself or lies inside it; ignored.\n");
    return false;
  }
  auto* self = static_cast<CDynamicObj*>(this);
  if (!outOfWorld) RemoveFromWorld();
  UnlinkFromWorldLinks();
  // Whatever was worn on the layer comes off first, so no item is left pointing at the mobile.
  CDynamicObj* old = mobile->Equipment(layerNumber);
  // If the item already held this layer it must not be removed as its own predecessor; it was
  // dealt with above.
  if (old && old != self) old->RemoveFromWorld();

  self->layer = static_cast<uint8_t>(layerNumber);
  mobile->SetEquipment(layerNumber, self);
  self->container = mobile;
  // A worn item counts as placed although it is in no linked list: the mobile's equipment table
  // and container hold the relation.
  outOfWorld = 0;
  if (layerNumber == 1 || layerNumber == 2) mobile->handItem = 1;
  if (layerNumber == 25) mobile->mounted = 1;
  // Layer 0 is done here: it neither joins the light list nor refreshes the paperdoll windows.
  if (layerNumber == 0) return true;
  if (IsLightSourceObject() && !inLightList) {
    inLightList = 1;
    Lists().light.PushFront(this);
    DirtyObjectLight(this);
  }
  WindowServices().paperdollsDirty(mobile);
  return true;
}

void CObj::SetLightLevel(int32_t level) {
  if (!IsPlayer()) return;
  auto* self = static_cast<CDynamicObj*>(this);
  // While placed, a change from 5 to 8 adds 3 to the program light. Out of the world the level is
  // only stored, and PlaceInWorld adds it in full later.
  if (level != self->lightLevel && !outOfWorld) ChangePlayerLight(level - self->lightLevel);
  self->lightLevel = level;
}

// ---------------------------------------------------------------------------------------------
// Names

const char* GetItemTileName(int id, bool plural) {
  // One buffer serves every call, so a caller must copy the name before asking for another.
  static char buffer[96];
  std::size_t n = 0;
  auto put = [&](char c) {
    // Stops at 95 characters and drops the rest, which leaves room for the closing null.
    if (n + 1 < sizeof(buffer)) buffer[n++] = c;
  };
  auto puts = [&](const char* s) {
    while (*s) put(*s++);
  };
  // Two tile flag bits choose the article, and a plural gets none.
  if (!plural) {
    switch (ItemTileFlags(id) & 0xC000) {
      case 0x4000: puts("a "); break;
      case 0x8000: puts("an "); break;
      case 0xC000: puts("the "); break;
      default: break;
    }
  }
  const char* name = ItemTile(id).name;
  // The name is read as at most 20 characters, so it need not end in a null.
  std::size_t len = strnlen(name, 20);
  // Text between two percent marks depends on number: the part before a slash is plural, the part
  // after it singular. "loa%ves/f%" gives "loaves" or "loaf". Without a slash the part is plural
  // only, so "arrow%s%" gives "arrows" or "arrow".
  for (std::size_t i = 0; i < len; ++i) {
    if (name[i] != '%') {
      put(name[i]);
      continue;
    }
    std::size_t close = i + 1;
    while (close < len && name[close] != '%') ++close;
    if (close >= len) {  // no closing mark: the rest is plain text
      put(name[i]);
      continue;
    }
    std::size_t slash = i + 1;
    while (slash < close && name[slash] != '/') ++slash;
    if (slash < close) {
      std::size_t from = plural ? i + 1 : slash + 1, to = plural ? slash : close;
      for (std::size_t k = from; k < to; ++k) put(name[k]);
    } else if (plural) {
      for (std::size_t k = i + 1; k < close; ++k) put(name[k]);
    }
    // Jumps to the closing mark; the loop's own step then moves past it.
    i = close;
  }
  buffer[n] = '\0';
  return buffer;
}

const char* CObj::GetName() const {
  bool plural = (GetTileFlags() & TileFlag::Stackable) && amount > 1;
  return GetItemTileName(ArtId(), plural);
}

const char16_t* CObj::GetLocalizedName() const {
  static std::u16string buffer;
  // Names are numbered from 1020000 by bare graphic, so graphic 3821 reads string 1023821. The
  // returned pointer lasts until the next call, which refills the static buffer.
  buffer = LocalizedString(1020000u + graphic);
  if ((GetTileFlags() & TileFlag::Stackable) && amount > 1) {
    std::string suffix = " : " + std::to_string(amount);
    buffer.append(suffix.begin(), suffix.end());
  }
  return buffer.c_str();
}

// ---------------------------------------------------------------------------------------------
// Barks (made and closed by the bark windows)

void CObj::TrimBarks() {
  if (barks) ObjectBarks().trim(this);
}

void CObj::AddBark(const char* text, int hue_, int font, CGump* owningWindow, int sticky) {
  // Trimming comes first, to make room before the new bark joins.
  TrimBarks();
  ObjectBarks().add(this, text, hue_, font, owningWindow, sticky);
}

void CObj::AddUnicodeBark(const char16_t* text, int hue_, int font, const char* language, CGump* owningWindow) {
  TrimBarks();
  ObjectBarks().addUnicode(this, text, hue_, font, language, owningWindow);
}

void CObj::ClearBarks() {
  if (barks) ObjectBarks().clear(this);
}

void CObj::ReplaceBarks(const char* text, int hue_, int font, CGump* owningWindow) {
  ClearBarks();
  AddBark(text, hue_, font, owningWindow, 0);
}

void CObj::ReplaceUnicodeBarks(const char16_t* text, int hue_, int font, const char* language,
                               CGump* owningWindow) {
  ClearBarks();
  AddUnicodeBark(text, hue_, font, language, owningWindow);
}

void CObj::DeleteAllBarks() {
  if (barks) ObjectBarks().deleteAll(this);
}

ObjectBarkHooks& ObjectBarks() { return HookTableInstance<ObjectBarkHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_barkTableMadeAtLoad = (ObjectBarks(), true);

BarkJournalPrefix& TheBarkJournalPrefix() {
  static BarkJournalPrefix p;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Ghost statics and the multi component list

CPreviewObj::CPreviewObj(uint16_t g, int x, int y) {
  // This list is separate from the ones CObj tears down, so the destructor below has to undo this
  // link itself.
  Lists().preview.PushFront(this);
  graphicOffset = 0;
  drawHue = 0;
  graphic = g & 0x3FFF;
  drawGraphic = AliasDrawGraphic(graphic);
  // While the preview has a list, its ghosts share one placement height; otherwise the height is
  // worked out for this tile.
  int height = g_PlacementPreview && g_PlacementPreview->HasList() ? g_PlacementPreview->placementHeight
                                                                    : GetPlacementZ(x, y);
  // Comes last because PlaceInWorld reads graphic and its tile flags to choose the lists.
  PlaceInWorld(x, y, height);
}

CPreviewObj::~CPreviewObj() {
  // Leaves the object out of the world, so the base destructor that follows finds no placement to
  // undo.
  if (!outOfWorld) StaticRemoval();
  Lists().preview.Remove(this);
}

void CPreviewObj::RemoveFromWorld() { StaticRemoval(); }

void AddMultiComp(CObj* obj) {
  if (!VALIDATE_PTR(obj)) {
    KSReport::error(
        "AddMultiComp: either pointer 'pObj' is not valid, or the data it points to is not valid. the program may "
        "crash!\n");
    return;
  }
  // The check keeps an object from being linked twice, which would corrupt its single pair of
  // multi links.
  if (!Lists().multiComponents.Contains(obj)) Lists().multiComponents.PushFront(obj);
}

// TearDownObj calls this for every object, component or not, so removing one that was never added
// has to be harmless.
void RemoveMultiComp(CObj* obj) {
  if (obj) Lists().multiComponents.Remove(obj);
}
