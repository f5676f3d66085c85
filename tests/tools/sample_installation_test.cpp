// The sample installation: the client's readers open it without a warning, and every entry the
// writers put into the indexed files reads back equal through the data cache (with the patch
// file's entries in place of the ones they replace).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sys/stat.h>

#include "app/winmain.h"
#include "core/app.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/animdata_writer.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/light_writer.h"
#include "tools/sampledata/lib/def_writer.h"
#include "tools/sampledata/lib/diff_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/placeholder_writer.h"
#include "tools/sampledata/lib/regions_writer.h"
#include "tools/sampledata/lib/register_all.h"
#include "tools/sampledata/lib/skills_writer.h"
#include "tools/sampledata/lib/sound_files.h"
#include "tools/sampledata/lib/verdata_writer.h"
#include "world/anim_data.h"
#include "world/data_cache.h"
#include "world/data_files.h"
#include "world/def_tables.h"
#include "world/diff_lists.h"
#include "world/region_manager.h"
#include "world/skill_names.h"
#include "world/verdata.h"

namespace {

using sampledata::IndexedFile;

class SampleInstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("sample");
    sampledata::RegisterAllWriters();
    ASSERT_TRUE(sampledata::WriteInstallation(folder_));
    FileManager::startup();  // before the sink: it reports that there is no CD path
    CDHDCache::ResetForTests();
    animCrap::ResetForTests();
    RegionManager::ResetForTests();
    shutdownSequenceStarted = false;
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (level == ReportLevel::Warning || level == ReportLevel::Error) problems_.push_back(text);
    });
  }
  void TearDown() override {
    KSReport::SetSinkForTests(nullptr);
    CDHDCache::ResetForTests();
    DefTableSet::FreeAll();
    RegionManager::ResetForTests();
    diff_lists::ResetForTests();
    FileManager::ResetForTests();
  }
  // Starts every reader of the game data in the program's order.
  void OpenAll(bool maxHD) {
    ASSERT_EQ(DefTableSet::LoadAll(), 1);
    CApp::Instance().hdUsage = maxHD;
    CApp::Instance().cacheSize = 2;
    CDHDCache::startup();
    RegionManager::startup();
    animCrap::Load();
    CDHDCache::Init();
    LoadVersionFile();
    LoadSkillNames();
    LoadStaticsDiffIndex();
    LoadMapDiffIndex();
  }
  std::string folder_;
  std::vector<std::string> problems_;
};

IndexedFile SampleSounds() {
  sampledata::SoundFile f = sampledata::MakeSampleSounds();
  return IndexedFile::FromBytes(f.index, f.data);
}

std::vector<uint8_t> Item(int indexRow, int dataRow, int32_t id, int32_t* extra) {
  int32_t length = 0;
  const uint8_t* p = CDHDCache::GetCacheItem(indexRow, dataRow, id, &length, extra);
  return p ? std::vector<uint8_t>(p, p + length) : std::vector<uint8_t>{};
}

TEST_F(SampleInstallationTest, OpensWithoutAWarningAndEveryEntryReadsBackEqual) {
  for (bool maxHD : {true, false}) {
    SCOPED_TRACE(maxHD ? "maximum install" : "with a cache file");
    CDHDCache::ResetForTests();
    problems_.clear();
    OpenAll(maxHD);
    EXPECT_EQ(problems_, std::vector<std::string>{});

    // The patch file's items, by (data row, id).
    std::map<std::pair<int, int32_t>, std::vector<uint8_t>> patched;
    std::vector<uint8_t> verdataBytes = sampledata::SampleVerdata().Build();
    for (const VerdataEntry& e : ParseVerdataTable(verdataBytes).entries)
      if (e.file < kDataFileCount)
        patched[{e.file, e.id}] = std::vector<uint8_t>(verdataBytes.begin() + e.offset, verdataBytes.begin() + e.offset + e.length);
    ASSERT_FALSE(patched.empty());

    sampledata::FacetDiffs diffs0 = sampledata::SampleDiffs(0), diffs1 = sampledata::SampleDiffs(1);
    const std::pair<int, IndexedFile> indexed[] = {
        {kArtIdx, sampledata::SampleArt()},                          {kAnimIdx, sampledata::PlaceholderAnimations()},
        {kSoundIdx, SampleSounds()},
        {kTexIdx, sampledata::SampleTextures()},                     {kGumpIdx, sampledata::SampleGumps()},
        {kMultiIdx, sampledata::SampleMultis()},                     {kSkillsIdx, sampledata::SkillFiles(sampledata::SampleSkillNames())},
        {kStaDifI0, diffs0.statics},                                 {kStaDifI1, diffs1.statics}};
    int compared = 0;
    for (const auto& [indexRow, file] : indexed) {
      SCOPED_TRACE(kDataFiles[indexRow].fileName);
      for (int32_t id = 0; id < file.Entries(); ++id) {
        int32_t extra = 0;
        std::vector<uint8_t> got = Item(indexRow, indexRow + 1, id, &extra);
        auto patch = patched.find({indexRow + 1, id});
        ASSERT_EQ(got, patch != patched.end() ? patch->second : file.Item(id)) << "item " << id;
        if (!got.empty() && patch == patched.end()) {
          ASSERT_EQ(extra, file.Extra(id)) << "item " << id;
          ++compared;
        }
      }
    }

    // The map and its statics at the full geometry: every written block reads back, every other
    // one is a hole of zeros without statics, and the map ends where the geometry does.
    const sampledata::MapSpec spec;
    const auto blocks = sampledata::SampleMapBlocks(spec);
    const auto statics = sampledata::SampleStaticsRecords(spec);
    ASSERT_GT(statics.size(), 4u);
    const std::vector<uint8_t> hole(kMapBlockSize, 0);
    for (int32_t n = 0; n < spec.Blocks(); ++n) {
      const uint8_t* p = CDHDCache::GetEntry(kMap0, n);
      ASSERT_NE(p, nullptr) << n;
      auto b = blocks.find(n);
      ASSERT_TRUE(std::equal(p, p + kMapBlockSize, (b != blocks.end() ? b->second : hole).begin())) << "block " << n;
      auto st = statics.find(n);
      ASSERT_EQ(Item(kStaIdx0, kStatics0, n, nullptr), st != statics.end() ? st->second : std::vector<uint8_t>{}) << n;
      if (st != statics.end()) ++compared;
    }
    EXPECT_EQ(CDHDCache::GetEntry(kMap0, spec.Blocks()), nullptr);
    EXPECT_GT(compared, 100);
    for (auto [row, diffs] : {std::pair{kMapDif0, &diffs0}, std::pair{kMapDif1, &diffs1}})
      for (std::size_t r = 0; r < diffs->mapBlocks.size(); ++r) {
        const uint8_t* p = CDHDCache::GetEntry(row, static_cast<int32_t>(r));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(std::equal(p, p + kMapBlockSize, diffs->mapRecords.begin() + static_cast<std::ptrdiff_t>(r) * kMapBlockSize));
      }
    EXPECT_EQ(FindMapDiffRecord(9, 0), 1);
    EXPECT_EQ(FindStaticsDiffRecord(4, 1), 0);

    // The tables loaded from the other files.
    EXPECT_EQ(GetSkillName(48)->name, "Old Lore");  // from the patch file
    EXPECT_EQ(GetSkillName(0)->name, sampledata::SampleSkillNames()[0].name);
    EXPECT_EQ(animCrap::Entry(sampledata::kStaticWheel)->frameCount, 4);
    EXPECT_EQ(animCrap::Entry(sampledata::kStaticWheel)->interval, 3);  // from the patch file
    EXPECT_EQ(RegionManager::Count(), static_cast<int>(sampledata::SampleRegions().size()));
    EXPECT_EQ(DefTableSet::Table(DefKind::Art)->EntryCount(), sampledata::SampleDefRules(DefKind::Art).size());
    RegionManager::shutdown();
    DefTableSet::FreeAll();
  }
}

// The full geometry costs next to nothing on disk: the map and the statics index are sparse files.
TEST_F(SampleInstallationTest, TheMapFilesHaveTheFullGeometryAndAreSparse) {
  const sampledata::MapSpec spec;
  for (auto [name, size] : {std::pair{"map0.mul", 196}, std::pair{"staidx0.mul", 12}}) {
    SCOPED_TRACE(name);
    struct stat st {};
    ASSERT_EQ(stat((folder_ + "/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_size, static_cast<off_t>(spec.Blocks()) * size);
    EXPECT_EQ(spec.Blocks(), 393216);
    EXPECT_LT(static_cast<int64_t>(st.st_blocks) * 512, 1 << 20) << "allocated on disk";
  }
}

// Each writer draws its own pictures: an id two writers both fill would show one of them in the
// other's place. The one meant override is the character selection's "Cancel" on the busy box's
// button.
TEST(SampleArtIdsTest, NoTwoWritersFillOneId) {
  struct Case {
    const char* file;
    sampledata::IndexedFile (*make)();
    std::vector<int32_t> meant;
  };
  const Case cases[] = {
      {"gump art", &sampledata::SampleGumpArt, {1150, 1151, 1152}},
      {"art", &sampledata::SampleArt, {}},
      {"textures", &sampledata::SampleTextures, {}},
      {"multis", &sampledata::SampleMultis, {}},
      {"lights", &sampledata::SampleLightFiles, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.make().Rewritten(), c.meant);
  }
}

}  // namespace
