// "prof.txt" on arbitrary bytes: every record stays within the file's bounds and the link gives
// only parents that exist.
#include <cstddef>
#include <cstdint>
#include <span>

#include "screens/profession_file.h"

// Parses the records, links them, then traps on a field outside its limits, so a bad index or
// count ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ProfessionRecord> records = ParseProfessions(std::span<const uint8_t>(data, size));
  LinkProfessionParents(records);
  for (const ProfessionRecord& r : records) {
    if (r.art < 0 || r.art > kMaxProfessionArt || r.description < 0 || r.description > kMaxProfessionDescription)
      __builtin_trap();
    if (r.children.size() > kMaxProfessionChildren || r.skills.size() > kMaxProfessionSkills) __builtin_trap();
    // Both ends are accepted: kNoSkill is the lowest id, 48 the highest.
    for (const ProfessionRecord::Skill& s : r.skills)
      if (s.value < 0 || s.value > kMaxStartingSkillValue || s.id < kNoSkill || s.id > 48) __builtin_trap();
    // Read after linking: -1 passes besides real indexes, so with 3 records the range is -1 to 2.
    if (r.parent < -1 || r.parent >= static_cast<int32_t>(records.size())) __builtin_trap();
    if (r.name.size() > kMaxProfessionLine || r.displayName.size() > kMaxProfessionLine) __builtin_trap();
  }
  return 0;
}
