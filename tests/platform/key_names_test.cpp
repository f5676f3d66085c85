// The scan-code key table macros bind and name keys with: the inverse of ScanCodeOfKey, names
// unique and short enough for "macros.txt".
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/key_names.h"
#include "platform/key_translation.h"

namespace {

TEST(KeyNamesTest, EveryNamedCodeBindsTheKeyThatSendsIt) {
  int named = 0;
  for (int sc = 0; sc < platform::kScanCodeCount; ++sc) {
    const int vk = platform::KeyOfScanCode(sc);
    const std::string name = platform::KeyNameOfScanCode(sc);
    EXPECT_EQ(vk == 0, name.empty()) << "scan code " << sc;
    if (!vk) continue;
    ++named;
    bool extended = false;
    // The right Shift shares the left one's virtual key, whose code is the left one's.
    const int back = platform::ScanCodeOfKey(vk, &extended);
    EXPECT_EQ(back, sc == 0x36 ? 0x2A : sc) << name;
  }
  EXPECT_GT(named, 80);
}

TEST(KeyNamesTest, NamesAreUniqueAtMostTwentyCharactersAndOutsideTheTableEmpty) {
  std::set<std::string> seen;
  for (int sc = 0; sc < platform::kScanCodeCount; ++sc) {
    const std::string name = platform::KeyNameOfScanCode(sc);
    EXPECT_LE(name.size(), static_cast<std::size_t>(platform::kMaxKeyNameLength));
    if (!name.empty()) {
      EXPECT_TRUE(seen.insert(name).second) << name;
    }
  }
  struct Case {
    int sc;
    int vk;
    const char* name;
  } cases[] = {{-1, 0, ""}, {89, 0, ""}, {0, 0, ""}, {0x3B, platform::VK_F1, "F1"}, {0x1E, 'A', "A"},
               {0x47, platform::VK_HOME, "Home"}, {0x58, 0x7B, "F12"}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::KeyOfScanCode(c.sc), c.vk) << c.sc;
    EXPECT_STREQ(platform::KeyNameOfScanCode(c.sc), c.name) << c.sc;
  }
}

}  // namespace
