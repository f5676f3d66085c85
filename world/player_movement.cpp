#include "world/player_movement.h"

#include <cstdlib>

#include "platform/message_box.h"

WalkState& PlayerWalk() {
  static WalkState w;
  return w;
}

int PlayerStepDirection() {
  const WalkState& w = PlayerWalk();
  if (w.length <= 0 || w.shown < 0 || w.shown >= w.length || w.shown >= 4) return -1;
  return w.queue[w.shown].direction & 7;
}

void UpdatePlayerStep() {}

void ResetWalkState() {
  WalkState& w = PlayerWalk();
  uint32_t fight = w.lastFightSerial;
  w = WalkState{};
  w.lastFightSerial = fight;
}

bool RequestWalkStep(int, int, bool) { return false; }

int LandTileDiagonal(const int8_t c[4]) { return std::abs(c[1] - c[3]) >= std::abs(c[0] - c[2]) ? 1 : 0; }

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
