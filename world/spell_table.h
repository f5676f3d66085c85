#pragma once
// The 64 spells of the spellbook: per spell its text (the name, a space and the words in
// parentheses), its initials and its reagent code (one digit per reagent). Spell numbers here are
// 0-based (0 is "Clumsy"); the server and the text commands count from 1. A spell belongs to circle
// spell / 8 + 1 and shows gump art 2240 + spell as its icon.
#include <string>

struct SpellRecord {
  const char* text;      // "Clumsy (Uus Jux)"
  const char* initials;  // "U J"
  const char* reagents;  // "12": Bloodmoss, Nightshade
};

constexpr int kSpellCount = 64;
constexpr int kSpellsPerCircle = 8;
constexpr int kSpellIconArt = 2240;

extern const SpellRecord SpellTable[kSpellCount];

// The characters of a spell text before its first "(", without the blank in front of it; the whole
// text when it holds no "(". "Clumsy (Uus Jux)" gives "Clumsy".
std::string CopyNameBeforeParen(const char* spellText);
// The name of spell 0..63 ("" outside).
std::string SpellName(int spell);
// "First Circle" .. "Eighth Circle" for circles 1..8, "Bad Circle" for anything else.
const char* CircleName(int circle);
// The reagent of a code digit '1'..'8' ("Bloodmoss" .. "Black pearl"), "Bad reagent" for any other.
const char* ReagentName(char digit);
// Whether a spellbook item's amount names a spell (1..64).
inline bool IsSpellAmount(int amount) { return amount >= 1 && amount <= kSpellCount; }
