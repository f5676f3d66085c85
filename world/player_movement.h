#pragma once
// The player's walking: the walk queue of unacknowledged steps, the step animation and the
// movement rules. For now the queue state and the height helpers are here; the request,
// acknowledgement and animation steps come with the movement code.
#include <cstdint>

struct WalkStep {
  uint8_t direction = 0;
  uint8_t facingBefore = 0;
  uint8_t sequence = 0;
  int32_t acknowledged = 0;
  uint8_t running = 0;
  uint8_t bigDrop = 0;
  uint32_t requestTick = 0;
  int8_t targetZ = 0;
};

struct WalkState {
  WalkStep queue[4];
  int32_t length = 0;
  int32_t shown = 0;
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

// The direction of the step being shown, or -1 while the queue holds none.
int PlayerStepDirection();

// The player's step animation, advanced once per world step.
void UpdatePlayerStep();
void ResetWalkState();
// Asks for a step (direction + 1; running -1 decides); answers whether a request was queued.
bool RequestWalkStep(int directionPlusOne, int running, bool checkMoves);

// 1 when |right - left| >= |top - bottom| of a cell's corner heights (top, right, bottom, left).
int LandTileDiagonal(const int8_t corners[4]);
// A height on a land cell: the middle (offset 0), halfway to the edge point of a direction
// (offset 1) or the edge point (offset 2).
int GetZVal(const int8_t corners[4], int diagonal, int theOffset, int theDir);

// Direction steps 0..7 clockwise from north.
constexpr int kDirDX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDirDY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
