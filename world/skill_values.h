#pragma once
// The player's skills as the server last sent them (packet 0x3A), by skill index 0 to 49: the value
// and the real value in tenths (505 is 50.5) and the lock state (0 up, 1 down, 2 locked). The skills
// window shows and changes the lock states here; the change report keeps its running sums beside.
#include <cstdint>

constexpr int kServerSkillCount = 50;

struct SkillTables {
  uint16_t value[kServerSkillCount] = {};
  uint16_t realValue[kServerSkillCount] = {};
  uint8_t lock[kServerSkillCount] = {};
};
SkillTables& ServerSkills();

// Per skill the change not yet reported, in tenths.
int32_t* SkillReportAccumulators();

namespace skill_values {
void ResetForTests();
}  // namespace skill_values
