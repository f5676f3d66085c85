// The player's basic actions on objects: use (double click), the local label of a static, and
// picking an item up.
#include "core/ks_report.h"
#include "world/object_barks.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

// Handed out by reference so that UseObject can store into it and other code can read it; it holds
// 0 until the first object is used.
uint32_t& LastUsedObjectSerial() {
  static uint32_t s = 0;
  return s;
}

void UseObject(CObj* object) {
  if (!object || !object->IsDynamic()) return;
  auto* d = static_cast<CDynamicObj*>(object);
  // Stored before the branches below, so a use that ends in a targeted command or only raises a
  // window still counts as the last use.
  LastUsedObjectSerial() = d->serial;
  if (!d->IsCourseMap()) {
    int kind = -1;
    switch (d->graphic) {
      case 899:
      case 3831:
      case 3832: kind = 2; break;
      case 3827:
      case 3828: kind = 1; break;
      case 3829:
      case 3830:
      case 3833: kind = 0; break;
      default: break;
    }
    // Kind 0 is a real choice, so -1 stands for no match. Graphic 3831 gives kind 2 and starts the
    // command here, and no double click is sent.
    if (kind >= 0) {
      WorldActions().startTargetedCommand("scroll", kind);
      return;
    }
    SendDoubleClick(d->serial);
    return;
  }
  // A course map whose window is already open is only raised; the double click goes out when there
  // was no window to raise.
  if (WorldActions().bringObjectWindowToFront(d)) return;
  SendDoubleClick(d->serial);
}

void ShowObjectLabel(CObj* object) {
  // An object that already has a bark is skipped, so repeated clicks don't stack labels.
  if (!object || object->barks || object->IsDynamic()) return;
  // Set just before the bark is added, because the next bark made uses up the prefix.
  TheBarkJournalPrefix().mode = 3;
  std::string language = UserLanguageCode();
  object->AddUnicodeBark(object->GetLocalizedName(), 995, 3, language.c_str());
}

void CObjectManager::GetObject(CObj* object, uint32_t amount) {
  if (!object || !object->IsDynamic() || object->IsMobile()) return;
  if (!object->IsReachable()) return;
  auto* d = static_cast<CDynamicObj*>(object);
  uint16_t wanted = static_cast<uint16_t>(amount & 0xFFFF);
  uint32_t flags = ItemTileFlags(d->ArtId());
  // An amount of 0 means none was chosen. A stackable pile of 2 or more then opens the stack
  // window instead; a single item, an unstackable one or a given amount is lifted at once.
  if (wanted != 0 || d->amount < 2 || !(flags & TileFlag::Stackable)) {
    DraggedItemRecord& r = DraggedItem();
    r = DraggedItemRecord{};
    // The cast to 16 bits keeps a negative x from spreading its sign into the y half: x = 1, y = 2
    // packs to 0x00020001.
    r.position = static_cast<int32_t>(static_cast<uint16_t>(d->locX) | (static_cast<uint32_t>(d->locY) << 16));
    r.z = d->z;
    r.graphic = d->graphic;
    r.drawGraphic = d->drawGraphic;
    r.statusFlags = d->statusFlags;
    r.graphicOffset = static_cast<uint8_t>(d->graphicOffset);
    r.serial = d->serial;
    r.hue = NormalizeHue(d->hue);
    r.drawHue = NormalizeHue(d->drawHue);
    r.amount = wanted != 0 ? wanted : d->amount;
    r.tileFlags = flags;
    if (d->container && IsLiveObject(d->container)) {
      auto* c = static_cast<CDynamicObj*>(d->container);
      if (c->IsMobile()) {
        int layer = static_cast<CMobile*>(c)->FindEquipmentLayer(d);
        if (layer >= 1) {
          r.wearerSerial = c->serial;
          r.layer = static_cast<uint16_t>(layer);
        }
      } else {
        r.containerSerial = c->serial;
      }
    }
    r.active = true;
    // Everything needed from the object is copied before Release, since d must not be used after
    // it; the pick-up message and the drag window work from the copies.
    uint32_t serial = d->serial;
    WorldActions().forgetHoveredObject(d);
    d->Release();
    DragInProgress() = true;
    SendPickUpItem(serial, r.amount);
    DragWindow() = WorldActions().createDragGump();
    return;
  }
  CGump* stack = WorldActions().openStackGump(d);
  if (!stack) {
    KSReport::warning(
        "CObjectManager::GetObject: Prevented client crash by testing for return value from "
        "'(CStackGump*)CGumpManager::OpenGump(pObj, 49, NULL, FALSE);'. It is NULL! Returning from function.\n");
    return;
  }
  WorldActions().pressStackGump(stack);
}
