#pragma once
// "skills.idx"/"skills.mul": per skill a flag byte (bit 0: usable directly) and its name.
#include <string>
#include <vector>

#include "tools/sampledata/lib/indexed_file_writer.h"
#include "world/skill_names.h"

namespace sampledata {

std::vector<uint8_t> EncodeSkillRecord(const SkillName& skill);
// An index of `slots` entries; names[i] fills item i (an empty name leaves it absent).
IndexedFile SkillFiles(const std::vector<SkillName>& names, int32_t slots = 49);
// The 49 skills of the sample installation.
const std::vector<SkillName>& SampleSkillNames();
bool WriteSampleSkills(const std::string& folder);

}  // namespace sampledata
