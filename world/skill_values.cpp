/*
 * Owns the single process-wide set of skill tables and the report's running sums, which start at
 * zero and are zeroed together by the reset.
 */
#include "world/skill_values.h"

namespace {
int32_t g_accumulators[kServerSkillCount] = {};
}  // namespace

SkillTables& ServerSkills() {
  static SkillTables tables;
  return tables;
}

int32_t* SkillReportAccumulators() { return g_accumulators; }

namespace skill_values {
void ResetForTests() {
  ServerSkills() = SkillTables{};
  for (int32_t& a : g_accumulators) a = 0;
}
}  // namespace skill_values
