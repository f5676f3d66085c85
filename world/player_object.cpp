#include "world/player_object.h"

namespace {
CPlayerMobile*& Player() {
  static CPlayerMobile* p = nullptr;
  return p;
}
}  // namespace

CPlayerMobile* ThePlayer() { return Player(); }
void SetThePlayer(CPlayerMobile* player) { Player() = player; }
int PlayerViewRange() { return 18; }

uint32_t& LoginPlayerSerial() {
  static uint32_t s = 0;
  return s;
}

bool IsPlayerSerial(uint32_t serial) { return LoginPlayerSerial() != 0 && serial == LoginPlayerSerial(); }
void SyncPlayerSerialFromLogin() {}
void DeletePlayerObject() {}
