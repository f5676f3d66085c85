/*
 * Keeps the program's single player pointer and two serials in function-local statics, reached
 * through references. The login serial is stored apart from the mobile, so it can be set before
 * one exists; creation takes it, and SyncPlayerSerialFromLogin carries a later change over.
 */
#include "world/player_object.h"

#include "core/ks_report.h"
#include "world/mobile.h"

namespace {
CPlayerMobile*& Player() {
  static CPlayerMobile* p = nullptr;
  return p;
}
}  // namespace

CPlayerMobile* ThePlayer() { return Player(); }
void SetThePlayer(CPlayerMobile* player) { Player() = player; }
bool PlayerIsGhost() { return Player() && Player()->IsAltHumanBody(); }
int PlayerViewRange() { return Player() ? Player()->viewRange : 18; }

uint32_t& LoginPlayerSerial() {
  static uint32_t s = 0;
  return s;
}

bool IsPlayerSerial(uint32_t serial) {
  // Zero means no login yet, so it never matches as the login serial.
  if (LoginPlayerSerial() != 0 && serial == LoginPlayerSerial()) return true;
  return Player() && Player()->serial == serial;
}

void SyncPlayerSerialFromLogin() {
  if (Player() && LoginPlayerSerial() != 0 && Player()->serial != LoginPlayerSerial())
    Player()->SetSerial(LoginPlayerSerial());
}

void CreatePlayerObject() {
  if (Player()) return;
  // The pointer is not stored here; the constructor installs it.
  auto* p = new CPlayerMobile(LoginPlayerSerial(), 0, 0);
  if (!VALIDATE_PTR(p))
    KSReport::error(
        "CApp::LoadPlayerFile: either pointer 'pPlayerObject' is not valid, or the data it points to is not valid. "
        "the program may crash!\n");
}

void DeletePlayerObject() {
  CPlayerMobile* p = Player();
  if (!p) return;
  p->Release();  // the destructor clears the program's pointer
  Player() = nullptr;
}

uint32_t& CombatantHighlightSerial() {
  static uint32_t serial = 0;
  return serial;
}
