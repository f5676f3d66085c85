/*
 * Turns a serial or a text into one packet and sends it. Each request gives SendBuilt a lambda
 * that fills a fresh buffer, so no packet data is kept between calls.
 */
#include "windows/world_requests.h"

#include "core/app.h"
#include "core/config.h"
#include "core/language_manager.h"
#include "net/action_packets.h"
#include "net/network.h"
#include "net/window_packets.h"
#include "net/world_packets.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {
// The builder runs before this returns, which is why the lambdas may capture the caller's
// arguments by reference.
template <class Build>
void SendBuilt(Build build) {
  PacketBuffer p;
  build(p);
  SendPacket(p);
}
}  // namespace

void SendLookRequest(uint32_t serial) {
  SendBuilt([&](PacketBuffer& p) { BuildSingleClick(p, serial); });
}

void SendUseRequest(uint32_t serial) {
  SendBuilt([&](PacketBuffer& p) { BuildDoubleClick(p, serial); });
}

void SendAttackRequest(uint32_t serial) {
  SendBuilt([&](PacketBuffer& p) { BuildAttackRequest(p, serial); });
}

void RequestOwnPaperdoll() {
  // Serial 0x00001234 goes out as 0x80001234; without a player nothing is sent.
  if (CPlayerMobile* player = ThePlayer()) SendUseRequest(player->serial | 0x80000000u);
}

void SendStatusRequest(uint32_t serial) {
  SendBuilt([&](PacketBuffer& p) { BuildStatusRequest(p, kStatusRequestStatus, serial); });
}

void SendObjectHelpRequestFor(uint32_t serial) {
  const char* language = LanguageManager::getUserLanguageCodeString();
  // A null language code is replaced by an empty text before it reaches the builder.
  SendBuilt([&](PacketBuffer& p) { BuildObjectHelpRequest(p, serial, 0, language ? language : ""); });
}

void SendWindowTextCommand(uint8_t type, const char* text) {
  SendBuilt([&](PacketBuffer& p) { BuildTextCommand(p, type, text); });
}
