#pragma once
// The handlers of the server's object packets: items appearing, moving and disappearing, mobiles
// appearing with their equipment and moving, items put into containers and worn, corpse equipment,
// the answers to picking up and dropping, fight notices and animations. They read the packet and
// call the world model's operations.
#include <cstdint>

#include "net/packet_codec.h"
#include "world/container_obj.h"  // ContentsLoadingFlag

void HandleWorldItem(PacketBytes packet);            // 0x1A
void HandleDeleteObject(PacketBytes packet);         // 0x1D
void HandleMobileMoving(PacketBytes packet);         // 0x77
void HandleMobileMovingEx(PacketBytes packet);       // 0xD2
void HandleMobileIncoming(PacketBytes packet);       // 0x78
void HandleMobileIncomingEx(PacketBytes packet);     // 0xD3
void HandleWearItem(PacketBytes packet);             // 0x2E
void HandleAddItemToContainer(PacketBytes packet);   // 0x25
void HandleContainerContents(PacketBytes packet);    // 0x3C
void HandleCorpseEquipment(PacketBytes packet);      // 0x89
void HandleObjectMark(PacketBytes packet);           // 0xC4
void HandlePickUpRejected(PacketBytes packet);       // 0x27
void HandleDragCancel(PacketBytes packet);           // 0x28
void HandleDropAccepted(PacketBytes packet);         // 0x29
void HandleFightSwing(PacketBytes packet);           // 0x2F
void HandleAttackOk(PacketBytes packet);             // 0x30
void HandleAttackEnded(PacketBytes packet);          // 0x31
void HandleGroupStatus(PacketBytes packet);          // 0x39
void HandleMobileAnimation(PacketBytes packet);      // 0x6E
void HandleDeathAnimation(PacketBytes packet);       // 0xAF

