#pragma once
// "prof.txt": the professions offered at character creation, as blocks of keyed lines between a
// line holding "Begin" and one holding "End". A pure reader from the file's bytes to records, with
// every size and number bounded, and the link that gives each listed child its category.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t kMaxProfessionFileBytes = 1 << 20;  // a larger file is read to this size
constexpr std::size_t kMaxProfessionLine = 254;           // characters kept of a line
constexpr std::size_t kMaxProfessionChildren = 4096;  // the file size bounds them anyway
constexpr std::size_t kMaxProfessionSkills = 8;
constexpr int kMaxProfessionArt = 0xFFFE;          // the pressed picture is art + 1
constexpr int kMaxProfessionDescription = 0xFFFF;  // description numbers index a language section
constexpr int kMaxStartingSkillValue = 50;
constexpr int kNoSkill = -1;  // no skill chosen, or a name the skill table does not know

struct ProfessionRecord {
  struct Skill {
    int16_t id = kNoSkill;
    int16_t value = 0;
  };
  std::string name;         // the key of "Children" lists
  std::string displayName;  // "TrueName"
  int32_t description = 0;
  int32_t art = 0;
  bool category = false;
  bool topLevel = false;
  int16_t strength = 0, dexterity = 0, intelligence = 0;
  std::vector<Skill> skills;
  std::vector<std::string> children;
  int32_t parent = -1;  // index of the category that lists it, -1 for none

  // The first three skills; a record with fewer reads the missing ones as none.
  Skill SkillAt(std::size_t i) const { return i < skills.size() ? skills[i] : Skill{}; }
};

// Reads the blocks in file order. Lines end at LF or CR; at most kMaxProfessionLine characters of
// a line are read, the rest of the line is dropped.
std::vector<ProfessionRecord> ParseProfessions(std::span<const uint8_t> bytes);
// Gives every record a category lists as a child that category as parent (names without case; the
// last category naming it wins).
void LinkProfessionParents(std::vector<ProfessionRecord>& records);
// The first record of a name (without case), or -1.
int FindProfession(const std::vector<ProfessionRecord>& records, std::string_view name);

// The creation's skill ids by name (without case): "Alchemy" 0 to "Disarm" 48; -1 for any other.
int GetSkillIdByName(std::string_view name);
// The table's name of an id, or "" outside it.
const char* CreationSkillName(int id);
