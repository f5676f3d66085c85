#pragma once
// What the player used last, for the macro actions that repeat it: the skill used through a use
// button of the skills window, and the spell cast from a spellbook or a spell icon. Both are 0-based
// numbers, -1 before the first use.
namespace last_used {

int& Skill();
int& Spell();
void ResetForTests();

}  // namespace last_used

inline int& LastSkillUsed() { return last_used::Skill(); }
inline int& LastSpellCast() { return last_used::Spell(); }
