/*
 * Keeps the packet handlers in two tables, the one in use and the one last installed whole, so a
 * test can replace single entries and then return to the installed set. Tables and observer are
 * made on first use, so callers need no set start order.
 */
#include "net/dispatch_table.h"

namespace {

struct Table {
  PacketHandlerTable entry{};
  PacketHandlerTable defaults{};
  bool installed = false;
};

Table& Handlers() {
  static Table t;
  return t;
}

DispatchObserver& Observer() {
  static DispatchObserver o;
  return o;
}

}  // namespace

PacketHandler PacketHandlerFor(uint8_t id) { return id < kPacketIdCount ? Handlers().entry[id] : nullptr; }

void SetPacketHandler(uint8_t id, PacketHandler handler) {
  if (id < kPacketIdCount) Handlers().entry[id] = handler;
}

void SetDefaultPacketHandlers(const PacketHandler (&handlers)[kPacketIdCount]) {
  Table& t = Handlers();
  for (unsigned i = 0; i < kPacketIdCount; ++i) t.defaults[i] = handlers[i];
  t.entry = t.defaults;
  t.installed = true;
}

// Setting single entries with SetPacketHandler does not make this true.
bool PacketHandlersInstalled() { return Handlers().installed; }

void packet_handlers::ResetForTests() {
  Handlers().entry = Handlers().defaults;
  Observer() = nullptr;
}

void SetDispatchObserverForTests(DispatchObserver observer) { Observer() = std::move(observer); }
const DispatchObserver& DispatchObserverForTests() { return Observer(); }
