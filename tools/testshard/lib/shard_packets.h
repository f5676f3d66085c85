#pragma once
// The shard's own writer of server packets (big-endian fields, fixed texts NUL-padded, a variable
// packet's length written when it is finished) and the packets the login road and the live world
// send.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testshard {

using Packet = std::vector<uint8_t>;

void Put8(Packet& p, uint8_t v);
void Put16(Packet& p, uint16_t v);
void Put32(Packet& p, uint32_t v);
// The text cut to `width` bytes, NUL-padded.
void PutText(Packet& p, const std::string& text, std::size_t width);
// Starts a variable packet; FinishVariable writes its length.
Packet BeginVariable(uint8_t id);
void FinishVariable(Packet& p);

// The big-endian integers of a client packet, 0 past its end.
uint16_t Get16(const Packet& p, std::size_t at);
uint32_t Get32(const Packet& p, std::size_t at);
// A fixed text field of a client packet, up to its NUL.
std::string GetText(const Packet& p, std::size_t at, std::size_t width);

struct ShardListEntry {
  uint16_t index = 0;
  std::string name;
  uint8_t fullness = 0;
  int8_t timeZone = 0;
  uint32_t address = 0;
};
Packet MakeServerList(const char* name, uint32_t address);
Packet MakeServerList(uint8_t nextLoginKey, const std::vector<ShardListEntry>& entries);
Packet MakeRelay(uint32_t address, uint16_t port, uint32_t key);
Packet MakeCharacterList();
// Five slots (empty names leave a slot empty), one starting location, the feature flags.
Packet MakeCharacterList(const std::vector<std::string>& names, uint32_t flags);
Packet MakeLoginDenied(uint8_t reason);
Packet MakeLoginConfirm(uint32_t serial);
Packet MakeLoginConfirm(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, int8_t z, uint8_t facing);

}  // namespace testshard
