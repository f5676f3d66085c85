// The login server's answers: the hardware profile it is sent first, the server list (0xA8), the
// relay to a game server (0x8C) and the older combined account and character list (0x81).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/hardware_profile.h"
#include "core/random.h"
#include "gump/login_box.h"
#include "handlers/login_flow_handlers.h"
#include "net/connection_loss.h"
#include "net/game_sock.h"
#include "net/hardware_profile_packet.h"
#include "net/login_flow_common.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_reader.h"
#include "net/ping_list.h"
#include "net/program_hooks.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "screens/login_screens.h"
#include "windows/text_manager.h"

namespace {

constexpr std::size_t kHardwareProfileLength = 149;
constexpr std::size_t kProfileTextWidth = 32;

struct DecodedProfile {
  uint8_t processorType = 0;
  uint16_t processorClock = 0;
  std::string texts[4];
  uint16_t totalRAMInMB = 0;
  uint16_t largestPartitionInMB = 0;
  uint32_t timeZoneBias = 0;
};

// Refuses an image that is too short or does not start with 0xA4. The fields read add up to 140
// bytes (1 + 2 + 1 + 4 x 32 + 2 + 2 + 4), so the last bytes of the 149 take no part in the
// comparison.
bool DecodeProfile(std::span<const uint8_t> image, DecodedProfile& out) {
  if (image.size() < kHardwareProfileLength || image[0] != 0xA4) return false;
  PacketReader r(image.first(kHardwareProfileLength));
  out.processorType = r.U8();
  out.processorClock = r.U16();
  r.U8();  // the processor count is not compared
  for (std::string& t : out.texts) t = r.Text(kProfileTextWidth);
  out.totalRAMInMB = r.U16();
  out.largestPartitionInMB = r.U16();
  out.timeZoneBias = r.U32();
  return r.ok();
}

// Keeps the key for the running client and writes it to the configuration, so both hold the same
// value.
void StoreNextLoginKey(uint8_t key) {
  CApp::Instance().nextLoginKey = key;
  saveConfigDirective(DirectiveId::NextLoginKey, std::to_string(key).c_str());
}

void ServersDown() {
  CloseLoginBox();
  SetAccountLoginActive(false);
  ShowLoginMessageBox("The Kestra Online servers are currently down.  Please try again in a few moments.",
                      LoginScreens().accountLogin, false);
  ConnectionLossNoticeFlag() = false;
  NetClose();
}

// The session of a named shard that is not in the list ends without a window.
void EndShardSession(SessionRecord* record) {
  ShowSystemMessage(33, 3, (record->shardName + " is not in the server list!").c_str());
  if (CGameSock* c = record->connection) {
    c->Close();
    NetQueueSocketDelete(c);
  }
  // Taken off the list before it is freed, so the list never holds a dead record. The caller must
  // not use the pointer afterwards.
  RemoveSessionRecord(record);
  FreeSessionRecord(record);
}

void OpenServerList() {
  // The old list goes first; with none open, the delete of a null pointer does nothing. Both
  // callers fill the server table before they come here.
  delete LoginScreens().serverList;
  auto* screen = new CServerListGump;
  screen->AddGump(nullptr);
  AddLoginFrameButtons(screen);
}

// The locations of 0x81 in runs of equal city names, the runs in a random order, each location
// keeping its number.
void ShuffleLocationGroups(std::vector<StartingLocation>& locations, std::vector<std::string>& cities) {
  std::vector<std::pair<std::size_t, std::size_t>> groups;  // first, count
  for (std::size_t i = 0; i < locations.size(); ++i) {
    // Only neighbours are joined: cities A, A, B, A give the groups (0, 2), (2, 1) and (3, 1).
    if (!groups.empty() && cities[groups.back().first] == cities[i])
      ++groups.back().second;
    else
      groups.push_back({i, 1});
  }
  std::vector<std::size_t> pool(groups.size());
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = i;
  std::vector<StartingLocation> shuffled;
  for (std::size_t remaining = pool.size(); remaining > 0; --remaining) {
    // Draws without repeats: the number picked must be below remaining, and the last group still
    // in the pool then fills the gap. From groups 0, 1, 2 a pick of 0 leaves 2, 1.
    const std::size_t pick = static_cast<std::size_t>(RandomInt(static_cast<int>(remaining)));
    const auto [first, count] = groups[pool[pick]];
    pool[pick] = pool[remaining - 1];
    for (std::size_t k = 0; k < count; ++k) shuffled.push_back(locations[first + k]);
  }
  // The cities are not reordered with the locations, so the two lists match by index only up to
  // here.
  locations.swap(shuffled);
}

}  // namespace

bool IsSameHardwareProfile(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  DecodedProfile x, y;
  if (!DecodeProfile(a, x) || !DecodeProfile(b, y)) return false;
  if (x.processorType != y.processorType) return false;
  const int smaller = std::min(x.processorClock, y.processorClock);
  // Clock speeds may differ by a quarter of the smaller one: 2000 and 2500 count as the same, 2000
  // and 2501 do not.
  if (std::abs(static_cast<int>(x.processorClock) - static_cast<int>(y.processorClock)) > smaller / 4) return false;
  if (x.totalRAMInMB != y.totalRAMInMB || x.largestPartitionInMB != y.largestPartitionInMB) return false;
  if (x.timeZoneBias != y.timeZoneBias) return false;
  for (int i = 0; i < 4; ++i)
    if (x.texts[i] != y.texts[i]) return false;
  return true;
}

int TimeZoneDistance(int serverZone, int localZone) {
  const int direct = std::abs(serverZone - localZone);
  // The way round the 24-hour clock: zones 10 and -8 are 18 apart directly but -8 - 10 + 24 = 6
  // around, so 6 is returned.
  const int around = serverZone > 0 ? localZone - serverZone + 24 : serverZone - localZone + 24;
  // A zone far outside the clock (50 marks a server without one) would give a negative distance.
  return std::clamp(std::min(direct, around), 0, 255);
}

void SendHardwareProfileIfChanged(bool throughSession) {
  PacketBuffer profile;
  BuildHardwareProfile(profile);
  if (profile.size() != kHardwareProfileLength) return;
  std::vector<uint8_t> stored(kHardwareProfileLength, 0);
  // Set beforehand because DecodeProfile refuses an image without 0xA4 in front.
  stored[0] = 0xA4;
  if (LoadHWProfile(stored.data()) && IsSameHardwareProfile(stored, profile.bytes())) return;
  SessionRecord* record = CurrentSession();
  if (throughSession && record && record->connection)
    record->connection->SendPacket(profile);
  else
    SendPacket(profile);
  // Saved only after sending, so that the next login compares with the profile that was last sent.
  SaveHWProfile(profile.data());
}

void HandleServerList(PacketBytes packet) {
  SendHardwareProfileIfChanged(true);
  SetLoginWindowTitle();
  PacketReader r(packet);
  StoreNextLoginKey(r.U8());
  // The whole 16-bit count (the table keeps the first 127): a count of 128 or more is a list, not
  // the servers being down.
  const int count = r.U16();
  if (count == 0) {
    ServersDown();
    return;
  }
  LoginInfo& info = TheLoginInfo();
  for (ServerTableEntry& e : info.servers) e = ServerTableEntry{};
  info.serverCount = std::clamp(count, 0, kServerTableCapacity);
  PingList* pings = GetPingList();
  for (int i = 0; i < info.serverCount; ++i) {
    ServerTableEntry e;
    e.index = r.U16();
    r.TextInto(e.name, sizeof e.name, 32);
    e.fullness = r.U8();
    e.timeZone = r.I8();
    e.address = r.U32();
    // A packet cut short keeps the entries read whole before the cut; the slots after them stay
    // empty.
    if (!r.ok()) break;
    if (!e.name[0]) continue;  // an empty name leaves its slot empty
    e.used = true;
    info.servers[i] = e;
    if (pings) pings->AddHost(e.address);
  }

  SessionRecord* record = CurrentSession();
  // A session for a named shard picks its server by itself: the first used entry with that name,
  // upper and lower case alike, is answered with the server's own index, not its slot number, and
  // no window opens.
  if (record && record->connection && record->connection->shardFlag) {
    for (int i = 0; i < info.serverCount; ++i) {
      const ServerTableEntry& e = info.servers[i];
      if (!e.used || !SameNameIgnoringCase(e.name, record->shardName)) continue;
      PacketBuffer select;
      BuildSelectServer(select, e.index);
      record->connection->SendPacket(select);
      return;
    }
    EndShardSession(record);
    return;
  }

  const int local = TimeZoneHours();
  // Worked out only for a list the player will see. The clamp to 255 in TimeZoneDistance lets the
  // result fit its single byte.
  for (int i = 0; i < info.serverCount; ++i)
    if (info.servers[i].used)
      info.servers[i].timeZoneDistance = static_cast<uint8_t>(TimeZoneDistance(info.servers[i].timeZone, local));
  CloseLoginBox();
  delete LoginScreens().characterSelection;
  SetAccountLoginActive(false);
  OpenServerList();
}

void HandleServerRelay(PacketBytes packet) {
  PacketReader r(packet);
  const uint32_t address = r.U32();
  const uint16_t port = r.U16();
  const uint32_t key = r.U32();
  if (!r.ok()) return;
  SeedWord() = key;
  NetRequestConnect(address, port);
}

void HandleAccountCharacterList(PacketBytes packet) {
  LoginSequenceState& s = LoginState();
  const bool gameServer = s.gameServer != 0;
  const bool editMode = EditServerConfigured();
  // Three cases share this packet. A game server's answer or a configured edit server leads to the
  // character selection; otherwise the server list opens. The server table, the starting locations
  // and the next login key are left alone when the answer comes from a game server.
  const bool characterMode = editMode || gameServer;
  if (!gameServer) SendHardwareProfileIfChanged(false);
  SetLoginWindowTitle();

  LoginInfo& info = TheLoginInfo();
  PacketReader r(packet);
  const uint8_t slotCount = r.U8();
  const uint8_t key = r.U8();
  CLoginGump* screen = nullptr;
  if (characterMode) {
    delete LoginScreens().characterSelection;
    screen = new CLoginGump;
    info.slotCountByte = slotCount;
  }
  if (!gameServer) StoreNextLoginKey(key);
  for (int slot = 0; slot < kCharacterTableSlots; ++slot) {
    LoginInfo::CharacterSlot pair;
    // Each slot is read even when its result is dropped, since the fields after it are found only
    // by reading on. The screen is null outside character mode, and the next line keeps it from
    // being used then.
    ReadCharacterSlot(r, pair);
    if (!characterMode) continue;
    info.characters[slot] = pair;
    if (pair.name[0]) screen->AddCharacter(pair.name, slot);
  }

  const int serverCount = r.U8();
  if (serverCount == 0 && !characterMode) {
    ServersDown();
    return;
  }
  if (!gameServer) {
    for (ServerTableEntry& e : info.servers) e = ServerTableEntry{};
    info.serverCount = std::min(serverCount, kServerTableCapacity);
  }
  for (int i = 0; i < serverCount; ++i) {
    ServerTableEntry e;
    e.index = r.U8();
    r.TextInto(e.name, sizeof e.name, 16);
    if (!r.ok()) break;
    // Entries past the table's end are still read over, so the location count below is found.
    if (gameServer || i >= kServerTableCapacity) continue;
    e.used = e.name[0] != 0;
    info.servers[i] = e;
  }

  const int locationCount = r.U8();
  std::vector<StartingLocation> locations;
  std::vector<std::string> cities;
  for (int i = 0; i < locationCount; ++i) {
    StartingLocation l;
    l.number = r.U8();
    const std::string city = r.Text(31), area = r.Text(31);
    if (!r.ok()) break;
    l.used = !city.empty();
    l.text = city + ": " + area;
    locations.push_back(l);
    // Kept in step with the locations, as ShuffleLocationGroups looks up a location's city by the
    // same index.
    cities.push_back(city);
  }
  if (!gameServer) {
    ShuffleLocationGroups(locations, cities);
    for (StartingLocation& l : info.locations) l = StartingLocation{};
    info.locationCount = static_cast<int32_t>(std::min<std::size_t>(locations.size(), kStartingLocationCapacity));
    for (int i = 0; i < info.locationCount; ++i) info.locations[i] = locations[static_cast<std::size_t>(i)];
  }

  CloseLoginBox();
  SetAccountLoginActive(false);
  if (characterMode) {
    ShowCharacterSelection(screen);
  } else {
    delete LoginScreens().characterSelection;
    OpenServerList();
  }
  // Runs last, once the tables are filled and the selection is shown, because HandleAccept goes
  // ahead at once without waiting for the player.
  if (Config().autoLogIn && LoginScreens().characterSelection) LoginScreens().characterSelection->HandleAccept();
}
