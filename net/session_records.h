#pragma once
// One record per open server connection: what the client remembers about that shard while the
// player looks at another one. The list keeps creation order; one record may be current while its
// connection is polled and its packets are handled.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CGameSock;

struct SessionRecord {
  std::string shardName;  // empty for the record of a login connection
  bool hasShardName = false;
  CGameSock* connection = nullptr;
  char characterName[32] = {};
  int32_t playerSerial = -1;
  int16_t x = 0, y = 0, z = 0;
  int16_t facet = 0;
  int32_t season = 0;
  uint8_t facing = 0;
  uint8_t mapAreaKey = 0;
  uint32_t walkKeys[5] = {};
  uint8_t viewRange = 18;
  std::map<uint32_t, uint8_t> serialSet;  // objects marked by packet 0xC4
  bool closeRequest = false;
  int32_t switchOnLogin = 0;  // non-zero: show this shard as soon as its login confirm arrives
  bool redirect = false;
  uint32_t redirectAddress = 0;
  uint16_t redirectPort = 0;
};

std::vector<SessionRecord*>& SessionList();
SessionRecord*& CurrentSession();

// A new record for the connection, appended to the list.
SessionRecord* NewSessionRecord(CGameSock* connection);
// The first record whose connection is the given one, or none.
SessionRecord* FindSessionRecord(const CGameSock* connection);
// Takes every entry holding the record out of the list (the record itself stays).
void RemoveSessionRecord(SessionRecord* record);
// Empties the serial set and frees the record.
void FreeSessionRecord(SessionRecord* record);
// Tests: frees every record (not their connections) and clears the current one.
namespace session_records {
void ResetForTests();
}  // namespace session_records
