// The renderer's files of the sample installation, through the client's own readers: hues,
// palette and movement table load without a report, every item art record is sound and every
// gump art entry draws.
#include "app/winmain.h"
#include "core/app.h"
#include "core/file_manager.h"
#include "platform/headless/headless.h"
#include "render/art.h"
#include "render/colors.h"
#include "render/gump_art.h"
#include "tests/render/render_fixture.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/placeholder_writer.h"
#include "tools/sampledata/lib/register_all.h"
#include "world/data_cache.h"

namespace {
using rendertest::RenderTest;

// Writes a complete sample installation into a fresh folder and reads it back through the file
// manager and block cache, as the client would. The fixture brings these up in dependency order;
// the test then starts the hue and graphic managers, validates the item art and draws the gumps,
// expecting no warnings, errors, message boxes or bad-record reports.
class SampleFiles : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    folder_ = testenv::UseFreshProgramFolder("render-sample");
    sampledata::RegisterAllWriters();
    // A fatal failure here leaves SetUp at once and skips the test body, though TearDown still
    // runs.
    ASSERT_TRUE(sampledata::WriteInstallation(folder_));
    FileManager::startup();
    CDHDCache::ResetForTests();
    shutdownSequenceStarted = false;
    CApp::Instance().hdUsage = true;
    CDHDCache::startup();
    CDHDCache::Init();
    // Drops what was reported during the set-up, so the test counts only reports from its own
    // loading and drawing.
    reports_.clear();
  }
  void TearDown() override {
    // Taken down in reverse: the cache, then the file manager, then the base fixture.
    CDHDCache::ResetForTests();
    FileManager::ResetForTests();
    RenderTest::TearDown();
  }
  std::string folder_;
};

TEST_F(SampleFiles, LoadWithoutAReportAndDraw) {
  HueManager::startup();
  GraphicManager::startup();
  EXPECT_EQ(CountReports(ReportLevel::Warning) + CountReports(ReportLevel::Error), 0);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
  EXPECT_NE(g_HueTable[100].colors[31], 1) << "hues came from the file";
  EXPECT_EQ(ThePalette()[3 * 255], 192);

  int items = 0;
  for (uint32_t id = 0x4000; id < 0x8000; ++id) {
    DataEntry e = GetArt(id);
    if (!e.Present()) continue;
    ++items;
    EXPECT_TRUE(ValidateArtRecord(std::span<const uint8_t>(e.data, e.size))) << std::hex << id;
  }
  // Absent entries are skipped above, so without this an empty art file would pass.
  EXPECT_GT(items, 0);

  sampledata::IndexedFile gumps = sampledata::SampleGumps();
  std::vector<uint16_t> screen(640 * 480, 0);
  int drawn = 0;
  // The generator's in-memory copy tells which ids should exist; size and pixels come from the
  // installed files.
  for (int32_t id = 0; id < gumps.Entries(); ++id) {
    if (gumps.Item(id).empty()) continue;
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(id), w, h);
    ASSERT_GT(w, 0) << id;
    // Cleared each time, so the probe cannot hit a pixel of the previous gump.
    std::fill(screen.begin(), screen.end(), uint16_t{0});
    DrawGump(SpanCopy, static_cast<uint32_t>(id), 0, 0, screen.data(), 640, 480);
    // The options window's colour swatch is see-through in its middle: the window fills it.
    const bool seeThroughMiddle = id == 212;
    const size_t probe = seeThroughMiddle ? 0 : static_cast<size_t>((h / 2) * 640 + w / 2);
    EXPECT_NE(screen[probe], 0) << "gump " << id;
    ++drawn;
  }
  EXPECT_GE(drawn, 4);
  EXPECT_EQ(BadRecordReportCount(), 0);
}

}  // namespace
