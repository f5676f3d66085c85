// The sample's character creation files: "prof.txt" (a category of crafts with two professions
// under it, two more at the top level), the "professn" section with their titles and texts, and
// the "citytext" section with a description of each of the nine starting cities.
#include "tools/sampledata/lib/creation_files.h"

#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/language_writers.h"

namespace sampledata {
namespace {

// Takes the strings by value and moves them in, so the temporary list a caller passes is not
// copied again on its way into the section. Only the name and strings are set; the other members
// of SectionContent, if it has any, keep their defaults.
SectionContent Section(const std::string& name, std::vector<std::u16string> strings) {
  SectionContent s;
  s.name = name;
  s.strings = std::move(strings);
  return s;
}

}  // namespace

// The Desc numbers tie each entry to SampleProfessionTexts by position: Desc n has its title at
// index 1 + n and its text at index 9 + n, so warrior (Desc 3) uses strings 4 and 12. The pictures
// follow the same order, Gump being 5560 + 2 * n. In each profession the three skills add up to
// 100 and the three statistics to 80. The names under Children must match the Name lines of smith
// and tailor, which carry no TopLevel line.
std::string SampleProfessionFile() {
  return "// The professions offered when a character is made.\r\n"
         "Begin\r\n  Name crafts\r\n  TrueName \"Crafts\"\r\n  Desc 0\r\n  TopLevel true\r\n  Gump 5560\r\n"
         "  Type Category\r\n  Children smith, tailor\r\nEnd\r\n"
         "Begin\r\n  Name smith\r\n  TrueName \"Blacksmith\"\r\n  Desc 1\r\n  Gump 5562\r\n  Type Profession\r\n"
         "  Skill Blacksmith 50\r\n  Skill Mining 30\r\n  Skill ArmsLore 20\r\n"
         "  Stat Str 50\r\n  Stat Dex 20\r\n  Stat Int 10\r\nEnd\r\n"
         "Begin\r\n  Name tailor\r\n  TrueName \"Tailor\"\r\n  Desc 2\r\n  Gump 5564\r\n  Type Profession\r\n"
         "  Skill Tailoring 50\r\n  Skill Camping 25\r\n  Skill ItemID 25\r\n"
         "  Stat Str 20\r\n  Stat Dex 40\r\n  Stat Int 20\r\nEnd\r\n"
         "Begin\r\n  Name warrior\r\n  TrueName \"Warrior\"\r\n  Desc 3\r\n  TopLevel true\r\n  Gump 5566\r\n"
         "  Type Profession\r\n  Skill Swordsmanship 40\r\n  Skill Tactics 30\r\n  Skill Parrying 30\r\n"
         "  Stat Str 45\r\n  Stat Dex 25\r\n  Stat Int 10\r\nEnd\r\n"
         "Begin\r\n  Name mage\r\n  TrueName \"Mage\"\r\n  Desc 4\r\n  TopLevel true\r\n  Gump 5568\r\n"
         "  Type Profession\r\n  Skill Magery 50\r\n  Skill EvaluateIntelligence 30\r\n  Skill Meditation 20\r\n"
         "  Stat Str 10\r\n  Stat Dex 20\r\n  Stat Int 50\r\nEnd\r\n";
}

// Order matters here, as the entries are found by position. A new profession needs a title and a
// text at matching places in both halves, and a title added to the first half shifts the index of
// each text after it.
std::vector<std::u16string> SampleProfessionTexts() {
  return {
      u"Advanced",  // the advanced choice's title
      u"Crafts",    u"Blacksmith", u"Tailor", u"Warrior", u"Mage",
      u"",  // the end of the titles
      u"Choose what your character has learnt, or make your own choice with the button at the bottom.",
      u"Set the three statistics and choose three skills yourself.",
      u"Those who make what others wear and wield.",
      u"Strong arms at the anvil: weapons and armour from ore you dig yourself.",
      u"Nimble hands at the loom: clothes, bags and sails.",
      u"Sword and shield: a fighter who stands in front.",
      u"The arcane arts: spells from a quick mind.",
  };
}

// A heading comes first, then a ".END" line before each city, with none after the last. Cities may
// have one or two lines, so their positions follow from the markers and not from a fixed stride:
// Haldor, the third city, has its marker at index 6 and its lines at 7 and 8.
std::vector<std::u16string> SampleCityTexts() {
  return {
      u"The starting cities of Eldmere.",
      u".END", u"Lindrow lies among the northern pines.", u"Woodcutters and trappers trade at its gate.",
      u".END", u"Ferrin is a harbour of fishing boats and salt.",
      u".END", u"Haldor stands at the crossroads of the kingdom.", u"Every road passes its market.",
      u".END", u"Starwell keeps the old observatory on its hill.",
      u".END", u"Corvath is a city of smiths under the mountain.",
      u".END", u"Palvessa grows grapes on its sunny slopes.",
      u".END", u"Ostrey guards the southern marches.",
      u".END", u"Tolmere sits on the shore of a great lake.",
      u".END", u"Quenby is a quiet village of farmers.",
  };
}

// Only registers the writers; the contents are built when a writer is run with its folder.
void RegisterCreationWriters() {
  RegisterWriter("prof.txt", [](const std::string& folder) { return WriteText(folder, "prof.txt", SampleProfessionFile()); });
  RegisterWriter("language\\professn+citytext", [](const std::string& folder) {
    // The two sections share one writer, and the && stops at the first failure: if "professn.enu"
    // cannot be written, "citytext.enu" is not attempted.
    return WriteFile(folder, "language/professn.enu", BuildLanguageSection(Section("professn", SampleProfessionTexts()))) &&
           WriteFile(folder, "language/citytext.enu", BuildLanguageSection(Section("citytext", SampleCityTexts())));
  });
}

}  // namespace sampledata
