#pragma once
// The game server's packets of the server-stored files (0xD0) and of a gaming-room session (0xCE).
#include "net/packet_codec.h"

void HandleConfigFile(PacketBytes packet);
void HandleIgrSession(PacketBytes packet);
