#pragma once
// The shard's characters of its one account: five slots (the settings' character in the first at
// the start), the starting cities its character lists name, and the creation request (0x00)
// decoded and checked by the shard itself: a good one takes its slot, a bad one is named.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_packets.h"

namespace testshard {

struct ShardCity {
  uint8_t number = 0;
  std::string city, area;
};
// Nine cities, numbered 0 to 8 in the client's map order.
std::vector<ShardCity> NineStartingCities();

// Five slots (empty names leave a slot empty), the cities, the feature flags.
Packet MakeCharacterList(const std::array<std::string, 5>& slots, const std::vector<ShardCity>& cities,
                         uint32_t flags);

// What a creation request asks for, as the shard reads it.
struct CreationRequest {
  std::string name;
  bool female = false;
  uint8_t stats[3] = {};
  uint8_t skills[3] = {}, skillValues[3] = {};
  uint16_t skinHue = 0, hairStyle = 0, hairHue = 0, beardStyle = 0, beardHue = 0, shirtHue = 0, pantsHue = 0;
  uint8_t city = 0;
  uint32_t slot = 0;
};
// The fields of a 104-byte 0x00; false for any other size or id.
bool DecodeCreationRequest(const Packet& p, CreationRequest& out);

class CharacterRoster {
 public:
  explicit CharacterRoster(const std::string& firstCharacter);

  // Checks a creation request against the rules and the roster; empty when it is good (the
  // character then takes its slot), else the field that is wrong.
  std::string Create(const Packet& packet);
  Packet List(uint32_t flags) const { return MakeCharacterList(slots, cities, flags); }

  std::array<std::string, 5> slots;
  std::vector<ShardCity> cities = NineStartingCities();
};

}  // namespace testshard
