// The shard's typed lines as its words: the words of more than one part ("party invite", "gm end",
// "page 5") keep one space between their parts, whatever blanks the terminal gave.
#include <gtest/gtest.h>

#include <string>

#include "tools/testshard/lib/show_input.h"

namespace {

TEST(ShowInputTest, ATypedLineBecomesAWordWithOneSpaceBetweenItsParts) {
  const std::pair<std::string, std::string> cases[] = {
      {"pack", "pack"},
      {"party invite", "party invite"},
      {"  Party \t  Invite\r", "party invite"},
      {"GM END", "gm end"},
      {"page 5", "page 5"},
      {"party leader gone", "party leader gone"},
      {"", ""},
      {" \t\r", ""},
  };
  for (const auto& [line, word] : cases) EXPECT_EQ(testshard::TypedWord(line), word) << "\"" << line << "\"";
}

}  // namespace
