#pragma once
// The extended command 0xBF, as far as the item windows need it: sub-command 0x10 (item
// properties) and 0x14 (the context menu). Every other sub-command is ignored until the whole
// extended command is handled. The readers are pure: a packet in, the records it holds out.
#include <cstdint>
#include <vector>

#include "net/packet_codec.h"
#include "windows/packet_window_calls.h"

constexpr uint16_t kExtItemProperties = 0x10;
constexpr uint16_t kExtPopupMenu = 0x14;
// The longest argument text of an item property list.
constexpr std::size_t kPropertyArgumentLimit = 1023;

void HandleExtendedCommand(PacketBytes packet);  // 0xBF

// Sub-command 0x10: false when the packet is too short for its serial and title. The argument
// length is bounded by the bytes left and cut at 1,023; the codes end at the packet's end.
bool ReadItemProperties(PacketBytes packet, ItemPropertyList& out);
// Sub-command 0x14: false when the packet is too short for its header. Only whole entries are
// kept, at most the count and at most 255.
bool ReadPopupMenu(PacketBytes packet, uint32_t& serial, std::vector<PopupMenuEntry>& out);
