// Memory-mapped files: optional files missing quietly, the error boxes, reopening with the current
// size, bounded reads and a written view reaching the file.
#include <gtest/gtest.h>

#include <cstring>

#include "core/mmf.h"
#include "platform/headless/headless.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Maps real files in a scratch folder and checks both the mapped bytes and the message boxes that
// failures raise. CMMF is the read side, opened, closed and opened again; CMMF_Wr creates a file
// of a given size and writes through its view.
class MmfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::MakeScratchFolder("mmf");
  }
  std::string folder_;
};

TEST_F(MmfTest, AMissingOptionalFileAnswersNullAndShowsNothing) {
  CMMF quiet((folder_ + "/light.mul").c_str());
  EXPECT_EQ(quiet.Open(false), nullptr);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());

  CMMF loud((folder_ + "/art.mul").c_str());
  EXPECT_EQ(loud.Open(true), nullptr);
  auto boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "MMF Error");
  EXPECT_EQ(boxes[0].text, "Failed to open mmf " + folder_ + "/art.mul: Error 2.");

  CMMF empty("");
  EXPECT_EQ(empty.Open(true), nullptr);
  // Still one box, the one from art.mul: an empty name fails silently even when errors are asked
  // for.
  EXPECT_EQ(platform::headless::MessageBoxes().size(), 1u);
}

TEST_F(MmfTest, CloseThenOpenMapsTheFileAgainWithItsCurrentSize) {
  testenv::WriteTextFile(folder_, "Unifont.MUL", "abcd");
  // The name differs from the file on disk in case and separator, and opening must find it all the
  // same.
  CMMF m((folder_ + "\\unifont.mul").c_str());
  const uint8_t* base = m.Open(true);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(m.size(), 4);
  char out[8] = {};
  EXPECT_EQ(m.Read(1, 3, out), 3);
  EXPECT_STREQ(out, "bcd");
  // Offset 2 plus 3 bytes is 5, beyond the 4 mapped, and the read is refused whole instead of
  // being shortened to 2.
  EXPECT_EQ(m.Read(2, 3, out), 0);   // past the end
  EXPECT_EQ(m.Read(-1, 1, out), 0);  // before the start
  m.Close();
  EXPECT_EQ(m.base(), nullptr);
  testenv::WriteTextFile(folder_, "Unifont.MUL", "abcdefgh");
  ASSERT_NE(m.Open(false), nullptr);
  EXPECT_EQ(m.size(), 8);
}

TEST_F(MmfTest, AWritableMappingCreatesTheFileAtItsSizeAndFlushesOnClose) {
  // The inner scope destroys the writer first, so the bytes read back below have been through its
  // closing flush.
  std::string path = folder_ + "/cache0.ks";
  {
    CMMF_Wr w(path.c_str(), 1000);
    uint8_t* base = w.Open();
    ASSERT_NE(base, nullptr);
    std::memcpy(base + 990, "end", 3);
  }
  std::string bytes = testenv::ReadTextFile(path);
  ASSERT_EQ(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(990, 3), "end");

  CMMF_Wr bad((folder_ + "/no/such/folder.ks").c_str(), 10);
  EXPECT_EQ(bad.Open(), nullptr);
  auto boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("Failed to open mmf_wr ", 0), 0u);
}

}  // namespace
