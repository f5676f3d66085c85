#include "windows/path_walk.h"

#include "core/config.h"
#include "windows/map_gump.h"
#include "windows/pending_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/path_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"

namespace {

constexpr int kPathNodeCap = 500;
constexpr int kQueuedStepsBeforeWaiting = 3;

PathStepRequest& StepRequest() {
  static PathStepRequest r = &RequestWalkStep;
  return r;
}

// The direction from one cell to its neighbour, or -1.
int StepDirection(const PathNode& from, const PathNode& to) {
  for (int d = 0; d < 8; ++d)
    if (kDirDX[d] == to.x - from.x && kDirDY[d] == to.y - from.y) return d;
  return -1;
}

void BarkOverPlayer(const char* text) {
  if (CPlayerMobile* p = ThePlayer()) p->AddBark(text, 0, 3);
}

}  // namespace

void EndPathWalk() {
  PathWalker& w = ThePathWalker();
  if (!w.walking) return;
  PathManager::FreePath();
  w = PathWalker{};
}

void StepAlongPath() {
  PathWalker& w = ThePathWalker();
  if (!w.walking || PlayerWalk().length >= kQueuedStepsBeforeWaiting) return;
  PathNode* p = w.current;
  PathNode* q = p ? p->routeNext : nullptr;
  const int d = p && q ? StepDirection(*p, *q) : -1;
  // The route is done at its last node; a route whose next node is not a neighbour cannot be
  // walked and ends too.
  if (d < 0) {
    EndPathWalk();
    return;
  }
  // Facing the next node already: step onto it; otherwise this step only turns.
  if (d == w.facing) w.current = q;
  w.facing = d;
  StepRequest()((d + 1) % 8, -1, true);
}

void CMapGump::StartPathfind(int px, int py) {
  const WalkState& walk = PlayerWalk();
  CPlayerMobile* player = ThePlayer();
  if (!Config().allowPathfind || ThePathWalker().walking || walk.blocked || walk.shown < walk.length || !player)
    return;
  CDrawItem* goal = PickDrawItem(px, py, 0);
  if (!goal) return;
  // The start: the map centre advanced by every queued step not yet acknowledged that moves.
  int32_t sx = MapManager::CenterX(), sy = MapManager::CenterY(), sz = MapManager::CenterZ();
  for (int i = 0; i < walk.length && i < 4; ++i) {
    const WalkStep& s = walk.queue[i];
    if (s.acknowledged || (s.direction & 7) != (s.facingBefore & 7)) continue;
    sx += kDirDX[s.direction & 7];
    sy += kDirDY[s.direction & 7];
    sz = s.targetZ;
  }
  PathNode* found = PathManager::FindPath(sx, sy, sz, goal->locX, goal->locY, goal->z, kPathNodeCap, 0);
  if (!found) found = PathManager::FindPath(sx, sy, sz, goal->locX, goal->locY, goal->z, kPathNodeCap, 1);
  if (!found) {
    BarkOverPlayer("Can't get there");
    return;
  }
  StartPathWalk(found, player->direction & 7);
  BarkOverPlayer("Pathfinding!");
}

void SetPathStepRequestForTests(PathStepRequest request) { StepRequest() = request ? request : &RequestWalkStep; }
