// The movement rules: which cells the player can enter and at which height, from the land and the
// objects of the draw grid's cells.
#include <algorithm>
#include <cstdlib>

#include "core/app.h"
#include "platform/message_box.h"
#include "world/draw_grid.h"
#include "world/land_tiles.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

// Land with these ids gets no surface entry, so it neither blocks nor carries the player.
bool SkippedLand(uint16_t id) { return id == 2 || (id >= 430 && id <= 437) || id == 475; }

// Objects a ghost walks through.
bool GhostPassable(uint16_t graphic) {
  return graphic == 1682 || graphic == 1781 || graphic == 1782 || graphic == 2118 || graphic == 2163;
}

// A result of 0 keeps the object out of the surface list. An impassable object only blocks, while
// a passable surface both blocks from below and can be stood on. In mode 3 the 0x80 tile bit alone
// decides.
int16_t ObjectFlags(const CObj& o, int mode) {
  const uint32_t f = o.GetTileFlags();
  if (mode == 3) return (f & 0x80) ? 6 : 0;
  int16_t flags = (f & (TileFlag::Impassable | TileFlag::Surface)) ? SurfaceFlag::Blocks : 0;
  if (!(f & TileFlag::Impassable)) {
    if (f & TileFlag::Surface) flags |= SurfaceFlag::Surface;
    if (f & TileFlag::Stair) flags |= SurfaceFlag::Stair;
  }
  if (mode == 1) {
    bool through = GhostPassable(o.graphic);
    if (!o.IsDynamic())
      through = through || (f & 0x20000000u);
    else
      through = through || o.IsMovable() || (f & 0x20000000u);
    // Only the blocking bit goes; the surface and stair bits stay, so an object that can be walked
    // through may still be stood on.
    if (through) flags &= ~SurfaceFlag::Blocks;
  }
  if (o.IsDynamic() && ((o.graphic >= 14662 && o.graphic <= 14692) || o.graphic == 130)) flags &= ~SurfaceFlag::Blocks;
  return flags;
}

}  // namespace

// Picks the diagonal whose two ends differ less, with a tie giving 1. Corners 0, 10, 0, 0 differ
// by 10 and by 0, so the result is 1 and the middle height comes from c[0] and c[2].
int LandTileDiagonal(const int8_t c[4]) { return std::abs(c[1] - c[3]) >= std::abs(c[0] - c[2]) ? 1 : 0; }

// Offset 0 is the middle of the cell, 2 its edge in theDir and 1 the mean of both. Even directions
// end between two corners, odd ones on a corner. Corners 0, 10, 0, 0 with diagonal 1 and direction
// 1 give 0, 5 and 10 for offsets 0, 1 and 2.
int GetZVal(const int8_t c[4], int diagonal, int theOffset, int theDir) {
  int m = diagonal == 1 ? (c[2] + c[0]) >> 1 : (c[3] + c[1]) >> 1;
  if (theOffset == 0) return m;
  if (theOffset != 1 && theOffset != 2) {
    static bool shown = false;
    if (!shown) {
      shown = true;
      platform::ShowMessageBox("Someone tried to call GetZVal with theOffset not between 0 and 2", "Bugger",
                               platform::MB_OK);
    }
    return m;
  }
  if (theDir < 0 || theDir > 7) {
    platform::ShowMessageBox("Someone tried to call GetZVal with theDir not between 0 and 7", "Bugger",
                             platform::MB_OK);
    return m;
  }
  int edge = 0;
  switch (theDir) {
    case 0: edge = (c[1] + c[0]) >> 1; break;
    case 1: edge = c[1]; break;
    case 2: edge = (c[2] + c[1]) >> 1; break;
    case 3: edge = c[2]; break;
    case 4: edge = (c[3] + c[2]) >> 1; break;
    case 5: edge = c[3]; break;
    case 6: edge = (c[3] + c[0]) >> 1; break;
    default: edge = c[0]; break;
  }
  return theOffset == 1 ? (m + edge) >> 1 : edge;
}

// The body is tested before the mount, so mode 1 wins over mode 3. Without a player the mode is 0.
int PlayerMovementMode() {
  const CPlayerMobile* p = ThePlayer();
  if (!p) return 0;
  if (p->IsAltHumanBody() || p->graphic == 987) return 1;
  const CDynamicObj* mount = p->Equipment(25);
  if (mount && mount->graphic == 16051) return 3;
  return 0;
}

// Entries come from the top of the draw cell downward, with mobiles last, and are not sorted by
// height. Once the array is full the rest is left out.
int GetSurfaceList(SurfaceEntry* out, int32_t x, int32_t y, int mode) {
  int n = 0;
  for (CDrawItem* it = GetTopDrawItem(x, y); it && n < kMaxSurfaceEntries; it = it->prevDraw) {
    if (it->IsEffect()) continue;
    if (it->IsLandTile()) {
      const uint16_t id = LandIdOf(*it);
      if (SkippedLand(id)) continue;
      const uint32_t lf = LandTile(id).flags;
      int16_t flags = 0;
      // Mode 3 turns to a different tile bit: land with 0x80 is open to it and other land only
      // blocks, whereas the other modes close land with 0x40.
      if (mode == 3)
        flags = (lf & 0x80) ? 7 : 1;
      else
        flags = (lf & 0x40) ? 1 : 7;
      const int top = it->GetTopZ(), low = it->GetMinZ();
      out[n++] = SurfaceEntry{flags, static_cast<int16_t>(low), static_cast<int16_t>(top),
                              static_cast<int16_t>(top - low), it};
      continue;
    }
    // Mobiles are passed over here because they are taken from the mobile list below, by location.
    if (!it->IsWorldObject() || it->IsPlayer() || it->IsMobile()) continue;
    auto* o = static_cast<CObj*>(it);
    const int16_t flags = ObjectFlags(*o, mode);
    if (!flags) continue;
    out[n++] = SurfaceEntry{flags, o->z, static_cast<int16_t>(o->GetTopZ()), static_cast<int16_t>(o->GetHeight()), o};
  }
  if (CApp::Instance().currentFacet != 0 || mode == 1) return n;
  const CPlayerMobile* player = ThePlayer();
  for (CMobile* m = Lists().mobiles.Head(); m && n < kMaxSurfaceEntries; m = MobileList::Next(m)) {
    if (m->IsPlayer() || m->outOfWorld || m->locX != x || m->locY != y) continue;
    int16_t flags = 0;
    if (mode == 0) {
      // A player with full stamina passes through others, and these alternate bodies do not block.
      // In mode 3 a mobile is still listed, but with flags 0, which CanMoveTo ignores.
      if ((player && player->stamina == player->maxStamina) || m->IsAltHumanBody()) continue;
      flags = SurfaceFlag::Blocks;
    }
    // Entries for mobiles have a null item, so a reader must test it before use.
    out[n++] = SurfaceEntry{flags, m->z, static_cast<int16_t>(m->z + 16), 16, nullptr};
  }
  return n;
}

// The x and y are those of the target cell; the cell being left is found by stepping back. The
// floor is the height the player stands on and climb the highest one in reach, including a margin
// of 2. Flat land at 0 with the player at 0 gives floor 0 and climb 2.
StandingHeights GetStandingHeights(int32_t x, int32_t y, int32_t z, int direction, int mode) {
  StandingHeights h{-128, z};
  SurfaceEntry entries[kMaxSurfaceEntries];
  const int n = GetSurfaceList(entries, x - kDirDX[direction & 7], y - kDirDY[direction & 7], mode);
  for (int i = 0; i < n; ++i) {
    const SurfaceEntry& e = entries[i];
    if (e.item && e.item->IsLandTile()) {
      // Land above the player, as over a cave, is no support and is ignored.
      if (e.top <= z) {
        const int edge = e.item->GetCornerZ(direction & 7);
        h.floor = std::max(h.floor, edge);
        h.climb = std::max(h.climb, edge);
      }
      continue;
    }
    if ((e.flags & SurfaceFlag::Blocks) && e.top <= z) h.floor = std::max<int32_t>(h.floor, e.top);
    // Standing on a stair extends the reach to its full height: base 0 and height 10 allow a climb
    // of at least 12, and the floor drops to the base or lower.
    if ((e.flags & SurfaceFlag::Stair) && e.top == z) {
      h.climb = std::max<int32_t>(h.climb, e.z + e.height);
      h.floor = std::min<int32_t>(h.floor, e.z);
    }
  }
  h.climb += 2;
  return h;
}

// Sorts the target cell's surfaces by height and looks for gaps between blockers in which the
// player fits. On failure *newZ becomes -128; newZ may be null. Walkable flat land at 0 in both
// cells leaves the gap from 0 to the sky, so the result is 0.
bool CanMoveTo(int32_t x, int32_t y, int32_t z, int direction, int32_t* newZ) {
  const int mode = PlayerMovementMode();
  const StandingHeights standing = GetStandingHeights(x, y, z, direction, mode);
  SurfaceEntry e[kMaxSurfaceEntries + 1];
  int n = GetSurfaceList(e, x, y, mode);
  // By height, then by their own height; equal entries keep their order (a cell holds a few).
  for (int i = 1; i < n; ++i) {
    const SurfaceEntry entry = e[i];
    int j = i;
    for (; j > 0 && (e[j - 1].z > entry.z || (e[j - 1].z == entry.z && e[j - 1].height > entry.height)); --j)
      e[j] = e[j - 1];
    e[j] = entry;
  }
  // The extra array element is for this entry. Without it the space above the last real blocker
  // would not be examined.
  e[n++] = SurfaceEntry{SurfaceFlag::Blocks, 128, 128, 128, nullptr};  // the sky

  const int32_t current = std::max(z, standing.floor);
  int32_t top = standing.floor, highest = -128, best = 1000000, result = -128;
  for (int i = 0; i < n; ++i) {
    const SurfaceEntry& blocker = e[i];
    if (!(blocker.flags & SurfaceFlag::Blocks)) continue;
    // At least 16 free units are needed: over a floor of 0, a blocker at 16 leaves room and one at
    // 15 does not.
    if (blocker.z - top > 15 && i > 0) {
      // A surface below the blocker with room to stand under it, within reach.
      for (int j = i - 1; j >= 0; --j) {
        const SurfaceEntry& q = e[j];
        if (!(q.flags & (SurfaceFlag::Surface | SurfaceFlag::Stair))) continue;
        const int32_t t = q.top;
        // A surface below the top of a blocker already passed is buried in it and cannot be stood
        // on.
        if (t < highest || blocker.z - t <= 15) continue;
        // A surface must have its top within reach, a stair only its base, which is how stairs can
        // be climbed beyond the margin of 2.
        const bool reachable = ((q.flags & SurfaceFlag::Surface) && t <= standing.climb) ||
                               ((q.flags & SurfaceFlag::Stair) && q.z <= standing.climb);
        if (!reachable) continue;
        // Of several possible heights the one nearest to the player's current height wins; on a
        // tie the first one found stays.
        const int32_t distance = std::abs(current - t);
        if (distance < best) {
          best = distance;
          result = t;
        }
      }
    }
    top = std::max<int32_t>(top, blocker.top);
    highest = std::max<int32_t>(highest, blocker.top);
  }
  if (newZ) *newZ = result;
  return result != -128;
}

// Gives the position the player will have once the pending steps are done. Turns and acknowledged
// entries add nothing.
QueuedWalkEnd WalkEndOfQueue() {
  const WalkState& w = PlayerWalk();
  QueuedWalkEnd end{MapManager::CenterX(), MapManager::CenterY(), MapManager::CenterZ()};
  for (int i = 0; i < w.length && i < kWalkQueueSize; ++i) {
    const WalkStep& e = w.queue[i];
    if (e.acknowledged || e.IsTurn()) continue;
    end.x += kDirDX[e.direction & 7];
    end.y += kDirDY[e.direction & 7];
    end.z = e.targetZ;
  }
  return end;
}

int FacingAfterQueue(const CPlayerMobile& player) {
  const WalkState& w = PlayerWalk();
  return w.length > 0 ? w.queue[w.length - 1].direction & 7 : player.direction & 7;
}

// The direction is both input and output, since a blocked diagonal may be replaced by a neighbour.
// A true result can also mean a mere turn: the way is blocked but the direction differs from the
// facing, and *outZ keeps the starting height.
bool GetStepZ(int& direction, bool check, int32_t* outZ) {
  const CPlayerMobile* p = ThePlayer();
  if (!p) return false;
  direction &= 7;
  const int facing = FacingAfterQueue(*p);
  const QueuedWalkEnd start = WalkEndOfQueue();
  const int32_t sx = start.x, sy = start.y, sz = start.z;
  if (outZ) *outZ = sz;
  // Without the check no cell is examined, and only a change of facing counts.
  if (!check) return direction != facing;

  const bool surface = MapManager::CenterOnSurface();
  auto tryStep = [&](int d, int32_t* z) {
    const MapPoint t = surface ? MapManager::WrapOnSurface(sx + kDirDX[d], sy + kDirDY[d])
                               : MapPoint{sx + kDirDX[d], sy + kDirDY[d]};
    return CanMoveTo(t.x, t.y, sz, d, z);
  };
  int32_t z = 0;
  if ((direction & 1) == 0) {
    if (tryStep(direction, &z)) {
      if (outZ) *outZ = z;
      return true;
    }
    return direction != facing;
  }
  // Odd directions are diagonals, and both straight neighbours must be free as well. For direction
  // 7 these are 6 and 0.
  const int left = (direction - 1) & 7, right = (direction + 1) & 7;
  int32_t leftZ = 0, rightZ = 0;
  const bool diagonal = tryStep(direction, &z);
  const bool leftFree = tryStep(left, &leftZ);
  const bool rightFree = tryStep(right, &rightZ);
  if (diagonal && leftFree && rightFree) {
    if (outZ) *outZ = z;
    return true;
  }
  // When the diagonal fails the player slides along a free side, the right one if both are free.
  if (rightFree || leftFree) {
    direction = rightFree ? right : left;
    if (outZ) *outZ = rightFree ? rightZ : leftZ;
    return true;
  }
  return direction != facing;
}
