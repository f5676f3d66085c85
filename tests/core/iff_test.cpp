// The IFF reader: nested blocks, padding, the bounds of every read and the error reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/iff.h"
#include "core/ks_report.h"
#include "tools/sampledata/lib/iff_writer.h"

namespace {

using sampledata::IffWriter;

class IffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (level == ReportLevel::Error) errors_.push_back(text);
      if (level == ReportLevel::Warning) warnings_.push_back(text);
    });
  }
  // The sink writes into this fixture's vectors, so it is removed before they go away.
  void TearDown() override { KSReport::SetSinkForTests(nullptr); }
  std::vector<std::string> errors_, warnings_;
};

// Takes ints so that character literals and numbers can stand in one list without narrowing
// errors; each is then cut to one byte.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
  std::vector<uint8_t> v;
  for (int x : b) v.push_back(static_cast<uint8_t>(x));
  return v;
}

// 'D' is 0x44, 'A' 0x41 and 'T' 0x54, so a tag reads in the same order as its bytes in the file.
TEST_F(IffTest, TagsHoldTheirFirstCharacterInTheTopByte) { EXPECT_EQ(MakeIffTag("DATA"), 0x44415441u); }

TEST_F(IffTest, WalksNestedFormsAndChunksAndSkipsTheOddChunksPadByte) {
  IffWriter w;
  w.BeginForm("DATA");
  w.BeginChunk("ODD5");
  w.PutBytes({1, 2, 3, 4, 5});
  w.EndChunk();
  w.BeginChunk("NEXT");
  w.PutInt32(7);
  w.EndChunk();
  w.EndForm();
  const std::vector<uint8_t>& b = w.bytes();

  Iff iff(b.data(), b.size());
  EXPECT_TRUE(iff.isForm(0));
  EXPECT_TRUE(iff.isForm(MakeIffTag("DATA")));
  EXPECT_FALSE(iff.isForm(MakeIffTag("LANG")));
  ASSERT_TRUE(iff.enterForm(0));  // tag 0 enters any FORM
  // Entering a FORM moves past its tag, its size and its type, four bytes each.
  EXPECT_EQ(iff.getCurrentPosition(), 12u);
  ASSERT_TRUE(iff.enterChunk(MakeIffTag("ODD5")));
  EXPECT_EQ(iff.charsLeft(), 5u);
  // With false as second argument, leaving is allowed although all five bytes are unread. The pad
  // byte is not part of the chunk's size, so the exit must step over it separately or NEXT would
  // not be found.
  ASSERT_TRUE(iff.exitChunk(MakeIffTag("ODD5"), false));
  EXPECT_EQ(iff.getCurrentPosition(), 12u + 14u);  // 8 + 5 + the pad byte
  EXPECT_TRUE(iff.isChunk(MakeIffTag("NEXT")));
  ASSERT_TRUE(iff.enterChunk(MakeIffTag("NEXT")));
  int32_t v = 0;
  ASSERT_TRUE(iff.readInt32(v, false));
  EXPECT_EQ(v, 7);
  EXPECT_TRUE(iff.atEndOfBlock());
  // Here the check is on, and it passes because the int32 used up all four bytes of the chunk.
  ASSERT_TRUE(iff.exitChunk(MakeIffTag("NEXT"), true));
  EXPECT_TRUE(iff.atEndOfBlock());
  ASSERT_TRUE(iff.exitForm(MakeIffTag("DATA")));
  EXPECT_EQ(iff.depth(), 0);
  EXPECT_FALSE(iff.failed());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(IffTest, ReadsInt32InEitherByteOrder) {
  // A chunk of eight bytes holding the same four bytes twice. Read with the low byte first, 1 0 0
  // 0 is 1; read with the high byte first it is 0x01000000, or 16777216.
  std::vector<uint8_t> b = Bytes({'D', 'A', 'T', 'A', 0, 0, 0, 8, 1, 0, 0, 0, 1, 0, 0, 0});
  Iff iff(b.data(), b.size());
  ASSERT_TRUE(iff.enterChunk(MakeIffTag("DATA")));
  int32_t little = 0, big = 0;
  ASSERT_TRUE(iff.readInt32(little, false));
  ASSERT_TRUE(iff.readInt32(big, true));
  EXPECT_EQ(little, 1);
  EXPECT_EQ(big, 16777216);
}

TEST_F(IffTest, ExitingAPartlyReadChunkWithTheCheckIsAnErrorWithoutItSkipsTheRest) {
  std::vector<uint8_t> b = Bytes({'D', 'A', 'T', 'A', 0, 0, 0, 8, 1, 0, 0, 0, 2, 0, 0, 0});
  {
    Iff iff(b.data(), b.size());
    ASSERT_TRUE(iff.enterChunk(MakeIffTag("DATA")));
    int32_t v;
    ASSERT_TRUE(iff.readInt32(v, false));
    // Four of the eight bytes are still unread, so the checked exit refuses and marks the reader
    // as failed.
    EXPECT_FALSE(iff.exitChunk(MakeIffTag("DATA"), true));
    EXPECT_TRUE(iff.failed());
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("extra data in CHUNK"), std::string::npos);
  }
  {
    Iff iff(b.data(), b.size());
    ASSERT_TRUE(iff.enterChunk(MakeIffTag("DATA")));
    ASSERT_TRUE(iff.exitChunk(MakeIffTag("DATA"), false));
    // Eight bytes of header and eight of data. The size is even, so there is no pad byte to add.
    EXPECT_EQ(iff.getCurrentPosition(), 16u);
  }
}

TEST_F(IffTest, AnErrorReportNamesTheFileThePathOfOpenBlocksAndTheTagAtThePosition) {
  IffWriter w;
  w.BeginForm("DATA");
  w.BeginForm("LANG");
  // An empty chunk is enough here: it only has to put the tag INFO at the position where TEXT is
  // asked for.
  w.BeginChunk("INFO");
  w.EndChunk();
  w.EndForm();
  w.EndForm();
  const std::vector<uint8_t>& b = w.bytes();
  Iff iff(b.data(), b.size());
  iff.setFileName("intro.enu");
  ASSERT_TRUE(iff.enterForm(MakeIffTag("DATA")));
  ASSERT_TRUE(iff.enterForm(MakeIffTag("LANG")));
  EXPECT_FALSE(iff.enterChunk(MakeIffTag("TEXT")));
  ASSERT_EQ(errors_.size(), 1u);
  // The whole line is compared, down to the function's signature and the line feed, so any change
  // to the wording of the report shows here.
  EXPECT_EQ(errors_[0],
            "File:intro.enu, Path:/DATA/LANG: Cannot enter CHUNK 'TEXT' Tag at current position = 'INFO'. bool "
            "Iff::enterChunk (IffTag tag)\n");
}

// Images that lie about their sizes or end early: each read fails with an error line and never
// touches a byte outside the buffer (the sanitizer build checks the latter).
TEST_F(IffTest, BadSizesAndUnterminatedStringsAreErrorsNotReadsPastTheEnd) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // A plain function pointer suffices because the lambdas below capture nothing. Each walk
    // returns the result of the reads it tries, and false is the expected end.
    bool (*walk)(Iff&);
  };
  // The sizes are big-endian. In the first case 0 0 1 0 claims 256 bytes where 4 follow. In "chunk
  // past its form" the FORM's 12 bytes are used up by its type and the header of TEXT, so nothing
  // remains for the 9 bytes that TEXT claims.
  const Case cases[] = {
      {"form size past the buffer", Bytes({'F', 'O', 'R', 'M', 0, 0, 1, 0, 'D', 'A', 'T', 'A'}),
       [](Iff& i) { return i.enterForm(0); }},
      {"form shorter than its type", Bytes({'F', 'O', 'R', 'M', 0, 0, 0, 2, 'D', 'A', 'T', 'A'}),
       [](Iff& i) { return i.enterForm(0); }},
      {"truncated header", Bytes({'F', 'O', 'R', 'M', 0, 0}), [](Iff& i) { return i.enterForm(0); }},
      {"chunk past its form",
       Bytes({'F', 'O', 'R', 'M', 0, 0, 0, 12, 'D', 'A', 'T', 'A', 'T', 'E', 'X', 'T', 0, 0, 0, 9}),
       [](Iff& i) { return i.enterForm(0) && i.enterChunk(MakeIffTag("TEXT")); }},
      {"string without terminator", Bytes({'T', 'E', 'X', 'T', 0, 0, 0, 3, 'a', 'b', 'c', 0}),
       [](Iff& i) {
         // The chunk is "abc" alone. The zero after it is the pad byte, outside the chunk, and
         // must not be taken for the terminator.
         std::string s;
         return i.enterChunk(MakeIffTag("TEXT")) && i.readString(s);
       }},
      {"wide string without terminator", Bytes({'T', 'E', 'X', 'T', 0, 0, 0, 3, 'a', 0, 'b'}),
       [](Iff& i) {
         // Three bytes make one whole 16-bit character and half of another, so the search for a
         // terminator has to stop before it reads the missing half.
         std::u16string s;
         return i.enterChunk(MakeIffTag("TEXT")) && i.readWideString(s);
       }},
      {"int past the chunk", Bytes({'T', 'E', 'X', 'T', 0, 0, 0, 3, 1, 2, 3, 4}),
       [](Iff& i) {
         // The buffer does hold a fourth byte, but the chunk ends after three: reads are bounded
         // by the open block, not by the buffer.
         int32_t v;
         return i.enterChunk(MakeIffTag("TEXT")) && i.readInt32(v, false);
       }},
      {"read at depth 0", Bytes({1, 2, 3, 4}),
       [](Iff& i) {
         // No block has been entered, so even four bytes that are there cannot be read.
         int32_t v;
         return i.readInt32(v, false);
       }},
      {"exit at depth 0", Bytes({1, 2, 3, 4}), [](Iff& i) { return i.exitForm(0); }},
      {"no data", {}, [](Iff& i) { return i.enterForm(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that each has to produce an error line of its own.
    errors_.clear();
    // data() of an empty vector need not be null, so the null pointer with size 0 is passed
    // explicitly.
    Iff iff(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
    EXPECT_FALSE(c.walk(iff));
    EXPECT_TRUE(iff.failed());
    EXPECT_FALSE(errors_.empty());
  }
}

TEST_F(IffTest, ReadStringKeepsToTheDestinationSizeAndStillMovesPastTheTerminator) {
  std::vector<uint8_t> b = Bytes({'T', 'E', 'X', 'T', 0, 0, 0, 8, 'a', 'b', 'c', 'd', 'e', 0, 'x', 0});
  Iff iff(b.data(), b.size());
  ASSERT_TRUE(iff.enterChunk(MakeIffTag("TEXT")));
  // Room for three characters and the terminator. The "de" of "abcde" is dropped, yet the reader
  // still moves past the whole string, or the next read would return "de" instead of "x".
  char small[4];
  ASSERT_TRUE(iff.readString(small, sizeof small));
  EXPECT_STREQ(small, "abc");
  std::string next;
  ASSERT_TRUE(iff.readString(next));
  EXPECT_EQ(next, "x");
}

TEST_F(IffTest, DeepNestingGrowsTheStackPastItsFirstCapacity) {
  IffWriter w;
  for (int i = 0; i < 100; ++i) w.BeginForm("NEST");
  for (int i = 0; i < 100; ++i) w.EndForm();
  const std::vector<uint8_t>& b = w.bytes();
  Iff iff(b.data(), b.size());
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(iff.enterForm(MakeIffTag("NEST")));
  EXPECT_EQ(iff.depth(), 100);
  // The exact figure pins how the stack grows: 128 is the smallest power of two that holds 100
  // open blocks. A different growth rule needs a different number here.
  EXPECT_EQ(iff.capacity(), 128);
}

}  // namespace
