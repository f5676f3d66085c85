#pragma once
// The player chat's server packets: 0xB2 (a command with two texts) and 0xB3 (a line of a colour
// class), acted on in the chat window; every command but asking for a chat name and opening the
// window is dropped while no chat window is open.
#include "net/packet_codec.h"

void HandleChatCommand(PacketBytes packet);  // 0xB2
void HandleChatText(PacketBytes packet);     // 0xB3
