/*
 * Builds the skill files from a list of names: SampleSkillNames supplies the list, SkillFiles
 * turns each name into a record through EncodeSkillRecord, and WriteSampleSkills writes the index
 * and data. A skill's position in the list is its number throughout.
 */
#include "tools/sampledata/lib/skills_writer.h"

namespace sampledata {

std::vector<uint8_t> EncodeSkillRecord(const SkillName& skill) {
  // One byte for the flag, then the name without a terminator, so only the record's size tells
  // where the name ends: "Fishing" takes 8 bytes.
  std::vector<uint8_t> b(skill.name.size() + 1);
  b[0] = skill.flag;
  for (std::size_t i = 0; i < skill.name.size(); ++i) b[i + 1] = static_cast<uint8_t>(skill.name[i]);
  return b;
}

IndexedFile SkillFiles(const std::vector<SkillName>& names, int32_t slots) {
  IndexedFile f(slots);
  // Names beyond the last slot are dropped, and an empty name leaves a gap instead of shifting the
  // later skills down.
  for (std::size_t i = 0; i < names.size() && static_cast<int32_t>(i) < slots; ++i)
    if (!names[i].name.empty()) f.Set(static_cast<int32_t>(i), EncodeSkillRecord(names[i]));
  return f;
}

const std::vector<SkillName>& SampleSkillNames() {
  static const std::vector<SkillName> names = [] {
    const char* list[] = {"Woodcraft",   "Herb Lore",    "Weathering", "Stonecutting", "Pottery",     "Fishing",
                          "Tracking",    "Climbing",     "Weaving",    "Brewing",      "Smithing",    "Riding",
                          "Archery",     "Swordplay",    "Mace Fighting", "Brawling",  "Shielding",   "Healing",
                          "Cooking",     "Singing",      "Drumming",   "Map Reading",  "Star Gazing", "Hiding",
                          "Lock Opening", "Trap Setting", "Taming",    "Herding",      "Sailing",     "Carving",
                          "Tailoring",   "Glassblowing", "Mining",     "Lumbering",    "Farming",     "Bargaining",
                          "Storytelling", "Meditation",  "Spellcraft", "Warding",      "Scribing",    "Appraising",
                          "Alchemy",     "Tinkering",    "Fletching",  "Masonry",      "Beekeeping",  "Juggling",
                          "Lore"};
    std::vector<SkillName> v;
    // Every third skill gets flag 1, starting with Woodcraft (0), Stonecutting (3) and Tracking
    // (6). The 49 names fill the default 49 slots exactly, so another name also needs a larger
    // slot count.
    for (std::size_t i = 0; i < std::size(list); ++i)
      v.push_back({static_cast<uint8_t>(i % 3 == 0 ? 1 : 0), list[i]});
    return v;
  }();
  return names;
}

bool WriteSampleSkills(const std::string& folder) {
  return SkillFiles(SampleSkillNames()).Write(folder, "skills.idx", "skills.mul");
}

}  // namespace sampledata
