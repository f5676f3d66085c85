// Which addresses reach the browser: http and https of address characters up to 2,048 bytes.
#include <gtest/gtest.h>

#include <string>

#include "core/web_address.h"

namespace {

// Runs a table of addresses through IsOpenableWebAddress and compares each verdict with the
// expected one, then tries a NUL byte separately.
TEST(WebAddress, OnlyHttpAndHttpsOfAddressCharactersUpTo2048Bytes) {
  // The scheme prefix takes 8 bytes, so 2048 - 8 letters give exactly 2,048; the row that appends
  // one more letter has 2,049 and must be refused.
  const std::string longest = "https://" + std::string(2048 - 8, 'a');
  struct Case {
    std::string address;
    bool ok;
  } cases[] = {
      {"http://www.example.org/", true},
      {"HTTPS://example.org/a;b?c=$(x)&d='e'#f", true},
      {"http://example.org/%20page", true},
      {longest, true},
      {longest + "a", false},
      {"http://", false},
      {"file:///etc/passwd", false},
      {"-x", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {" http://example.org/", false},
      {"http://example.org/a b", false},
      {"http://example.org/\"quoted\"", false},
      {"http://example.org/\x01", false},
      {"http://example.org/\n--new-tab", false},
      {"http://example.org/\xc3\xa9", false},
      {"http://example.org/<script>", false},
      {"http://example.org/a\\b", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableWebAddress(c.address), c.ok) << c.address.substr(0, 60);
  EXPECT_FALSE(IsOpenableWebAddress(std::string_view("http://a\0b", 10))) << "an embedded NUL";
}

}  // namespace
