#include "scene/culling.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "scene/draw_item_drawing.h"
#include "world/draw_grid.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

constexpr uint32_t kFoliageFlag = TileFlag::Foliage;
constexpr uint32_t kNeverDrawnFlag = 0x10000;
constexpr uint32_t kSurfaceFlag = TileFlag::Surface;
constexpr uint32_t kWindowFlag = 0x4;

// Foliage in front of the player's figure, gathered once per update for the group rule.
std::vector<const CObj*>& FoliageInFront() {
  static std::vector<const CObj*> v;
  return v;
}

bool BoxesOverlap(const ScreenRect& player, const ScreenRect& b) {
  return player.right > b.left && player.left < b.right && player.bottom > b.top && player.top < b.bottom;
}

// True when a land tile before the item in its cell list stands at or above (or, strictly, above)
// the cut height.
bool LandBeforeReaches(const CDrawItem& item, int32_t height, bool strictly) {
  for (const CDrawItem* n = item.prevDraw; n; n = n->prevDraw)
    if (n->IsLandTile() && (strictly ? n->z > height : n->z >= height)) return true;
  return false;
}

bool FoliageHidden(const CObj& o, const CPlayerMobile& player) {
  const int32_t playerRow = player.locX + player.locY, row = o.locX + o.locY;
  const int group = FoliageGroupOf(o.graphic);
  if (group == 0) return BoxesOverlap(player.box, o.box) && playerRow < row;
  for (const CObj* part : FoliageInFront()) {
    if (FoliageGroupOf(part->graphic) != group) continue;
    if (part->locX + part->locY != row) continue;
    const int32_t distance = MapManager::GetDistance(MapPoint{part->locX, part->locY}, MapPoint{o.locX, o.locY});
    if (distance == std::abs(part->graphic - o.graphic)) return true;
  }
  return false;
}

}  // namespace

CullingState& Culling() {
  static CullingState s;
  return s;
}

void culling::ResetForTests() {
  Culling() = CullingState{};
  FoliageInFront().clear();
}

int FoliageGroupOf(int g) {
  static const int kGroups[9][2] = {{3397, 3404}, {3405, 3411}, {3420, 3426}, {3427, 3433}, {3443, 3449},
                                    {3450, 3455}, {3463, 3467}, {3468, 3472}, {4798, 4807}};
  for (int i = 0; i < 9; ++i)
    if (g >= kGroups[i][0] && g <= kGroups[i][1]) return i + 1;
  return 0;
}

int32_t FloodRoofHeight(int32_t best, int32_t x, int32_t y, int32_t z) {
  // The walk of the recursive definition, in the same order: each entry is a roof cell reached,
  // with its roof height and how many of its four neighbours (west, east, north, south) it tried.
  struct Step {
    int32_t x, y, z;
    int next;
  };
  static const int kDx[4] = {-1, 1, 0, 0}, kDy[4] = {0, 0, -1, 1};
  bool visited[kDrawGridSize][kDrawGridSize] = {};
  std::vector<Step> stack;
  stack.reserve(64);
  // Marks a cell and answers the height of its first roof tile within 6 of z, if any.
  auto enter = [&](int32_t cx, int32_t cy, int32_t cz) {
    bool& seen = visited[cy & 63][cx & 63];
    if (seen) return;
    seen = true;
    for (const CDrawItem* n = GetDrawCellHead(cx, cy); n; n = n->nextDraw) {
      if (!n->IsWorldObject() || n->IsMobile() || !(n->GetTileFlags() & kRoofTileFlag)) continue;
      if (std::abs(n->z - cz) > 6) continue;
      best = std::min<int32_t>(best, n->z);
      stack.push_back(Step{cx, cy, n->z, 0});
      return;
    }
  };
  enter(x, y, z);
  while (!stack.empty()) {
    Step& s = stack.back();
    if (s.next == 4) {
      stack.pop_back();
      continue;
    }
    const int i = s.next++;
    const Step from = s;  // entering may grow the stack
    enter(from.x + kDx[i], from.y + kDy[i], from.z);
  }
  return best;
}

void UpdateRoofCutoff() {
  CullingState& c = Culling();
  const int32_t oldCutoff = c.roofCutoff, oldHeight = c.roofHeight;
  c.roofCutoff = c.roofHeight = kNoRoof;
  CPlayerMobile* p = ThePlayer();
  if (!p || !p->inList) return;
  const int32_t x = p->locX, y = p->locY, z = p->z;

  // A ceiling or floor over the player's own cell (windows and foliage do not count; a roof tile
  // only when it is also a surface).
  for (const CDrawItem* n = GetDrawCellHead(x, y); n; n = n->nextDraw) {
    if (n->IsLandTile() || n->IsMobile() || n->z >= c.roofCutoff || n->z <= z + 14) continue;
    const uint32_t f = n->GetTileFlags();
    if (f & (kFoliageFlag | kWindowFlag)) continue;
    if ((f & kRoofTileFlag) && !(f & kSurfaceFlag)) continue;
    c.roofCutoff = n->z;
  }
  c.roofHeight = c.roofCutoff;
  // A roof over the cell in front: its lowest connected part.
  for (const CDrawItem* n = GetDrawCellHead(x + 1, y + 1); n; n = n->nextDraw) {
    if (n->IsLandTile() || n->IsMobile() || n->z >= c.roofCutoff || n->z <= z + 14) continue;
    const uint32_t f = n->GetTileFlags();
    if (!(f & kRoofTileFlag) || (f & (kSurfaceFlag | kWindowFlag))) continue;
    c.roofCutoff = c.roofHeight = n->z;
    c.roofHeight = FloodRoofHeight(n->z, n->locX, n->locY, n->z);
  }

  // Foliage: every listed part of the seasonal list recomputes its flag.
  std::vector<const CObj*>& front = FoliageInFront();
  front.clear();
  const int32_t playerRow = x + y;
  for (CObj* o = Lists().foliage.Head(); o; o = FoliageList::Next(o))
    if (o->inList && BoxesOverlap(p->box, o->box) && playerRow < o->locX + o->locY) front.push_back(o);
  c.foliageRecompute = true;
  for (CObj* o = Lists().foliage.Head(); o; o = FoliageList::Next(o)) {
    if (!o->inList) continue;
    const int before = o->foliageState;
    if (o->IsCulled() != before) DirtyDrawItem(o);
  }
  c.foliageRecompute = false;
  front.clear();

  c.roofCutoff = std::max(c.roofHeight, z + 16);
  if (c.roofCutoff != oldCutoff || c.roofHeight != oldHeight) InvalidateWorldScreen();
}

// ---------------------------------------------------------------------------------------------
// The IsCulled answers

int FlatLandCulled(const CFlatLandTile& self) {
  if (!self.inList) return 1;
  const HeightCut& cut = MapManager::GetHeightCut();
  return cut.on && self.z > cut.height;
}

int SlopedLandCulled(const CSlopedLandTile& self) {
  if (!self.inList) return 1;
  const HeightCut& cut = MapManager::GetHeightCut();
  const int8_t* c = self.corners;
  return cut.on && c[self.highCorners[0]] > cut.height && c[self.highCorners[1]] > cut.height;
}

int ObjectCulled(const CObj& self) {
  if (!self.inList) return 1;
  const CPlayerMobile* player = ThePlayer();
  if (!player) return 1;
  const uint32_t f = self.GetTileFlags();
  const HeightCut& cut = MapManager::GetHeightCut();
  if (cut.on && (LandBeforeReaches(self, cut.height, false) || self.z >= cut.height)) return 1;
  const CullingState& c = Culling();
  if ((f & kRoofTileFlag) && c.roofCutoff != kNoRoof) return 1;
  if (self.z >= c.roofCutoff) return 1;
  if (f & kNeverDrawnFlag) return 1;
  if (!(f & kFoliageFlag)) return 0;
  if (!c.foliageRecompute) return self.foliageState;
  self.foliageState = FoliageHidden(self, *player) ? 1 : 0;
  return self.foliageState;
}

int MobileCulled(const CMobile& self) {
  if (!self.inList) return 1;
  if (self.z >= Culling().roofCutoff) return 1;
  const HeightCut& cut = MapManager::GetHeightCut();
  if (cut.on && LandBeforeReaches(self, cut.height, true)) return 1;
  // Wholly under a roof: every one of five cells around and in front holds a roof or floor at
  // least 20 above the mobile that is itself shown.
  static const int kCells[5][2] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {2, 2}};
  for (const auto& d : kCells) {
    bool covered = false;
    const CDrawItem* n = GetDrawCellHead(self.locX + d[0], self.locY + d[1]);
    for (; n && !covered; n = n->nextDraw) {
      if (n->IsMobile() || n->IsLandTile() || n->IsBigMobComponent() || n->z < self.z + 20) continue;
      covered = (n->GetTileFlags() & (kRoofTileFlag | kSurfaceFlag)) && !n->IsCulled();
    }
    if (!covered) return 0;
  }
  return 1;
}

