#include "core/unicode_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using U16 = std::u16string;

// A buffer of guard units around the space a function may use, to see writes past it.
constexpr char16_t kGuard16 = 0xBEEF;
constexpr char kGuard8 = '\x5A';

std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02X ", c);
    out += b;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Comparison

struct CompareCase {
  U16 a;
  U16 b;
  int cmp;
  int icmp;
};

TEST(UnicodeCompare, TableOfCases) {
  const CompareCase cases[] = {
      {u"", u"", 0, 0},
      {u"abc", u"abc", 0, 0},
      {u"abc", u"abd", -1, -1},
      {u"abd", u"abc", 1, 1},
      {u"ab", u"abc", -1, -1},            // a shorter text is smaller
      {u"abc", u"ab", 1, 1},
      {u"ABC", u"abc", -1, 0},            // A-Z fold
      {u"Zebra", u"zEBRA", -1, 0},
      {u"\u00E9", u"\u00C9", 1, 1},       // only A-Z fold
      {u"\uFFFF", u"a", 1, 1},            // units compare unsigned
      {u"[", u"a", -1, -1},               // '[' lies between 'Z' and 'a'
      {u"[", u"A", 1, -1},                // ... and after folding 'A' is 'a'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case a len " << c.a.size() << " b len " << c.b.size());
    EXPECT_EQ(UnicodeStrCmp(c.a.c_str(), c.b.c_str()), c.cmp);
    EXPECT_EQ(UnicodeStrCmp(c.b.c_str(), c.a.c_str()), -c.cmp);
    EXPECT_EQ(UnicodeStrICmp(c.a.c_str(), c.b.c_str()), c.icmp);
    EXPECT_EQ(UnicodeStrICmp(c.b.c_str(), c.a.c_str()), -c.icmp);
  }
}

TEST(UnicodeCompare, BoundedCompareStopsAfterN) {
  struct Case {
    U16 a;
    U16 b;
    int32_t n;
    int expected;
  } const cases[] = {
      {u"abcX", u"ABCy", 3, 0},  {u"abcX", u"ABCy", 4, -1}, {u"abc", u"xyz", 0, 0},
      {u"abc", u"ABC", 100, 0},  {u"ab", u"abc", 3, -1},    {u"", u"", 5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(UnicodeStrNICmp(c.a.c_str(), c.b.c_str(), c.n), c.expected);
}

TEST(UnicodeCompare, NullReadsAsEmpty) {
  EXPECT_EQ(UnicodeStrCmp(nullptr, u""), 0);
  EXPECT_EQ(UnicodeStrICmp(u"a", nullptr), 1);
  EXPECT_EQ(UnicodeStrLen(nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// Copy, concatenation, widening and narrowing

TEST(UnicodeCopy, BoundedCopyWritesAtMostNPlusTerminator) {
  struct Case {
    U16 src;
    int32_t n;
    U16 expected;
  } const cases[] = {{u"hello", 3, u"hel"}, {u"hi", 5, u"hi"}, {u"hello", 0, u""}, {u"abc", 3, u"abc"}};
  for (const auto& c : cases) {
    std::vector<char16_t> dst(static_cast<std::size_t>(c.n) + 3, kGuard16);
    UnicodeStrNCpy(dst.data(), c.src.c_str(), c.n);
    EXPECT_EQ(U16(dst.data()), c.expected);
    // Nothing beyond n + 1 units.
    EXPECT_EQ(dst[static_cast<std::size_t>(c.n) + 1], kGuard16);
  }
  char16_t untouched[2] = {kGuard16, kGuard16};
  UnicodeStrNCpy(untouched, nullptr, 1);
  EXPECT_EQ(untouched[0], kGuard16);
}

TEST(UnicodeCopy, BoundedCatStaysWithinSize) {
  struct Case {
    U16 dst;
    U16 src;
    int32_t size;
    U16 expected;
  } const cases[] = {
      {u"ab", u"cd", 10, u"abcd"},
      {u"ab", u"cdef", 5, u"abcd"},   // at most size - 1 characters
      {u"abcdef", u"x", 4, u"abc"},   // a dst already that long is cut
      {u"", u"xyz", 1, u""},
      {u"abc", u"", 4, u"abc"},
  };
  for (const auto& c : cases) {
    std::vector<char16_t> buf(16, kGuard16);
    std::copy(c.dst.begin(), c.dst.end(), buf.begin());
    buf[c.dst.size()] = 0;
    UnicodeStrCatN(buf.data(), c.src.c_str(), c.size);
    EXPECT_EQ(U16(buf.data()), c.expected);
    for (std::size_t i = static_cast<std::size_t>(c.size); i < buf.size(); ++i) {
      if (i > c.dst.size()) {
        EXPECT_EQ(buf[i], kGuard16) << "write past size at " << i;
      }
    }
  }
  char16_t one[1] = {kGuard16};
  UnicodeStrCatN(one, u"x", 0);
  EXPECT_EQ(one[0], kGuard16);
}

TEST(UnicodeCopy, WideningSignedAndUnsigned) {
  const char bytes[] = "a\xE9\x80";
  char16_t dst[8];
  AsciiToUnicode(dst, bytes);
  EXPECT_EQ(U16(dst), (U16{u'a', 0x00E9, 0x0080}));
  AsciiToUnicodeSigned(dst, bytes);
  EXPECT_EQ(U16(dst), (U16{u'a', 0xFFE9, 0xFF80}));
  char16_t cat[8] = u"x";
  UnicodeStrCatAscii(cat, bytes);
  EXPECT_EQ(U16(cat), (U16{u'x', u'a', 0xFFE9, 0xFF80}));

  std::vector<char16_t> n(6, kGuard16);
  AsciiToUnicodeN(n.data(), "abcdef", 2);
  EXPECT_EQ(U16(n.data()), u"ab");
  EXPECT_EQ(n[3], kGuard16);
}

TEST(UnicodeCopy, NarrowingKeepsLowByteOrDropsNonAscii) {
  const U16 text{u'A', 0x00E9, 0x4E2D, u'z'};
  char low[8];
  UnicodeToAscii(low, text.c_str());
  EXPECT_EQ(std::string(low), "A\xE9\x2Dz");
  char strict[8];
  UnicodeToAsciiStrict(strict, text.c_str());
  EXPECT_EQ(std::string(strict), "Az");
  EXPECT_EQ(UnicodeCharToByte(0x4E2D), 0x2D);
}

TEST(UnicodeCopy, DupAndCat) {
  char16_t* copy = UnicodeStrDup(u"dup");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(U16(copy), u"dup");
  delete[] copy;
  EXPECT_EQ(UnicodeStrDup(nullptr), nullptr);
  char16_t buf[16];
  UnicodeStrCpy(buf, u"ab");
  UnicodeStrCat(buf, u"cd");
  EXPECT_EQ(U16(buf), u"abcd");
}

// ---------------------------------------------------------------------------------------------
// UTF-8

struct EncodeCase {
  U16 text;
  int32_t size;
  std::string bytes;  // the encoded text, terminator not included
};

TEST(UnicodeUtf8, EncodeTable) {
  const EncodeCase cases[] = {
      {U16{0x7F}, 8, "\x7F"},
      {U16{0x7FF}, 8, "\xDF\xBF"},
      {U16{0x800}, 8, "\xE0\xA0\x80"},
      {U16{0xFFFF}, 8, "\xEF\xBF\xBF"},
      {u"abc", 4, "abc"},                            // fits with its terminator
      {u"abc", 3, "ab"},                             // exactly full: the terminator keeps its byte
      {U16{u'a', 0x800}, 4, "a"},                    // three-byte character, two bytes of room left
      {U16{u'a', 0x800, u'b'}, 5, "a\xE0\xA0\x80"},  // fits exactly
      {U16{0x7FF, u'b'}, 3, "\xDF\xBF"},
      {U16{0x7FF}, 2, ""},
      {u"a", 1, ""},
  };
  for (const auto& c : cases) {
    std::vector<char> dst(static_cast<std::size_t>(c.size) + 4, kGuard8);
    const int32_t written = UnicodeToUtf8(dst.data(), c.text.c_str(), c.size);
    SCOPED_TRACE(testing::Message() << "size " << c.size << " expected " << Hex(c.bytes));
    EXPECT_EQ(written, static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(std::string(dst.data(), static_cast<std::size_t>(written)), c.bytes);
    EXPECT_EQ(dst[static_cast<std::size_t>(written)], 0) << "terminated";
    for (std::size_t i = static_cast<std::size_t>(c.size); i < dst.size(); ++i) EXPECT_EQ(dst[i], kGuard8);
  }
  char none[1] = {kGuard8};
  EXPECT_EQ(UnicodeToUtf8(none, u"a", 0), 0);
  EXPECT_EQ(none[0], kGuard8);
}

struct DecodeCase {
  std::string bytes;  // terminated by the std::string's own 0
  int32_t n;
  U16 expected;
  bool terminated;
};

TEST(UnicodeUtf8, DecodeTable) {
  const DecodeCase cases[] = {
      {"abc", 10, u"abc", true},
      {"abcdef", 3, u"abc", false},  // exactly n characters and no terminator
      {"ab", 3, u"ab", true},        // the terminator is the third character
      {"\xC3\xA9", 4, U16{0xE9}, true},
      {"\xE4\xB8\xAD!", 4, U16{0x4E2D, u'!'}, true},
      {"\xDF\xBF\xE0\xA0\x80", 4, U16{0x7FF, 0x800}, true},
      // A lead byte at the very end: the cut sequence is dropped, the text ends.
      {"ab\xC3", 8, u"ab", true},
      {"ab\xE4", 8, u"ab", true},
      {"ab\xE4\xB8", 8, u"ab", true},
      // Continuation bytes are not checked: the units come out as the arithmetic gives them.
      {"\xC3\x41", 4, U16{static_cast<char16_t>(((0xC3 & 0x1F) << 6) | (0x41 - 0x80))}, true},
      // A sequence that decodes to 0 ends the text like the terminator.
      {"a\xC0\x80" "b", 8, u"a", true},
      {"a\xE0\x80\x80" "b", 8, u"a", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes " << Hex(c.bytes) << " n " << c.n);
    std::vector<char16_t> dst(static_cast<std::size_t>(c.n) + 2, kGuard16);
    const int32_t count = Utf8ToUnicode(dst.data(), c.bytes.c_str(), c.n);
    EXPECT_EQ(count, static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(U16(dst.data(), c.expected.size()), c.expected);
    if (c.terminated) {
      EXPECT_EQ(dst[c.expected.size()], 0);
    } else {
      EXPECT_EQ(dst[c.expected.size()], kGuard16);
    }
    EXPECT_EQ(dst[static_cast<std::size_t>(c.n) + 1], kGuard16);
  }
}

TEST(UnicodeUtf8, BoundedDecodeStopsAtSourceEndAndTerminates) {
  struct Case {
    std::string bytes;  // read only up to its size: no terminator is there
    int32_t dstSize;
    U16 expected;
  } const cases[] = {
      {"abc", 8, u"abc"},
      {"abcdef", 3, u"ab"},                          // room for two and the terminator
      {std::string("ab\0cd", 5), 8, u"ab"},          // stops at a 0 byte
      {"a\xC3", 8, u"a"},                            // two-byte form cut by the source's end
      {"a\xE4\xB8", 8, u"a"},                        // three-byte form cut by the source's end
      {"\xE4\xB8\xAD", 8, U16{0x4E2D}},
      {"", 1, u""},
      {"a\xC0\x80" "b", 8, u"a"},
  };
  for (const auto& c : cases) {
    // A heap copy of exactly the bytes, so a read past them is caught by the sanitizer.
    std::vector<char> src(c.bytes.begin(), c.bytes.end());
    std::vector<char16_t> dst(static_cast<std::size_t>(c.dstSize) + 1, kGuard16);
    const int32_t count = Utf8ToUnicodeBounded(dst.data(), c.dstSize, src.data(), src.size());
    EXPECT_EQ(count, static_cast<int32_t>(c.expected.size()));
    EXPECT_EQ(U16(dst.data()), c.expected);
    EXPECT_EQ(dst[static_cast<std::size_t>(c.dstSize)], kGuard16);
  }
  char16_t none[1] = {kGuard16};
  EXPECT_EQ(Utf8ToUnicodeBounded(none, 0, "abc", 3), 0);
  EXPECT_EQ(none[0], kGuard16);
}

TEST(UnicodeUtf8, EveryUnitRoundTrips) {
  U16 all;
  for (uint32_t ch = 1; ch <= 0xFFFF; ++ch) all.push_back(static_cast<char16_t>(ch));
  std::vector<char> utf8(all.size() * 3 + 1);
  const int32_t bytes = UnicodeToUtf8(utf8.data(), all.c_str(), static_cast<int32_t>(utf8.size()));
  EXPECT_EQ(bytes, 0x7F * 1 + (0x800 - 0x80) * 2 + (0x10000 - 0x800) * 3);
  U16 back(all.size() + 1, kGuard16);
  const int32_t count = Utf8ToUnicode(back.data(), utf8.data(), static_cast<int32_t>(back.size()));
  EXPECT_EQ(count, static_cast<int32_t>(all.size()));
  EXPECT_EQ(back.substr(0, all.size()), all);
}

// ---------------------------------------------------------------------------------------------
// Numbers

TEST(UnicodeNumbers, ParseTable) {
  struct Case {
    U16 text;
    int32_t dec;
    int32_t hex;
  } const cases[] = {
      {u"12a3", 12, 0x12A3},
      {u"-5", -5, -5},
      {u"--5", 5, 5},
      {u"+7", 7, 7},
      {u"5-3", -53, -0x53},
      {u"", 0, 0},
      {u" 5", 0, 0},  // a space ends the scan at once
      {u"ffG", 0, 0xFF},
      {u"2147483647", INT32_MAX, 0x47483647},  // the hex value wraps in 32 bits
      {u"-2147483648", INT32_MIN, -0x47483648},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeAtoi(c.text.c_str()), c.dec);
    EXPECT_EQ(UnicodeHexAtoi(c.text.c_str()), c.hex);
  }
  EXPECT_EQ(UnicodeAtoi(nullptr), 0);
  // Out-of-range numbers wrap instead of overflowing.
  EXPECT_EQ(UnicodeAtoi(u"4294967296"), 0);
}

TEST(UnicodeNumbers, FormatTable) {
  struct Case {
    int32_t value;
    int base;
    U16 expected;
  } const cases[] = {
      {-305, 10, u"-305"},
      {0, 10, u"0"},
      {9, 10, u"9"},
      {10, 10, u"10"},
      {1000000000, 10, u"1000000000"},
      {INT32_MAX, 10, u"2147483647"},
      {INT32_MIN, 10, u"-2147483648"},
      {255, 16, u"ff"},
      {5, 2, u"101"},
      {INT32_MIN, 2, u"-10000000000000000000000000000000"},
      {42, 1, u"42"},  // an unusable base writes decimal
  };
  for (const auto& c : cases) {
    U16 dst(40, kGuard16);
    EXPECT_EQ(UnicodeItoa(c.value, dst.data(), c.base), dst.data());
    EXPECT_EQ(U16(dst.data()), c.expected);
    EXPECT_EQ(dst[c.expected.size() + 1], kGuard16);
  }
}

// ---------------------------------------------------------------------------------------------
// Folding and the case-insensitive search

TEST(UnicodeFold, Table) {
  const std::pair<char16_t, char16_t> cases[] = {
      {0x100, 0x101}, {0x101, 0x101}, {0x179, 0x17A}, {0x17A, 0x17A}, {0x17D, 0x17E}, {0xD7, 0xF7},
      {u'A', u'a'},   {u'Z', u'z'},   {u'a', u'a'},   {u'[', u'['},   {0xC0, 0xE0},   {0xDD, 0xFD},
      {0xDE, 0xDE},   {0x80, 0xE7},   {0x8E, 0xE4},   {0x90, 0xEB},   {0x9A, 0xFC},   {0x86, 0x86},
      {0x176, 0x177}, {0x177, 0x177}, {0x178, 0x178}, {0x4E2D, 0x4E2D}, {0xFFFF, 0xFFFF},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(UnicodeFoldCase(in), out) << std::hex << int{in};
}

// The plain definition: the first index where every folded character agrees.
int32_t ReferenceFind(const U16& pattern, const U16& text) {
  if (pattern.size() > text.size()) return pattern.empty() ? 0 : -1;
  for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    std::size_t j = 0;
    while (j < pattern.size() && UnicodeFoldCase(pattern[j]) == UnicodeFoldCase(text[i + j])) ++j;
    if (j == pattern.size()) return static_cast<int32_t>(i);
  }
  return -1;
}

TEST(UnicodeFind, TableOfCases) {
  const U16 longText = u"the quick brown fox jumps over the lazy dog and then BABBAB again";
  struct Case {
    U16 pattern;
    U16 text;
    int32_t expected;
  } const cases[] = {
      {u"ab", u"xAB", 1},
      {u"abc", u"ab", -1},
      {u"", u"anything", 0},
      {u"", u"", 0},
      {U16{0xC9}, U16{u'x', 0xE9}, 1},  // 0xC9 folds to 0xE9
      {U16{0x80}, U16{0xC7}, 0},         // through the pair table
      {u"LAZY", longText, 35},
      {u"babbab", longText, 53},
      {u"dog and then", longText, 40},
      {u"cat", longText, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeFindNoCase(c.pattern.c_str(), c.text.c_str()), c.expected);
    EXPECT_EQ(ReferenceFind(c.pattern, c.text), c.expected) << "the case table itself is wrong";
  }
  EXPECT_EQ(UnicodeFindNoCase(nullptr, u"x"), 0);
  EXPECT_EQ(UnicodeFindNoCase(u"x", nullptr), -1);
}

TEST(UnicodeFind, BoyerMooreAloneAgreesWithTheTable) {
  // The Boyer-Moore part that takes over on hard texts, on its own. The first rows are periodic
  // patterns where a too-long good-suffix shift would step over the match.
  const struct {
    U16 pattern;
    U16 text;
  } cases[] = {
      {u"bab", u"aaababbb"}, {u"abbb", u"babbbaabaa"}, {u"baab", u"bababaaaabaaabaab"}, {u"cbcb", u"cbabbbcbcbabcabbcbac"},
      {u"abba", u"babbbabba"}, {u"ab", u"xAB"}, {u"abc", u"ab"}, {u"", u"x"}, {U16{0xC9}, U16{u'x', 0xE9}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unicode_text_detail::FindNoCaseBoyerMoore(c.pattern.c_str(), c.text.c_str()),
              ReferenceFind(c.pattern, c.text));
  }
}

TEST(UnicodeFind, AgreesWithThePlainDefinitionOnRandomTexts) {
  // Small alphabets with folding pairs make many near matches and repeats. Every third round
  // builds the text from copies of the pattern's beginning, the hard case where the scan hands
  // over to Boyer-Moore part way.
  const U16 alphabets[] = {u"aA", u"abB", u"abcC", U16{u'a', 0x80, 0xC7, 0xE7, 0x100, 0x101}};
  std::mt19937 rng(12345);
  for (int round = 0; round < 20000; ++round) {
    const U16& alphabet = alphabets[static_cast<std::size_t>(round) % std::size(alphabets)];
    auto pick = [&] { return alphabet[rng() % alphabet.size()]; };
    const std::size_t m = 1 + rng() % (round % 50 == 0 ? 120 : 12);
    U16 pattern, text;
    for (std::size_t i = 0; i < m; ++i) pattern.push_back(pick());
    if (round % 3 == 0) {
      const std::size_t prefix = 1 + rng() % m;
      while (text.size() < 400) {
        text += pattern.substr(0, prefix);
        if (rng() % 4 == 0) text.push_back(pick());
      }
    } else {
      const std::size_t n = rng() % 160;
      for (std::size_t i = 0; i < n; ++i) text.push_back(pick());
    }
    // Plant the pattern sometimes, folded the other way.
    if (text.size() >= m && rng() % 2) {
      const std::size_t at = rng() % (text.size() - m + 1);
      for (std::size_t i = 0; i < m; ++i) text[at + i] = UnicodeFoldCase(pattern[i]);
    }
    const int32_t expected = ReferenceFind(pattern, text);
    ASSERT_EQ(UnicodeFindNoCase(pattern.c_str(), text.c_str()), expected) << "round " << round << " m " << m;
    ASSERT_EQ(unicode_text_detail::FindNoCaseBoyerMoore(pattern.c_str(), text.c_str()), expected)
        << "round " << round << " m " << m;
  }
}

TEST(UnicodeFind, HardTextHandsOverAndKeepsThePosition) {
  // Every position matches nine characters before failing: the scan gives the rest of the text
  // to Boyer-Moore, whose answer must still count from the text's start.
  const U16 pattern = u"aaaaaaaaab";
  const U16 text = U16(3000, u'a') + u"AAAAAAAAAB" + U16(50, u'a');
  EXPECT_EQ(UnicodeFindNoCase(pattern.c_str(), text.c_str()), 3000);
  EXPECT_EQ(UnicodeFindNoCase(pattern.c_str(), U16(3000, u'a').c_str()), -1);
}

TEST(UnicodeFind, LongPatternsAreSearchedToo) {
  U16 pattern(200, u'q');
  pattern[150] = u'X';
  U16 text = U16(300, u'Q') + pattern + u"tail";
  EXPECT_EQ(UnicodeFindNoCase(pattern.c_str(), text.c_str()), ReferenceFind(pattern, text));
  EXPECT_EQ(UnicodeFindNoCase(pattern.c_str(), U16(500, u'q').c_str()), -1);
}

// ---------------------------------------------------------------------------------------------
// Line breaks and the filter

TEST(UnicodeLineBreak, CjkRule) {
  struct Case {
    char16_t previous;
    char16_t next;
    bool expected;
  } const cases[] = {
      {u'a', u'b', false},      // two Latin letters
      {0x4E2D, 0x3002, false},  // an ideograph before the full stop
      {0x300C, 0x4E2D, false},  // an opening bracket before an ideograph
      {0x4E2D, 0x6587, true},   // two ideographs
      {0x4E2D, 0, true},        // the end of the text
      {0, 0, false},
      {0x4E2D, u'a', true},
      {u'(', 0x4E2D, false},
      {0x4E2D, 0x309A, true},  // just outside the sound-mark range
      {0x4E2D, 0x309D, false},
      {0x4E2D, 0xFF64, false},
      {0xAC00, 0xD7A3, true},  // Hangul
      {0xF900, 0xFAFF, true},
      {0xFB00, u'a', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnicodeCanBreak(c.previous, c.next), c.expected) << std::hex << int{c.previous} << " " << int{c.next};
  }
}

TEST(UnicodeFilter, LeavesCleanTextAsItWas) {
  // The 8-bit pass sees spaces in place of characters of 128 and above; they must not come back.
  U16 text{u'h', 0x00E9, u'l', 0x4E2D, u'o', 0x0080};
  const U16 before = text;
  UnicodeFilterText(text.data());
  EXPECT_EQ(text, before);
  UnicodeFilterText(nullptr);
}

}  // namespace
