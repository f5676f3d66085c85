/*
 * Answers lookups about the 64 spells from one constant table whose row position is the spell
 * number. SpellName takes a row's text and cuts it at the parenthesis. Circle and reagent names
 * come from small lists of their own, indexed by a circle number or by one digit of a row's
 * reagent code. Input out of range gets an empty string or a "Bad" text, so no lookup reads past
 * its list.
 */
#include "world/spell_table.h"

#include <cstring>

// Row order carries meaning: with spell / 8 + 1 as the circle, row 8 (Agility) opens circle 2 and
// row 63 closes circle 8, so inserting or moving a row renumbers the spells behind it. One row too
// many does not compile, but a missing row does and leaves a last record of null pointers.
const SpellRecord SpellTable[kSpellCount] = {
    {"Clumsy (Uus Jux)", "U J", "12"},
    {"Create Food (In Mani Ylem)", "I M Y", "345"},
    {"Feeblemind (Rel Wis)", "R W", "42"},
    {"Heal (In Mani)", "I M", "346"},
    {"Magic Arrow (In Por Ylem)", "I P Y", "7"},
    {"Night Sight (In Lor)", "I L", "67"},
    {"Reactive Armor (Sanct Flam)", "S F", "376"},
    {"Weaken (Des Mani)", "D M", "32"},
    {"Agility (Ex Uus)", "E U", "15"},
    {"Cunning (Uus Wis)", "U W", "52"},
    {"Cure (An Nox)", "A N", "34"},
    {"Harm (An Mani)", "A M", "26"},
    {"Magic Trap (In Jux)", "I J", "376"},
    {"Magic Untrap (An Jux)", "A J", "17"},
    {"Protection (Uus Sanct)", "U S", "347"},
    {"Strength (Uus Mani)", "U M", "52"},
    {"Bless (Rel Sanct)", "R S", "35"},
    {"Fireball (Vas Flam)", "V F", "8"},
    {"Magic Lock (An Por)", "A P", "713"},
    {"Poison (In Nox)", "I N", "2"},
    {"Telekinesis (Ort Por Ylem)", "O P Y", "15"},
    {"Teleport (Rel Por)", "R P", "15"},
    {"Unlock (Ex Por)", "E P", "17"},
    {"Wall of Stone (In Sanct Ylem)", "I S Y", "13"},
    {"Arch Cure (Vas An Nox)", "V A N", "345"},
    {"Arch Protection (Vas Uus Sanct)", "V U S", "3457"},
    {"Curse (Des Sanct)", "D S", "327"},
    {"Fire Field (In Flam Grav)", "I F G", "867"},
    {"Greater Heal (In Vas Mani)", "I V M", "3456"},
    {"Lightning (Por Ort Grav)", "P O G", "57"},
    {"Mana Drain (Ort Rel)", "O R", "856"},
    {"Recall (Kal Ort Por)", "K O P", "815"},
    {"Blade Spirits (In Jux Hur Ylem)", "I J H Y", "852"},
    {"Dispel Field (An Grav)", "A G", "3867"},
    {"Incognito (Kal In Ex)", "K I E", "132"},
    {"Magic Reflection (In Jux Sanct)", "I J S", "356"},
    {"Mind Blast (Por Corp Wis)", "P C W", "8527"},
    {"Paralyze (An Ex Por)", "A E P", "356"},
    {"Poison Field (In Nox Grav)", "I N G", "826"},
    {"Summ. Creature (Kal Xen)", "K X", "156"},
    {"Dispel (An Ort)", "A O", "357"},
    {"Energy Bolt (Corp Por)", "C P", "82"},
    {"Explosion (Vas Ort Flam)", "V O F", "15"},
    {"Invisibility (An Lor Xen)", "A L X", "12"},
    {"Mark (Kal Por Ylem)", "K P Y", "815"},
    {"Mass Curse (Vas Des Sanct)", "V D S", "3527"},
    {"Paralyze Field (In Ex Grav)", "I E G", "846"},
    {"Reveal (Wis Quas)", "W Q", "17"},
    {"Chain Lightning (Vas Ort Grav)", "V O G", "8517"},
    {"Energy Field (In Sanct Grav)", "I S G", "8567"},
    {"Flame Strike (Kal Vas Flam)", "K V F", "67"},
    {"Gate Travel (Vas Rel Por)", "V R P", "857"},
    {"Mana Vampire (Ort Sanct)", "O S", "8156"},
    {"Mass Dispel (Vas An Ort)", "V A O", "8357"},
    {"Meteor Swarm (Kal Des Flam Ylem)", "K D F Y", "1657"},
    {"Polymorph (Vas Ylem Rel)", "V Y R", "156"},
    {"Earthquake (In Vas Por)", "I V P", "1457"},
    {"Energy Vortex (Vas Corp Por)", "V C P", "8152"},
    {"Resurrection (An Corp)", "A C", "134"},
    {"Air Elemental (Kal Vas Xen Asta)", "K V X H", "156"},
    {"Summon Daemon (Kal Vas Xen Daem)", "K V X C", "1567"},
    {"Earth Elemental (Kal Vas Xen Tera)", "K V X Y", "156"},
    {"Fire Elemental (Kal Vas Xen Flam)", "K V X F", "1567"},
    {"Water Elemental (Kal Vas Xen Aqua)", "KVXAF", "156"},
};

std::string CopyNameBeforeParen(const char* text) {
  // std::strchr and std::strlen must not be given null.
  if (!text) return {};
  const char* paren = std::strchr(text, '(');
  std::size_t n = paren ? static_cast<std::size_t>(paren - text) : std::strlen(text);
  // In "Clumsy (Uus Jux)" the parenthesis is at 7 and the blank at 6, so n drops from 7 to 6. The
  // test n > 0 keeps a text that begins with the parenthesis from being read in front of its
  // start.
  if (paren && n > 0 && text[n - 1] == ' ') --n;
  return std::string(text, n);
}

std::string SpellName(int spell) {
  if (spell < 0 || spell >= kSpellCount) return {};
  return CopyNameBeforeParen(SpellTable[spell].text);
}

const char* CircleName(int circle) {
  static const char* const kNames[] = {"First Circle", "Second Circle", "Third Circle",   "Fourth Circle",
                                       "Fifth Circle", "Sixth Circle",  "Seventh Circle", "Eighth Circle"};
  // Circles count from 1 and the list from 0, so circle 8 reads entry 7.
  return circle >= 1 && circle <= 8 ? kNames[circle - 1] : "Bad Circle";
}

const char* ReagentName(char digit) {
  static const char* const kNames[] = {"Bloodmoss",     "Nightshade",     "Garlic",         "Ginseng",
                                       "Mandrake root", "Spiders' silk", "Sulfurous ash", "Black pearl"};
  // The digit is a character: '3' - '1' is 2, which is Garlic. Read digit by digit, the code "345"
  // gives Garlic, Ginseng and Mandrake root.
  return digit >= '1' && digit <= '8' ? kNames[digit - '1'] : "Bad reagent";
}
