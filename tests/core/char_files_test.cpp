// "chardata.mul": the hues of the character slots, with their bounds checked against the file's size.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/app.h"
#include "core/char_data.h"
#include "core/file_manager.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Loads and saves the per-slot speech and emote hues through CApp, with "chardata.mul" in a
// scratch program folder. BuildCharData and ParseCharData convert between the two hue tables and
// the file's bytes, while LoadCharData also copies the current slot's pair into speechHue and
// emoteHue. The file manager must be running before a load, so SetUp starts it last.
class CharFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("charfiles");
    FileManager::startup();
  }
  void TearDown() override { FileManager::ResetForTests(); }
  // The string is built from the iterator range, so zero bytes inside the data are kept.
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    testenv::WriteTextFile(folder_, name, std::string(bytes.begin(), bytes.end()));
  }
  std::string folder_;
};

TEST_F(CharFilesTest, TheCurrentSlotSpeaksInItsHue) {
  CApp::Instance().defaultChar = 3;
  CApp::LoadCharData();
  EXPECT_EQ(CApp::Instance().speechHue, 995);  // no file: the hues set before stay
  EXPECT_EQ(CApp::Instance().speechHues[3], 690);

  // Each slot gets its own values, so 103 and 203 can only have come from slot 3.
  CharDataFile data;
  for (int i = 0; i < kCharacterSlots; ++i) {
    data.speechHues[i] = static_cast<uint16_t>(100 + i);
    data.emoteHues[i] = static_cast<uint16_t>(200 + i);
  }
  std::vector<uint8_t> bytes = BuildCharData(data);
  // Five slots with two 16-bit hues each: 5 * 2 * 2 = 20 bytes.
  ASSERT_EQ(bytes.size(), 20u);
  // Slot 3 of the speech table starts at byte 3 * 2 = 6, low byte first.
  EXPECT_EQ(bytes[6], 103);
  Write("chardata.mul", bytes);
  CApp::LoadCharData();
  EXPECT_EQ(CApp::Instance().speechHue, 103);
  EXPECT_EQ(CApp::Instance().emoteHue, 203);

  // A short file is refused, not read past its end.
  Write("chardata.mul", std::vector<uint8_t>(19, 1));
  CApp::LoadCharData();
  // 690 is neither the 100 of the earlier file nor the 257 that two bytes of 1 would make, so the
  // refused file left the default hue in the table.
  EXPECT_EQ(CApp::Instance().speechHues[0], 690);
}

TEST_F(CharFilesTest, SavingTheHuesWritesTheCharacterFolderCopy) {
  CApp::Instance().speechHues[1] = 1234;
  CApp::SaveCharData();
  // Reads back through LoadCharacterFile, so saving and loading have to agree on where the copy
  // lies.
  std::optional<CharDataFile> back = ParseCharData(*LoadCharacterFile("chardata.mul"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->speechHues[1], 1234);
}

}  // namespace
