// "verdata.mul" and the difference lists: the entry table against the file's size, the group
// entries applied at load, and the record numbers of patched blocks.
#include "core/file_manager.h"
#include "core/le_bytes.h"
#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/animdata_writer.h"
#include "tools/sampledata/lib/diff_writer.h"
#include "tools/sampledata/lib/verdata_writer.h"
#include "render/bitmap_font.h"
#include "render/font_manager.h"
#include "world/patch_table.h"

namespace {

// Two kinds of patch data are covered: verdata.mul, whose entries either stay in the patch table
// or replace a whole group at load, and the difference lists, which turn a block number into a
// record number. Parsers are tested on byte vectors; the load tests write files to hd_ and then
// run the loaders. Hue and font groups can be watched through callbacks in VerdataReceivers, which
// a test has to set before it calls Load.
TEST(VerdataTableTest, TheCountIsCheckedAgainstTheFileAndEntriesMustLieInside) {
  sampledata::VerdataBuilder v;
  v.Add(4, 1, {1, 2, 3});
  v.AddDeletion(4, 2);
  // The raw values are file, id, offset, length and one extra number, written as given so that an
  // entry can claim an impossible range.
  v.AddRaw({4, 3, 1 << 30, 10, 0});  // bytes far outside
  v.AddRaw({4, 4, 0, -5, 0});        // a negative length
  v.AddRaw({4, 5, -8, 4, 0});        // a negative offset
  v.AddRaw({4, 6, 99999, 0, 0});     // length 0: a deletion, wherever it points
  std::vector<uint8_t> file = v.Build();

  VerdataTable t = ParseVerdataTable(file);
  // The declared count stays 6 although only three entries are kept; the other three are counted
  // in droppedOutside.
  EXPECT_EQ(t.declaredCount, 6);
  EXPECT_FALSE(t.countTooLarge);
  EXPECT_EQ(t.droppedOutside, 3);
  ASSERT_EQ(t.entries.size(), 3u);
  EXPECT_EQ(t.entries[0].id, 1);
  EXPECT_EQ(t.entries[1].id, 2);
  EXPECT_EQ(t.entries[2].id, 6);

  // A count promising more entries than the file holds reads only the entries that are there.
  std::vector<uint8_t> lying = file;
  StoreLE32(lying.data(), 1000000);
  lying.resize(4 + 2 * kVerdataEntrySize + 7);
  t = ParseVerdataTable(lying);
  EXPECT_TRUE(t.countTooLarge);
  // The sum is compared because the cut also removed the data behind the entries, so a complete
  // entry may now point outside the file. The 7 bytes left over are not an entry.
  EXPECT_EQ(t.entries.size() + static_cast<std::size_t>(t.droppedOutside), 2u);

  // These are an empty file, half a count and the count 0x80000000, which is negative as a signed
  // number.
  for (std::vector<uint8_t> tiny : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 0}, std::vector<uint8_t>{0, 0, 0, 0x80}})
    EXPECT_TRUE(ParseVerdataTable(tiny).entries.empty());
}

TEST(VerdataGroupTest, FontRecordsMustLieInsideTheEntry) {
  std::vector<uint8_t> font;
  for (int c = 0; c < kFontGlyphCount; ++c) {
    // A glyph is width 2, height 3 and a third byte, followed by 2 * 3 = 6 pixels of 16 bits, 15
    // bytes in all. Pixel p of glyph c holds c + p, so pixel 5 of glyph 10 is 15.
    font.insert(font.end(), {2, 3, 0});
    for (int p = 0; p < 6; ++p) PutLE16(font, static_cast<uint16_t>(c + p));
  }
  auto glyphs = ParseVerdataFont(font);
  ASSERT_TRUE(glyphs);
  EXPECT_EQ((*glyphs)[10].pixels.size(), 6u);
  EXPECT_EQ((*glyphs)[10].pixels[5], 15);
  font.pop_back();
  EXPECT_FALSE(ParseVerdataFont(font));
  // This header asks for 255 * 255 pixels, or 130050 bytes, and only two bytes follow. The size
  // must be checked before any pixel is read.
  std::vector<uint8_t> huge = {255, 255, 0, 1, 2};
  EXPECT_FALSE(ParseVerdataFont(huge));
}

class VerdataLoadTest : public GameDataTest {
 protected:
  // The file and the setting have to be in place before the cache starts and the version file is
  // loaded, since changing them afterwards would not affect this load.
  void Load(const sampledata::VerdataBuilder& v, bool useVerData = true) {
    ASSERT_TRUE(sampledata::WriteFile(hd_, "verdata.mul", v.Build()));
    Config().useVerData = useVerData;
    CDHDCache::startup();
    LoadVersionFile();
  }
};

TEST_F(VerdataLoadTest, GroupEntriesReplaceAnimationDataAndReachTheHueAndFontOwners) {
  std::array<AnimDataRecord, 8> group{};
  group[3].frameCount = 200;  // stored as 64
  group[3].interval = 5;
  group[3].offsets[1] = -2;
  std::array<VerdataHue, 8> first{}, second{};
  first[0].colors[0] = 111;
  second[0].colors[0] = 222;
  for (char& c : second[7].name) c = 'x';  // the last name byte is forced to 0
  sampledata::VerdataBuilder v;
  v.AddAnimGroup(12, group);
  v.AddAnimGroup(5000, group);  // outside the table: skipped
  v.AddHueGroup(7, first);
  v.AddHueGroup(7, second);  // both applied in file order, the later wins
  v.AddHueGroup(375, first);  // outside the hue table
  v.Add(kVerdataFontFile, 2, {1, 1, 0});  // a truncated font
  std::vector<std::pair<int, uint16_t>> hues;
  // Both receivers capture locals by reference, so they may be called only while this test runs.
  VerdataReceivers().hueGroup = [&](int g, const std::array<VerdataHue, 8>& h) {
    hues.push_back({g, h[0].colors[0]});
    EXPECT_EQ(h[7].name[19], '\0');
  };
  int fonts = 0;
  VerdataReceivers().font = [&](int, const std::vector<VerdataGlyph>&) { return ++fonts > 0; };
  Load(v);

  // A group holds eight entries, so place 3 of group 12 is entry 12 * 8 + 3 = 99.
  const AnimDataEntry* e = animCrap::Entry(12 * 8 + 3);
  EXPECT_EQ(e->frameCount, 64);
  EXPECT_EQ(e->interval, 5);
  EXPECT_EQ(e->offsets[1], -2);
  EXPECT_EQ(hues, (std::vector<std::pair<int, uint16_t>>{{7, 111}, {7, 222}}));
  EXPECT_EQ(fonts, 0);
  // The three are animation group 5000, hue group 375 and the truncated font, which never reaches
  // its receiver.
  EXPECT_TRUE(Reported(ReportLevel::Warning, "3 group entries of 'verdata.mul' skipped"));
  // Group entries are used up during the load and leave nothing in the patch table.
  EXPECT_EQ(CDHDCache::Patches().Count(), 0);
}

// The patch file is mapped, never read whole through the file manager first to see that it exists.
TEST_F(VerdataLoadTest, ThePatchFileIsMappedNotReadToSeeThatItExists) {
  sampledata::VerdataBuilder v;
  v.Add(4, 1, {1, 2, 3});
  Load(v);
  // The entry has to be present first; otherwise the loop below would also pass when the file was
  // never loaded.
  EXPECT_EQ(CDHDCache::Patches().Count(), 1);
  for (int i = 0; i < FileManager::numOpenFiles(); ++i)
    EXPECT_NE(FileManager::openFile(i)->givenName, "verdata.mul") << "read through the file manager";
}

TEST_F(VerdataLoadTest, WithUseVerDataOffNothingApplies) {
  std::array<AnimDataRecord, 8> group{};
  group[0].interval = 9;
  sampledata::VerdataBuilder v;
  v.AddAnimGroup(1, group);
  v.Add(4, 1, {1, 2, 3});
  bool hue = false;
  VerdataReceivers().hueGroup = [&](int, const std::array<VerdataHue, 8>&) { hue = true; };
  v.AddHueGroup(1, {});
  Load(v, false);
  // Entry 8 is the first of group 1. It keeps its interval of 8 and does not take the 9 from the
  // patch.
  EXPECT_EQ(animCrap::Entry(8)->interval, 8);
  EXPECT_FALSE(hue);
  EXPECT_EQ(CDHDCache::Patches().Count(), 0);
}

TEST(DiffListTest, APositionIsTheRecordAndALaterListingWins) {
  std::vector<uint8_t> list = sampledata::DiffListBytes({5, 8, 2, 5, 9});
  list.push_back(1);  // a trailing piece is not a number
  auto map = ParseDiffList(list);
  EXPECT_EQ(map.size(), 4u);
  // Positions count from 0, so block 5 stands at 0 and 3 and the later one wins. Five numbers
  // therefore give four keys.
  EXPECT_EQ(map[5], 3);
  EXPECT_EQ(map[8], 1);
  EXPECT_EQ(map[9], 4);
  EXPECT_TRUE(ParseDiffList(std::vector<uint8_t>{1, 2, 3}).empty());
}

class DiffLoadTest : public GameDataTest {};

TEST_F(DiffLoadTest, BlocksComeFromTheDifferenceFilesOnlyAfterTheListsAreLoaded) {
  ASSERT_TRUE(sampledata::WriteFile(hd_, "mapdifl1.mul", sampledata::DiffListBytes({5, 6, 7, 5})));
  ASSERT_TRUE(sampledata::WriteFile(hd_, "stadifl0.mul", sampledata::DiffListBytes({40})));
  // A lookup before loading answers -1, the same as for a block that is not listed.
  EXPECT_EQ(FindMapDiffRecord(5, 1), -1);
  LoadStaticsDiffIndex();
  LoadMapDiffIndex();
  EXPECT_EQ(FindMapDiffRecord(5, 1), 3);
  EXPECT_EQ(FindMapDiffRecord(6, 1), 1);
  EXPECT_EQ(FindMapDiffRecord(5, 0), -1);  // "mapdifl0.mul" is missing
  EXPECT_EQ(FindStaticsDiffRecord(40, 0), 0);
  EXPECT_EQ(FindStaticsDiffRecord(40, 1), -1);
  EXPECT_EQ(FindMapDiffRecord(5, 2), -1);
  EXPECT_EQ(FindMapDiffRecord(5, -1), -1);
  // Reloading replaces the lists.
  ASSERT_TRUE(sampledata::WriteFile(hd_, "mapdifl1.mul", sampledata::DiffListBytes({8})));
  LoadMapDiffIndex();
  EXPECT_EQ(FindMapDiffRecord(5, 1), -1);
  EXPECT_EQ(FindMapDiffRecord(8, 1), 0);
  // The map and statics lists are loaded separately, so reloading one must leave the other alone.
  EXPECT_EQ(FindStaticsDiffRecord(40, 0), 0);
}

}  // namespace

namespace {

class VerdataFontTest : public VerdataLoadTest {
 protected:
  // FontManager keeps the replaced font beyond the test, so it is reset before the base fixture is
  // torn down.
  void TearDown() override {
    FontManager::ResetForTests();
    VerdataLoadTest::TearDown();
  }
};

TEST_F(VerdataFontTest, AFontEntryReplacesThatFontOfTheFontManager) {
  std::vector<uint8_t> font;
  for (int c = 0; c < kFontGlyphCount; ++c) {
    font.insert(font.end(), {2, 3, 1});
    // The glyph number is part of each pixel, so a glyph stored in the wrong place is noticed.
    for (int p = 0; p < 6; ++p) PutLE16(font, static_cast<uint16_t>(0x7C00 + c));
  }
  sampledata::VerdataBuilder v;
  v.Add(kVerdataFontFile, 3, font);
  v.Add(kVerdataFontFile, 25, font);  // no such font slot
  Load(v);
  const CFont* f = FontManager::GetFont(3);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->width('A'), 2);
  EXPECT_EQ(f->descent('A'), 1);
  ASSERT_NE(f->glyph('A'), nullptr);
  // Glyphs start at the space character, 32, so 'A' (65) is glyph 33 and its pixels are 0x7C00 +
  // 33.
  EXPECT_EQ(f->glyph('A')->pixels[0], 0x7C00 + ('A' - 32));
  EXPECT_TRUE(Reported(ReportLevel::Warning, "1 group entries of 'verdata.mul' skipped"));
}

}  // namespace
