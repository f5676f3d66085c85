#pragma once
// The player's grouping of skills into named groups for the skills window ("skillgrp.mul"), read from
// the character's folder first, then the program folder, and written into the character's folder.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

constexpr int kMaxSkillGroups = 12;
constexpr int kSkillGroupSkills = 50;
constexpr std::size_t kSkillGroupNameBytes = 17;

struct SkillGroups {
  int32_t count = 1;                        // groups, group 0 included (1 to 12)
  std::string names[kMaxSkillGroups] = {"Miscellaneous"};  // at most 16 characters each
  int32_t groupOf[kSkillGroupSkills] = {};  // the group of each skill id
};

// Little-endian: count, names of groups 1 to count - 1 (17 bytes each), 50 group indexes. Empty
// when the count is outside 1 to 12 or the file is shorter than the count says; an index outside
// the groups puts its skill in group 0.
std::optional<SkillGroups> ParseSkillGroups(std::span<const uint8_t> bytes);
std::vector<uint8_t> BuildSkillGroups(const SkillGroups& groups);

SkillGroups& TheSkillGroups();
// Back to one group "Miscellaneous" (skills keep their groups), then the file when there is one.
void LoadSkillGroups();
// Writes the groups; an error report (and the game goes on) when no folder takes the file.
bool SaveSkillGroups();
namespace skill_groups {
void ResetForTests();
}  // namespace skill_groups
