// The mail header helpers: dates with their zones read as local time (under a fixed zone here),
// and the part of a header line between a delimiter and its closing character.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/message_date.h"

namespace {

// Runs the test under a fixed local zone and puts the caller's back.
class FixedZone {
 public:
  explicit FixedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old, hadZone_ = true;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~FixedZone() {
    if (hadZone_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;
  bool hadZone_ = false;
};

std::string Shown(const std::tm& t) {
  char b[64];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d wday %d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday);
  return b;
}

TEST(ParseMessageDate, ZonesShiftTheTimeToLocalTime) {
  FixedZone utc("UTC0");
  struct Case {
    const char* text;
    const char* want;  // the local (here universal) time the record ends with
  };
  const std::vector<Case> cases = {
      // Eastern standard time is 300 minutes behind: 23:59 there is 04:59 the next day here.
      {"Thu, Dec 30 23:59:00 1999 EST", "1999-12-31 04:59:00 wday 5"},
      {"Thu, Dec 30 23:59:00 1999 EDT", "1999-12-31 03:59:00 wday 5"},
      {"Mon, Jan 03 10:00:00 2000 +0130", "2000-01-03 08:30:00 wday 1"},
      {"Mon, Jan 03 10:00:00 2000 -0130", "2000-01-03 11:30:00 wday 1"},
      {"Mon, Jan 03 10:00:00 2000 *0130", "2000-01-03 08:30:00 wday 1"},  // any first character is a plus
      {"Mon, Jan 03 10:00:00 2000", "2000-01-03 10:00:00 wday 1"},        // no zone: "UT"
      {"Mon, Jan 03 10:00:00 2000 Z", "2000-01-03 10:00:00 wday 1"},
      {"Mon, Jan 03 10:00:00 2000 GMT", "2000-01-03 10:00:00 wday 1"},
      {"Mon, Jan 03 10:00:00 2000 PST", "2000-01-03 18:00:00 wday 1"},
      {"Mon, Jan 03 10:00:00 2000 MDT", "2000-01-03 16:00:00 wday 1"},
      {"Mon, Jan 03 10:00:00 2000 CST", "2000-01-03 16:00:00 wday 1"},
      {"  \t Mon, Jan 03 10:00:00 2000 UT", "2000-01-03 10:00:00 wday 1"},  // leading blanks skipped
  };
  for (const Case& c : cases) {
    std::tm t{};
    ASSERT_EQ(ParseMessageDate(&t, c.text), 0) << c.text;
    EXPECT_EQ(Shown(t), c.want) << c.text;
  }
}

TEST(ParseMessageDate, MonthsByTheirLetters) {
  FixedZone utc("UTC0");
  const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 0; m < 12; ++m) {
    for (bool lower : {false, true}) {
      std::string month = names[m];
      if (lower)
        for (char& ch : month) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      const std::string text = "Wed, " + month + " 01 12:00:00 2003 GMT";
      std::tm t{};
      ASSERT_EQ(ParseMessageDate(&t, text.c_str()), 0) << text;
      EXPECT_EQ(t.tm_mon, m) << text;
    }
  }
}

TEST(ParseMessageDate, Failures) {
  FixedZone utc("UTC0");
  struct Case {
    const char* text;
    int want;
  };
  const std::vector<Case> cases = {
      {"", -1},
      {"   \t\r\n", -1},
      {"Thu, Dec 30 23:59:00 1999 J", -2},   // J is no military zone
      {"Thu, Dec 30 23:59:00 1999 XYZ", -2},  // an unknown three-letter zone
      {"Thu, Dec 30 23:59:00 1999 1", -2},    // a single character that is not a letter
      {"Thu, Dec 30 23:59:00 1999 +01a0", -2},
      {"Thu, Dec 30 23:59:00 1999 ABCD", -2},
      {"Thu, Dec 30 23:59:00 1999 +0130000000000000000000000000000000000", -2},  // long zones have no width limit
      {"Thu, Qec 30 23:59:00 1999 EST", -2},
      {"Thu, Dec 30 23:59 1999 EST", -2},     // the seconds are missing
      {"Thu, Dec 30", -2},
      {"Thu", -2},
      {"Thu, De", -2},
      {"Thu, Dec x 23:59:00 1999", -2},
  };
  for (const Case& c : cases) {
    std::tm t{};
    EXPECT_EQ(ParseMessageDate(&t, c.text), c.want) << c.text;
  }
  std::tm t{};
  EXPECT_EQ(ParseMessageDate(nullptr, "Thu, Dec 30 23:59:00 1999 EST"), -1);
  EXPECT_EQ(ParseMessageDate(&t, nullptr), -1);
}

TEST(ParseMessageDate, HugeNumbersSaturateInsteadOfOverflowing) {
  FixedZone utc("UTC0");
  std::tm t{};
  // The year saturates at the largest int: mktime cannot represent it.
  const int r = ParseMessageDate(&t, "Thu, Dec 30 23:59:00 99999999999999999999999 EST");
  EXPECT_TRUE(r == -3 || r == 0) << r;
  EXPECT_EQ(ParseMessageDate(&t, "Thu, Dec 99999999999999999999 23:59:00 1999 EST") <= 0, true);
}

TEST(CopyUntilChar, BetweenTheDelimiterAndItsClosingCharacter) {
  struct Case {
    const char* source;
    char delimiter;
    std::size_t count;
    const char* want;
  };
  const std::vector<Case> cases = {
      {"Mirela <mirela@shard>", '<', 64, "mirela@shard"},
      {"name (comment) rest", '(', 64, "comment"},
      {"a {b} c", '{', 64, "b"},
      {"a [b] c", '[', 64, "b"},
      {"Subject: \"quoted\" rest", '"', 64, "quoted"},  // any other delimiter closes itself
      {"Mirela <mirela@shard", '<', 64, "mirela@shard"},  // up to the end
      {"Mirela <mire\r\nla>", '<', 64, "mire"},           // up to a carriage return
      {"Mirela <mire\nla>", '<', 64, "mire"},
      {"no delimiter here", '<', 64, ""},
      {"first line\r\n <second>", '<', 64, ""},  // a line end before the delimiter
      {"first line\n <second>", '<', 64, ""},
      {"<abcdef>", '<', 4, "abc"},  // at most count - 1 characters
      {"<abcdef>", '<', 1, ""},
      {"<>", '<', 8, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    std::memset(out, 'x', sizeof out);
    CopyUntilChar(out, c.source, c.delimiter, c.count);
    EXPECT_STREQ(out, c.want) << c.source;
    if (c.count < sizeof out) {
      EXPECT_EQ(out[c.count], 'x') << "nothing written past count: " << c.source;
    }
  }
  char16_t wide[16];
  CopyUntilChar(wide, u"Ann <a@b>", u'<', 16);
  EXPECT_EQ(std::u16string(wide), u"a@b");
  char untouched[4] = "abc";
  CopyUntilChar(untouched, "x<y>", '<', 0);
  EXPECT_STREQ(untouched, "abc");
  CopyUntilChar(untouched, nullptr, '<', 4);
  EXPECT_STREQ(untouched, "");
}

}  // namespace
