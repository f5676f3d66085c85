// The ".def" alias tables: the line syntax, the first valid line of an id, the growth of the
// table, the choice of an alternative with the program-wide generator, and loading the nine files.
#include <string>

#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/def_writer.h"
#include "media/audio_aliases.h"
#include "world/def_parser.h"

namespace {

struct LineCase {
  const char* line;
  bool valid;
  int id;
  std::vector<uint16_t> alternatives;
  int hue;
};

TEST(DefParserTest, LinesFollowTheSyntax) {
  const LineCase cases[] = {
      {"1000 {1001, 1002} 33 # a comment", true, 1000, {1001, 1002}, 33},
      {"1000\t{1001,1002}\t33\r\n", true, 1000, {1001, 1002}, 33},
      {"   5 {} 7", true, 5, {}, 7},
      {"6 { 1 , 2 } -4", true, 6, {1, 2}, -4},
      {"7 {1, 2,} 0", true, 7, {1, 2}, 0},           // a trailing comma directly before the brace
      {"8 {-3} 0", true, 8, {3}, 0},                 // the minus sign of an alternative is dropped
      {"9 name {4} 2", true, 9, {4}, 2},             // text before the brace is skipped
      {"10 {4} hue 2", true, 10, {4}, 2},            // and so is text before the hue
      {"70000 {70001} 1", true, 70000 & 0xFFFF, {70001 & 0xFFFF}, 1},  // ids are 16-bit
      {"11 {4} 2   ", true, 11, {4}, 2},
      {"12 {4} 2-5", true, 12, {4}, 2},              // sign characters after the hue are skipped
      {"# 1 {2} 3", false, 0, {}, 0},
      {"   # indented comment", false, 0, {}, 0},
      {"", false, 0, {}, 0},
      {"\r\n", false, 0, {}, 0},
      {"13 4 5", false, 0, {}, 0},                   // no brace
      {"14 {1 2} 3", false, 0, {}, 0},               // two numbers without a comma
      {"15 {1, 2", false, 0, {}, 0},                 // the list never closes
      {"16 {1}", false, 0, {}, 0},                   // no hue
      {"17 {1} 2 extra", false, 0, {}, 0},           // text after the hue
      {"x {1} 2", false, 0, {}, 0},                  // no id
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    auto parsed = ParseDefLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(parsed->id, c.id);
    EXPECT_EQ(parsed->alternatives, c.alternatives);
    EXPECT_EQ(parsed->hue, c.hue);
  }
}

TEST(DefParserTest, LongLinesGoOnAsTheNextLine) {
  std::string longLine = "1 {2} 3" + std::string(260, ' ') + "4 {5} 6\n7 {8} 9\n";
  auto lines = SplitDefLines(longLine);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 254u);
  EXPECT_TRUE(ParseDefLine(lines[0]));  // the first rule and blanks
  auto second = ParseDefLine(lines[1]);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->id, 4);
  EXPECT_EQ(ParseDefLine(lines[2])->id, 7);
}

class DefTableTest : public GameDataTest {};

TEST_F(DefTableTest, TheFirstValidLineOfAnIdDefinesItsEntry) {
  DefTable t("test.def");
  t.LoadText("5 {} 7\n100 {10, 20, 30} 1\n100 {40} 2\nbad line\n101 {1 2} 3\n");
  EXPECT_EQ(t.ValidLines(), 3);
  ASSERT_NE(t.FindEntry(5), nullptr);
  EXPECT_EQ(t.FindEntry(5)->hue, 7);
  EXPECT_EQ(t.GetAlias(5, 0), 5);  // an empty list answers the id itself
  EXPECT_EQ(t.FindEntry(100)->alternatives, (std::vector<uint16_t>{10, 20, 30}));
  EXPECT_EQ(t.FindEntry(100)->hue, 1);
  EXPECT_EQ(t.FindEntry(101), nullptr);
  EXPECT_EQ(t.GetAlias(77, 0), 77);
}

TEST_F(DefTableTest, GetAliasChoosesBySeedAndReseedsTheSharedGenerator) {
  DefTable t("test.def");
  t.LoadText("100 {10, 20, 30} 0\n200 {1, 2, 3, 4, 5, 6, 7} 0\n");
  EXPECT_EQ(t.GetAlias(100, 0), 30);  // the first value after seeding with 0 is 38; 38 mod 3 = 2

  for (uint32_t seed : {0u, 1u, 12345u, 0xDEADBEEFu}) {
    SeedRandom(seed);
    int v = NextRandom();
    int after = NextRandom();
    SeedRandom(999);  // some other state: the pick must not depend on it
    EXPECT_EQ(t.GetAlias(200, seed), 1 + v % 7) << seed;
    // Later random choices continue from the caller's seed.
    EXPECT_EQ(NextRandom(), after) << seed;
  }
  // An id without alternatives leaves the generator alone.
  SeedRandom(5);
  t.GetAlias(77, 123);
  SeedRandom(5);
  int expected = NextRandom();
  SeedRandom(5);
  t.GetAlias(77, 123);
  EXPECT_EQ(NextRandom(), expected);
}

TEST_F(DefTableTest, TheTableGrowsToThePrimeAboveItsEntriesAndFindsThemAll) {
  DefTable t("big.def");
  EXPECT_EQ(t.BucketCount(), 193u);
  std::string text;
  for (int id = 0; id < 500; ++id) text += std::to_string(id * 3) + " {" + std::to_string(id) + "} " + std::to_string(id) + "\n";
  t.LoadText(text);
  EXPECT_EQ(t.EntryCount(), 500u);
  EXPECT_EQ(t.BucketCount(), 769u);
  for (int id = 0; id < 500; ++id) {
    const DefEntry* e = t.FindEntry(static_cast<uint16_t>(id * 3));
    ASSERT_NE(e, nullptr) << id;
    EXPECT_EQ(e->hue, id);
  }
  EXPECT_EQ(t.FindEntry(1), nullptr);
}

TEST_F(DefTableTest, LoadAllReadsTheNineFilesOfTheProgramFolder) {
  ASSERT_TRUE(sampledata::WriteSampleDefFiles(hd_));
  EXPECT_EQ(DefTableSet::LoadAll(), 1);
  for (int k = 0; k < kDefTableCount; ++k) {
    DefKind kind = static_cast<DefKind>(k);
    ASSERT_NE(DefTableSet::Table(kind), nullptr) << k;
    EXPECT_EQ(DefTableSet::Table(kind)->FileName(), DefTableSet::FileName(kind));
    EXPECT_EQ(DefTableSet::Table(kind)->EntryCount(), sampledata::SampleDefRules(kind).size()) << k;
  }
  EXPECT_EQ(DefTableSet::Table(DefKind::Body)->FindEntry(500)->hue, 33);
  EXPECT_EQ(DefTableSet::Table(DefKind::Body)->GetAlias(500, 0), 400);
  // Sounds and songs play through their tables.
  EXPECT_EQ(SoundAlias(300), 301);
  EXPECT_EQ(SoundAlias(299), 299);
  EXPECT_EQ(MusicAlias(20), 8);
  DefTableSet::FreeAll();
  EXPECT_EQ(DefTableSet::Table(DefKind::Body), nullptr);
  EXPECT_EQ(SoundAlias(300), 300);
}

TEST_F(DefTableTest, AMissingFileEndsTheProgramWithCode1) {
  ASSERT_TRUE(sampledata::WriteSampleDefFiles(hd_));
  std::remove((hd_ + "/corpse.def").c_str());
  EXPECT_EXIT(DefTableSet::LoadAll(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
