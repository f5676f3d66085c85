#pragma once
// The skill names: per skill number 0 to 48 a flag byte (bit 0: the skill can be used directly)
// and a name, with an index of skill numbers sorted by name.
#include <cstdint>
#include <string>
#include <vector>

#include "core/le_bytes.h"

constexpr int kSkillSlots = 49;
constexpr int kSkillNameLimit = 79;

struct SkillName {
  uint8_t flag = 0;
  std::string name;
};

// One record of "skills.mul": the flag byte, then the name's characters (at most 79 kept).
SkillName ParseSkillRecord(ByteSpan record);

// (Re)reads the names through the data cache (rows 15 and 16). A missing item leaves its slot
// with flag 0 and an empty name.
void LoadSkillNames();
// Puts a given list in place (the skill-group loader's built-in names) and sorts it.
void SetSkillNames(const std::vector<SkillName>& names);

int SkillCount();
// The slot of a skill number, or null outside 0 to count - 1.
const SkillName* GetSkillName(int skill);
// Skill numbers sorted by name (byte by byte, case-sensitive; equal names keep their order).
const std::vector<uint8_t>& SkillSortIndex();

namespace skill_names {
void ResetForTests();
}  // namespace skill_names
