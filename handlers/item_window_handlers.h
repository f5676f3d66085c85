#pragma once
// The handlers of the container, shop, trade, menu and dialog packets. Each reads its packet to its
// end and no further, copies texts bounded by the bytes present, opens nothing from a truncated
// packet, and hands what it read to the windows (windows/packet_window_calls.h).
#include <cstdint>

#include "net/packet_codec.h"

void HandleOpenContainer(PacketBytes packet);  // 0x24
void HandleOpenPaperdoll(PacketBytes packet);  // 0x88
void HandleSignGump(PacketBytes packet);       // 0x8B
void HandleBuyList(PacketBytes packet);        // 0x74
void HandleSellList(PacketBytes packet);       // 0x9E
void HandleCloseShop(PacketBytes packet);      // 0x3B
void HandleSecureTrade(PacketBytes packet);    // 0x6F
void HandleItemMenu(PacketBytes packet);       // 0x7C
void HandleDyeWindow(PacketBytes packet);      // 0x95
void HandleStringQuery(PacketBytes packet);    // 0xAB
void HandleGenericGump(PacketBytes packet);    // 0xB0
void HandleNameResponse(PacketBytes packet);   // 0x98
void HandleAsciiPrompt(PacketBytes packet);    // 0x9A
void HandleUnicodePrompt(PacketBytes packet);  // 0xC2
