// The player's step animation with the view that follows it, and the server's pathfinding request.
#include "world/player_movement.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/app.h"
#include "core/view_state.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_windows.h"
#include "world/path_manager.h"
#include "world/player_object.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"


namespace {

// Shared by PathfindTo, which counts it down, and ResetForTests, which sets it back.
int& PathfindCountdown() {
  static int countdown = 20;
  return countdown;
}

// Frames the step being shown takes; never below 1. Bodies of 1000 and above measure as body 50,
// as for every other mobile.
int FramesPerTile(const CPlayerMobile& p, const WalkStep& e, const WalkState& w) {
  const MovementEntry m = MovementTableEntry(p.graphic >= 1000 ? 50 : p.graphic);
  int frames = e.running ? m.run : m.walk;
  // Something in equipment slot 25 halves the frames, so 7 becomes 3, and takes precedence over a
  // fall. Otherwise a fall lengthens the walking time by two frames for every full 11 units of
  // height: a drop of 33 adds 6.
  if (p.Equipment(25))
    frames /= 2;
  else if (w.falling)
    frames = m.walk + ((w.fallStart - w.fallTarget) / 11) * 2;
  return std::max(1, frames);
}

constexpr int kCryPan = 5;

void CryOut(CPlayerMobile& p) {
  const CApp& app = CApp::Instance();
  p.AddBark("ouch!", app.speechHue, app.speechFont, 0, 0);
  // Picks one of five consecutive sounds, from 331 on for an odd graphic and from 340 on for an
  // even one.
  const int first = (p.graphic & 1) ? 331 : 340;
  WorldActions().playSoundIfEnabled(first + WorldRandom() % 5, kCryPan, 0);
}

// The step of the entry at the head of the animation is complete.
void FinishStep(CPlayerMobile& p, WalkState& w, const WalkStep& e) {
  // Tested before the falling flag is cleared below. A drop of 22 or more brings the cry, one of
  // 21 does not.
  if (w.falling && !p.IsAltHumanBody() && w.fallStart - w.fallTarget > 21) CryOut(p);
  w.falling = 0;
  w.frames = 0;
  w.running = e.running;
  p.direction = e.direction;
  // A turn changes the direction only; the cell and height stay.
  if (!e.IsTurn()) {
    p.locX = static_cast<int16_t>(p.locX + kDirDX[e.direction & 7]);
    p.locY = static_cast<int16_t>(p.locY + kDirDY[e.direction & 7]);
    p.z = e.targetZ;
  }
  if (e.acknowledged) {
    // An acknowledged step leaves the queue and the later ones move up, so shown already points at
    // the next step. With shown 1 and length 3, the length becomes 2 and shown stays 1. An
    // unacknowledged step remains queued and shown moves past it instead.
    std::copy(w.queue + w.shown + 1, w.queue + kWalkQueueSize, w.queue + w.shown);
    --w.length;
    WindowServices().closeUnreachableContainers();
  } else {
    ++w.shown;
  }
}

// The view follows the player: the picture scrolls by what the view moved, or is redrawn whole
// after a jump.
void FollowWithView(CPlayerMobile& p) {
  // A copy is needed, because CalcStepPosition overwrites the shared scroll position.
  const ViewScroll before = TheViewScroll();
  p.CalcStepPosition();
  // Old minus new, since the picture moves against the view: a view going from 100 to 122 shifts
  // the picture by -22.
  const int32_t dx = before.x - TheViewScroll().x, dy = before.y - TheViewScroll().y;
  MovementHooks().scrollWeather(dx, dy);
  MovementHooks().shiftMissiles(dx, dy);
  if (dx || dy) {
    if (std::abs(dx) < GetScreenWidth() && std::abs(dy) < GetScreenHeight() / 2)
      DrawHooks().scrollView(dx, dy);
    else
      InvalidateWorldScreen();
  }
  MovementHooks().repositionBarks();
}

// The phase of a step as a land height offset (0 middle, 1 half-way, 2 edge); a long step's later
// frames stand in the middle.
int LandPhase(int phase) { return std::clamp(phase, 0, 2); }

}  // namespace

WalkState& PlayerWalk() {
  static WalkState w;
  return w;
}

PlayerMovementHooks& MovementHooks() { return HookTableInstance<PlayerMovementHooks>(); }
[[maybe_unused]] const bool g_movementHooksMadeAtLoad = (MovementHooks(), true);

void player_walk::ResetForTests() {
  PlayerWalk() = WalkState{};
  PathfindCountdown() = 20;
}

// The part of the way covered so far, in pixels, with whole-number division. Frame 2 of 8 in
// direction 1 gives 44 * 2 / 8 = 11, and frame 0 gives no offset in any direction.
void StepPixelOffset(int direction, int frame, int frames, int32_t& x, int32_t& y) {
  const int n = frame, f = std::max(1, frames);
  x = y = 0;
  switch (direction & 7) {
    case 0: x = 22 * n / f, y = -22 * n / f; break;
    case 1: x = 44 * n / f; break;
    case 2: x = 22 * n / f, y = 22 * n / f; break;
    case 3: y = 44 * n / f; break;
    case 4: x = -22 * n / f, y = 22 * n / f; break;
    case 5: x = -44 * n / f; break;
    case 6: x = -22 * n / f, y = -22 * n / f; break;
    default: y = -44 * n / f; break;
  }
}

int PlayerStepDirection() {
  const WalkState& w = PlayerWalk();
  // When every queued step has been shown and awaits its acknowledgement, shown equals the length
  // and the answer is -1.
  if (w.length <= 0 || w.shown < 0 || w.shown >= w.length || w.shown >= kWalkQueueSize) return -1;
  return w.queue[w.shown].direction & 7;
}

void UpdatePlayerStep() {
  CPlayerMobile* p = ThePlayer();
  if (!p || DeathFadeCounter() != 0) return;
  WalkState& w = PlayerWalk();
  const bool waiting = w.shown >= 0 && w.shown < w.length && w.shown < kWalkQueueSize;
  // This is set anew on every frame of the step. The start height holds steady because the
  // player's z changes only when the step is finished.
  if (waiting && w.queue[w.shown].bigDrop) {
    w.falling = 1;
    w.fallStart = p->z;
    w.fallTarget = w.queue[w.shown].targetZ;
  } else {
    w.falling = 0;
  }
  if (p->inList) {
    if (w.length > 0 && p->standing) {
      p->standing = 0;
      p->RemoveFromDrawList();
      p->AddToDrawList();
    } else if (w.length == 0 && !p->standing) {
      p->standing = 1;
      w.stepCounter = 3;
      p->RemoveFromDrawList();
      p->AddToDrawList();
    }
  }
  if (!waiting) return;
  // In this mode the animation holds until the step at hand is acknowledged.
  if (w.acknowledgedOnly && !w.queue[w.shown].acknowledged) return;

  // Must be a copy: FinishStep may shift the queue, and a reference would then name the following
  // step.
  const WalkStep e = w.queue[w.shown];
  p->StopAnimation();
  p->UpdateEquipmentLights();
  const bool listed = p->inList != 0;
  // The player leaves the draw list before the cell and height can change, and is added again once
  // the new position is known.
  if (listed) p->RemoveFromDrawList();
  p->lastMoveTime = WorldNow();
  ++w.stepCounter;
  ++w.frames;
  // Relies on the fall values set above for this same step.
  w.framesPerTile = FramesPerTile(*p, e, w);
  const int16_t oldX = p->locX, oldY = p->locY, oldZ = p->z;
  // A turn is complete on its first frame.
  if (w.frames >= w.framesPerTile || e.IsTurn()) FinishStep(*p, w, e);
  // A finished step has set frames back to 0, so the offset drops to zero in the same update in
  // which the player's cell moves on.
  StepPixelOffset(e.direction, w.frames, w.framesPerTile, w.stepOffsetX, w.stepOffsetY);
  FollowWithView(*p);
  if (listed || !p->outOfWorld) p->AddToDrawList();
  if (p->locX != oldX || p->locY != oldY || p->z != oldZ) MovementHooks().updateRoofCutoff();
}

void CPlayerMobile::CalcStepPosition() {
  const WalkState& w = PlayerWalk();
  int32_t fallZ = w.fallStart;
  // The fall runs from the start height at frame 2 to the target at the last frame. From 40 to 10
  // over 8 frames, frame 5 gives 40 - 30 * 3 / 6 = 25. Requiring more than 2 frames keeps the
  // divisor above zero.
  if (w.frames > 1 && w.framesPerTile > 2)
    fallZ = w.fallStart + (w.fallTarget - w.fallStart) * (w.frames - 2) / (w.framesPerTile - 2);
  const int facing = direction & 7;
  // From frame 3 on the height comes from the cell being entered, seen from its opposite side, and
  // the phase runs back towards the middle: frame 3 gives 1, frame 4 and later give 0. Up to frame
  // 2 it comes from the player's own cell, and the phase is the frame number.
  if (w.frames > 2 && w.shown >= 0 && w.shown < w.length && w.shown < kWalkQueueSize) {
    const WalkStep& e = w.queue[w.shown];
    const int sd = e.direction & 7;
    drawZ = DrawZFrom(locX + kDirDX[sd], locY + kDirDY[sd], e.targetZ, (facing + 4) & 7, LandPhase(4 - w.frames),
                      w.falling != 0, fallZ);
  } else {
    drawZ = DrawZFrom(locX, locY, z, facing, LandPhase(w.frames), w.falling != 0, fallZ);
  }
  ViewScroll& view = TheViewScroll();
  // One cell further in x moves the view by 22 in both directions, and one unit of height moves it
  // up by 4, so a drawZ higher by 5 lowers view.y by 20.
  view.x = (locX - locY + MapManager::Geometry().mapWidth) * 22 + w.stepOffsetX - GetScreenWidth() / 2 + 1;
  view.y = (locX + locY) * 22 + w.stepOffsetY - drawZ * 4 - GetScreenHeight() / 2 + 23;
}

void PathfindTo(int32_t x, int32_t y, int32_t z) {
  int& countdown = PathfindCountdown();
  // Only one call in 19 gets through: the first lowers the count from 20 to 19, and the 19th
  // brings it to 1. The count restarts even when there is no player.
  if (--countdown > 1) return;
  countdown = 20;
  CPlayerMobile* p = ThePlayer();
  if (!p) return;
  char text[80];
  std::snprintf(text, sizeof text, "%d %d %d", x, y, z);
  p->AddBark(text, 0, 0, 0, 0);
  // The search starts at the map's centre, examines at most 500 nodes and accepts a cell next to
  // the target.
  PathNode* goal = PathManager::FindPath(MapManager::CenterX(), MapManager::CenterY(), MapManager::CenterZ(), x, y, z,
                                         500, 1);
  if (!goal) {
    ThePathWalker().walking = false;
    return;
  }
  // Has to follow FindPath, which stops the walker and clears its route before searching.
  StartPathWalk(goal, p->direction & 7);
  std::snprintf(text, sizeof text, "Pathfinding to %d, %d, %d.", x, y, z);
  p->AddBark(text, 0, 0, 0, 0);
}
