#include "world/skill_names.h"
void LoadSkillNames() {}
