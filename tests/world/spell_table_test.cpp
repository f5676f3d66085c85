// The spell table: names cut before the words, the initials (four spells break the rule), the
// reagent codes' names, circles and the amounts that name a spell.
#include <gtest/gtest.h>

#include <string>

#include "world/spell_table.h"

namespace {

// The spell table is compared with literal values and with rules that are run over its rows.
// Spells are indexed from 0, while circles and spell amounts count from 1, so the tests probe both
// sides of each range. Lookups outside a range answer with an empty or "Bad" text. Nothing here
// changes shared state, so the tests can run in any order.
TEST(SpellTableTest, NamesAreTheTextBeforeTheWords) {
  struct Case {
    const char* text;
    const char* name;
  } cases[] = {{"Clumsy (Uus Jux)", "Clumsy"}, {"Summ. Creature (Kal Xen)", "Summ. Creature"},
               {"Wall of Stone(In Sanct Ylem)", "Wall of Stone"}, {"No words", "No words"}, {"(Por)", ""}, {"", ""}};
  // The space before the parenthesis is dropped, yet "Wall of Stone(In Sanct Ylem)" has none and
  // must not lose its last letter.
  for (const Case& c : cases) EXPECT_EQ(CopyNameBeforeParen(c.text), c.name) << c.text;
  EXPECT_EQ(CopyNameBeforeParen(nullptr), "");
  EXPECT_EQ(SpellName(0), "Clumsy");
  EXPECT_EQ(SpellName(63), "Water Elemental");
  EXPECT_EQ(SpellName(64), "");
  EXPECT_EQ(SpellName(-1), "");
}

// The initials are the words' first letters, except for four spells of the eighth circle.
TEST(SpellTableTest, InitialsFollowTheWordsSaveFourSpells) {
  for (int spell = 0; spell < kSpellCount; ++spell) {
    const std::string text = SpellTable[spell].text;
    // In "Clumsy (Uus Jux)" the parentheses stand at 7 and 15, so substr(8, 7) gives "Uus Jux" and
    // the initials become "U J".
    const std::string words = text.substr(text.find('(') + 1, text.find(')') - text.find('(') - 1);
    std::string initials;
    for (std::size_t i = 0; i < words.size(); ++i)
      if (i == 0 || words[i - 1] == ' ') initials += (initials.empty() ? "" : " ") + std::string(1, words[i]);
    const int n = spell + 1;
    // These numbers count from 1; the same spells are checked by literal below as indexes 59, 60,
    // 61 and 63.
    if (n == 60 || n == 61 || n == 62 || n == 64) continue;
    EXPECT_EQ(SpellTable[spell].initials, initials) << SpellTable[spell].text;
  }
  EXPECT_STREQ(SpellTable[59].initials, "K V X H");
  EXPECT_STREQ(SpellTable[60].initials, "K V X C");
  EXPECT_STREQ(SpellTable[61].initials, "K V X Y");
  EXPECT_STREQ(SpellTable[63].initials, "KVXAF");
}

TEST(SpellTableTest, ReagentsCirclesAndAmounts) {
  // Each character is one reagent code, so this spell takes four reagents.
  EXPECT_STREQ(SpellTable[25].reagents, "3457");
  EXPECT_STREQ(ReagentName('1'), "Bloodmoss");
  EXPECT_STREQ(ReagentName('6'), "Spiders' silk");
  EXPECT_STREQ(ReagentName('8'), "Black pearl");
  EXPECT_STREQ(ReagentName('0'), "Bad reagent");
  EXPECT_STREQ(ReagentName('9'), "Bad reagent");
  // A code outside '1' to '8' would be shown as "Bad reagent", so each row is checked for one.
  for (int spell = 0; spell < kSpellCount; ++spell)
    for (const char* r = SpellTable[spell].reagents; *r; ++r) EXPECT_TRUE(*r >= '1' && *r <= '8') << spell;
  EXPECT_STREQ(CircleName(1), "First Circle");
  EXPECT_STREQ(CircleName(8), "Eighth Circle");
  EXPECT_STREQ(CircleName(0), "Bad Circle");
  EXPECT_STREQ(CircleName(9), "Bad Circle");
  EXPECT_FALSE(IsSpellAmount(0));
  EXPECT_TRUE(IsSpellAmount(1));
  EXPECT_TRUE(IsSpellAmount(64));
  EXPECT_FALSE(IsSpellAmount(65));
}

}  // namespace
