/*
 * Hands each framed packet to its handler with the connection's session record made current, and
 * cleans up after a failed connection. When the main connection fails, the client moves to the
 * front remaining session, or runs the loss notice if none is left.
 */
#include "net/game_sock.h"

#include "core/ks_report.h"
#include "core/view_state.h"
#include "net/connection_loss.h"
#include "net/dispatch_table.h"
#include "net/network.h"
#include "net/session_records.h"
#include "platform/clock.h"

namespace {

// The packets a background shard in game mode may still send.
bool PassesBackgroundFilter(uint8_t id) {
  switch (id) {
    case 0x0E: case 0x1B: case 0x33: case 0x35: case 0x73: case 0x8C:
    case 0xA9: case 0xBD: case 0xBE: case 0xBF: case 0xC3: case 0xCB:
      return true;
    default:
      return false;
  }
}

constexpr int kLossCounterRestart = 13;
constexpr uint32_t kLossPauseMs = 76;

}  // namespace

void CGameSock::HandlePacket(PacketBytes packet) {
  if (packet.empty()) return;
  SessionRecord* record = FindSessionRecord(this);
  CurrentSession() = record;
  uint8_t id = packet[0];
  // The filter needs a record, a connection other than the main one, and game mode; a background
  // login passes everything.
  if (record && record->connection != NetMainConnection() && GameMode() && !PassesBackgroundFilter(id)) return;
  if (const DispatchObserver& observe = DispatchObserverForTests()) observe(*this, packet);
  // Handled here, so a table entry for 0x33 is not called. DeliverPacket holds packets from the
  // next one on.
  if (id == 0x33) {
    if (packet.size() > 1 && packet[1] != 0) grouping = 1;
    return;
  }
  if (PacketHandler handler = PacketHandlerFor(id)) {
    handler(packet);
  } else if (!PacketHandlersInstalled()) {
    static bool told = false;
    if (!told) KSReport::warning("CGameSock::HandlePacket: no packet handlers are installed; packets are ignored.\n");
    told = true;
  }
}

void CGameSock::OnSocketError(const char* reason) {
  (void)reason;  // not shown or logged
  // The record of this connection: the current one, or (when another connection's record is
  // current) the one that holds this connection.
  SessionRecord* record = CurrentSession();
  if (record && record->connection != this) record = FindSessionRecord(this);
  if (record) {
    // The record leaves the list before the empty test below, which must see only other sessions.
    // The socket is queued for deletion because this code is still running inside it.
    RemoveSessionRecord(record);
    if (CGameSock* c = record->connection) {
      c->Close();
      NetQueueSocketDelete(c);
    }
    FreeSessionRecord(record);
    if (this != NetMainConnection()) return;
    if (!SessionList().empty()) {
      ConnectionLossHooks& hooks = LossHooks();
      hooks.resetWorldForShardSwitch();
      hooks.switchServer(SessionList().front());
      return;
    }
  }
  if (!ConnectionLossNoticeFlag()) return;
  ConnectionLossHooks& hooks = LossHooks();
  if (!hooks.loginMessageBoxUp()) {
    hooks.cancelDrag();
    hooks.showLostMessageBox("Connection lost");
  }
  int& counter = ConnectionLossCounter();
  // From the initial 0 the first loss gets here at once, and after the restart every 13th does. In
  // game only the counter restarts.
  if (--counter <= 0) {
    counter = kLossCounterRestart;
    if (!InGame()) NetClose();
  }
  hooks.drawFrame();
  platform::SleepMs(kLossPauseMs);
}
