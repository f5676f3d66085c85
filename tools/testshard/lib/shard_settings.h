#pragma once
// The shard's own settings: the test account it accepts, the shard's and the character's names,
// how it relays to its game server, where the player starts, how fast its mobiles walk and
// whether it answers a logout. Read from a text file of "Name=Value" lines
// (tools/testshard/testshard.ini); without an account every login is refused.
#include <cstdint>
#include <string>

namespace testshard {

struct ShardSettings {
  std::string account;
  std::string password;
  std::string shardName = "Test Shard";
  std::string characterName = "Tester";
  // The relay names the client's own address, so the client keeps its login connection.
  bool reuseConnection = false;
  uint16_t startX = 1000;
  uint16_t startY = 1000;
  int8_t startZ = 0;
  uint32_t mobileStepMs = 400;
  // The client's logout confirmation (0xD1) is answered; off, a logout or a quit from the world
  // stays pending as with a server that never answers.
  bool answerLogout = true;
};

// Lines "Account=", "Password=", "Shard=", "Character=", "Relay=new|reuse", "Start=x,y,z",
// "MobileStepMs=" and "Logout=answer|never"; other lines, comments (";" or "#") and values that do not parse are skipped.
ShardSettings ParseShardSettings(const std::string& text);
// False when the file cannot be read.
bool LoadShardSettings(const std::string& path, ShardSettings& out);

}  // namespace testshard
