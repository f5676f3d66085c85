#pragma once
// The protocol's built-in constants: C1..C4 seed the login-stream registers, C5 turns the seed into
// the Twofish key of a login connection, K1..K3 step the login-stream registers. The defaults are
// this project's own; KESTRA_PROTOCOL_KEYS overrides any of them, e.g. "C1=0x1234,K2=0xDEADBEEF".
// The values are secrets of the protocol: nothing here or in its callers ever logs them.
// Header-only data, shared by the client and the local test shard.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace protocol {

struct ProtocolConstants {
  uint16_t c1 = 0x4B53;
  uint16_t c2 = 0x7E31;
  uint16_t c3 = 0x1A2D;
  uint16_t c4 = 0x6C95;
  uint32_t c5 = 0xA5C3E817u;
  uint32_t k1 = 0x2C7F19B3u;
  uint32_t k2 = 0x5D1E86A4u;
  uint32_t k3 = 0xC0A7623Fu;
};

inline constexpr const char* kProtocolKeysVariable = "KESTRA_PROTOCOL_KEYS";

// Applies "NAME=VALUE" entries separated by commas (names C1..C5, K1..K3, any case; values decimal
// or 0x hex). Entries that do not parse or do not fit their width are skipped and counted in
// *rejected; the values themselves are never reported.
inline ProtocolConstants ParseProtocolConstants(const char* text, int* rejected) {
  ProtocolConstants k;
  if (rejected) *rejected = 0;
  if (!text) return k;
  std::string all(text);
  std::size_t pos = 0;
  while (pos <= all.size()) {
    std::size_t end = all.find(',', pos);
    if (end == std::string::npos) end = all.size();
    std::string entry = all.substr(pos, end - pos);
    pos = end + 1;
    if (entry.empty()) continue;
    std::size_t eq = entry.find('=');
    bool ok = false;
    if (eq == 2 && eq + 1 < entry.size()) {
      char kind = static_cast<char>(entry[0] | 0x20);
      int index = entry[1] - '0';
      const char* value = entry.c_str() + eq + 1;
      char* stop = nullptr;
      unsigned long long v = std::strtoull(value, &stop, 0);
      bool number = stop && *stop == '\0' && value[0] != '-';
      if (number && kind == 'c' && index >= 1 && index <= 4 && v <= 0xFFFFu) {
        uint16_t* slots[] = {&k.c1, &k.c2, &k.c3, &k.c4};
        *slots[index - 1] = static_cast<uint16_t>(v);
        ok = true;
      } else if (number && kind == 'c' && index == 5 && v <= 0xFFFFFFFFu) {
        k.c5 = static_cast<uint32_t>(v);
        ok = true;
      } else if (number && kind == 'k' && index >= 1 && index <= 3 && v <= 0xFFFFFFFFu) {
        uint32_t* slots[] = {&k.k1, &k.k2, &k.k3};
        *slots[index - 1] = static_cast<uint32_t>(v);
        ok = true;
      }
    }
    if (!ok && rejected) ++*rejected;
  }
  return k;
}

// The constants in force: the defaults with the environment's overrides applied.
inline ProtocolConstants ProtocolConstantsFromEnvironment(int* rejected) {
  return ParseProtocolConstants(std::getenv(kProtocolKeysVariable), rejected);
}

}  // namespace protocol
