// The walk queue: requests, acknowledgements, rejections, server steps and the resynchronisation
// when the two sides lose step.
#include <algorithm>

#include "core/config.h"
#include "core/game_clock.h"
#include "platform/key_translation.h"
#include "platform/window.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_windows.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

// The byte wraps from 255 to 1, skipping 0, so 0 is used only for the first step after a reset.
void AdvanceSequence(WalkState& w) {
  w.sequence = static_cast<uint8_t>(w.sequence + 1);
  if (w.sequence == 0) w.sequence = 1;
}

// The queue and the server disagree: walking stops until the server places the player again; the
// server is asked to do so once.
void LoseWalkSync(WalkState& w) {
  if (!w.resyncSent) {
    WorldActions().sendResyncRequest();
    w.resyncSent = 1;
  }
  // Both RequestWalkStep and ServerWalkStep return early while this is set; ResetWalkToPosition
  // and ResetWalkState clear it.
  w.blocked = 1;
  w.shown = 0;
  w.length = 0;
}

// AckWalkStep without the count of pending requests (server steps acknowledge themselves).
void AcknowledgeQueued(WalkState& w, uint8_t sequence) {
  int index = -1;
  for (int i = 0; i < w.length && i < kWalkQueueSize; ++i)
    if (w.queue[i].sequence == sequence) {
      index = i;
      break;
    }
  if (index >= 0) {
    WalkStep& e = w.queue[index];
    // The map centre moves on the acknowledgement, not on the request, and a turn leaves it where
    // it is.
    if (!e.IsTurn()) MapManager::MoveCenter(kDirDX[e.direction & 7], kDirDY[e.direction & 7], e.targetZ);
    // Entries from index shown onwards have not been shown yet, so the step is only marked and
    // stays queued.
    if (index >= w.shown) {
      e.acknowledged = 1;
      return;
    }
    // A step already shown must be the oldest one. Its slot is closed by shifting the rest down,
    // and both counters drop together to keep shown within length. A shown step further back, or
    // an unknown sequence, falls through to LoseWalkSync.
    if (index == 0) {
      std::copy(w.queue + 1, w.queue + kWalkQueueSize, w.queue);
      --w.length;
      --w.shown;
      return;
    }
  }
  LoseWalkSync(w);
}

// Appends an entry for a step that GetStepZ allowed.
WalkStep& QueueStep(WalkState& w, const CPlayerMobile& p, int direction, int32_t z, int running) {
  // The caller must have checked that length is below kWalkQueueSize, as the slot is written
  // unchecked.
  WalkStep& e = w.queue[w.length];
  e.sequence = w.sequence;
  e.acknowledged = 0;
  e.running = running ? 1 : 0;
  e.facingBefore = static_cast<uint8_t>(FacingAfterQueue(p));
  e.requestTick = WorldNow();
  e.targetZ = static_cast<int8_t>(z);
  e.direction = static_cast<uint8_t>(direction & 7);
  // Set only for a real step falling more than 10: from z 20 to 9 counts, from 20 to 10 does not.
  // IsTurn is asked after the direction and the earlier facing are stored.
  e.bigDrop = (!e.IsTurn() && p.z - z > 10) ? 1 : 0;
  ++w.length;
  return e;
}

bool PointerDecidesRun() { return !MovementHooks().pointerNear(); }

void StopFollowing() {
  CPlayerMobile* p = ThePlayer();
  if (!p || !p->following) return;
  p->AddBark("Stopped following.", 0, 3, 0, 0);
  p->following = 0;
  PlayerWalk().acknowledgedOnly = 0;
}

}  // namespace

// Directions arrive as 1 to 8 and become 0 to 7. Nothing is queued or sent unless walking is
// unblocked, the queue has room, the game is connected and GetStepZ allows the step; the request
// time is stamped even on refusal.
bool RequestWalkStep(int directionPlusOne, int running, bool checkMoves) {
  WalkState& w = PlayerWalk();
  w.lastRequestTime = static_cast<uint32_t>(GetGameTime());
  if (w.blocked) return false;
  int direction = (directionPlusOne - 1) & 7;
  CPlayerMobile* p = ThePlayer();
  if (!p || w.length >= kWalkQueueSize || !MovementHooks().gameConnected()) return false;
  int32_t z = 0;
  if (!GetStepZ(direction, checkMoves, &z)) return false;
  int run = running;
  // The alwaysRun setting overrides the caller; otherwise -1 leaves the choice to the pointer's
  // distance, and other values pass through.
  if (Config().alwaysRun)
    run = 1;
  else if (running == -1)
    run = PointerDecidesRun() ? 1 : 0;
  const WalkStep& e = QueueStep(w, *p, direction, z, run);

  // Running sets the top bit, so direction 2 goes out as 0x82. The walk key is taken only here, so
  // a refused step uses none up.
  WorldActions().sendWalkRequest(static_cast<uint8_t>(e.direction | (e.running ? 0x80 : 0)), e.sequence,
                                 p->PopWalkKey());
  ++w.pending;
  AdvanceSequence(w);
  WindowServices().closeUnreachableContainers();
  return true;
}

void AckWalkStep(uint8_t sequence) {
  WalkState& w = PlayerWalk();
  // The guard keeps an unexpected acknowledgement from taking the count below zero.
  if (w.pending > 0) --w.pending;
  AcknowledgeQueued(w, sequence);
}

void ResetWalkToPosition(int32_t sequence, int32_t x, int32_t y, int32_t z) {
  WalkState& w = PlayerWalk();
  CPlayerMobile* p = ThePlayer();
  w.pending = 0;
  // The player leaves the draw list before the position changes and rejoins it once the new one is
  // stored.
  if (p && p->inList) p->RemoveFromDrawList();
  w.frames = 0;
  w.sequence = 0;
  w.length = w.shown = 0;
  w.stepOffsetX = w.stepOffsetY = 0;
  w.blocked = 0;
  // With -1 the map centre stands and the player is moved onto it, z untouched; any other value
  // moves both to the given position.
  if (sequence == -1) {
    if (p) {
      p->locX = static_cast<int16_t>(MapManager::CenterX());
      p->locY = static_cast<int16_t>(MapManager::CenterY());
    }
  } else {
    MapManager::SetCenter(x, y, z, MapManager::AreaKey());
    if (p) {
      p->locX = static_cast<int16_t>(x);
      p->locY = static_cast<int16_t>(y);
      p->z = static_cast<int16_t>(z);
    }
  }
  if (!p) return;
  if (!p->outOfWorld) p->AddToDrawList();
  InvalidateWorldScreen();
  p->CalcStepPosition();
  MovementHooks().updateRoofCutoff();
}

void ServerWalkStep(int direction) {
  WalkState& w = PlayerWalk();
  w.lastRequestTime = static_cast<uint32_t>(GetGameTime());
  if (w.blocked) return;
  // Losing sync empties the queue, so QueueStep below writes slot 0 rather than past the end.
  if (w.length >= kWalkQueueSize) LoseWalkSync(w);
  CPlayerMobile* p = ThePlayer();
  if (!p || !MovementHooks().gameConnected()) return;
  int d = direction & 7;
  int32_t z = 0;
  if (!GetStepZ(d, true, &z)) return;
  // The sequence is copied out before AdvanceSequence, so the entry just queued can acknowledge
  // itself. Pending stays unchanged because no request was sent.
  const uint8_t used = QueueStep(w, *p, d, z, PointerDecidesRun() ? 1 : 0).sequence;
  AdvanceSequence(w);
  AcknowledgeQueued(w, used);
}

void ResetWalkState() {
  WalkState& w = PlayerWalk();
  w.stepCounter = w.frames = 0;
  w.sequence = 0;
  w.shown = w.length = 0;
  w.running = 0;
  w.blocked = 0;
  w.acknowledgedOnly = 0;
  w.pending = 0;
}

void WalkByKey(int directionPlusOne, uint32_t keyData) {
  StopFollowing();
  const WalkState& w = PlayerWalk();
  // Bit 30 of a Windows key-down message marks auto-repeat. A held key waits until the queued
  // steps are all shown, while a fresh press may queue further ahead.
  if ((keyData & 0x40000000u) && (w.blocked || w.shown != w.length)) return;
  const bool control = platform::ModifierDown(platform::VK_CONTROL);
  RequestWalkStep(directionPlusOne, control ? 1 : 0, true);
}

void WalkByMouse(int directionPlusOne, int running) {
  StopFollowing();
  const WalkState& w = PlayerWalk();
  // Mouse walking asks for another step only once the queue has been shown to its end.
  if (w.blocked || w.shown < w.length) return;
  RequestWalkStep(directionPlusOne, running, true);
}
