// Arbitrary sequences of server packets through the dispatcher and its handlers over a live world
// model: a player in the world, the sample tile data, the login screens and windows the handlers
// open. Input: packets one after another, each an id byte and, for a variable packet, a 16-bit
// length (its bytes are taken as far as the input reaches); a fixed packet is its table length.
// The player's own position packets (0x1B, 0x20, 0x21) are kept within 8 cells of the start, so the
// map's land window mostly stays where it is (a whole new window at every input would be nearly all
// the work; the map's own tests cover its wrap and edges).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gump/gump_manager.h"
#include "handlers/login_flow_handlers.h"
#include "handlers/packet_handlers.h"
#include "handlers/player_state_handlers.h"
#include "handlers/world_object_handlers.h"
#include "net/game_sock.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "net/session_records.h"
#include "render/graphic_manager.h"
#include "render/unicode_font.h"
#include "screens/login_screens.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "windows/object_barks.h"
#include "windows/text_manager.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

constexpr uint32_t kPlayerSerial = 0x00000F00u;

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  std::vector<uint8_t> tiles = sampledata::BuildTileData();
  ParseTileData(tiles, TileTables());
  CGumpManager::startup();
  // The program's wiring of what the handlers reach: the handler table, the barks, the system lines.
  InstallPacketHandlers();
  InstallObjectBarks(ObjectBarks());
  SystemMessageShow().show = &ShowSystemMessageInGame;
  SystemMessageShow().showUnicode = &ShowUnicodeSystemMessageInGame;
  // Speech and system lines measure 16-bit text: fonts without glyphs stand in for the files.
  static const std::vector<uint8_t> noGlyphs(kUnicodeFontTableBytes, 0);
  UseUnicodeFontImages(&noGlyphs, &noGlyphs, &noGlyphs);
}

// Brings the big-endian cell coordinate at `at` within 8 cells of the start.
void KeepNearStart(std::vector<uint8_t>& p, std::size_t at) {
  if (at + 2 > p.size()) return;
  const int v = 1000 - 8 + ((p[at] << 8 | p[at + 1]) & 15);
  p[at] = static_cast<uint8_t>(v >> 8);
  p[at + 1] = static_cast<uint8_t>(v);
}

void KeepPlayerNearStart(std::vector<uint8_t>& p) {
  switch (p[0]) {
    case 0x1B: KeepNearStart(p, 11); KeepNearStart(p, 13); break;
    case 0x20: KeepNearStart(p, 11); KeepNearStart(p, 13); break;
    case 0x21: KeepNearStart(p, 2); KeepNearStart(p, 4); break;
    default: break;
  }
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  MapManager::SetCenter(1000, 1000, 0, 0);
  LoginPlayerSerial() = kPlayerSerial;
  auto* player = new CPlayerMobile(kPlayerSerial, 400, 0);
  player->PlaceInWorld(1000, 1000, 0);
  auto* sock = new CGameSock;
  NetSetMainConnection(sock);
  CurrentSession() = NewSessionRecord(sock);

  std::size_t at = 0;
  while (at < size) {
    const uint8_t id = data[at];
    std::size_t length = PacketTableLength(id);
    if (length == 0) break;
    std::vector<uint8_t> packet;
    if (length == kVariablePacketLength) {
      if (size - at < 3) break;
      length = std::max<std::size_t>(3, static_cast<std::size_t>(data[at + 1] << 8 | data[at + 2]));
      length = std::min(length, size - at);
      packet.assign(data + at, data + at + length);
      packet[1] = static_cast<uint8_t>(length >> 8);
      packet[2] = static_cast<uint8_t>(length);
    } else {
      length = std::min(length, size - at);
      packet.assign(data + at, data + at + length);
    }
    at += length;
    if (packet[0] == 0x53 && ErrorCodeEndsTheProcess(PacketBytes(packet.data(), packet.size()))) continue;
    KeepPlayerNearStart(packet);
    CGameSock* main = NetMainConnection();
    if (!main) break;
    main->HandlePacket(PacketBytes(packet.data(), packet.size()));
  }

  // Every server object goes; the land the map loaded stays for the next input, which starts at the
  // same centre (loading the land window again each time would be most of the work).
  CGumpManager::CloseAllGumps();
  network::ResetForTests();
  CObjectManager::ClearWorld();
  while (CDynamicObj* o = Lists().serial.Head()) o->Release();
  MapManager::ForgetStaticsWindow();
  while (CObj* o = Lists().world.Head()) o->Release();
  DeletePlayerObject();
  ClearDeathLinksForTests();
  login_sequence::ResetForTests();
  login_screens::ResetForTests();
  player_state_handlers::ResetForTests();
  ResetWalkState();
  DeathFadeCounter() = 0;
  return 0;
}
