/*
 * Converts skill groups between file bytes and memory, and keeps the one set the program uses.
 * Loading first resets the names and the count, then replaces the whole set only when the file
 * parses, so a missing or invalid file leaves the single default group. Saving writes the same
 * layout that loading reads. The name of group 0 is not part of the file, so loading supplies it.
 */
#include "world/skill_groups.h"

#include "world/skill_names.h"

#include <cstring>

#include "core/char_data.h"
#include "core/ks_report.h"

namespace {

uint32_t Le32(std::span<const uint8_t> b, std::size_t at) {
  // Each byte is widened to unsigned before its shift, so a top byte of 128 or more does not shift
  // into the sign bit of an int.
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::optional<SkillGroups> ParseSkillGroups(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  int32_t count = static_cast<int32_t>(Le32(bytes, 0));
  if (count < 1 || count > kMaxSkillGroups) return std::nullopt;
  std::size_t namesEnd = 4 + kSkillGroupNameBytes * static_cast<std::size_t>(count - 1);
  // With a count of 3 the names end at 4 + 17 * 2 = 38, so the file needs 38 + 200 = 238 bytes.
  // Extra bytes are ignored.
  if (bytes.size() < namesEnd + 4u * kSkillGroupSkills) return std::nullopt;
  SkillGroups g;
  g.count = count;
  for (int i = 1; i < count; ++i) {
    const char* field = reinterpret_cast<const char*>(bytes.data() + 4 + kSkillGroupNameBytes * static_cast<std::size_t>(i - 1));
    // The length stops at 16, so a field without a zero byte is still read within its 17 bytes.
    g.names[i] = std::string(field, strnlen(field, kSkillGroupNameBytes - 1));
  }
  for (int s = 0; s < kSkillGroupSkills; ++s) {
    int32_t group = static_cast<int32_t>(Le32(bytes, namesEnd + 4u * static_cast<std::size_t>(s)));
    g.groupOf[s] = group >= 0 && group < count ? group : 0;
  }
  return g;
}

std::vector<uint8_t> BuildSkillGroups(const SkillGroups& g) {
  std::vector<uint8_t> out;
  // Clamping keeps the loop inside the names array and the count within what ParseSkillGroups
  // accepts.
  int32_t count = g.count < 1 ? 1 : g.count > kMaxSkillGroups ? kMaxSkillGroups : g.count;
  PutLe32(out, static_cast<uint32_t>(count));
  for (int i = 1; i < count; ++i) {
    uint8_t field[kSkillGroupNameBytes] = {};
    // The field starts zeroed and takes at most 16 bytes, so a zero byte always ends the name.
    std::memcpy(field, g.names[i].data(), std::min(g.names[i].size(), kSkillGroupNameBytes - 1));
    out.insert(out.end(), field, field + kSkillGroupNameBytes);
  }
  for (int s = 0; s < kSkillGroupSkills; ++s) PutLe32(out, static_cast<uint32_t>(g.groupOf[s]));
  return out;
}

SkillGroups& TheSkillGroups() {
  static SkillGroups g;
  return g;
}

void LoadSkillGroups() {
  // Until LoadSkillNames reads the data files again, the skill list shows the built-in names.
  SetSkillNames({{0, "Magic Defense"}, {0, "Battle Defense"}, {0, "Stealing"}, {0, "Hiding"}, {0, "First Aid"},
                 {0, "Peek"}, {0, "Melee"}, {0, "Ranged Weapons"}, {0, "Alchemy"}});
  SkillGroups& g = TheSkillGroups();
  g.count = 1;
  for (std::string& n : g.names) n.clear();
  g.names[0] = "Miscellaneous";
  std::optional<std::vector<uint8_t>> bytes = LoadCharacterFile("skillgrp.mul");
  if (!bytes) return;
  std::optional<SkillGroups> parsed = ParseSkillGroups(*bytes);
  if (!parsed) {
    KSReport::warning("LoadSkillGroups: 'skillgrp.mul' (%zu bytes) is not a valid group file; ignored.\n", bytes->size());
    return;
  }
  parsed->names[0] = "Miscellaneous";
  g = *parsed;
}

bool SaveSkillGroups() {
  if (SaveCharacterFile("skillgrp.mul", BuildSkillGroups(TheSkillGroups()), true)) return true;
  KSReport::error("SaveSkillGroups: cannot open file 'skillgump.mul' for writing.\n");
  return false;
}

void skill_groups::ResetForTests() { TheSkillGroups() = SkillGroups{}; }
