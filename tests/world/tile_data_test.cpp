// "tiledata.mul": the pure reader, the checked accessors, loading at start-up and the edit-mode
// rewrite of one group.
#include <filesystem>

#include <cstring>
#include <filesystem>

#include "core/file_manager.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tests/world/world_fixture.h"
#include "world/world_data_files.h"

namespace worldtest {
namespace {

// The tests cover tiledata.mul at two levels: parse and encode functions that work on byte images,
// and CObjectManager calls that load or edit the shared tables behind ItemTile and LandTile.
// BuildTileData supplies the image, which tests cut short, decode or encode again in groups of 32
// records. The file tests need a program folder holding the image and a started FileManager. An
// edit has to reach the file, the tables and, for light sources, the light list, so those are
// checked separately.
TEST(TileDataReader, ReadsTheSampleFileRecordByRecord) {
  std::vector<uint8_t> bytes = sampledata::BuildTileData();
  ASSERT_EQ(bytes.size(), kTileDataFileSize);
  TileDataTables t;
  TileDataReadResult r = ParseTileData(bytes, t);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(t.land[3].texture, 3);
  EXPECT_STREQ(t.land[3].name, "sand");
  EXPECT_EQ(t.land[1000].flags, 0x80u);
  const ItemTileData& bread = t.item[200];
  EXPECT_EQ(bread.flags, 0x800u);
  EXPECT_EQ(bread.value, 7u);
  EXPECT_EQ(bread.hue, 33);
  EXPECT_EQ(bread.extra, 9);
  EXPECT_STREQ(bread.name, "loa%ves/f% of bread");
  EXPECT_EQ(t.item[tile::kLantern].quality, 2);
  EXPECT_EQ(t.item[tile::kWall].height, 20);
  EXPECT_EQ(t.item[16383].flags, 0u);
}

TEST(TileDataReader, ShortOrDamagedImagesKeepOnlyTheWholeRecords) {
  std::vector<uint8_t> bytes = sampledata::BuildTileData();
  struct Case {
    std::size_t size;
    std::size_t land, item;
  };
  // The sizes follow from a 4-byte group header, 26 bytes for a land record and 37 for an item
  // record. For example, 4 + 26 + 25 = 55 bytes stop one byte short of a second land record.
  const Case cases[] = {
      {0, 0, 0},
      {3, 0, 0},                                         // inside the first header
      {4 + 26 + 25, 1, 0},                               // one land record and a partial one
      {kLandPartSize, kTileCount, 0},                    // no item part
      {kLandPartSize + 4 + 37 * 3 + 10, kTileCount, 3},  // three item records
      {kTileDataFileSize - 1, kTileCount, kTileCount - 1},
  };
  for (const Case& c : cases) {
    TileDataTables t;
    TileDataReadResult r = ParseTileData(std::span<const uint8_t>(bytes.data(), c.size), t);
    EXPECT_EQ(r.landRecords, c.land) << c.size;
    EXPECT_EQ(r.itemRecords, c.item) << c.size;
    // The tables keep their full size however little was read, so an id below kTileCount stays a
    // valid index after a damaged file.
    EXPECT_EQ(t.land.size(), static_cast<std::size_t>(kTileCount));
    EXPECT_EQ(t.item.size(), static_cast<std::size_t>(kTileCount));
  }
}

TEST(TileDataReader, TwentyCharacterNamesAreAlwaysTerminated) {
  ItemTileData recs[32];
  // Twenty characters fill the stored name without a zero byte, so the terminator at index 20 has
  // to come from the reader.
  std::memcpy(recs[5].name, "ABCDEFGHIJKLMNOPQRST", 20);
  recs[5].name[20] = '\0';
  std::vector<uint8_t> group = EncodeItemGroup(7, recs);
  ASSERT_EQ(group.size(), kItemGroupSize);
  uint32_t header = 0;
  ItemTileData back[32];
  ASSERT_TRUE(ParseItemGroup(group, &header, back));
  EXPECT_EQ(header, 7u);
  EXPECT_STREQ(back[5].name, "ABCDEFGHIJKLMNOPQRST");
  // A group that is one byte short is refused as a whole, whereas ParseTileData keeps the complete
  // records of a short image.
  EXPECT_FALSE(ParseItemGroup(std::span<const uint8_t>(group.data(), group.size() - 1), &header, back));
}

TEST_F(WorldTest, AccessorsAnswerAZeroEntryOutsideTheTables) {
  for (int32_t id : {-1, 16384, 0x3FFF + 127, 70000}) {
    EXPECT_EQ(ItemTile(id).flags, 0u) << id;
    EXPECT_EQ(ItemTile(id).height, 0) << id;
    EXPECT_EQ(LandTile(id).texture, 0) << id;
    // The writable accessor gives null where the reading ones give a zero entry, so callers must
    // test it before they write.
    EXPECT_EQ(MutableItemTile(id), nullptr);
  }
  // A server item whose graphic plus offset runs past the table reads no table.
  CDynamicObj* o = Move(Item(1), 0x3FFF, 1000, 1000);
  ASSERT_NE(o, nullptr);
  // 16383 + 100 = 16483 lies past the last id, although the graphic alone is valid. The sum is
  // what must be checked.
  o->graphicOffset = 100;
  EXPECT_EQ(o->GetTileFlags(), 0u);
  EXPECT_EQ(o->GetHeight(), 0);
  EXPECT_FALSE(o->IsDrawnDoubled());
  EXPECT_STREQ(o->GetName(), "");
  // The offset is signed: 3 - 128 = -125 falls below the table, so the lower bound needs its own
  // check.
  o->graphicOffset = -128;
  o->graphic = 3;
  EXPECT_EQ(o->GetTileFlags(), 0u);
}

class TileDataFileTest : public WorldTest {
 protected:
  // The image is written and the folder chosen before FileManager starts, so each test begins with
  // tiledata.mul in place.
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("tiledata");
    WorldTest::SetUp();
    ASSERT_TRUE(sampledata::WriteTileData(folder_));
    FileManager::startup();
  }
  void TearDown() override {
    FileManager::ResetForTests();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder_, ec);
    WorldTest::TearDown();
  }
  std::string folder_;
};

TEST_F(TileDataFileTest, StartupLoadsTheTablesAndAMissingFileLeavesThemZero) {
  // Zeroing the tables first means that the Container flag can only come from the file read by
  // startup.
  TileTables() = TileDataTables{};
  CObjectManager::startup();
  EXPECT_EQ(ItemTile(tile::kBackpack).flags & TileFlag::Container, TileFlag::Container);

  std::filesystem::remove(std::filesystem::path(folder_) / "tiledata.mul");
  lines_.clear();
  CObjectManager::startup();
  EXPECT_TRUE(Logged("CObjectManager::SetItemTileData: cannot open 'tiledata.mul'."));
  // The backpack had its flags a moment ago, so a zero here shows that a failed load clears the
  // old tables.
  EXPECT_EQ(ItemTile(tile::kBackpack).flags, 0u);
}

TEST_F(TileDataFileTest, PartialHueIsDroppedWhenTheArtAliasLacksIt) {
  MutableItemTile(tile::kBook)->flags |= TileFlag::PartialHue;
  std::vector<uint8_t> image = sampledata::BuildTileData();
  // The keys are item ids plus 0x4000. Coins are redirected to the flat tile and item 200 to item
  // 201; false means that a key has no alias.
  WorldData().artDef = [](uint16_t key, ArtDefHit* hit) {
    if (key != 0x4000 + tile::kCoins && key != 0x4000 + 200) return false;
    hit->alias = key == 0x4000 + tile::kCoins ? 0x4000 + tile::kFlatTile : 0x4000 + 201;
    return true;
  };
  // Give the coins and the bread the partial-hue flag in the file; the bread's alias has it too.
  TileDataTables t;
  ParseTileData(image, t);
  t.item[tile::kCoins].flags |= TileFlag::PartialHue;
  t.item[200].flags |= TileFlag::PartialHue;
  t.item[201].flags |= TileFlag::PartialHue;
  // The land part is copied unchanged, and the item part is encoded again as 512 groups of 32,
  // which makes 16384 records.
  std::vector<uint8_t> out(image.begin(), image.begin() + kLandPartSize);
  for (int g = 0; g < 512; ++g) {
    std::vector<uint8_t> grp = EncodeItemGroup(0, &t.item[static_cast<std::size_t>(g) * 32]);
    out.insert(out.end(), grp.begin(), grp.end());
  }
  ASSERT_TRUE(WriteWorldDataFile("tiledata.mul", out));
  ASSERT_TRUE(CObjectManager::LoadTileData());
  // Both items had the flag in the file. The flat tile lacks it, so the coins lose it, while item
  // 201 has it and item 200 keeps it.
  EXPECT_EQ(ItemTileFlags(tile::kCoins) & TileFlag::PartialHue, 0u);
  EXPECT_NE(ItemTileFlags(200) & TileFlag::PartialHue, 0u);
}

TEST_F(TileDataFileTest, EditingAGroupRewritesTheFileAndRebuildsTheLightList) {
  CObjectManager::LoadTileData();
  // The book is in the world before the edit, so the light list has an existing object to pick up
  // when it is rebuilt.
  CDynamicObj* book = Move(Item(1), tile::kBook, 1000, 1000);
  ASSERT_FALSE(Lists().light.Contains(book));

  // Group of the book's id, with the book turned into a light source.
  int group = 512 + tile::kBook / 32;
  ItemTileData recs[32];
  // An edit replaces all 32 records, so the neighbours are copied from the table; left blank, they
  // would overwrite good data.
  for (int k = 0; k < 32; ++k) recs[k] = ItemTile((group - 512) * 32 + k);
  recs[tile::kBook % 32].flags |= TileFlag::LightSource;
  std::vector<uint8_t> data = EncodeItemGroup(static_cast<uint32_t>(group), recs);
  CObjectManager::SetItemTileData(group, data.data(), data.size());

  EXPECT_NE(ItemTileFlags(tile::kBook) & TileFlag::LightSource, 0u);
  EXPECT_TRUE(Lists().light.Contains(book));
  EXPECT_EQ(book->inLightList, 1);
  // The file holds the change.
  std::vector<uint8_t> file;
  ASSERT_TRUE(ReadWorldDataFile("tiledata.mul", file, kTileDataFileSize * 2));
  // The file is parsed into separate tables, because ItemTile would show only the state in memory.
  TileDataTables t;
  ParseTileData(file, t);
  EXPECT_NE(t.item[tile::kBook].flags & TileFlag::LightSource, 0u);

  // A short group or one outside the item part changes nothing.
  lines_.clear();
  CObjectManager::SetItemTileData(group, data.data(), data.size() - 1);
  CObjectManager::SetItemTileData(100, data.data(), data.size());
  // Each refused call logs one line: the first group is a byte short, and group 100 belongs to the
  // land part.
  EXPECT_EQ(lines_.size(), 2u);
  ExpectWorldConsistent("after the edit");
}

TEST_F(TileDataFileTest, EditingALandGroupStoresTheNewTexture) {
  CObjectManager::LoadTileData();
  LandTileData recs[32];
  for (int k = 0; k < 32; ++k) recs[k] = LandTile(k);
  recs[3].texture = 77;
  std::vector<uint8_t> data = EncodeLandGroup(0, recs);
  CObjectManager::SetLandTileData(0, data.data(), data.size());
  EXPECT_EQ(LandTile(3).texture, 77);
  // Without the file the edit cannot be stored, so the table must keep 77; otherwise memory and
  // file would disagree.
  std::filesystem::remove(std::filesystem::path(folder_) / "tiledata.mul");
  recs[3].texture = 5;
  data = EncodeLandGroup(0, recs);
  lines_.clear();
  CObjectManager::SetLandTileData(0, data.data(), data.size());
  EXPECT_TRUE(Logged("cannot open 'tiledata.mul'"));
  EXPECT_EQ(LandTile(3).texture, 77);  // nothing changed
}

}  // namespace
}  // namespace worldtest
