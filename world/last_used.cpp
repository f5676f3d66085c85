#include "world/last_used.h"

namespace last_used {

int& Skill() {
  static int skill = -1;
  return skill;
}

int& Spell() {
  static int spell = -1;
  return spell;
}

void ResetForTests() {
  Skill() = -1;
  Spell() = -1;
}

}  // namespace last_used
