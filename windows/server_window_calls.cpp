// The windows the server describes or asks for: a generic gump for 0xB0, the object or string
// picker for 0x7C and the string query for 0xAB.
#include "windows/generic_gump.h"
#include "windows/packet_window_calls.h"
#include "windows/pickers.h"

void PacketWindowCalls::GenericGump(const GenericGumpRequest& g) {
  new ::GenericGump(static_cast<int32_t>(g.x), static_cast<int32_t>(g.y), g.layout, g.lines, g.serial, g.typeId);
}

void PacketWindowCalls::ItemMenu(const ItemMenuRequest& menu) { OpenItemMenu(menu); }

void PacketWindowCalls::StringQuery(const StringQueryRequest& query) { OpenStringQuery(query); }
