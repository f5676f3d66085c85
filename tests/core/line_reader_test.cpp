// The shared text-line reader: line ends, the 256-character cut, and arbitrary bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/line_reader.h"

namespace {

// Feeds the same text to a string reader and a FILE reader and requires equal results from both.
// SpanLines and StreamLines each drain one reader into a vector, so a lost, extra or overlong line
// shows up as a plain vector mismatch. Fixed cases cover the line ends, seeded random bytes cover
// the rest, and a last test covers the tokenizer.
std::vector<std::string> SpanLines(const std::string& text) {
  TextLineReader r(text);
  std::vector<std::string> out;
  std::string line;
  while (r.Next(line)) out.push_back(line);
  return out;
}

std::vector<std::string> StreamLines(const std::string& text) {
  FILE* f = tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  // Without the rewind, reading would begin at the end of the bytes just written.
  std::rewind(f);
  std::vector<std::string> out;
  std::string line;
  while (ReadTextLine(f, line)) out.push_back(line);
  std::fclose(f);
  return out;
}

TEST(LineReaderTest, LineEndsAndTheCutAtTwoHundredFiftySixCharacters) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\rb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {std::string(300, 'x') + "\r\nnext", {std::string(256, 'x'), "next"}},
      {std::string("k=\0v\n", 5) + "z", {std::string("k=\0v", 4), "z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 20)));
    EXPECT_EQ(SpanLines(c.text), c.lines);
    EXPECT_EQ(StreamLines(c.text), c.lines);
  }
}

TEST(LineReaderTest, OffsetsCoverEveryByteOfTheText) {
  std::string text = "one\r\ntwo\n\rthree";
  TextLineReader r(text);
  std::string line;
  std::size_t expectStart = 0;
  // The starts run 0, 5, 10 and the last NextStart is 15, because "\r\n" and "\n\r" each count two
  // bytes to the line they end.
  while (r.Next(line)) {
    EXPECT_EQ(r.LineStart(), expectStart);
    expectStart = r.NextStart();
  }
  EXPECT_EQ(expectStart, text.size());
}

TEST(LineReaderTest, RandomBinaryNeverYieldsALongLineAndBothReadersAgree) {
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(static_cast<std::size_t>(rng() % 3000), '\0');
    for (char& c : bytes) c = static_cast<char>(rng() % 7 == 0 ? '\n' : rng() % 256);
    std::vector<std::string> lines = SpanLines(bytes);
    for (const std::string& l : lines) EXPECT_LE(l.size(), kMaxLineLength);
    EXPECT_EQ(lines, StreamLines(bytes));
  }
}

TEST(LineReaderTest, TokensSplitLikeTheRuntimeTokenizer) {
  std::string_view rest = "  Sound =on\t";
  EXPECT_EQ(NextToken(rest, " \t\n\r\f="), "Sound");
  // The first call also consumes the space that ended "Sound"; otherwise this one, whose
  // delimiters lack the space, would return " =on".
  EXPECT_EQ(NextToken(rest, "\t\n\r\f"), "=on");
  EXPECT_EQ(NextToken(rest, "\t"), "");
}

}  // namespace
