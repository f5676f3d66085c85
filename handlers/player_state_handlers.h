#pragma once
// The handlers that keep the player's own state in step with the server: position corrections and
// walk answers, the map area, the season, light and game time, war mode, death, following, the
// combatant, and the status and skill packets of the mobiles.
#include <cstdint>

#include "net/packet_codec.h"
#include "windows/packet_windows.h"
#include "world/skill_values.h"
#include "world/player_object.h"

void HandlePlayerUpdate(PacketBytes packet);       // 0x20
void HandleWalkReject(PacketBytes packet);         // 0x21
void HandleWalkAck(PacketBytes packet);            // 0x22
void HandleServerWalk(PacketBytes packet);         // 0x97
void HandlePathfind(PacketBytes packet);           // 0x38
void HandleServerChange(PacketBytes packet);       // 0x76
void HandleSeason(PacketBytes packet);             // 0xBC
void HandleGlobalLight(PacketBytes packet);        // 0x4F
void HandlePersonalLight(PacketBytes packet);      // 0x4E
void HandleGameTime(PacketBytes packet);           // 0x5B
void HandleWarMode(PacketBytes packet);            // 0x72
void HandleDeathStatus(PacketBytes packet);        // 0x2C
void HandleFollow(PacketBytes packet);             // 0x15
void HandleAttackTarget(PacketBytes packet);       // 0xAA
void HandleUpdateRange(PacketBytes packet);        // 0xC8
void HandleMobileStatus(PacketBytes packet);       // 0x11
void HandleMobileAttributes(PacketBytes packet);   // 0x2D
void HandleUpdateHits(PacketBytes packet);         // 0xA1
void HandleUpdateMana(PacketBytes packet);         // 0xA2
void HandleUpdateStamina(PacketBytes packet);      // 0xA3
void HandleSkills(PacketBytes packet);             // 0x3A

// The player update (0x20) once its fields are read; nothing for another serial than the player's.
struct PlayerUpdate {
  uint32_t serial = 0;
  uint16_t body = 0;
  uint16_t hue = 0;
  uint8_t statusFlags = 0;
  int16_t x = 0, y = 0;
  uint16_t mapAreaKey = 0;
  uint8_t direction = 0;
  int8_t z = 0;
};
void ApplyPlayerUpdate(const PlayerUpdate& update);

// The last 0x11's values (the serial the last 0xAA named is world/player_object.h's
// CombatantHighlightSerial).
StatusRecord& LastStatusRecord();


namespace player_state_handlers {
void ResetForTests();
}  // namespace player_state_handlers
