#pragma once
// The server's target requests (0x6C, the multi placement 0x99, the target preview 0xB4), the
// answer a pick sends (SendTargetResponse, with the last-target memory that macros and the target
// bars read), and the quest arrow (0xBA) with the direction it points in.
#include <cstdint>

#include "net/packet_codec.h"
#include "windows/targeting_state.h"

class CDrawItem;


void HandleTargetCursor(PacketBytes packet);          // 0x6C
void HandleMultiPlacementTarget(PacketBytes packet);  // 0x99
void HandleTargetPreview(PacketBytes packet);         // 0xB4
void HandleQuestArrow(PacketBytes packet);            // 0xBA

// Answers the server's target cursor with the picked draw item (nothing when none was picked) and
// ends the targeting.
void SendTargetResponse(CDrawItem* picked);
