// The block cache: item and entry lookups in place and through the cache file, the bounds of
// index records, the block lists under random load, patches, the refusal after shutdown starts,
// and the fatal reports for missing files.
#include <cstring>
#include <fstream>
#include <random>

#include "core/le_bytes.h"
#include "tests/world/game_data_fixture.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "tools/sampledata/lib/verdata_writer.h"
#include "world/cache_blocks.h"
#include "world/data_file_table.h"

namespace {

using sampledata::IndexedFile;

// The standard fixes the output of mt19937, so the same size and seed give the same bytes on every
// platform. Tests rely on this to rebuild expected data by a second call, as with Bytes(33, 1) in
// the patch test, and different seeds keep items apart.
std::vector<uint8_t> Bytes(std::size_t n, uint32_t seed) {
  std::vector<uint8_t> b(n);
  std::mt19937 rng(seed);
  for (auto& x : b) x = static_cast<uint8_t>(rng());
  return b;
}

// A null pointer becomes an empty vector, so a failed lookup shows up as a plain mismatch with the
// expected bytes and is not dereferenced. The copy also means the comparison holds no pointer into
// the cache.
std::vector<uint8_t> Copy(const uint8_t* p, int32_t n) { return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>{}; }

// The bytes of an item through the cache; an absent item must come with length 0.
std::vector<uint8_t> Item(int indexRow, int dataRow, int32_t id, int32_t* extra = nullptr) {
  // Starts at -1 so that a lookup which returns null without writing the length fails the check
  // for 0 below.
  int32_t length = -1;
  const uint8_t* p = CDHDCache::GetCacheItem(indexRow, dataRow, id, &length, extra);
  if (!p) {
    EXPECT_EQ(length, 0) << "item " << id;
    return {};
  }
  return std::vector<uint8_t>(p, p + length);
}

// Each test starts from a complete set of required files in the program folder. A test then
// overwrites the files it cares about, moves some to the CD folder if needed, and calls StartCache
// last, so that the start sees the final layout.
class DataCacheTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    ASSERT_TRUE(WriteRequiredDataFiles(hd_));
  }
  // Moves a file of the program folder to the CD folder, and back.
  void MoveToCD(const char* name) {
    // The file leaves the program folder entirely, so the next start can find it only on the CD. A
    // second call for the same name fails, because there is nothing left to rename.
    ASSERT_EQ(std::rename((hd_ + "/" + name).c_str(), (cd_ + "/" + name).c_str()), 0) << name;
  }
  void MoveBack(const char* name) {
    ASSERT_EQ(std::rename((cd_ + "/" + name).c_str(), (hd_ + "/" + name).c_str()), 0) << name;
  }
};

// Art items of index records that are fine, absent or damaged, read both in place and through
// the cache: every path answers the same.
struct RecordCase {
  const char* what;
  int32_t offset, length, extra;
  bool present;
  // True when the lookup must also leave a warning or error. A negative offset or a length of 0
  // counts as an ordinary gap and stays quiet; the damaged records do not.
  bool warns;
};

TEST_F(DataCacheTest, IndexRecordsOutsideTheirDataFileAreAbsentOnEveryPath) {
  // The data file holds 128 bytes, which sets the limits: offset 100 with length 28 ends at
  // exactly 128 and is good, while offset 120 with length 9 ends at 129 and is absent. The record
  // number of each case is its position in this array.
  const RecordCase cases[] = {
      {"a good record", 0, 100, 5, true, false},
      {"a record ending at the file's end", 100, 28, 6, true, false},
      {"a negative offset", -1, 100, 9, false, false},
      {"length 0", 10, 0, 3, false, false},
      {"a negative length", 10, -4, 3, false, true},
      {"an absurd length", 10, 0x7FFFFFF0, 3, false, true},
      {"an offset past the end", 200, 4, 3, false, true},
      {"bytes running past the end", 120, 9, 3, false, true},
  };
  IndexedFile art(16);
  art.AppendData(Bytes(128, 9));
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    art.SetRecord(i, cases[i].offset, cases[i].length, cases[i].extra);
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));

  // The moves add up: mode 1 takes the data file to the CD and mode 2 takes the index after it, so
  // the modes must run in this order.
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode == 0 ? "in place" : mode == 1 ? "data on CD" : "index and data on CD");
    CDHDCache::ResetForTests();
    if (mode == 1) MoveToCD("art.mul");
    if (mode == 2) MoveToCD("artidx.mul");
    // The first argument selects the maximum install, which reads in place; the second is the
    // cache size in millions of bytes. Only mode 0 uses the maximum install.
    StartCache(mode == 0, 1);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
      const RecordCase& c = cases[i];
      SCOPED_TRACE(c.what);
      // Clearing before each lookup ties the check of Problems() to this one record and not to the
      // start or to an earlier case.
      ClearReports();
      int32_t length = -1, extra = -1;
      const uint8_t* p = CDHDCache::GetCacheItem(kArtIdx, kArt, i, &length, &extra);
      if (c.present) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(Copy(p, length), std::vector<uint8_t>(art.Data().begin() + c.offset, art.Data().begin() + c.offset + c.length));
      } else {
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(length, 0);
      }
      // The extra value is expected even when the item is absent, so a caller can still read it
      // from a record without usable data.
      EXPECT_EQ(extra, c.extra);
      EXPECT_EQ(!Problems().empty(), c.warns);
    }
    // Items outside the index: absent, length 0, and never read.
    for (int32_t item : {-1, 16, 17, 1 << 30, INT32_MAX}) {
      // The index has 16 records, so 16 is the first id outside. The huge ids catch 32-bit
      // overflow: with 12-byte records, (1 << 30) * 12 wraps to 0 and would pass for record 0.
      int32_t length = -1;
      EXPECT_EQ(CDHDCache::GetCacheItem(kArtIdx, kArt, item, &length, nullptr), nullptr) << item;
      EXPECT_EQ(length, 0) << item;
    }
    std::string why;
    EXPECT_TRUE(CDHDCache::CheckConsistencyForTests(&why)) << why;
  }
}

TEST_F(DataCacheTest, FixedSizeEntriesAnswerOnlyWholeEntriesInsideTheFile) {
  std::vector<uint8_t> map = Bytes(3 * kMapBlockSize + 100, 4);  // three whole blocks and a piece
  ASSERT_TRUE(sampledata::WriteFile(hd_, "map0.mul", map));
  // The pass in place must come first, as the file is moved to the CD once and not brought back.
  for (bool onCD : {false, true}) {
    SCOPED_TRACE(onCD ? "on CD" : "in place");
    CDHDCache::ResetForTests();
    if (onCD) MoveToCD("map0.mul");
    StartCache(!onCD, 1);
    for (int32_t n = 0; n < 3; ++n)
      EXPECT_EQ(Copy(CDHDCache::GetEntry(kMap0, n), kMapBlockSize),
                std::vector<uint8_t>(map.begin() + n * kMapBlockSize, map.begin() + (n + 1) * kMapBlockSize));
    // Entry 3 begins inside the file, but only 100 bytes of it exist, so it must be refused and
    // not returned short.
    for (int32_t n : {-1, 3, 4, INT32_MAX}) EXPECT_EQ(CDHDCache::GetEntry(kMap0, n), nullptr) << n;
    EXPECT_EQ(CDHDCache::GetEntry(kArt, 0), nullptr);  // a data file has no fixed-size entries
    EXPECT_EQ(CDHDCache::GetEntry(99, 0), nullptr);
  }
}

TEST_F(DataCacheTest, AnIndexInPlaceWithItsDataOnTheCDReadsTheItemThroughTheCache) {
  IndexedFile art(4);
  art.Set(2, Bytes(300, 2), 11);
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));
  MoveToCD("art.mul");
  StartCache(false, 1);
  EXPECT_EQ(CDHDCache::RowPlace(kArtIdx), CDHDCache::Place::HardDisk);
  EXPECT_EQ(CDHDCache::RowPlace(kArt), CDHDCache::Place::CD);
  int32_t length = 0, extra = 0;
  const uint8_t* p = CDHDCache::GetCacheItem(kArtIdx, kArt, 2, &length, &extra);
  EXPECT_EQ(Copy(p, length), art.Item(2));
  EXPECT_EQ(extra, 11);
  EXPECT_EQ(CDHDCache::UsedBlocksForTests(), 1);  // the item only; the record was read in place
  // The same pointer and an unchanged block count show that the second lookup was served from the
  // block already held, without a new read into another one.
  EXPECT_EQ(CDHDCache::GetCacheItem(kArtIdx, kArt, 2, &length, &extra), p);  // a hit
  EXPECT_EQ(CDHDCache::UsedBlocksForTests(), 1);
}

// Random lookups on the CD path with a cache of 1 million bytes: after every call the lists are
// consistent and the bytes equal the source file's.
TEST_F(DataCacheTest, RandomLookupsThroughASmallCacheKeepItsListsAndBytesRight) {
  // A fixed seed makes each run repeat the same lookups, so the step number in a failure message
  // leads back to the same state.
  std::mt19937 rng(20240607);
  IndexedFile art(9000);
  std::vector<int32_t> artIds;
  for (int i = 0; i < 400; ++i) {
    int32_t id = static_cast<int32_t>(rng() % 9000);
    // About one item in five has 60000 to 259999 bytes, the others 1 to 6000. Some 80 large items
    // far exceed the cache of 1000000 bytes, so blocks of very different sizes keep being evicted,
    // split and merged.
    std::size_t size = rng() % 5 == 0 ? 60000 + rng() % 200000 : 1 + rng() % 6000;
    art.Set(id, Bytes(size, static_cast<uint32_t>(i)), i);
    artIds.push_back(id);
  }
  art.SetRecord(8999, 10, 0x40000000, 0);  // damaged: far outside
  IndexedFile gumps(300);
  // Only every third gump is set. The ids between them stay absent and check the empty answer in
  // the loop below.
  for (int i = 0; i < 300; i += 3) gumps.Set(i, Bytes(1 + rng() % 3000, 1000u + static_cast<uint32_t>(i)), i);
  std::vector<uint8_t> map = Bytes(5000 * kMapBlockSize, 77);
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));
  ASSERT_TRUE(gumps.Write(hd_, "gumpidx.mul", "gumpart.mul"));
  ASSERT_TRUE(sampledata::WriteFile(hd_, "map0.mul", map));
  // Indexes go to the CD along with their data, so index records also have to pass through the
  // cache and compete for its blocks.
  for (const char* f : {"artidx.mul", "art.mul", "gumpidx.mul", "gumpart.mul", "map0.mul"}) MoveToCD(f);
  StartCache(false, 1);
  // Without a cache file the lookups would read in place, and the loop would pass without
  // exercising the block lists.
  ASSERT_TRUE(CDHDCache::HasCacheFile());

  std::string why;
  for (int step = 0; step < 6000; ++step) {
    // Out of ten draws, on average five look up art, three a map block and one a gump, and one
    // drops an art item from the cache.
    int kind = static_cast<int>(rng() % 10);
    if (kind < 5) {
      // Three quarters of the ids come from the items that were set, so hits are common. The rest
      // range over 0 to 9099, which includes absent records and the ids from 9000 on that lie past
      // the index.
      int32_t id = rng() % 4 == 0 ? static_cast<int32_t>(rng() % 9100) : artIds[rng() % artIds.size()];
      ASSERT_EQ(Item(kArtIdx, kArt, id), art.Item(id)) << "art " << id << " at step " << step;
    } else if (kind < 8) {
      int32_t n = static_cast<int32_t>(rng() % 5100);
      const uint8_t* p = CDHDCache::GetEntry(kMap0, n);
      if (n < 5000) {
        ASSERT_EQ(Copy(p, kMapBlockSize), std::vector<uint8_t>(map.begin() + n * kMapBlockSize, map.begin() + (n + 1) * kMapBlockSize))
            << "block " << n;
      } else {
        ASSERT_EQ(p, nullptr);
      }
    } else if (kind < 9) {
      int32_t id = static_cast<int32_t>(rng() % 300);
      ASSERT_EQ(Item(kGumpIdx, kGumpArt, id), gumps.Item(id)) << "gump " << id;
    } else {
      // The chosen item is often not in the cache at this moment, so dropping it must also work as
      // a no-op. A later lookup has to read it again with the same bytes.
      CDHDCache::Uncache(kArt, artIds[rng() % artIds.size()]);
    }
    // Checked after each step, so a broken list is reported at the call that broke it and not at
    // some later lookup.
    ASSERT_TRUE(CDHDCache::CheckConsistencyForTests(&why)) << why << " after step " << step;
  }
}

TEST_F(DataCacheTest, AnItemLargerThanTheCacheIsAbsentAndTheProgramGoesOn) {
  IndexedFile art(2);
  // 1200000 bytes cannot fit into 1000000 even when everything else is evicted. Item 1 is small
  // and shows afterwards that the failed request left the cache usable.
  art.Set(0, Bytes(1200000, 3));
  art.Set(1, Bytes(50, 4));
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));
  MoveToCD("art.mul");
  StartCache(false, 1);
  EXPECT_TRUE(Item(kArtIdx, kArt, 0).empty());
  EXPECT_TRUE(Reported(ReportLevel::Warning, "larger than the cache"));
  EXPECT_EQ(Item(kArtIdx, kArt, 1), art.Item(1));
}

TEST_F(DataCacheTest, WithoutACacheSizeFilesOnTheCDAreReadInPlace) {
  IndexedFile art(2);
  art.Set(1, Bytes(50, 4));
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));
  MoveToCD("art.mul");
  // A cache size of 0 without the maximum install leaves no place to copy to. The start warns,
  // makes no cache file, and the lookup still has to return the right bytes from the CD.
  StartCache(false, 0);
  EXPECT_FALSE(CDHDCache::HasCacheFile());
  EXPECT_TRUE(Reported(ReportLevel::Warning, "CacheSize is 0"));
  EXPECT_EQ(Item(kArtIdx, kArt, 1), art.Item(1));
}

TEST_F(DataCacheTest, TheCacheFileLivesFromInitToShutdown) {
  StartCache(false, 1);
  std::string name = CDHDCache::CacheFileName();
  EXPECT_EQ(name, hd_ + "/cache0.ks");
  // Opening at the end makes tellg() give the file's size: a cache size of 1 yields a file of
  // exactly 1000000 bytes.
  std::ifstream f(name, std::ios::binary | std::ios::ate);
  ASSERT_TRUE(f);
  EXPECT_EQ(static_cast<int64_t>(f.tellg()), 1000000);
  CDHDCache::shutdown();
  EXPECT_FALSE(std::ifstream(name).good());

  CDHDCache::ResetForTests();
  StartCache(true);  // the maximum install makes none
  EXPECT_FALSE(CDHDCache::HasCacheFile());
  EXPECT_FALSE(std::ifstream(hd_ + "/cache0.ks").good());
}

TEST_F(DataCacheTest, LookupsAreRefusedOnceTheShutdownSequenceStarted) {
  StartCache(true);
  int32_t length = 0;
  // The lookup has to succeed before the flag is set; otherwise the null answer below could come
  // from a missing item and not from the refusal.
  ASSERT_NE(CDHDCache::GetCacheItem(kArtIdx, kArt, 0, &length, nullptr), nullptr);
  shutdownSequenceStarted = true;
  // A value that no refused lookup should leave behind, so the check for 0 proves that the length
  // is written even on refusal.
  length = 99;
  EXPECT_EQ(CDHDCache::GetCacheItem(kArtIdx, kArt, 0, &length, nullptr), nullptr);
  EXPECT_EQ(length, 0);
  EXPECT_TRUE(Reported(ReportLevel::Error, "CDHDCache::GetCacheItem: 'shutdownSequenceStarted'"));
  EXPECT_EQ(CDHDCache::GetEntry(kMap0, 0), nullptr);
}

TEST_F(DataCacheTest, AMissingRequiredFileIsFatalAndAMissingOptionalOneIsSkipped) {
  std::remove((hd_ + "/stadifi0.mul").c_str());
  StartCache(true);
  EXPECT_EQ(CDHDCache::RowPlace(kStaDifI0), CDHDCache::Place::Missing);
  // Both output pointers are null here: a caller that wants neither the length nor the extra value
  // may leave them out.
  EXPECT_EQ(CDHDCache::GetCacheItem(kStaDifI0, kStaDif0, 0, nullptr, nullptr), nullptr);

  std::remove((hd_ + "/texmaps.mul").c_str());
  // EXPECT_EXIT runs this in a child process. The reset clears the state left by the start above,
  // and if the second start wrongly succeeds, the exit code 0 differs from the fatal code and
  // fails the test.
  auto run = [this](bool maxHD) {
    CDHDCache::ResetForTests();
    StartCache(maxHD, 1);
    std::_Exit(0);
  };
  EXPECT_EXIT(run(true), ::testing::ExitedWithCode(KSReport::kFatalExitCode),
              "Failed to open 'texmaps.mul' from HD using a maximum install");
  EXPECT_EXIT(run(false), ::testing::ExitedWithCode(KSReport::kFatalExitCode),
              "cannot open file 'texmaps.mul' from either HD or CD");
}

// Patch entries of "verdata.mul" override the file's entry, and only that one.
TEST_F(DataCacheTest, PatchEntriesOverrideTheirItemOnly) {
  IndexedFile art(8);
  // Each item gets its own seed and its own id as the extra value, so an answer taken from a
  // neighbouring record is noticed in both.
  for (int i = 0; i < 8; ++i) art.Set(i, Bytes(40, 100u + static_cast<uint32_t>(i)), i);
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));
  std::vector<uint8_t> map = Bytes(4 * kMapBlockSize, 5);
  ASSERT_TRUE(sampledata::WriteFile(hd_, "map0.mul", map));
  sampledata::VerdataBuilder v;
  v.Add(kArt, 2, Bytes(33, 1), 222);
  // A deletion hides the file's bytes but brings its own extra value: item 3 answers empty with
  // 333, not with its original 3.
  v.AddDeletion(kArt, 3, 333);
  v.Add(kArt, 4, Bytes(10, 2), 1);
  v.Add(kArt, 4, Bytes(12, 3), 2);  // the later entry for the same item wins
  v.Add(kMap0, 1, Bytes(kMapBlockSize, 6));
  v.Add(kMap0, 2, Bytes(20, 7));  // too short for a map block: not used
  ASSERT_TRUE(sampledata::WriteFile(hd_, "verdata.mul", v.Build()));

  for (bool useVerData : {true, false}) {
    for (bool onCD : {false, true}) {
      SCOPED_TRACE(std::string(useVerData ? "patched" : "UseVerData off") + (onCD ? ", on CD" : ", in place"));
      CDHDCache::ResetForTests();
      if (onCD) {
        MoveToCD("art.mul");
        MoveToCD("map0.mul");
      }
      StartCache(!onCD, 1, useVerData);
      auto item = [](int32_t id, int32_t* extra) { return Item(kArtIdx, kArt, id, extra); };
      int32_t extra = 0;
      for (int32_t id : {0, 1, 5, 6, 7}) {
        EXPECT_EQ(item(id, &extra), art.Item(id)) << id;
        EXPECT_EQ(extra, id);
      }
      if (useVerData) {
        EXPECT_EQ(item(2, &extra), Bytes(33, 1));
        EXPECT_EQ(extra, 222);
        EXPECT_TRUE(item(3, &extra).empty());
        EXPECT_EQ(extra, 333);
        EXPECT_EQ(item(4, &extra), Bytes(12, 3));
        EXPECT_EQ(Copy(CDHDCache::GetEntry(kMap0, 1), kMapBlockSize), Bytes(kMapBlockSize, 6));
        // The short patch still displaces the file's block: the entry answers null and does not
        // fall back to the bytes in the map file.
        EXPECT_EQ(CDHDCache::GetEntry(kMap0, 2), nullptr);
      } else {
        for (int32_t id : {2, 3, 4}) EXPECT_EQ(item(id, &extra), art.Item(id)) << id;
        EXPECT_NE(Copy(CDHDCache::GetEntry(kMap0, 1), kMapBlockSize), Bytes(kMapBlockSize, 6));
      }
      // Block 3 has no patch, so it must equal the file in all four combinations. It is the last
      // of the four blocks, hence the range up to the end.
      EXPECT_EQ(Copy(CDHDCache::GetEntry(kMap0, 3), kMapBlockSize),
                std::vector<uint8_t>(map.begin() + 3 * kMapBlockSize, map.end()));
      // The next round of the outer loop starts in place again and later repeats the move, so both
      // files have to be back in the program folder by then.
      if (onCD) {
        MoveBack("art.mul");
        MoveBack("map0.mul");
      }
    }
  }
}

TEST_F(DataCacheTest, ReplacingAnItemRewritesItsRecordAndBytes) {
  IndexedFile art(4);
  art.Set(1, Bytes(20, 1), 5);
  art.Set(2, Bytes(20, 2), 6);
  ASSERT_TRUE(art.Write(hd_, "artidx.mul", "art.mul"));
  // Reads in place with patches off, so what the lookups return afterwards comes from the index
  // and data files that the calls below rewrite.
  StartCache(true, 0, false);
  auto item = [](int32_t id, int32_t* extra) { return Item(kArtIdx, kArt, id, extra); };
  int32_t extra = 0;
  // Items 1 and 2 start with 20 bytes each. The 50 bytes do not fit the old space and must go to
  // the end of the data file; the 8 bytes fit and replace the old ones where they are.
  std::vector<uint8_t> longer = Bytes(50, 8), shorter = Bytes(8, 9);
  CDHDCache::AddVersionedItem(kArtIdx, kArt, 1, 41, longer.data(), 50);   // appended
  CDHDCache::AddVersionedItem(kArtIdx, kArt, 2, 42, shorter.data(), 8);   // in place
  CDHDCache::AddVersionedItem(kArtIdx, kArt, 0, 40, shorter.data(), 8);   // absent before: appended
  EXPECT_EQ(item(1, &extra), longer);
  EXPECT_EQ(extra, 41);
  EXPECT_EQ(item(2, &extra), shorter);
  EXPECT_EQ(item(0, &extra), shorter);
  // Null bytes with length 0 mean deletion. The record still takes the new extra value, 43, which
  // the lookup returns beside the empty item.
  CDHDCache::AddVersionedItem(kArtIdx, kArt, 2, 43, nullptr, 0);  // deleted
  EXPECT_TRUE(item(2, &extra).empty());
  EXPECT_EQ(extra, 43);
  ClearReports();
  CDHDCache::AddVersionedItem(kArtIdx, kArt, 4, 0, shorter.data(), 8);  // outside the index
  CDHDCache::AddVersionedItem(kArtIdx, kArt, -1, 0, shorter.data(), 8);
  // One report for id 4, just past the four records, and one for id -1.
  EXPECT_EQ(Problems().size(), 2u);
  std::ifstream idx(hd_ + "/artidx.mul", std::ios::binary | std::ios::ate);
  // Four records of 12 bytes make 48, so neither rejected id added a record.
  EXPECT_EQ(static_cast<int64_t>(idx.tellg()), 48);  // the index did not grow
}

// The block lists on their own, over a small buffer.
class CacheBlocksTest : public ::testing::Test {
 protected:
  // Collects the evicted block numbers in the order the store reports them, so a test can check
  // which blocks went and that the oldest went first.
  struct Drop : CacheBlockStore::EvictionListener {
    std::vector<int32_t> evicted;
    void OnEvict(int32_t block) override { evicted.push_back(block); }
  };
  void SetUp() override { Format(8, 1000); }
  // The buffer holds 24 bytes of control words, then 24 bytes for each header, then the data area.
  // With 8 headers and 1000 data bytes the data starts at 24 + 192 = 216 and the buffer has 1216
  // bytes. Assigning may move the buffer, so the store has to be formatted again with the new
  // address.
  void Format(int32_t headers, int32_t dataSize) {
    buffer_.assign(static_cast<std::size_t>(24 + headers * 24 + dataSize), 0);
    store_.Format(buffer_.data(), headers, 24 + headers * 24, dataSize);
  }
  void ExpectConsistent() {
    std::string why;
    EXPECT_TRUE(store_.Check(&why)) << why;
  }
  // Follows the free list through kNext until -1. The spare list below uses the same link field,
  // as a header is on one list at a time.
  int32_t FreeCount() const {
    int32_t n = 0;
    for (int32_t b = store_.Word(CacheBlockStore::kFirstFree); b != -1; b = store_.Get(b, CacheBlockStore::kNext)) ++n;
    return n;
  }
  int32_t SpareCount() const {
    int32_t n = 0;
    for (int32_t b = store_.Word(CacheBlockStore::kFirstSpare); b != -1; b = store_.Get(b, CacheBlockStore::kNext)) ++n;
    return n;
  }
  std::vector<uint8_t> buffer_;
  CacheBlockStore store_;
  Drop drop_;
};

TEST_F(CacheBlocksTest, AFreshCacheCarvesBlocksFromTheEndOfTheDataArea) {
  int32_t a = store_.Take(0, 0, 100, drop_);
  int32_t b = store_.Take(0, 1, 50, drop_);
  // The data area is 1000 bytes long: 100 taken from its end leaves the block at 900, and the next
  // 50 puts the second at 850. Stored offsets count from the start of the buffer, so DataOffset()
  // is added.
  EXPECT_EQ(store_.Get(a, CacheBlockStore::kOffset), store_.DataOffset() + 900);
  EXPECT_EQ(store_.Get(b, CacheBlockStore::kOffset), store_.DataOffset() + 850);
  EXPECT_EQ(store_.Word(CacheBlockStore::kMru), b);
  EXPECT_EQ(store_.Word(CacheBlockStore::kLru), a);
  ExpectConsistent();
}

TEST_F(CacheBlocksTest, FreedNeighboursMergeWhicheverGoesFirst) {
  // The orders merge differently. Lower first grows 0..700 to 0..800 and then to 0..900, one
  // neighbour at a time. Upper first leaves 800..900 alone between used blocks, until freeing the
  // lower one joins all three pieces at once.
  for (bool firstLow : {true, false}) {
    SCOPED_TRACE(firstLow ? "lower first" : "upper first");
    Format(8, 1000);
    int32_t keep = store_.Take(0, 0, 100, drop_);  // 900..1000: keeps the two off the end
    int32_t upper = store_.Take(0, 1, 100, drop_);  // 800..900
    int32_t lower = store_.Take(0, 2, 100, drop_);  // 700..800
    (void)keep;
    int32_t spare = SpareCount();
    for (int32_t b : firstLow ? std::vector<int32_t>{lower, upper} : std::vector<int32_t>{upper, lower}) {
      // A block has to leave the used list before it is freed, since both lists run through the
      // same header.
      store_.UnlinkUsed(b);
      store_.Free(b);
      ExpectConsistent();
    }
    EXPECT_EQ(FreeCount(), 1);  // 0..900 is one free block
    EXPECT_EQ(store_.Get(store_.Word(CacheBlockStore::kFirstFree), CacheBlockStore::kSize), 900);
    // Three free pieces end up as one, so two headers become spare, whichever order was used.
    EXPECT_EQ(SpareCount(), spare + 2);
  }
}

TEST_F(CacheBlocksTest, ABlockFreedBetweenTwoFreeNeighboursLeavesOneBlockAndTwoMoreSpares) {
  int32_t a = store_.Take(0, 0, 100, drop_);  // 900..1000
  int32_t b = store_.Take(0, 1, 100, drop_);  // 800..900
  int32_t c = store_.Take(0, 2, 100, drop_);  // 700..800
  store_.Take(0, 3, 700, drop_);              // 0..700: the data area is full
  store_.UnlinkUsed(a);
  store_.Free(a);
  store_.UnlinkUsed(c);
  store_.Free(c);
  EXPECT_EQ(FreeCount(), 2);
  int32_t spare = SpareCount();
  store_.UnlinkUsed(b);
  // Free returns the header that describes the merged block, which need not be b, so the size is
  // read through the returned number.
  int32_t merged = store_.Free(b);
  EXPECT_EQ(FreeCount(), 1);
  EXPECT_EQ(store_.Get(merged, CacheBlockStore::kSize), 300);
  EXPECT_EQ(SpareCount(), spare + 2);
  ExpectConsistent();
}

TEST_F(CacheBlocksTest, WithoutSpareHeadersItEvictsUntilItCanHandOutAWholeBlock) {
  Format(3, 1000);  // block 0 free, two spares
  // After this take and the next, a covers 700..1000, b covers 400..700 and 0..400 is free, so all
  // three headers are in use.
  int32_t a = store_.Take(0, 0, 300, drop_);
  int32_t b = store_.Take(0, 1, 300, drop_);
  EXPECT_EQ(SpareCount(), 0);
  // 400 bytes are free but a split needs a header. Evicting the oldest block frees no header (it
  // touches no free block), so the next one goes too; then the pieces merge and headers come free.
  int32_t c = store_.Take(0, 2, 100, drop_);
  ASSERT_GE(c, 0);
  // Freeing a leaves it apart from 0..400 because b lies between them. Once b goes too, the three
  // pieces become one block of 1000 with two spare headers, and 100 bytes can be split off.
  EXPECT_EQ(drop_.evicted, (std::vector<int32_t>{a, b}));
  EXPECT_EQ(store_.Get(c, CacheBlockStore::kSize), 100);
  ExpectConsistent();
  // A request for the whole area evicts everything else.
  int32_t all = store_.Take(0, 3, 1000, drop_);
  ASSERT_GE(all, 0);
  EXPECT_EQ(store_.Get(all, CacheBlockStore::kSize), 1000);
  EXPECT_EQ(drop_.evicted.size(), 3u);
  EXPECT_EQ(drop_.evicted.back(), c);
  ExpectConsistent();
  // One byte more than the data area can never fit. The request for 0 bytes gets the same answer,
  // so no empty block is handed out.
  EXPECT_EQ(store_.Take(0, 4, 1001, drop_), CacheBlockStore::kTooLarge);
  EXPECT_EQ(store_.Take(0, 4, 0, drop_), CacheBlockStore::kTooLarge);
}

}  // namespace
