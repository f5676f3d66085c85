#pragma once
// The player's walking. Each step the player asks for is checked locally against the terrain and
// the objects, queued, sent to the server as a walk request and animated at once; the server
// acknowledges (0x22) or rejects (0x21) each request and may command steps itself (0x97).
//
//   movement rules   GetSurfaceList, GetStandingHeights, CanMoveTo, GetStepZ, GetZVal
//   walk queue       RequestWalkStep, AckWalkStep, ResetWalkToPosition, ServerWalkStep,
//                    ResetWalkState, WalkByKey, WalkByMouse
//   animation        UpdatePlayerStep (each world step) and CPlayerMobile::CalcStepPosition,
//                    which also sets the view scroll
//   pathfinding      PathfindTo (the server's request, packet 0x38)
#include <cstdint>

#include "core/hook.h"

class CDrawItem;
class CPlayerMobile;

// Direction steps 0..7 clockwise from north; bit 0x80 of a direction byte means running.
constexpr int kDirDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int kWalkQueueSize = 4;

struct WalkStep {
  uint8_t direction = 0;
  uint8_t facingBefore = 0;
  uint8_t sequence = 0;
  int32_t acknowledged = 0;
  uint8_t running = 0;
  uint8_t bigDrop = 0;
  uint32_t requestTick = 0;
  int8_t targetZ = 0;

  // An entry whose direction differs from the facing before it only turns the player.
  bool IsTurn() const { return direction != facingBefore; }
};

struct WalkState {
  WalkStep queue[kWalkQueueSize];
  int32_t length = 0;
  int32_t shown = 0;  // entries at the head animated but not acknowledged
  uint8_t sequence = 0;
  int32_t blocked = 0;
  int32_t resyncSent = 0;
  int32_t acknowledgedOnly = 0;
  int32_t pending = 0;
  uint32_t lastRequestTime = 0;  // game time, seconds
  int32_t stepCounter = 0;
  int32_t frames = 0;
  int32_t framesPerTile = 0;
  int32_t running = 0;
  int32_t falling = 0;
  int32_t fallStart = 0;
  int32_t fallTarget = 0;
  int32_t stepOffsetX = 0;
  int32_t stepOffsetY = 0;
  // The second serial of the last fight packet (0x2F): the mobile FaceCombatant turns toward.
  uint32_t lastFightSerial = 0;
};
WalkState& PlayerWalk();

// Where the player stands once the queued steps the server has not acknowledged are made: the map
// centre and its height advanced by each such move (turns do not move).
struct QueuedWalkEnd {
  int32_t x = 0, y = 0, z = 0;
};
QueuedWalkEnd WalkEndOfQueue();
// The facing once the queued steps are shown: the last entry's direction, or the player's facing.
int FacingAfterQueue(const CPlayerMobile& player);

// ---------------------------------------------------------------------------------------------
// Movement rules

namespace SurfaceFlag {
constexpr int16_t Blocks = 1;
constexpr int16_t Surface = 2;
constexpr int16_t Stair = 4;
}  // namespace SurfaceFlag

// One object of a cell as a movement test sees it. Plain data: the lists live on the stack and
// only the entries made are written.
struct SurfaceEntry {
  int16_t flags;
  int16_t z;
  int16_t top;
  int16_t height;
  CDrawItem* item;  // null for a mobile
};
constexpr int kMaxSurfaceEntries = 256;

// 1 when |right - left| >= |top - bottom| of a cell's corner heights (top, right, bottom, left).
int LandTileDiagonal(const int8_t corners[4]);
// A height on a land cell: the middle (offset 0), halfway to the edge point of a direction
// (offset 1) or the edge point (offset 2).
int GetZVal(const int8_t corners[4], int diagonal, int theOffset, int theDir);

// The player's movement mode: 1 for the alternative bodies (402, 403, 987), 3 when riding the
// mount of graphic 16051, else 0.
int PlayerMovementMode();
// The cell's objects, topmost first (at most kMaxSurfaceEntries); answers the count.
int GetSurfaceList(SurfaceEntry* entries, int32_t x, int32_t y, int mode);
// The floor and the climb limit of the cell the player steps from: (x, y) less the step.
struct StandingHeights {
  int32_t floor = -128;
  int32_t climb = 0;
};
StandingHeights GetStandingHeights(int32_t x, int32_t y, int32_t z, int direction, int mode);
// Whether the player can step into (x, y) from the neighbour behind it at height z, and at which
// height it then stands.
bool CanMoveTo(int32_t x, int32_t y, int32_t z, int direction, int32_t* newZ);
// Whether the next queued step in `direction` is possible: a move (a blocked diagonal may turn
// into one of its sides, which changes `direction`) or a turn; z is the height the step ends at.
// Without check only a turn is possible.
bool GetStepZ(int& direction, bool check, int32_t* z);

// ---------------------------------------------------------------------------------------------
// The walk queue

// Asks for a step (direction + 1; running -1 decides by the pointer, 0 or 1); answers whether a
// request was queued and sent.
bool RequestWalkStep(int directionPlusOne, int running, bool checkMoves);
// Packet 0x22: the server accepted the request with this sequence.
void AckWalkStep(uint8_t sequence);
// Packet 0x21 (its sequence and position) and the player update 0x20 (sequence -1): the queue is
// emptied and the player stands at the position (at the map centre for -1).
void ResetWalkToPosition(int32_t sequence, int32_t x, int32_t y, int32_t z);
// Packet 0x97: the server moves the player one step.
void ServerWalkStep(int direction);
// Facet, season, reconnect and shard switch: the queue and the step animation start over.
void ResetWalkState();
// The walking keys (direction + 1, the key message's data) and the game view's mouse walking.
void WalkByKey(int directionPlusOne, uint32_t keyData);
void WalkByMouse(int directionPlusOne, int running);

// A figure's pixel offset from its cell `frame` frames into a step of `frames` in a direction
// (toward the step's target).
void StepPixelOffset(int direction, int frame, int frames, int32_t& x, int32_t& y);

// The player's step animation, advanced once per world step.
void UpdatePlayerStep();
// The direction of the step being shown, or -1 while the queue holds none.
int PlayerStepDirection();
// Packet 0x38: every 19th request searches a route to (x, y, z) and starts walking it.
void PathfindTo(int32_t x, int32_t y, int32_t z);

// What walking asks of the parts around it. The program's wiring installs every entry.
struct PlayerMovementHooks : HookTable {
  PlayerMovementHooks() : HookTable("PlayerMovement") {}
  // Whether the game-server connection is open (requests need one).
  Hook<bool()> gameConnected{this, "gameConnected"};
  // Whether the pointer lies inside the walking ellipse around the game view's centre; a walk
  // decided by the pointer is a run outside it.
  Hook<bool()> pointerNear{this, "pointerNear"};
  // The weather follows the view's scroll (pixels).
  Hook<void(int dx, int dy)> scrollWeather{this, "scrollWeather"};
  // The view scrolled by dx, dy: the missiles in flight move with the world picture.
  Hook<void(int dx, int dy)> shiftMissiles{this, "shiftMissiles"};
  // The barks over objects follow the view.
  Hook<void()> repositionBarks{this, "repositionBarks"};
  // The roof cut-off follows the player's cell and height.
  Hook<void()> updateRoofCutoff{this, "updateRoofCutoff"};
};
PlayerMovementHooks& MovementHooks();

// Tests: the whole walk state and the pathfinding counter as at start.
namespace player_walk {
void ResetForTests();
}  // namespace player_walk
