#pragma once
// LoginInfo: the login state every screen of the login road and the login sequence share: the
// account name and password, the server table and the chosen server, the five character slots
// with their names and passwords, the starting locations and the character-creation choices. One
// instance for the program.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/login_packets.h"

constexpr int kCharacterTableSlots = 5;
// The server table holds what the low byte of 0xA8's count can name (0 to 127 entries); the
// starting-location table what a one-byte location number can name.
constexpr int kServerTableCapacity = 127;
constexpr int kStartingLocationCapacity = 256;
// A server's time-zone byte of 50 marks a server without a usable zone.
constexpr int8_t kNoTimeZone = 50;

struct ServerTableEntry {
  bool used = false;
  uint16_t index = 0;  // the id sent back in 0xA0
  char name[16] = {};  // at most 15 characters
  uint8_t fullness = 0;
  int8_t timeZone = 0;
  uint8_t timeZoneDistance = 0;  // hours from the local zone on a 24-hour circle
  uint16_t ping = 0;
  uint32_t address = 0;
};

struct StartingLocation {
  bool used = false;
  uint8_t number = 0;
  std::string text;  // "%s: %s" (city, area)
};

struct LoginInfo {
  char account[32] = {};
  char password[32] = {};
  std::string accountLastName;
  std::string serverName;  // the chosen server; titles and the per-character folders use it
  int32_t serverIndex = -1;
  char characterName[32] = {};
  char characterPassword[32] = {};
  int32_t slot = 0;
  struct CharacterSlot {
    char name[31] = {};
    char password[31] = {};
  } characters[kCharacterTableSlots];
  uint8_t slotCountByte = 0;

  int32_t serverCount = 0;
  ServerTableEntry servers[kServerTableCapacity];
  int32_t locationCount = 0;
  StartingLocation locations[kStartingLocationCapacity];

  // The character-creation choices CreateCharacter sends.
  NewCharacter creation;
  char creationName[32] = {};
  int professionChoice = 0;
};
LoginInfo& TheLoginInfo();
// The account, password (only while "RememberAcctPW" is on), account second name and character
// slot as "ks.cfg" gave them.
void LoadLoginInfoFromSettings();

// The speech and emote hues stored for a character slot (0 to 4) become the current ones.
void TakeCharacterHues(int slot);

// The first table entry with a server index (and a name), or null.
const ServerTableEntry* FindServer(const LoginInfo& info, int index);

// Copies a text into a fixed field: cut to the field, always terminated, the rest zeroed (a
// packet field built from it never carries stray bytes).
void CopyLoginText(char* out, std::size_t capacity, const char* text);
template <std::size_t N>
void CopyLoginText(char (&out)[N], const char* text) {
  CopyLoginText(out, N, text);
}
