#pragma once
// The player object: the program's one CPlayerMobile, made when the player file is loaded and
// deleted at exit, and the player serial kept from the login confirmation.
#include <cstdint>

class CPlayerMobile;

// The player's mobile, or null.
CPlayerMobile* ThePlayer();
// Installs the player's mobile (the mobile's constructor and destructor keep this right).
void SetThePlayer(CPlayerMobile* player);
// True while the player's mobile has a ghost's body (the world shows grey, item windows answer it).
bool PlayerIsGhost();
// The player's view range (18 without a player).
int PlayerViewRange();

// The serial from the login confirmation (0 before one); the player's mobile takes it over.
uint32_t& LoginPlayerSerial();
// The serial the last attack-target packet named (0 for none): that mobile is drawn highlighted.
uint32_t& CombatantHighlightSerial();
// The container serial that names the player: the login serial, or the player object's.
bool IsPlayerSerial(uint32_t serial);
void SyncPlayerSerialFromLogin();
// Makes the player's mobile with the serial from the login confirmation (the player file's load).
void CreatePlayerObject();
void DeletePlayerObject();
