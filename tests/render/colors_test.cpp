// The palette and the hue file.
#include <filesystem>

#include "render/colors.h"
#include "render/hue_manager.h"
#include "core/file_manager.h"
#include "tests/support/program_folder.h"
#include "tests/render/render_fixture.h"
#include "tools/sampledata/lib/installation.h"

namespace {
using rendertest::RenderTest;

// The bytes count up modulo 256, so entry 767 holds 767 - 512 = 255. Input past 768 bytes is
// ignored, and a 10-byte input leaves entries from 10 on at zero.
TEST(Colors, PaletteTakesTheFirst768Bytes) {
  std::vector<uint8_t> bytes(800);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  Palette p = ParsePalette(bytes);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[767], static_cast<uint8_t>(767));
  Palette shortOne = ParsePalette(std::span<const uint8_t>(bytes.data(), 10));
  EXPECT_EQ(shortOne[9], 9);
  EXPECT_EQ(shortOne[10], 0);
}

class HueFile : public RenderTest {};

TEST_F(HueFile, SampleFileLoadsEveryHueInFileOrder) {
  std::vector<uint8_t> bytes = sampledata::MakeHuesFile();
  ASSERT_EQ(bytes.size(), kHuesFileBytes);
  // Hue 9 (index 8) opens the second group: after two 4-byte headers and 8 entries.
  size_t at = 2 * 4 + 8 * kHuesFileEntryBytes;
  // Colours are stored low byte first, so 0x34 then 0x12 reads back as 0x1234.
  bytes[at] = 0x34;
  bytes[at + 1] = 0x12;
  HueFileResult r = ParseHuesFile(bytes);
  EXPECT_EQ(r.entriesRead, kHueCount);
  EXPECT_EQ(r.table[8].colors[0], 0x1234);
  EXPECT_EQ(std::string(r.table[0].name.data(), 5), "Hue 1");
}

TEST_F(HueFile, ZeroAndBit15ColoursBecomeOne) {
  std::vector<uint8_t> bytes = sampledata::MakeHuesFile();
  // Colour 0 of every sample hue is black (0); make colour 1 carry bit 15.
  bytes[4 + 2] = 0x00;
  // Offset 4 skips the group header and 2 more bytes skip colour 0, so bytes 6 and 7 make colour 1
  // equal 0x8000.
  bytes[4 + 3] = 0x80;
  HueFileResult r = ParseHuesFile(bytes);
  // Parsing keeps the raw values; only the separate FixHueColors pass replaces them.
  EXPECT_EQ(r.table[0].colors[0], 0);
  FixHueColors(r.table);
  EXPECT_EQ(r.table[0].colors[0], 1);
  EXPECT_EQ(r.table[0].colors[1], 1);
  EXPECT_NE(r.table[0].colors[31], 1);
}

TEST_F(HueFile, ShortFileFillsWhatItHas) {
  std::vector<uint8_t> bytes = sampledata::MakeHuesFile();
  // One group header, three whole entries and 10 bytes of a fourth. The cut entry is not counted,
  // and its last colour lies beyond the cut, so it reads as 0.
  bytes.resize(4 + 3 * kHuesFileEntryBytes + 10);
  HueFileResult r = ParseHuesFile(bytes);
  EXPECT_EQ(r.entriesRead, 3);
  EXPECT_EQ(r.table[3].colors[31], 0);
}

TEST_F(HueFile, StartupLoadsHuesAndMissingFileMakesEveryColourOne) {
  std::string folder = testenv::UseFreshProgramFolder("hues");
  HueManager::startup();
  EXPECT_TRUE(Reported("cannot open file ''. in-game colours may no be correct."));
  EXPECT_TRUE(Reported("File:hue, Function:HueManager::CHueManager()"));
  for (const HueEntry& e : g_HueTable)
    for (uint16_t c : e.colors) ASSERT_EQ(c, 1);

  ASSERT_TRUE(sampledata::WriteFile(folder, "hues.mul", sampledata::MakeHuesFile()));
  // Drops what the first startup reported, so the count below covers the second startup alone.
  reports_.clear();
  HueManager::startup();
  EXPECT_EQ(CountReports(ReportLevel::Error), 0);
  HueFileResult want = ParseHuesFile(sampledata::MakeHuesFile());
  FixHueColors(want.table);
  EXPECT_EQ(g_HueTable[1].colors, want.table[1].colors);
  // The failed first startup left this colour at 1, so another value shows that the table was
  // replaced.
  EXPECT_NE(g_HueTable[1].colors[31], 1);
}

}  // namespace
