#include "windows/path_walk.h"

#include "core/config.h"
#include "windows/map_gump.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/path_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/world_actions.h"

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
  CPlayerMobile* player = ThePlayer();
  // A step still being shown does not hold the route back: the right press before this release
  // asked for one (the tick walks toward the pointer while the button is down), and the route
  // starts where the queued steps end, facing as the last of them faces.
  if (!Config().allowPathfind || ThePathWalker().walking || PlayerWalk().blocked || !player) return;
  CDrawItem* goal = WorldActions().pickDrawItem(px, py, 0);
  if (!goal) return;
  const QueuedWalkEnd start = WalkEndOfQueue();
  PathNode* found = PathManager::FindPath(start.x, start.y, start.z, goal->locX, goal->locY, goal->z, kPathNodeCap, 0);
  if (!found) found = PathManager::FindPath(start.x, start.y, start.z, goal->locX, goal->locY, goal->z, kPathNodeCap, 1);
  if (!found) {
    BarkOverPlayer("Can't get there");
    return;
  }
  StartPathWalk(found, FacingAfterQueue(*player));
  BarkOverPlayer("Pathfinding!");
}

void SetPathStepRequestForTests(PathStepRequest request) { StepRequest() = request ? request : &RequestWalkStep; }
