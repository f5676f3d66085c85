#pragma once
// The dispatch table: the one handler of every server packet id. A handler takes the framed packet
// (id byte first) and learns its connection from the current session record.
#include <cstdint>
#include <functional>

#include "net/packet_codec.h"

class CGameSock;

using PacketHandler = void (*)(PacketBytes packet);

// The handler of an id, or none (the packet is ignored).
PacketHandler PacketHandlerFor(uint8_t id);
// Installs the handler of an id (ids of 0xD5 and above have none).
void SetPacketHandler(uint8_t id, PacketHandler handler);

// Tests: sees every packet the dispatcher passes on, before its handler.
using DispatchObserver = std::function<void(CGameSock& connection, PacketBytes packet)>;
void SetDispatchObserverForTests(DispatchObserver observer);
const DispatchObserver& DispatchObserverForTests();
// Tests: the table as built, no observer.
namespace packet_handlers {
void ResetForTests();
}  // namespace packet_handlers
