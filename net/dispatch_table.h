#pragma once
// The dispatch table: the one handler of every server packet id. A handler takes the framed packet
// (id byte first) and learns its connection from the current session record. The table starts
// empty; the program's wiring installs the handlers (handlers/packet_handlers.h).
#include <array>
#include <cstdint>
#include <functional>

#include "net/packet_codec.h"
#include "net/packet_lengths.h"

class CGameSock;

using PacketHandler = void (*)(PacketBytes packet);
using PacketHandlerTable = std::array<PacketHandler, kPacketIdCount>;

// The handler of an id, or none (the packet is ignored).
PacketHandler PacketHandlerFor(uint8_t id);
// Installs the handler of an id (ids of 0xD5 and above have none).
void SetPacketHandler(uint8_t id, PacketHandler handler);
// Installs a whole table: every entry, and the table a test reset returns to.
void SetDefaultPacketHandlers(const PacketHandler (&handlers)[kPacketIdCount]);
// True once a table was installed (a dispatcher without one says so once and ignores packets).
bool PacketHandlersInstalled();

// Tests: sees every packet the dispatcher passes on, before its handler.
using DispatchObserver = std::function<void(CGameSock& connection, PacketBytes packet)>;
void SetDispatchObserverForTests(DispatchObserver observer);
const DispatchObserver& DispatchObserverForTests();
// Tests: the table as last installed, no observer.
namespace packet_handlers {
void ResetForTests();
}  // namespace packet_handlers
