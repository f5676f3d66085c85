#pragma once
// The GM page queue's packets: 0xCB (the calls a staff member may answer, as a system line) and
// 0xC3 (one page into the page box; a page of another shard open on this client moves the staff
// member there).
#include "net/packet_codec.h"

void HandleGMQueueCount(PacketBytes packet);   // 0xCB
void HandleGMQueueStatus(PacketBytes packet);  // 0xC3
