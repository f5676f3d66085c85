#pragma once
// What the packet handlers ask of the in-game windows that show the player's and the mobiles'
// state: status bars, target health bars, the skills window, shop windows and container windows.
// The program's wiring installs every entry.
#include <cstdint>
#include <span>

#include "core/hook.h"

class CObj;
class CMobile;
class CContainerObj;

// The values of the last 0x11 packet, copied whole into the status windows of the mobile.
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
  // 0x2D: one refresh flag for any maximum; 0xA1 to 0xA3: (maximum changed, current changed, 0, 0).
  bool attributes = false;
};

// One skill as 0x3A carries it (skill index 0-based).
struct SkillEntry {
  int index = 0;
  uint16_t value = 0;
  uint16_t realValue = 0;
  uint8_t lock = 0;
};

struct PacketWindowServices : HookTable {
  PacketWindowServices() : HookTable("PacketWindows") {}
  // Every status bar of the mobile repaints all its parts.
  Hook<void(CMobile* mobile)> refreshStatusBars{this, "refreshStatusBars"};
  // Every status bar of the mobile takes the record (starting name editing when asked) and repaints.
  Hook<void(CMobile* mobile, const StatusRecord& record, bool rename)> statusRecordArrived{this, "statusRecordArrived"};
  // Every status bar of the mobile takes the values, compares them with its own and repaints what
  // changed.
  Hook<void(CMobile* mobile, const StatusValues& values)> statusValuesArrived{this, "statusValuesArrived"};
  // Every target health bar of that serial takes the hit points.
  Hook<void(uint32_t serial, uint16_t maximum, uint16_t current)> targetBarHits{this, "targetBarHits"};
  // Every target health bar closes; and the bars of one kind (1 to 3) close.
  Hook<void()> closeAllTargetBars{this, "closeAllTargetBars"};
  Hook<void(int kind)> closeTargetGump{this, "closeTargetGump"};
  // The combatant's health bar opens over it.
  Hook<void(CObj* combatant)> openCombatantGump{this, "openCombatantGump"};
  // Every shop window shows the player's gold and its bill redraws.
  Hook<void(uint32_t gold)> shopGold{this, "shopGold"};
  // The container's contents arrived whole: its spellbook window refreshes, its container window
  // redraws the items.
  Hook<void(CContainerObj* container)> containerContentsArrived{this, "containerContentsArrived"};
  // The container window that closes when the player moves (the bank box's) closes.
  Hook<void()> closeContainerOnMove{this, "closeContainerOnMove"};
  // The skills window: a change report, one updated skill, a whole list (kind 0 into the skills
  // window, kind 1 into a new window in list mode), and the open-skills request.
  Hook<void(int skill, int value)> reportSkillChange{this, "reportSkillChange"};
  Hook<void(const SkillEntry& entry)> skillUpdated{this, "skillUpdated"};
  Hook<void(int kind, std::span<const SkillEntry> entries)> skillListArrived{this, "skillListArrived"};
  Hook<bool()> skillGumpPending{this, "skillGumpPending"};
  Hook<void(bool pending)> setSkillGumpPending{this, "setSkillGumpPending"};
};
PacketWindowServices& PacketWindows();
