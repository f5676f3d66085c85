#pragma once
// Names that other parts of the client own and are building at the same time, in their least form
// until those parts join: the picking under a game-view point, the notoriety hue of a mobile, the
// shard commands of the typed line, the records the status packets fill the status bars with, and
// the status packets' handlers. Everything here goes when the owning part arrives.
#include <cstdint>

#include "net/packet_codec.h"

class CDrawItem;
class CMobile;

// The front-most draw item under game-view point (x, y), or null; with excludeLand set land tiles
// are left out. (Least form: the world actions' pick; land is never picked.)
CDrawItem* PickDrawItem(int x, int y, int excludeLand);

// The hue a mobile of its notoriety is drawn and named in (0 for none).
uint16_t GetNotorietyHue(const CMobile* mobile);

// The shard commands of the typed command line.
void ConnectShardByName(const char* name);
void CloseShardFromMenu();
void SwitchToShard(int connectionId);

// The values of a 0x11 status packet, copied whole into the status windows of the mobile.
struct StatusRecord {
  uint32_t serial = 0;
  char name[31] = {};
  uint8_t female = 0;
  uint16_t strength = 0, dexterity = 0, intelligence = 0;
  uint16_t hitPoints = 0, maxHitPoints = 0;
  uint16_t stamina = 0, maxStamina = 0;
  uint16_t mana = 0, maxMana = 0;
  uint32_t gold = 0;
  uint16_t armour = 0, weight = 0;
};

// New hit points, mana or stamina of one mobile (0x2D names all three, 0xA1 to 0xA3 one each).
struct StatusValues {
  bool hasHits = false, hasMana = false, hasStamina = false;
  uint16_t hitPoints = 0, maxHitPoints = 0;
  uint16_t mana = 0, maxMana = 0;
  uint16_t stamina = 0, maxStamina = 0;
  bool attributes = false;
};

// The status packets, filling the status and target bars of their mobile: 0x11 the whole record
// (a mobile that is not known closes every target bar), 0x2D hits, mana and stamina, 0xA1 to 0xA3
// one of them.
void HandleMobileStatus(PacketBytes packet);
void HandleMobileAttributes(PacketBytes packet);
void HandleUpdateHits(PacketBytes packet);
void HandleUpdateMana(PacketBytes packet);
void HandleUpdateStamina(PacketBytes packet);
// Puts them into the dispatch table.
void InstallPendingStatusHandlers();
