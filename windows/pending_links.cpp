#include "windows/pending_links.h"

#include <cstring>

#include "core/config.h"
#include "core/ks_report.h"
#include "world/mobile.h"
#include "net/dispatch_table.h"
#include "windows/status_gump.h"
#include "windows/target_gump.h"
#include "world/object_manager.h"
#include "world/world_actions.h"

CDrawItem* PickDrawItem(int x, int y, int) { return WorldActions().pickDrawItem(x, y); }

uint16_t GetNotorietyHue(const CMobile* mobile) {
  if (!mobile) return 0;
  const int n = mobile->GetNotoriety();
  if (n < 1 || n > 6) return 0;
  return static_cast<uint16_t>(Config().highlightHue[n - 1]);
}

void ConnectShardByName(const char* name) {
  KSReport::message("ConnectShardByName: no shard connections in this client yet (%s).\n", name ? name : "");
}
void CloseShardFromMenu() { KSReport::message("CloseShardFromMenu: no shard connections in this client yet.\n"); }
void SwitchToShard(int) { KSReport::message("SwitchToShard: no shard connections in this client yet.\n"); }

namespace {

CMobile* MobileOf(uint32_t serial) {
  CDynamicObj* o = GetObjectBySerial(serial);
  return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

// 0xA1 to 0xA3: serial, maximum, current.
void HandleUpdateOne(PacketBytes p, int which) {
  uint32_t off = 0, serial = 0;
  uint16_t maximum = 0, current = 0;
  if (!PacketGet32(p, off, serial) || !PacketGet16(p, off, maximum) || !PacketGet16(p, off, current)) return;
  CMobile* m = MobileOf(serial);
  if (!m) return;
  StatusValues v;
  if (which == 0) v.hasHits = true, v.hitPoints = current, v.maxHitPoints = maximum;
  if (which == 1) v.hasMana = true, v.mana = current, v.maxMana = maximum;
  if (which == 2) v.hasStamina = true, v.stamina = current, v.maxStamina = maximum;
  if (which == 0) TargetBarsTakeHits(serial, maximum, current);
  StatusBarsTakeValues(m, v);
}

}  // namespace

void HandleMobileStatus(PacketBytes p) {
  uint32_t off = 0;
  StatusRecord r;
  const uint8_t* name = nullptr;
  uint8_t rename = 0, detail = 0;
  if (!PacketGet32(p, off, r.serial) || !PacketGetFixed(p, off, name, 30) || !PacketGet16(p, off, r.hitPoints) ||
      !PacketGet16(p, off, r.maxHitPoints) || !PacketGet8(p, off, rename) || !PacketGet8(p, off, detail))
    return;
  std::memcpy(r.name, name, 30);
  r.name[30] = 0;
  if (detail) {
    PacketGet8(p, off, r.female);
    PacketGet16(p, off, r.strength), PacketGet16(p, off, r.dexterity), PacketGet16(p, off, r.intelligence);
    PacketGet16(p, off, r.stamina), PacketGet16(p, off, r.maxStamina);
    PacketGet16(p, off, r.mana), PacketGet16(p, off, r.maxMana);
    PacketGet32(p, off, r.gold);
    PacketGet16(p, off, r.armour), PacketGet16(p, off, r.weight);
  }
  CMobile* m = MobileOf(r.serial);
  if (!m) {
    CloseAllTargetBars();
    return;
  }
  TargetBarsTakeHits(r.serial, r.maxHitPoints, r.hitPoints);
  StatusBarsTakeRecord(m, r, rename != 0);
}

void HandleMobileAttributes(PacketBytes p) {
  uint32_t off = 0, serial = 0;
  StatusValues v;
  if (!PacketGet32(p, off, serial) || !PacketGet16(p, off, v.maxHitPoints) || !PacketGet16(p, off, v.hitPoints) ||
      !PacketGet16(p, off, v.maxMana) || !PacketGet16(p, off, v.mana) || !PacketGet16(p, off, v.maxStamina) ||
      !PacketGet16(p, off, v.stamina))
    return;
  CMobile* m = MobileOf(serial);
  if (!m) return;
  v.hasHits = v.hasMana = v.hasStamina = true;
  TargetBarsTakeHits(serial, v.maxHitPoints, v.hitPoints);
  StatusBarsTakeValues(m, v);
}

void HandleUpdateHits(PacketBytes p) { HandleUpdateOne(p, 0); }
void HandleUpdateMana(PacketBytes p) { HandleUpdateOne(p, 1); }
void HandleUpdateStamina(PacketBytes p) { HandleUpdateOne(p, 2); }

void InstallPendingStatusHandlers() {
  SetPacketHandler(0x11, &HandleMobileStatus);
  SetPacketHandler(0x2D, &HandleMobileAttributes);
  SetPacketHandler(0xA1, &HandleUpdateHits);
  SetPacketHandler(0xA2, &HandleUpdateMana);
  SetPacketHandler(0xA3, &HandleUpdateStamina);
}
