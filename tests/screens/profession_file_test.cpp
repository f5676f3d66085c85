// "prof.txt" read into records: the keys, the "TrueName" rule, bounds on what the file says, long
// lines, short records, and the parents the categories give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/profession_file.h"

namespace {

// The parser gets a pointer and a length into the string, not a copy. A temporary such as the one
// `Read("Begin\n" + ...)` builds lives until the call returns, and the records come back by value.
std::vector<ProfessionRecord> Read(const std::string& text) {
  return ParseProfessions({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// The text mixes what a file may vary: tabs and blanks, quoted and bare values, upper and lower
// case in keys and values, and blanks, a comma or a dot between list items. `Colour` is no known
// key, and the record must survive it.
TEST(ProfessionFileTest, EachKeyFillsItsField) {
  const std::vector<ProfessionRecord> r = Read(
      "Begin\r\n"
      "  Name\t\"Warrior\"\r\n"
      "  TrueName \"Brave Warrior\"\r\n"
      "  Desc 4\r\n  toplevel TRUE\r\n  Gump 5533\r\n  type category\r\n"
      "  Children smith, \"tailor\".bard\r\n"
      "  Skill Swordsmanship 30\r\n  SKILL tactics,40\r\n  Skill Juggling 10\r\n"
      "  Stat Str 45\r\n  Stat dex 25\r\n  Stat INT 10\r\n  Colour blue\r\n"
      "End\r\n");
  ASSERT_EQ(r.size(), 1u);
  const ProfessionRecord& p = r[0];
  EXPECT_EQ(p.name, "Warrior");
  EXPECT_EQ(p.displayName, "Brave Warrior");
  EXPECT_EQ(p.description, 4);
  EXPECT_TRUE(p.topLevel);
  EXPECT_EQ(p.art, 5533);
  EXPECT_TRUE(p.category);
  EXPECT_EQ(p.children, (std::vector<std::string>{"smith", "tailor", "bard"}));
  // Fatal, because the next lines index three entries. The third is `Juggling`: an unknown name
  // keeps its slot with `kNoSkill` instead of being dropped, so the entries stay in file order.
  ASSERT_EQ(p.skills.size(), 3u);
  EXPECT_EQ(p.skills[0].id, 40);
  EXPECT_EQ(p.skills[1].id, 27);
  EXPECT_EQ(p.skills[2].id, kNoSkill) << "an unknown skill name";
  EXPECT_EQ(p.strength, 45);
  EXPECT_EQ(p.dexterity, 25);
  EXPECT_EQ(p.intelligence, 10);
}

TEST(ProfessionFileTest, LinesAndValuesFromTheFileAreBounded) {
  // What one body must give. A key the body lacks is expected at its default, an empty string or
  // 0, and a `skillValue` of -1 means that there is no skill value to compare.
  struct Case {
    const char* what;
    std::string body;
    std::string name, display;
    int art, description, skillValue;
    std::size_t skills;
  };
  // Long enough to overrun the line limit. `Name ` takes 5 characters and 249 of the x's survive,
  // so 254 characters of the line are kept. The `Skill Magery 30` glued to the end must vanish
  // with the rest, hence no skill in that case.
  const std::string longName(300, 'x');
  // Numbers out of range are clamped rather than wrapped or rejected: 300 and a twenty-digit value
  // both give 50, and -5 gives 0.
  const Case cases[] = {
      {"TrueName with two blanks keeps one blank", "TrueName  \"Mage\"", "", " ", 0, 0, -1, 0},
      {"TrueName without a closing quote", "TrueName \"Mage", "", "Mage", 0, 0, -1, 0},
      {"a long line is cut and its rest is no line", "Name " + longName + "Skill Magery 30", std::string(249, 'x'),
       "", 0, 0, -1, 0},
      {"a skill value above 50", "Skill Magery 300", "", "", 0, 0, 50, 1},
      {"a negative skill value", "Skill Magery -5", "", "", 0, 0, 0, 1},
      {"a skill value of many digits", "Skill Magery 99999999999999999999", "", "", 0, 0, 50, 1},
      {"an art beyond the gump ids", "Gump 70000", "", "", kMaxProfessionArt, 0, -1, 0},
      {"a negative description", "Desc -3", "", "", 0, 0, -1, 0},
      {"a huge description", "Desc 4000000000", "", "", 0, kMaxProfessionDescription, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ProfessionRecord> r = Read("Begin\n" + c.body + "\nEnd\n");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].name, c.name);
    EXPECT_EQ(r[0].displayName, c.display);
    EXPECT_EQ(r[0].art, c.art);
    EXPECT_EQ(r[0].description, c.description);
    EXPECT_EQ(r[0].skills.size(), c.skills);
    // The size check above is not fatal, so an empty list has to be ruled out here before the
    // first entry is read.
    if (c.skillValue >= 0 && !r[0].skills.empty()) {
      EXPECT_EQ(r[0].skills[0].value, c.skillValue);
    }
  }
}

TEST(ProfessionFileTest, BlocksOpenAtBeginCloseAtEndAndAShortRecordReadsItsMissingSkillsAsNone) {
  const std::vector<ProfessionRecord> r = Read(
      "Name Stray\n"                 // outside a block: ignored
      "Begin\nName Lost\n"           // never closed: a new block replaces it
      "Begin\nName Smith\nSkill Blacksmith 50\nEnd\n"
      "Name AfterEnd\n"
      "Begin\nName Last\n");        // the file ends inside a block
  // Five names are in the text and one record comes out, since a record is kept when its `End` is
  // reached. Stray, Lost, AfterEnd and Last each miss a `Begin` or an `End` of their own.
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].name, "Smith");
  EXPECT_EQ(r[0].SkillAt(0).id, 7);
  // One skill is stored, so slots 1 and 2 lie past the end of the list. `SkillAt` answers
  // `kNoSkill` there, where indexing `skills` directly would be out of range.
  EXPECT_EQ(r[0].SkillAt(1).id, kNoSkill);
  EXPECT_EQ(r[0].SkillAt(2).id, kNoSkill);
  EXPECT_TRUE(Read("").empty());
}

TEST(ProfessionFileTest, EveryListedChildTakesTheLastCategoryThatNamesIt) {
  std::vector<ProfessionRecord> r = Read(
      "Begin\nName Crafts\nType Category\nChildren smith tailor\nEnd\n"
      "Begin\nName SMITH\nEnd\n"
      "Begin\nName Tailor\nEnd\n"
      "Begin\nName Arts\nType Category\nChildren Smith\nEnd\n"
      "Begin\nName NotACategory\nChildren Tailor\nEnd\n");
  // Parents are positions in this vector: Crafts 0, SMITH 1, Tailor 2, Arts 3, NotACategory 4.
  // Smith is listed by 0 and then 3 and ends with 3. Tailor is listed by 0 and 4, but 4 has no
  // category type, so 0 stands. Reordering the records after linking would make these numbers
  // point elsewhere.
  LinkProfessionParents(r);
  EXPECT_EQ(r[1].parent, 3) << "the last category wins";
  EXPECT_EQ(r[2].parent, 0) << "a list of a profession gives no parent";
  EXPECT_EQ(r[0].parent, -1);
  EXPECT_EQ(FindProfession(r, "tailor"), 2);
  EXPECT_EQ(FindProfession(r, "nobody"), -1);
}

TEST(ProfessionFileTest, SkillIdsFollowTheCreationTable) {
  EXPECT_EQ(GetSkillIdByName("alchemy"), 0);
  EXPECT_EQ(GetSkillIdByName("Stealth"), 47);
  EXPECT_EQ(GetSkillIdByName("DISARM"), 48);
  // A name outside the table gives -1, and so does an empty one, while 0 is a real id. Callers
  // must test for a negative value, not for zero.
  EXPECT_EQ(GetSkillIdByName("Necromancy"), -1);
  EXPECT_EQ(GetSkillIdByName(""), -1);
  EXPECT_STREQ(CreationSkillName(25), "Magery");
  // An id without a name gives an empty string, not null, so the result can be used as text
  // without a check.
  EXPECT_STREQ(CreationSkillName(49), "");
}

}  // namespace
