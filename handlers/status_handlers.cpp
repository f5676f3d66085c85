// The status packets of the mobiles (0x11, 0x2D, 0xA1 to 0xA3) and the skill list (0x3A).
#include <cstring>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/ks_report.h"
#include "handlers/player_state_handlers.h"
#include "net/packet_reader.h"
#include "windows/packet_windows.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/party.h"
#include "world/player_object.h"
#include "world/skill_names.h"

namespace {

constexpr int kStatReportHue = 368;
constexpr uint8_t kListKindReplace = 0;
constexpr uint8_t kListKindNewWindow = 1;
constexpr uint8_t kListKindNames = 254;
constexpr uint8_t kListKindOne = 255;

// "Your strength has changed by 5.  It is now 55." when a known value changed and reports are on.
void ReportStatChange(const char* stat, int32_t& stored, int32_t now) {
  // A stored -1 means the value is not known yet, so the first value is taken silently. A drop
  // from 55 to 50 reads "changed by -5".
  if (now != stored && stored != -1 && Config().statReport) {
    const std::string text = std::string("Your ") + stat + " has changed by " + std::to_string(now - stored) +
                             ".  It is now " + std::to_string(now) + ".";
    ShowSystemMessage(kStatReportHue, 3, text.c_str());
  }
  stored = now;
}

// The has flags say which pairs the packet carried; pairs without a flag keep their former values
// on the player. Other mobiles get no stored values here, and only the windows hear of them.
void ApplyStatusValues(uint32_t serial, const StatusValues& v) {
  CMobile* mobile = GetMobileBySerial(serial);
  if (!mobile) return;
  if (mobile->IsPlayer()) {
    auto* p = static_cast<CPlayerMobile*>(mobile);
    if (v.hasHits) {
      p->hitPoints = v.hitPoints;
      p->maxHitPoints = v.maxHitPoints;
    }
    if (v.hasMana) {
      p->mana = v.mana;
      p->maxMana = v.maxMana;
    }
    if (v.hasStamina) {
      p->stamina = v.stamina;
      p->maxStamina = v.maxStamina;
    }
  }
  if (v.hasHits) PacketWindows().targetBarHits(serial, v.maxHitPoints, v.hitPoints);
  // The player's fields are written before this call, so a window that reads them sees the new
  // values.
  PacketWindows().statusValuesArrived(mobile, v);
}

// 0xA1 to 0xA3: a serial, the maximum and the current value of one of the three.
void ApplyOneValue(PacketBytes packet, int which) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint16_t maximum = r.U16();
  const uint16_t current = r.U16();
  // One check covers all three reads, and a short packet changes nothing.
  if (!r.ok()) return;
  StatusValues v;
  // Only one flag is set, which keeps the zeros of the other two pairs from overwriting known
  // values.
  if (which == 0) {
    v.hasHits = true;
    v.maxHitPoints = maximum;
    v.hitPoints = current;
  } else if (which == 1) {
    v.hasMana = true;
    v.maxMana = maximum;
    v.mana = current;
  } else {
    v.hasStamina = true;
    v.maxStamina = maximum;
    v.stamina = current;
  }
  ApplyStatusValues(serial, v);
}

// Does not check the reader, so the caller must test ok() before using the entry.
SkillEntry ReadSkill(PacketReader& r, int index) {
  SkillEntry e;
  e.index = index;
  e.value = r.U16();
  e.realValue = r.U16();
  e.lock = r.U8();
  return e;
}

// The index goes straight into the arrays, so callers must first make sure it lies from 0 to
// kServerSkillCount - 1.
void StoreSkill(const SkillEntry& e) {
  SkillTables& t = ServerSkills();
  t.value[e.index] = e.value;
  t.realValue[e.index] = e.realValue;
  t.lock[e.index] = e.lock;
}

void ReadSkillNames(PacketReader& r) {
  int count = r.U16();
  if (count > kServerSkillCount) {
    KSReport::warning("HandleSkills: %d skill names announced; the table holds %d.\n", count, kServerSkillCount);
    count = kServerSkillCount;
  }
  std::vector<SkillName> names;
  for (int i = 0; i < count; ++i) {
    SkillName n;
    n.flag = r.U8();
    const uint8_t length = r.U8();
    n.name = r.Text(length);
    // A cut-off entry ends the loop, but the complete names before it are still handed to
    // SetSkillNames.
    if (!r.ok()) break;
    // The name is shortened only after its full announced length has been read, so the next entry
    // still starts at the right byte.
    if (n.name.size() > static_cast<std::size_t>(kSkillNameLimit)) n.name.resize(kSkillNameLimit);
    names.push_back(std::move(n));
  }
  SetSkillNames(names);
}

void ReadSkillList(PacketReader& r, uint8_t kind) {
  // The table is emptied first, so skills missing from a replacing list fall back to their
  // defaults instead of keeping old values.
  if (kind == kListKindReplace) ServerSkills() = SkillTables{};
  std::vector<SkillEntry> entries;
  for (int i = 0; i < kServerSkillCount; ++i) {
    const int number = r.U16();
    // Skill numbers start at 1 here and 0 ends the list, so number 1 is stored at index 0. The
    // loop also ends after kServerSkillCount entries when no 0 comes.
    if (!r.ok() || number == 0) break;
    SkillEntry e = ReadSkill(r, number - 1);
    if (!r.ok()) break;
    // The range is tested after the entry has been read, because skipping its bytes unread would
    // misalign all the entries that follow.
    if (number > kServerSkillCount) {
      KSReport::warning("HandleSkills: skill number %d is outside 1 to %d; ignored.\n", number, kServerSkillCount);
      continue;
    }
    // Only the replacing kind changes the shared table; the new-window kind passes its entries to
    // the window alone.
    if (kind == kListKindReplace) StoreSkill(e);
    if (kind == kListKindReplace || kind == kListKindNewWindow) entries.push_back(e);
  }
  PacketWindows().skillListArrived(kind, entries);
}

}  // namespace

// One record shared by all callers, who get a reference they can write through. It holds default
// values until the first status packet is accepted.
StatusRecord& LastStatusRecord() {
  static StatusRecord record;
  return record;
}


void HandleMobileStatus(PacketBytes packet) {
  PacketReader r(packet);
  StatusRecord s;
  s.serial = r.U32();
  r.TextInto(s.name, sizeof s.name, 30);
  s.hitPoints = r.U16();
  s.maxHitPoints = r.U16();
  const bool rename = r.U8() != 0;
  const bool detail = r.U8() != 0;
  if (!r.ok()) return;
  if (detail) {
    s.female = r.U8();
    s.strength = r.U16();
    s.dexterity = r.U16();
    s.intelligence = r.U16();
    s.stamina = r.U16();
    s.maxStamina = r.U16();
    s.mana = r.U16();
    s.maxMana = r.U16();
    s.gold = r.U32();
    s.armour = r.U16();
    s.weight = r.U16();
  }
  CPlayerMobile* player = ThePlayer();
  const bool isPlayer = player && IsPlayerSerial(s.serial);
  // Without the detail part the three attributes are only defaults, and comparing them would
  // report false changes and overwrite the player's values.
  if (detail && isPlayer) {
    ReportStatChange("strength", player->strength, s.strength);
    ReportStatChange("dexterity", player->dexterity, s.dexterity);
    ReportStatChange("intelligence", player->intelligence, s.intelligence);
  }
  // A party member's status names its slot while the slot has no name of its own (or only
  // "<Not Online>"); the slot's name is then the status name.
  for (PartyMemberTable::Slot& slot : Party().slots) {
    // Serial 0 marks an empty slot, which must not match a status that carries serial 0.
    if (slot.serial == 0 || slot.serial != s.serial) continue;
    if (s.name[0] && (!slot.name[0] || std::strcmp(slot.name, "<Not Online>") == 0))
      std::snprintf(slot.name, sizeof slot.name, "%.30s", s.name);
    // The slot's name wins even when the packet brought another one, so the record and the windows
    // below show the party's name.
    std::snprintf(s.name, sizeof s.name, "%.30s", slot.name);
  }
  // Stored after the party step so that it keeps the final name, and before the lookup, so it is
  // updated even for a mobile that is not in the world.
  LastStatusRecord() = s;

  CMobile* mobile = isPlayer ? player : GetMobileBySerial(s.serial);
  if (mobile)
    PacketWindows().targetBarHits(s.serial, s.maxHitPoints, s.hitPoints);
  else
    PacketWindows().closeAllTargetBars();
  if (!mobile) return;
  PacketWindows().statusRecordArrived(mobile, s, rename);
  if (isPlayer) PacketWindows().shopGold(s.gold);
}

void HandleMobileAttributes(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  StatusValues v;
  v.attributes = true;
  // All three pairs arrive together, each with its maximum before its current value, and a short
  // packet applies none of them.
  v.hasHits = v.hasMana = v.hasStamina = true;
  v.maxHitPoints = r.U16();
  v.hitPoints = r.U16();
  v.maxMana = r.U16();
  v.mana = r.U16();
  v.maxStamina = r.U16();
  v.stamina = r.U16();
  if (r.ok()) ApplyStatusValues(serial, v);
}

void HandleUpdateHits(PacketBytes packet) { ApplyOneValue(packet, 0); }
void HandleUpdateMana(PacketBytes packet) { ApplyOneValue(packet, 1); }
void HandleUpdateStamina(PacketBytes packet) { ApplyOneValue(packet, 2); }

void HandleSkills(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t kind = r.U8();
  if (!r.ok()) return;
  switch (kind) {
    case kListKindNames:
      ReadSkillNames(r);
      break;
    case kListKindOne: {
      // A single skill is numbered from 0, unlike the lists, so the index is used without
      // subtracting 1. It comes from an unsigned 16-bit field, so only the upper bound needs a
      // test.
      const int index = r.U16();
      SkillEntry e = ReadSkill(r, index);
      if (!r.ok()) return;
      if (index >= kServerSkillCount) {
        KSReport::warning("HandleSkills: skill index %d is outside 0 to %d; ignored.\n", index, kServerSkillCount - 1);
        return;
      }
      // Runs while the table still holds the former value; StoreSkill then overwrites it, and
      // skillUpdated runs with the new value in place. Changing this order would lose the old
      // value before the report.
      PacketWindows().reportSkillChange(index, e.value);
      StoreSkill(e);
      PacketWindows().skillUpdated(e);
      break;
    }
    default:
      // Lists of any other kind still open the pending window; their entries are read and dropped.
      ReadSkillList(r, kind);
      break;
  }
}
