#include "handlers/target_handlers.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/app.h"
#include "gump/input_control_gump.h"
#include "handlers/world_object_handlers.h"
#include "net/packet_reader.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"
#include "windows/packet_window_calls.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/placement_preview.h"
#include "world/player_object.h"

namespace {

constexpr uint8_t kServerCancel = 3;

// Targeting as a server request starts it: the cursor, the request's id and kind, the answer.
void StartServerTargeting(uint8_t kind, uint32_t cursorId) {
  ShowTargetCursor();
  TargetingState& t = Targeting();
  t.cursorId = cursorId;
  t.kind = kind;
  t.callback = &SendTargetResponse;
}

}  // namespace

void HandleTargetCursor(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t kind = r.U8();
  const uint32_t cursorId = r.U32();
  const uint8_t flags = r.U8();
  if (!r.ok()) return;
  if (flags == kServerCancel) {
    // The answer carries the previous request's id and flags, not the cancelling packet's.
    SendTargetCancel();
    return;
  }
  StartServerTargeting(kind, cursorId);
  Targeting().cursorFlags = flags;
}

void HandleMultiPlacementTarget(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t kind = r.U8();
  const uint32_t cursorId = r.U32();
  r.Skip(12);
  const uint16_t multi = r.U16();
  const uint16_t ox = r.U16(), oy = r.U16(), oz = r.U16();
  if (!r.ok()) return;
  StartServerTargeting(kind, cursorId);
  if (g_PlacementPreview) g_PlacementPreview->LoadMulti(multi, ox, oy, oz);
}

void HandleTargetPreview(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t kind = r.U8();
  const uint32_t cursorId = r.U32();
  const uint16_t first = r.U16(), second = r.U16(), third = r.U16();
  const uint16_t count = r.U16();
  if (!r.ok()) return;
  // Only the entries present count, whatever the count says.
  std::vector<PreviewGroup> groups;
  for (uint16_t i = 0; i < count; ++i) {
    PreviewGroup g;
    g.graphic = r.U16();
    g.unused = r.U16();
    g.x = r.U16();
    g.y = r.U16();
    g.z = static_cast<int16_t>(r.U16());
    if (!r.ok()) break;
    groups.push_back(g);
  }
  StartServerTargeting(kind, cursorId);
  if (g_PlacementPreview)
    g_PlacementPreview->LoadObjectList(static_cast<int>(groups.size()), groups.data(), first, second, third);
}

void HandleQuestArrow(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t show = r.U8();
  const uint16_t x = r.U16(), y = r.U16();
  if (!r.ok()) return;
  WindowCalls().QuestArrow(x, y, show != 0);
}

void SendTargetResponse(CDrawItem* item) {
  // A click on nothing ends the request with the cancel, so the server does not wait for a pick
  // the cursor no longer offers.
  if (!item) {
    SendTargetCancel();
    return;
  }
  TargetingState& t = Targeting();
  LastTargetMemory& last = LastTarget();
  uint8_t kind = 1;
  uint32_t serial = 0;
  uint16_t graphic = 0;
  if (item->IsLandTile()) {
    last = LastTargetMemory{2, 0, item->locX, item->locY, item->z, 0};
  } else if (item->IsDynamic()) {
    auto* d = static_cast<CDynamicObj*>(item);
    kind = 0;
    serial = d->serial;
    graphic = d->graphic;
    if (!d->IsPlayer()) {
      // A new mobile as the target: its health bar opens over it.
      if (d->IsMobile() && d->serial != last.serial) OpenLastTargetGump(static_cast<CMobile*>(d));
      last = LastTargetMemory{1, d->serial, d->locX, d->locY, d->z, d->graphic};
      LastTargetSerial() = d->serial;
    }
  } else if (item->IsWorldObject()) {
    graphic = static_cast<CObj*>(item)->graphic;
    last = LastTargetMemory{3, 0, item->locX, item->locY, item->z, graphic};
  }
  PacketBuffer p;
  BuildTargetResponse(p, kind, t.cursorId, t.cursorFlags, serial, static_cast<uint16_t>(item->locX),
                      static_cast<uint16_t>(item->locY), static_cast<uint16_t>(item->z), graphic);
  SendWindowPacket(p);
  HideTargetCursor();
  t.cursorFlags = 0;
}
