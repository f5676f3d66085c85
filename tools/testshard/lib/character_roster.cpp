/*
 * Keeps the test shard's five character slots and cities, and turns them into the character list
 * packet. A creation request is decoded from fixed offsets, then checked field by field in Create,
 * which returns the first problem as text or an empty string on success. The slots change only
 * after the last check, so a refused request leaves the roster as it was and the next List shows
 * an accepted name.
 */
#include "tools/testshard/lib/character_roster.h"

#include <algorithm>
#include <set>

namespace testshard {
namespace {

constexpr std::size_t kCreationSize = 104;
constexpr int kSkillIds = 49;

}  // namespace

std::vector<ShardCity> NineStartingCities() {
  const char* names[9][2] = {{"Lindrow", "The Pine Gate"},   {"Ferrin", "The Salt Quay"},   {"Haldor", "The Crossroads"},
                             {"Starwell", "The Observatory"}, {"Corvath", "The Forge Hall"}, {"Palvessa", "The Vineyards"},
                             {"Ostrey", "The March Fort"},    {"Tolmere", "The Lake Shore"}, {"Quenby", "The Green"}};
  std::vector<ShardCity> out;
  for (uint8_t i = 0; i < 9; ++i) out.push_back({i, names[i][0], names[i][1]});
  return out;
}

Packet MakeCharacterList(const std::array<std::string, 5>& slots, const std::vector<ShardCity>& cities, uint32_t flags) {
  Packet p = BeginVariable(0xA9);
  Put8(p, 5);
  for (const std::string& name : slots) {
    PutText(p, name, 30);
    // Every slot has a second 30-byte text field, sent blank, even when the name is empty.
    PutText(p, "", 30);
  }
  Put8(p, static_cast<uint8_t>(cities.size()));
  for (const ShardCity& c : cities) {
    Put8(p, c.number);
    PutText(p, c.city, 31);
    PutText(p, c.area, 31);
  }
  Put32(p, flags);
  FinishVariable(p);
  return p;
}

bool DecodeCreationRequest(const Packet& p, CreationRequest& r) {
  // The size test comes first, so the fixed offsets below stay in range and an empty packet is
  // refused before p[0] is read.
  if (p.size() != kCreationSize || p[0] != 0x00) return false;
  r.name = GetText(p, 10, 30);
  r.female = p[70] != 0;
  for (int i = 0; i < 3; ++i) {
    r.stats[i] = p[71 + static_cast<std::size_t>(i)];
    // Skill ids and values alternate: the three pairs sit at bytes 74 and 75, 76 and 77, 78 and
    // 79.
    r.skills[i] = p[74 + 2 * static_cast<std::size_t>(i)];
    r.skillValues[i] = p[75 + 2 * static_cast<std::size_t>(i)];
  }
  r.skinHue = Get16(p, 80);
  r.hairStyle = Get16(p, 82);
  r.hairHue = Get16(p, 84);
  r.beardStyle = Get16(p, 86);
  r.beardHue = Get16(p, 88);
  r.city = p[91];
  r.slot = Get32(p, 92);
  r.shirtHue = Get16(p, 100);
  r.pantsHue = Get16(p, 102);
  return true;
}

CharacterRoster::CharacterRoster(const std::string& firstCharacter) { slots[0] = firstCharacter; }

std::string CharacterRoster::Create(const Packet& packet) {
  CreationRequest r;
  if (!DecodeCreationRequest(packet, r)) return "size";
  if (r.name.empty()) return "name";
  for (const std::string& s : slots)
    if (!s.empty() && s == r.name) return "name (taken)";
  int total = 0;
  for (uint8_t s : r.stats) {
    // With a minimum of 10 each and a total of exactly 80, no statistic can pass 60 (10 + 10 +
    // 60).
    if (s < 10) return "statistics (below 10)";
    total += s;
  }
  if (total != 80) return "statistics (total " + std::to_string(total) + ")";
  const std::set<uint8_t> distinct(std::begin(r.skills), std::end(r.skills));
  if (distinct.size() != 3) return "skills (not three different)";
  total = 0;
  for (int i = 0; i < 3; ++i) {
    if (r.skills[i] >= kSkillIds) return "skills (id " + std::to_string(r.skills[i]) + ")";
    // Values may be 0, so 50, 50 and 0 is accepted as long as the three skill ids differ.
    if (r.skillValues[i] > 50) return "skill values (above 50)";
    total += r.skillValues[i];
  }
  if (total != 100) return "skill values (total " + std::to_string(total) + ")";
  // The range test must stand before the lookup, as the slot is a 32-bit number taken straight
  // from the packet.
  if (r.slot >= slots.size() || !slots[r.slot].empty()) return "slot " + std::to_string(r.slot);
  const bool sent = std::any_of(cities.begin(), cities.end(), [&](const ShardCity& c) { return c.number == r.city; });
  // With no cities on offer the request must carry 255; otherwise its city must be a number from
  // the list.
  if (cities.empty() ? r.city != 255 : !sent) return "city " + std::to_string(r.city);
  slots[r.slot] = r.name;
  return {};
}

}  // namespace testshard
