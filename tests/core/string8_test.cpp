/*
 * Checks the 8-bit string's buffer handling: when it allocates, how much spare room it takes and
 * when it keeps its buffer. Unlike CString16, a default CString8 has no buffer at all, so its text
 * is null. Growth leaves 63 bytes to spare beyond the text and its terminator, and the capacities
 * expected in the first test build on one another in call order.
 */
#include "core/string8.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

std::string Text(const CString8& s) { return s.GetText() ? std::string(s.GetText()) : std::string("<null>"); }

TEST(CString8, ConstructionAndGrowth) {
  CString8 empty;
  EXPECT_EQ(empty.GetText(), nullptr);
  EXPECT_EQ(empty.GetLength(), 0);

  CString8 s("abc");
  EXPECT_EQ(Text(s), "abc");
  EXPECT_EQ(s.GetCapacity(), 3 + 64);
  // The length becomes 3 + 63 = 66, and the terminator takes the last of the 67 bytes.
  s.Append(std::string(63, 'x').c_str());  // 66 + 1 needed: fits in 67
  EXPECT_EQ(s.GetCapacity(), 67);
  s.Append("y");  // 68 needed: grows to the exact size plus 63 spare
  EXPECT_EQ(s.GetCapacity(), 68 + 63);
  EXPECT_EQ(s.GetLength(), 67);

  CString8 assigned("ab");
  assigned.Assign(std::string(100, 'z').c_str());
  EXPECT_EQ(assigned.GetCapacity(), 100 + 64);
  EXPECT_EQ(CString8(static_cast<const char*>(nullptr)).GetText(), nullptr);
}

TEST(CString8, ChangesOfTheEmptyString) {
  // The empty string has no buffer: assigning null must not write through it.
  CString8 s;
  s.Assign(nullptr);
  EXPECT_EQ(s.GetText(), nullptr);
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_EQ(s.Append(nullptr), nullptr);
  // Appending nothing allocates nothing, whereas assigning "" further down does create a buffer.
  s.Append("");
  EXPECT_EQ(s.GetText(), nullptr);

  CString8 appended;
  EXPECT_EQ(std::string(appended.Append("hi")), "hi");
  EXPECT_EQ(appended.GetCapacity(), 2 + 64);
  CString8 assigned;
  assigned.Assign("");
  EXPECT_EQ(Text(assigned), "");

  CString8 full("text");
  const char* buffer = full.GetText();
  full.Assign(nullptr);
  EXPECT_EQ(full.GetText(), buffer);
  EXPECT_EQ(Text(full), "");
}

TEST(CString8, AppendForms) {
  struct Case {
    int32_t value;
    std::string expected;
  } const cases[] = {{0, "n=0"}, {-7, "n=-7"}, {INT32_MIN, "n=-2147483648"}, {INT32_MAX, "n=2147483647"}};
  for (const auto& c : cases) {
    CString8 s("n=");
    s.AppendInt(c.value);
    EXPECT_EQ(Text(s), c.expected);
  }
  CString8 s("a");
  // AppendText returns the string itself, so a null in the middle of a chain is skipped without
  // breaking it.
  s.AppendText("b").AppendText(nullptr).AppendText("c");
  EXPECT_EQ(Text(s), "abc");
  // The text fits in the 65 bytes allocated for "a", so nothing moves. The first copied byte lands
  // on the source's own terminator, so the length must be taken before copying.
  s.Append(s.GetText());
  EXPECT_EQ(Text(s), "abcabc");
  s.Assign(s.GetText() + 3);
  EXPECT_EQ(Text(s), "abc");
}

TEST(CString8, CopiesAllocate) {
  CString8 a("speech");
  CString8 b(a);
  EXPECT_EQ(Text(b), "speech");
  EXPECT_NE(a.GetText(), b.GetText());
  CString8 c;
  c = a;
  EXPECT_EQ(Text(c), "speech");
  // Assigning a string without a buffer leaves the target without one too.
  c = CString8();
  EXPECT_EQ(c.GetText(), nullptr);
  CString8 moved(std::move(a));
  EXPECT_EQ(Text(moved), "speech");
}

}  // namespace
