// The movement of mobiles other than the player: the queue of server steps, the per-world-step
// advance, the drawn height of a stepping figure, idle animations and footsteps.
#include <cstdlib>

#include "core/config.h"
#include "core/game_clock.h"
#include "platform/message_box.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/object_windows.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

// MovesPerTile with 0 replaced by 1 (after one message box per run).
int StepFramesOf(CMobile& m) {
  int n = MovesPerTile(m);
  if (n == 0) {
    static bool shown = false;
    if (!shown) {
      shown = true;
      platform::ShowMessageBox("MovesPerTile()==0", "UpdateMovement:", platform::MB_OK);
    }
    n = 1;
  }
  return n;
}

// The direction is compared with its running bit and the hue is not compared at all, so an update
// that changes only the hue counts as a repeat.
bool SameStep(const MobileStep& a, const ObjectUpdate& u) {
  return a.x == u.x && a.y == u.y && a.z == u.z && a.direction == u.direction && a.statusFlags == u.statusFlags &&
         a.body == u.graphic;
}

bool LightInLayer(const CMobile& m, int layer) {
  const CDynamicObj* item = m.Equipment(layer);
  return item && (item->GetTileFlags() & TileFlag::LightSource);
}

}  // namespace

// This writes to the mobile: a graphic of 1000 or more is replaced for good before the table
// lookup. Falling takes precedence over running and adds two frames for each full 11 units of the
// drop, so a fall of 30 adds 30 / 11 * 2 = 4 frames to the walk value.
int MovesPerTile(CMobile& m) {
  if (m.graphic >= 1000) m.graphic = 50;
  MovementEntry e = MovementTableEntry(m.graphic);
  if (m.falling) return e.walk + (m.fallHeight / 11) * 2;
  if (m.running) return e.run;
  return e.walk;
}

// Steps wait here until StepTick starts them, so the location fields lag behind the server by up
// to four steps. A fifth waiting update empties the queue instead of joining it.
void CMobile::QueueStep(const ObjectUpdate& u) {
  lastMoveTime = WorldNow();
  if (stepQueueCount >= 4) {
    // The server ran ahead of what was shown: jump to the newest position.
    bool wasListed = inList != 0;
    // The figure leaves the draw list while its old position still stands and is filed again only
    // after the fields have changed.
    if (wasListed) RemoveFromDrawList();
    locX = u.x;
    locY = u.y;
    z = u.z;
    // One remaining frame makes the next StepTick take its moving branch, count down to 0 and
    // clear the pixel offsets of the abandoned step.
    stepFrames = 1;
    graphic = u.graphic & 0x3FFF;
    direction = u.direction & 0x7F;
    hue = NormalizeHue(u.hue);
    stepQueueCount = 0;
    drawGraphic = AliasDrawGraphic(graphic);
    UpdateDrawHue();
    SetObjectFlags(this, u.statusFlags);
    standing = 0;
    if (wasListed) AddToDrawList();
    return;
  }
  // An update ends the standing state even when it turns out below to be a repeat.
  if (standing) {
    standing = 0;
    if (inList) {
      RemoveFromDrawList();
      AddToDrawList();
    }
  }
  // Only the newest known state is compared: the last queued step, or the mobile's own fields when
  // nothing waits. A return to an earlier position is therefore still queued.
  bool same = false;
  if (stepQueueCount > 0) {
    same = SameStep(stepQueue[stepQueueCount - 1], u);
  } else {
    same = locX == u.x && locY == u.y && z == u.z && direction == (u.direction & 0x7F) &&
           running == ((u.direction & 0x80) ? 1 : 0) && graphic == u.graphic && statusFlags == u.statusFlags;
  }
  if (same) return;
  stepQueue[stepQueueCount++] = MobileStep{u.x, u.y, u.z, u.direction, u.statusFlags, u.graphic};
}

// Requires a non-empty queue. It makes the oldest step the current state and leaves the figure to
// be drawn between prevX, prevY, prevZ and the new location.
void CMobile::StartQueuedStep() {
  MobileStep s = stepQueue[0];
  direction = s.direction & 0x7F;
  // A drop of more than 21 units is a fall: from 30 to 8 is 22 and falls, from 30 to 9 does not.
  // The height must be taken before z is overwritten below.
  falling = (z - s.z) > 21 ? 1 : 0;
  if (falling) fallHeight = z - s.z;
  prevX = locX;
  prevY = locY;
  running = (s.direction & 0x80) ? 1 : 0;
  graphic = s.body & 0x3FFF;
  prevZ = z;
  locX = s.x;
  locY = s.y;
  z = s.z;
  drawGraphic = AliasDrawGraphic(graphic);
  SetObjectFlags(this, s.statusFlags);
  int dx = locX - prevX, dy = locY - prevY;
  // Only a move to a neighbouring cell is spread over frames; a pure turn or a longer jump leaves
  // stepFrames at 0 and shows at once. The body, running and falling fields must be set by now
  // because the frame count depends on them. The current tick is the first frame, so a step of 4
  // starts with 3 left.
  if (std::abs(dx) < 2 && std::abs(dy) < 2 && (dx != 0 || dy != 0)) stepFrames = StepFramesOf(*this) - 1;
  for (int i = 1; i < stepQueueCount; ++i) stepQueue[i - 1] = stepQueue[i];
  --stepQueueCount;
}

void CMobile::ApplyStepOffsets() {
  stepOffsetX = stepOffsetY = 0;
  if (stepFrames <= 0) return;
  StepPixelOffset(direction, stepFrames, StepFramesOf(*this), stepOffsetX, stepOffsetY);
}

// Bodies outside the listed ranges show standing frames only while a light source is on layer 2.
bool ShowsStandingFrames(const CMobile& m) {
  int b = m.graphic;
  if ((b >= 0 && b <= 12) || b == 14 || (b >= 17 && b <= 399)) return false;
  if (b == 13 || b == 15 || b == 16 || b == 574) return true;
  return LightInLayer(m, 2);
}

// Each tick the mobile is moving, standing or waiting to become standing. A listed figure that
// changes is taken out first, then advanced, and filed again at the end with its new height.
void CMobile::StepTick() {
  bool takenOut = false;
  bool stepped = false;
  uint32_t now = WorldNow();
  if (stepFrames > 0 || stepQueueCount > 0) {
    lastMoveTime = now;
    if (inList) {
      UpdateEquipmentLights();
      RemoveFromDrawList();
      takenOut = true;
    }
    // A step cuts off an action animation. After a nonzero result no member may be touched, so the
    // filing at the end is skipped as well.
    if (animating && StopAnimation()) return;  // the dying mobile is gone
    ++animCounter;
  } else if (standing) {
    if (!warMode && !animating) PlayIdleAnimation(*this);
    if (ShowsStandingFrames(*this)) {
      if (inList) {
        RemoveFromDrawList();
        takenOut = true;
      }
      ++animCounter;
    }
  } else if (now - lastMoveTime > 2000 || graphic == 80 || graphic == 81) {
    if (inList) {
      RemoveFromDrawList();
      takenOut = true;
    }
    standing = 1;
    animCounter = 3;
  }
  // Counting down before looking at the queue lets a finished step and the next one share a tick,
  // so queued steps follow each other without a pause.
  if (stepFrames > 0) {
    --stepFrames;
    stepped = true;
  }
  if (stepFrames == 0 && stepQueueCount > 0) StartQueuedStep();
  ApplyStepOffsets();
  if (takenOut) {
    // The height depends on the position and frame count set above, so it is computed after them
    // and before filing.
    CalcStepPosition();
    AddToDrawList();
    if (stepped) UpdateEquipmentLights();
  }
  if (barks && stepped) WindowServices().barksFollow(this);
}

// Looks for the land or object in the reference cell whose top is exactly refZ, since that is what
// the figure stands on. Phase 0 is the middle of the cell, 1 is halfway to the edge in the given
// direction and 2 is the edge. Without a match the height stays flat at refZ. A fall overrides
// land and flat objects, but not stairs.
int32_t CMobile::DrawZFrom(int refX, int refY, int refZ, int dir, int phase, bool isFalling, int32_t fallZ) const {
  CDrawItem* found = nullptr;
  for (CDrawItem* n = GetDrawCellHead(refX, refY); n; n = n->nextDraw) {
    if (n == this || n->IsMobile() || n->IsBigMobComponent()) continue;
    if (!n->IsLandTile() && !n->IsWorldObject()) continue;
    if (n->locX != refX || n->locY != refY) continue;
    if (n->GetTopZ() == refZ) {
      found = n;
      break;
    }
  }
  if (!found) return isFalling ? fallZ : refZ;
  if (found->IsLandTile()) {
    if (isFalling) return fallZ;
    int8_t c[4];
    MapManager::GetCellCorners(refX, refY, c);
    return GetZVal(c, LandTileDiagonal(c), phase, dir & 7);
  }
  uint32_t flags = found->GetTileFlags();
  if (flags & TileFlag::Stair) {
    int h = static_cast<const CObj*>(found)->GetHeight();
    int s = found->z;
    int turned = dir;
    // The two top flag bits give the stair's orientation; turning by it leaves 0, 1 and 7 as
    // upward and 3 to 5 as downward. With base 10 and height 20, going up gives 25 then 30, going
    // down 15 then 10, and sideways or in the middle 20.
    switch (flags & 0xC0000000u) {
      case 0x80000000u: turned += 2; break;
      case 0x40000000u: turned -= 2; break;
      case 0xC0000000u: turned += 4; break;
      default: break;
    }
    turned &= 7;
    if (turned == 0 || turned == 1 || turned == 7) return phase == 1 ? s + h - (h >> 2) : phase == 2 ? s + h : s + (h >> 1);
    if (turned >= 3 && turned <= 5) return phase == 1 ? s + (h >> 2) : phase == 2 ? s : s + (h >> 1);
    return s + (h >> 1);
  }
  return isFalling ? fallZ : found->GetTopZ();
}

void CMobile::CalcStepPosition() {
  int n = StepFramesOf(*this);
  int f = stepFrames;
  // A fall starts at the old height and drops evenly after the first two frames. With n = 6, z = 0
  // and a fall of 22, it is 22 at four frames left, 11 at two and 0 at the end.
  int32_t fallZ = z + fallHeight;
  if (falling && n - f > 1 && n > 2) fallZ += (n - f - 2) * (z - fallZ) / (n - 2);
  if (f == 0)
    drawZ = DrawZFrom(locX, locY, z, direction, 0, falling, fallZ);
  else if (f > n / 2)
    drawZ = DrawZFrom(prevX, prevY, prevZ, direction, n - f, falling, fallZ);
  else
    drawZ = DrawZFrom(locX, locY, z, (direction + 4) & 7, f, falling, fallZ);
}

// An actionFrame of -1 means no action is playing, and the frame then comes from the counter
// modulo cycle - 1. With counter 12, a cycle of 10 gives frame 3 and a cycle of 5 gives frame 0.
MovementFrame GetMovementFrame(int body, int counter, int actionFrame, int action, int repeatCounter, bool running,
                               bool mountedHuman, bool lightInHand) {
  int type = BodyTypeOf(body);
  int act = 0, cycle = 10;
  if (type == 0 || type == 1 || (type == 2 && BodyInSetE(body))) {
    if (BodyInSetF(body)) {
      act = running ? 1 : 0;
      cycle = 5;
    } else {
      act = running && BodyInSetD(body) ? 19 : 0;
      cycle = 10;
    }
  } else if (type == 2) {
    act = running ? 1 : 0;
    cycle = 5;
  } else if (mountedHuman) {
    act = running ? 24 : 23;
    cycle = 5;
  } else {
    act = running ? (lightInHand ? 6 : 4) : (lightInHand ? 2 : 0);
    cycle = 10;
  }
  if (actionFrame == -1) return MovementFrame{act, cycle <= 1 ? 0 : counter % (cycle - 1)};
  return MovementFrame{action + repeatCounter, actionFrame};
}

void CMobile::PlayStepSound() {
  if (graphic > 999 || IsAltHumanBody() || standing || (statusFlags & 0x80)) return;
  MovementFrame mf;
  // The player's steps are counted in the walk state, not in animCounter. Leaving out the light
  // for others changes the action but not the sound, as 0, 2, 4 and 6 share one rule below.
  if (IsPlayer()) {
    const WalkState& w = PlayerWalk();
    mf = GetMovementFrame(graphic, w.stepCounter, GetAnimFrame(), animAction, animRepeatCounter, w.running != 0,
                          Equipment(25) != nullptr, LightInLayer(*this, 1));
  } else {
    mf = GetMovementFrame(graphic, animCounter, GetAnimFrame(), animAction, animRepeatCounter, running != 0,
                          Equipment(25) != nullptr, false);
  }
  if (!BodyIsHuman(graphic) || !Config().footsteps) return;
  int sound = 0;
  if ((mf.action >= 0 && mf.action <= 7) || mf.action == 23) {
    sound = mf.frame == 1 ? 299 : mf.frame == 6 ? 300 : 0;
  } else if (mf.action == 24) {
    sound = mf.frame == 1 ? 297 : mf.frame == 3 ? 298 : 0;
  }
  if (!sound) return;
  PlayWorldSound(sound, !IsPlayer(), locX, locY);
}

void PlayIdleAnimation(CMobile& m) {
  if (m.Equipment(25) || CObjectManager::MobileCount() > 20 || WorldNow() - m.lastMoveTime <= 15000) return;
  // The range grows with the crowd: 20 mobiles give 200 values, of which only 0 and 1 start an
  // animation. The same value then picks which of the two it is.
  int c = WorldRandom() % (4 * CObjectManager::MobileCount() + 120);
  if (c > 1) return;
  int body = BodyAlias(m.graphic);
  int action = 5, frames = 5, bounce = 0;
  switch (BodyTypeOf(body)) {
    case 0:
      action = c == 0 ? 18 : 17;
      bounce = body == 21 ? 1 : 0;
      break;
    case 1:
      action = c == 0 ? 4 : 3;
      frames = c == 0 ? 20 : 15;
      break;
    case 2:
      if (c == 0 && body != 5)
        action = 10, frames = 3;
      else
        action = 9;
      break;
    default:
      if (c == 0)
        action = 6;
      else
        action = 5, bounce = 1;
      break;
  }
  m.Animate(action, frames, 0, 1, 0, bounce);
}

// Turns the player by an ordinary walk request, so it waits until no step is pending and more than
// 3 seconds have passed since the last request.
void FaceCombatant() {
  CPlayerMobile* p = ThePlayer();
  const WalkState& w = PlayerWalk();
  // The last request time is in the whole seconds of the game tick's calendar time.
  if (!p || w.pending > 0 || static_cast<uint32_t>(GetGameTime()) - w.lastRequestTime <= 3) return;
  CDynamicObj* target = GetObjectBySerial(w.lastFightSerial);
  if (!target || !target->IsMobile()) return;
  auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
  int sx = sign(target->locX - p->locX), sy = sign(target->locY - p->locY);
  // Direction 7 needs no test: it is what remains when 0 to 6 do not match.
  int dir = 7;
  for (int d = 0; d < 7; ++d)
    if (kDirDX[d] == sx && kDirDY[d] == sy) {
      dir = d;
      break;
    }
  if (dir != (p->direction & 7)) RequestWalkStep(dir + 1, -1, false);
}
