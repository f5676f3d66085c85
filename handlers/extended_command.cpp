#include "handlers/extended_command.h"

#include <algorithm>
#include <utility>

#include "net/packet_reader.h"

namespace {

constexpr uint32_t kPropertiesEnd = 0xFFFFFFFF;
constexpr uint32_t kPropertiesArguments = 0xFFFFFFFD;
constexpr uint32_t kPropertiesCleared = 0xFFFFFFFC;
constexpr uint32_t kMenuNumberBase = 3000000;

}  // namespace

bool ReadItemProperties(PacketBytes packet, ItemPropertyList& out) {
  out = ItemPropertyList{};
  PacketReader r(packet);
  r.U16();  // the sub-command
  out.serial = r.U32();
  out.title = r.U32();
  if (!r.ok()) return false;
  for (;;) {
    const uint32_t code = r.U32();
    if (!r.ok() || code == kPropertiesEnd) break;
    if (code == kPropertiesCleared) {
      out.propertyListCleared = true;
      break;
    }
    if (code == kPropertiesArguments) {
      const uint16_t length = r.U16();
      if (!r.ok()) break;
      const std::size_t present = std::min<std::size_t>(length, r.Rest().size());
      std::string text = r.Text(present);
      out.hasArguments = true;
      out.arguments = text.substr(0, kPropertyArgumentLimit);
      if (present < length) break;
      continue;
    }
    const uint16_t value = r.U16();
    if (!r.ok()) break;
    out.lines.push_back(ItemPropertyList::Line{code, value});
  }
  return true;
}

bool ReadPopupMenu(PacketBytes packet, uint32_t& serial, std::vector<PopupMenuEntry>& out) {
  out.clear();
  PacketReader r(packet);
  r.U16();  // the sub-command
  r.U16();  // not used
  serial = r.U32();
  const uint8_t count = r.U8();
  if (!r.ok()) return false;
  for (uint8_t i = 0; i < count; ++i) {
    PopupMenuEntry e;
    e.tag = r.U16();
    e.number = r.U16() + kMenuNumberBase;
    e.flags = r.U16();
    if (e.flags & 0x84) e.extra84 = r.U16();
    if (e.flags & 0x40) e.extra40 = r.U16();
    if (e.flags & 0x20) e.hue = r.U16();
    if (!r.ok()) break;
    out.push_back(e);
  }
  return true;
}

void HandleExtendedCommand(PacketBytes packet) {
  PacketReader r(packet);
  const uint16_t sub = r.U16();
  if (!r.ok()) return;
  if (sub == kExtItemProperties) {
    ItemPropertyList list;
    if (ReadItemProperties(packet, list)) WindowCalls().ItemProperties(list);
  } else if (sub == kExtPopupMenu) {
    uint32_t serial = 0;
    std::vector<PopupMenuEntry> entries;
    if (ReadPopupMenu(packet, serial, entries)) WindowCalls().PopupMenuArrived(serial, std::move(entries));
  }
}
