/*
 * Parses settings text line by line over the defaults of ShardSettings, so a skipped line or value
 * leaves the field as it was. When a name comes twice, the later accepted value wins.
 */
#include "tools/testshard/lib/shard_settings.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace testshard {
namespace {

// Drops '\r' at the right end too, because files are opened in binary mode and keep their CRLF
// line ends.
std::string Trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return s.substr(a, b - a);
}

}  // namespace

ShardSettings ParseShardSettings(const std::string& text) {
  ShardSettings s;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // Only the first '=' splits, so "Password = a=b" gives the value "a=b".
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (name == "Account") s.account = value;
    else if (name == "Password") s.password = value;
    else if (name == "Shard" && !value.empty()) s.shardName = value;
    else if (name == "Character" && !value.empty()) s.characterName = value;
    else if (name == "Relay") s.reuseConnection = value == "reuse";
    else if (name == "Logout" && (value == "answer" || value == "never")) s.answerLogout = value == "answer";
    else if (name == "Start") {
      int x = 0, y = 0, z = 0;
      // Checked as int before narrowing, and all or nothing: "70000,5,0" changes none of the three
      // coordinates.
      if (std::sscanf(value.c_str(), "%d,%d,%d", &x, &y, &z) == 3 && x >= 0 && x < 65536 && y >= 0 && y < 65536 &&
          z >= -128 && z < 128) {
        s.startX = static_cast<uint16_t>(x);
        s.startY = static_cast<uint16_t>(y);
        s.startZ = static_cast<int8_t>(z);
      }
    } else if (name == "MobileStepMs") {
      unsigned ms = 0;
      if (std::sscanf(value.c_str(), "%u", &ms) == 1 && ms > 0) s.mobileStepMs = ms;
    }
  }
  return s;
}

bool LoadShardSettings(const std::string& path, ShardSettings& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  // Replaces the whole of the caller's settings, not just the fields named in the file; a file
  // that does not open leaves them untouched.
  out = ParseShardSettings(all.str());
  return true;
}

}  // namespace testshard
