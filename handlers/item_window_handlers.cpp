/*
 * Turns the container, shop, trade, menu and prompt packets into calls on the windows. A handler
 * reads its fields in wire order through a PacketReader, checks ok() before acting on them,
 * resolves serials to world objects where it needs them, and passes the result to WindowCalls().
 * Two results are kept elsewhere: buy prices and names are written onto the container's items, and
 * prompts go into the single prompt state.
 */
#include "handlers/item_window_handlers.h"

#include <utility>
#include <vector>

#include "core/speech_filters.h"
#include "net/packet_reader.h"
#include "net/prompt_state.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"
#include "windows/packet_window_calls.h"
#include "world/game_data_links.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

constexpr uint16_t kPaperdollGump = 10;
constexpr uint16_t kShopGump = 48;
constexpr uint16_t kSpellbookGump = 0xFFFF;
constexpr uint16_t kSmallRadarGump = 5010, kLargeRadarGump = 5011;

// The player's own serial is answered from ThePlayer() first; the object lookup serves other
// serials, and the player's too while there is no player object.
CDynamicObj* ObjectOrPlayer(uint32_t serial) {
  if (IsPlayerSerial(serial) && ThePlayer()) return ThePlayer();
  return GetObjectBySerial(serial);
}

// Gives null both for an unknown serial and for an object that is not a mobile, so callers need
// one check before using the cast pointer.
CMobile* MobileBySerial(uint32_t serial) {
  CDynamicObj* o = ObjectOrPlayer(serial);
  return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

// A text of `length` bytes (cut at a NUL inside it).
std::string TextOf(PacketReader& r, std::size_t length) { return r.Text(length); }

}  // namespace

void HandleOpenContainer(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint16_t gump = r.U16();
  if (!r.ok()) return;
  PacketWindowCalls& w = WindowCalls();
  // This serial names no object, so the gump is opened with a null one before any lookup is tried.
  if (serial == 0xFFFFFFFF) {
    w.OpenGump(nullptr, gump, false);
    return;
  }
  // For the radar gumps the serial is a switch, not an object: 1 passes true, 0 passes false, and
  // other values are ignored. This has to come before the lookup, which would return early when no
  // object has serial 0 or 1.
  if (gump == kSmallRadarGump || gump == kLargeRadarGump) {
    if (serial == 1 || serial == 0) w.Radar(gump, serial == 1);
    return;
  }
  CDynamicObj* object = ObjectOrPlayer(serial);
  if (!object) return;
  if (gump == kPaperdollGump || gump == kShopGump) {
    w.OpenGump(object, gump, false);
  } else if (gump == kSpellbookGump) {
    w.OpenSpellbook(object);
  } else if (gump == 500 || gump == 501) {
    // Gumps outside the special numbers above open only for a container, and only they pass true
    // as the last argument.
    w.OpenGump(object, gump, false);
  } else if (object->IsContainer()) {
    w.OpenGump(object, gump, true);
  }
}

void HandleOpenPaperdoll(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const std::string title = r.Text(60);
  const uint8_t flags = r.U8();
  if (!r.ok()) return;
  if (CMobile* m = MobileBySerial(serial)) WindowCalls().OpenPaperdoll(m, title, flags);
}

void HandleSignGump(PacketBytes packet) {
  PacketReader r(packet);
  SignRequest sign;
  sign.serial = r.U32();
  sign.art = r.U16();
  sign.first = TextOf(r, r.U16());
  sign.second = TextOf(r, r.U16());
  if (!r.ok()) return;
  // A sign opens even when its object is unknown or its serial is 0; the window call then receives
  // null.
  CDynamicObj* object = sign.serial ? GetObjectBySerial(sign.serial) : nullptr;
  WindowCalls().OpenSign(sign, object);
}

void HandleBuyList(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint8_t count = r.U8();
  if (!r.ok()) return;
  CDynamicObj* o = GetObjectBySerial(serial);
  if (!o || !o->IsContainer()) return;
  auto* container = static_cast<CContainerObj*>(o);
  // Prices and names of an earlier list are cleared first, so an item the new list does not reach
  // keeps no stale offer.
  for (CObj* item = container->contents(); item; item = ContentList::Next(item))
    if (item->IsDynamic()) {
      static_cast<CDynamicObj*>(item)->shopPrice = 0;
      static_cast<CDynamicObj*>(item)->shopName.clear();
    }
  CObj* item = container->contents();
  // Entries carry no serials: the first belongs to the first item in the container, the second to
  // the next, and so on. The loop stops at the shorter of the two, so the content order must match
  // the order of the list.
  for (int i = 0; i < count && item; ++i, item = ContentList::Next(item)) {
    const uint32_t price = r.U32();
    const uint8_t length = r.U8();
    // Text() already stops at a NUL, so a length of 5 holding "Robe" and a NUL gives 4 characters
    // and nothing is removed. Five characters without a NUL, such as "Robes", lose the last one.
    std::string name = r.Text(length);
    if (!r.ok()) return;
    // The name's last byte is taken as its terminator.
    if (length > 0 && name.size() == length) name.pop_back();
    // The entry is read before this check, so an item that is not dynamic still uses up its entry
    // and the later pairs stay aligned.
    if (!item->IsDynamic()) continue;
    auto* d = static_cast<CDynamicObj*>(item);
    d->shopPrice = static_cast<int32_t>(price);
    d->shopName = name;
  }
}

void HandleSellList(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t vendor = r.U32();
  const uint16_t count = r.U16();
  if (!r.ok()) return;
  CDynamicObj* o = GetObjectBySerial(vendor);
  if (!o) return;
  std::vector<SellRecord> records;
  for (uint16_t i = 0; i < count; ++i) {
    SellRecord rec;
    rec.serial = r.U32();
    rec.graphic = r.U16();
    rec.hue = r.U16();
    rec.amount = r.U16();
    rec.price = r.U16();
    rec.name = r.Text(r.U16());
    // A list cut short opens nothing.
    if (!r.ok()) return;
    ArtDefHit hit;
    // Art definitions are looked up by the item graphic plus 0x4000, and the alias is brought back
    // by the same offset: graphic 0x0100 is looked up as 0x4100, and an alias of 0x4200 makes it
    // 0x0200. The definition's hue is used only when the server sent 0.
    if (LookupArtDef(static_cast<uint16_t>(rec.graphic + 0x4000), &hit)) {
      if (rec.hue == 0) rec.hue = static_cast<uint16_t>(hit.hue);
      rec.graphic = static_cast<uint16_t>(hit.alias - 0x4000);
    }
    records.push_back(std::move(rec));
  }
  if (o->IsMobile()) WindowCalls().OpenSellWindow(static_cast<CMobile*>(o), std::move(records));
}

void HandleCloseShop(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t vendor = r.U32();
  const uint8_t flag = r.U8();
  if (!r.ok()) return;
  WindowCalls().CloseShop(vendor, flag);
}

void HandleSecureTrade(PacketBytes packet) {
  PacketReader r(packet);
  const uint8_t action = r.U8();
  const uint32_t first = r.U32(), second = r.U32(), third = r.U32();
  const uint8_t nameFlag = r.U8();
  // The 30-byte name is present only when the flag is nonzero; reading it regardless would make a
  // packet without a name look cut short.
  const std::string name = nameFlag ? r.Text(30) : std::string();
  if (!r.ok()) return;
  PacketWindowCalls& w = WindowCalls();
  // The meaning of the three serial fields depends on the action: for 0 the first is the partner's
  // mobile, for 2 the second and third are only tested for nonzero as the two accept states.
  switch (action) {
    case 0: {
      CMobile* partner = MobileBySerial(first);
      if (!partner) return;
      // A trade from an ignored player opens no window; it is answered at once with action 1, the
      // same number that closes a trade when received, for the second serial.
      if (IsIgnoredSerial(first)) {
        PacketBuffer p;
        BuildSecureTrade(p, 1, second, 0, 0);
        SendWindowPacket(p);
        return;
      }
      w.OpenTrade(partner, second, third, name);
      return;
    }
    case 1: w.CloseTrade(first); return;
    case 2: w.TradeAcceptStates(first, second != 0, third != 0); return;
    default: return;
  }
}

void HandleItemMenu(PacketBytes packet) {
  PacketReader r(packet);
  ItemMenuRequest menu;
  menu.serial = r.U32();
  menu.menuId = r.U16();
  menu.question = TextOf(r, r.U8());
  const uint8_t count = r.U8();
  if (!r.ok()) return;
  for (uint8_t i = 0; i < count; ++i) {
    ItemMenuEntry e;
    e.graphic = r.U16();
    e.hue = r.U16();
    e.text = TextOf(r, r.U8());
    if (!r.ok()) return;
    menu.entries.push_back(std::move(e));
  }
  WindowCalls().ItemMenu(menu);
}

void HandleDyeWindow(PacketBytes packet) {
  PacketReader r(packet);
  DyeRequest dye;
  dye.serial = r.U32();
  dye.replyWord = r.U16();
  dye.graphic = r.U16();
  if (!r.ok()) return;
  WindowCalls().DyeWindow(dye);
}

void HandleStringQuery(PacketBytes packet) {
  PacketReader r(packet);
  StringQueryRequest q;
  q.serial = r.U32();
  q.queryId = r.U16();
  q.caption = TextOf(r, r.U16());
  q.buttons = r.U8();
  q.style = r.U8();
  q.maxLength = r.U32();
  q.description = TextOf(r, r.U16());
  if (!r.ok()) return;
  WindowCalls().StringQuery(q);
}

void HandleGenericGump(PacketBytes packet) {
  PacketReader r(packet);
  GenericGumpRequest g;
  g.serial = r.U32();
  g.typeId = r.U32();
  g.x = r.U32();
  g.y = r.U32();
  g.layout = TextOf(r, r.U16());
  const uint16_t lines = r.U16();
  if (!r.ok()) return;
  for (uint16_t i = 0; i < lines; ++i) {
    const uint16_t units = r.U16();
    // The count is in 16-bit units, so 10 units need 20 bytes. Checking the remaining bytes first
    // keeps a false count from reserving memory and means the reads in the loop below cannot run
    // short.
    if (!r.ok() || r.Rest().size() < static_cast<std::size_t>(units) * 2) return;
    std::u16string line;
    line.reserve(units);
    for (uint16_t k = 0; k < units; ++k) line.push_back(static_cast<char16_t>(r.U16()));
    g.lines.push_back(std::move(line));
  }
  WindowCalls().GenericGump(g);
}

void HandleNameResponse(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const std::string name = r.Text(30);
  if (!r.ok()) return;
  WindowCalls().NameArrived(serial, name);
}

namespace {
// A new prompt replaces one still waiting, since there is only one state; a packet cut short
// leaves the earlier prompt in place.
void StorePrompt(PacketBytes packet, bool unicode) {
  PacketReader r(packet);
  const uint32_t serial = r.U32();
  const uint32_t id = r.U32();
  if (!r.ok()) return;
  // The one prompt state the typed line answers from.
  ThePrompt() = PromptState{true, unicode, serial, id};
}
}  // namespace

void HandleAsciiPrompt(PacketBytes packet) { StorePrompt(packet, false); }
void HandleUnicodePrompt(PacketBytes packet) { StorePrompt(packet, true); }
