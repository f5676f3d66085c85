#include "core/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/speech_filters.h"

namespace {

constexpr char16_t kEmpty[1] = {0};

inline const char16_t* OrEmpty(const char16_t* s) { return s ? s : kEmpty; }
inline const char* OrEmpty(const char* s) { return s ? s : ""; }

inline char16_t FoldAsciiLetter(char16_t ch) {
  return (ch >= u'A' && ch <= u'Z') ? static_cast<char16_t>(ch + 0x20) : ch;
}

inline char16_t WidenSigned(char byte) {
  return static_cast<char16_t>(static_cast<signed char>(byte));
}

inline char16_t WidenUnsigned(char byte) { return static_cast<char16_t>(static_cast<unsigned char>(byte)); }

// Everything at or above this folds to itself.
constexpr char16_t kFoldLimit = 0x180;

constexpr char16_t FoldOne(char16_t ch) {
  constexpr char16_t kPairs[][2] = {
      {0x80, 0xC7}, {0x81, 0xFC}, {0x82, 0xE9}, {0x83, 0xE3}, {0x84, 0xE4}, {0x85, 0xE0}, {0x87, 0xE7},
      {0x88, 0xEA}, {0x89, 0xEB}, {0x8A, 0xE8}, {0x8B, 0xEF}, {0x8C, 0xEE}, {0x8E, 0xC4}, {0x90, 0xEB},
      {0x93, 0xF4}, {0x94, 0xF6}, {0x96, 0xFB}, {0x97, 0xF9}, {0x99, 0xD6}, {0x9A, 0xDC},
  };
  for (const auto& pair : kPairs) {
    if (pair[0] == ch) {
      ch = pair[1];
      break;
    }
  }
  if ((ch >= 0x41 && ch <= 0x5A) || (ch >= 0xC0 && ch <= 0xDD)) return static_cast<char16_t>(ch + 0x20);
  if (ch >= 0x100 && ch <= 0x176) return static_cast<char16_t>(ch | 1);
  if (ch >= 0x179 && ch <= 0x17D) return static_cast<char16_t>((ch + 1) & ~1);
  return ch;
}

constexpr std::array<char16_t, kFoldLimit> MakeFoldTable() {
  std::array<char16_t, kFoldLimit> table{};
  for (unsigned ch = 0; ch < kFoldLimit; ++ch) table[ch] = FoldOne(static_cast<char16_t>(ch));
  return table;
}

constexpr std::array<char16_t, kFoldLimit> kFoldTable = MakeFoldTable();

inline char16_t Fold(char16_t ch) { return ch < kFoldLimit ? kFoldTable[ch] : ch; }

// Patterns up to this length get the Boyer-Moore tables (on the stack). Longer ones, far longer
// than any filter word, are searched by the plain scan alone.
constexpr int32_t kTablePatternLimit = 96;

// Boyer-Moore over folded characters; `folded` is the folded pattern (m <= kTablePatternLimit),
// n the text's length. The bad-character table has one entry per low byte of the folded
// character, holding the smallest shift of all pattern characters sharing that byte: one table
// read per character as with a full 65536-entry table, and a safe (never too long) shift, for 256
// bytes to set up per call.
int32_t BoyerMooreFolded(const char16_t* folded, int32_t m, const char16_t* text, int32_t n) {
  if (n < m) return -1;
  uint8_t bad[256];
  std::memset(bad, m, sizeof bad);
  for (int32_t j = 0; j < m; ++j) bad[folded[j] & 0xFF] = static_cast<uint8_t>(m - 1 - j);

  // good[l]: the shift after l characters matched from the end and a mismatch. A shift k is a
  // candidate when the pattern moved k agrees on exactly those l characters and differs on the
  // next (agree == l), or when the moved pattern agrees on its whole overlap (agree == m - k),
  // which serves every l from m - k on.
  uint8_t good[kTablePatternLimit];
  std::memset(good, m, static_cast<std::size_t>(m));
  for (int32_t k = m - 1; k >= 1; --k) {
    int32_t agree = 0;
    while (agree < m - k && folded[m - 1 - agree] == folded[m - 1 - k - agree]) ++agree;
    if (agree < m - k) {
      good[agree] = std::min<uint8_t>(good[agree], static_cast<uint8_t>(k));
    } else {
      for (int32_t l = m - k; l < m; ++l) good[l] = std::min<uint8_t>(good[l], static_cast<uint8_t>(k));
    }
  }

  int32_t pos = m - 1;
  while (pos < n) {
    int32_t l = 0;
    while (l < m && folded[m - 1 - l] == Fold(text[pos - l])) ++l;
    if (l == m) return pos - (m - 1);
    const int32_t badShift = bad[Fold(text[pos - l]) & 0xFF] - l;
    pos += std::max<int32_t>(badShift, good[l]);
  }
  return -1;
}

// Boyer-Moore on a raw pattern of at most kTablePatternLimit characters.
int32_t BoyerMooreRaw(const char16_t* pattern, const char16_t* text) {
  char16_t folded[kTablePatternLimit];
  int32_t m = 0;
  while (m < kTablePatternLimit && pattern[m]) {
    folded[m] = Fold(pattern[m]);
    ++m;
  }
  return BoyerMooreFolded(folded, m, text, UnicodeStrLen(text));
}

// The search: a scan for the pattern's first character, each hit checked in place. On ordinary
// text this touches every character about once and needs no set-up, which beats building tables
// for the short texts and words of the filter. Text that keeps matching long prefixes of the
// pattern (the scan's quadratic case) hands the rest of the search to Boyer-Moore once the checks
// have cost more than twice the text so far (patterns too long for its tables stay with the scan).
int32_t ScanFolded(const char16_t* pattern, const char16_t* text, bool mayHandOver) {
  const char16_t first = Fold(pattern[0]);
  int64_t work = 0;
  for (int32_t i = 0;; ++i) {
    const char16_t c = text[i];
    if (Fold(c) != first) {
      if (!c) return -1;
      continue;
    }
    // The text's terminator folds to 0, which no pattern character does: the check stops there.
    int32_t j = 1;
    while (pattern[j] && Fold(text[i + j]) == Fold(pattern[j])) ++j;
    if (!pattern[j]) return i;
    if (!text[i + j]) return -1;  // the text ended inside the pattern: no later start fits
    work += j;
    if (mayHandOver && work > 2 * int64_t{i} + 128) {
      if (UnicodeStrLen(pattern) > kTablePatternLimit) {
        mayHandOver = false;
        continue;
      }
      const int32_t found = BoyerMooreRaw(pattern, text + i);
      return found < 0 ? -1 : i + found;
    }
  }
}

bool IsCjk(char16_t ch) {
  return (ch >= 0x3000 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7A3) || (ch >= 0xF900 && ch <= 0xFAFF);
}

// Characters that may not end a line (opening marks and currency signs).
bool MayNotEndLine(char16_t ch) {
  static constexpr char16_t kList[] = {0x22,   0x24,   0x27,   0x28,   0x5B,   0x5C,   0x7B,   0xA3,
                                       0xA5,   0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0xFF04,
                                       0xFF08, 0xFF3B, 0xFF5B, 0xFF62, 0xFFE1, 0xFFE5};
  return std::binary_search(std::begin(kList), std::end(kList), ch);
}

// Characters that may not begin a line (closing marks, punctuation, sound marks).
bool MayNotBeginLine(char16_t ch) {
  if ((ch >= 0x309B && ch <= 0x309E) || (ch >= 0xFF63 && ch <= 0xFF65)) return true;
  static constexpr char16_t kList[] = {
      0x21,   0x22,   0x25,   0x27,   0x29,   0x2C,   0x2E,   0x3A,   0x3B,   0x3F,   0x5D,   0x7D,
      0xA2,   0xB0,   0x2030, 0x2032, 0x2033, 0x2103, 0x3001, 0x3002, 0x3005, 0x3009, 0x300B, 0x300D,
      0x300F, 0x3011, 0x3015, 0x30FB, 0x30FD, 0x30FE, 0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A,
      0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF61, 0xFF9E, 0xFF9F, 0xFFE0};
  return std::binary_search(std::begin(kList), std::end(kList), ch);
}

template <typename Digit>
int32_t ParseSigned(const char16_t* s, uint32_t base, Digit digit) {
  uint32_t value = 0;
  bool negative = false;
  for (s = OrEmpty(s); *s; ++s) {
    if (*s == u'-') {
      negative = !negative;
    } else if (*s != u'+') {
      const int d = digit(*s);
      if (d < 0) break;
      value = value * base + static_cast<uint32_t>(d);
    }
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

int32_t UnicodeStrLen(const char16_t* s) {
  if (!s) return 0;
  const char16_t* p = s;
  while (*p) ++p;
  return static_cast<int32_t>(p - s);
}

int UnicodeStrCmp(const char16_t* a, const char16_t* b) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

int UnicodeStrICmp(const char16_t* a, const char16_t* b) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  // Written so that the compiler folds without branches; only the loop's end is a branch.
  while (*a && FoldAsciiLetter(*a) == FoldAsciiLetter(*b)) {
    ++a;
    ++b;
  }
  const char16_t fa = FoldAsciiLetter(*a);
  const char16_t fb = FoldAsciiLetter(*b);
  return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

int UnicodeStrNICmp(const char16_t* a, const char16_t* b, int32_t n) {
  a = OrEmpty(a);
  b = OrEmpty(b);
  for (int32_t i = 0; i < n; ++i) {
    const char16_t fa = FoldAsciiLetter(a[i]);
    const char16_t fb = FoldAsciiLetter(b[i]);
    if (fa != fb) return fa < fb ? -1 : 1;
    if (!fa) return 0;
  }
  return 0;
}

char16_t* UnicodeStrCpy(char16_t* dst, const char16_t* src) {
  if (!dst) return dst;
  src = OrEmpty(src);
  char16_t* p = dst;
  while ((*p++ = *src++) != 0) {
  }
  return dst;
}

char16_t* UnicodeStrNCpy(char16_t* dst, const char16_t* src, int32_t n) {
  if (!dst || !src) return dst;
  int32_t i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

char16_t* UnicodeStrDup(const char16_t* s) {
  if (!s) return nullptr;
  const int32_t len = UnicodeStrLen(s);
  auto* copy = new char16_t[static_cast<std::size_t>(len) + 1];
  std::memcpy(copy, s, (static_cast<std::size_t>(len) + 1) * sizeof(char16_t));
  return copy;
}

char16_t* UnicodeStrCat(char16_t* dst, const char16_t* src) {
  if (!dst) return dst;
  UnicodeStrCpy(dst + UnicodeStrLen(dst), src);
  return dst;
}

char16_t* UnicodeStrCatN(char16_t* dst, const char16_t* src, int32_t size) {
  if (!dst || size <= 0) return dst;
  src = OrEmpty(src);
  const int32_t limit = size - 1;
  int32_t len = 0;
  while (len < limit && dst[len]) ++len;
  while (len < limit && *src) dst[len++] = *src++;
  dst[len] = 0;
  return dst;
}

char16_t* UnicodeStrCatAscii(char16_t* dst, const char* src8) {
  if (!dst) return dst;
  AsciiToUnicodeSigned(dst + UnicodeStrLen(dst), src8);
  return dst;
}

void AsciiToUnicode(char16_t* dst, const char* src8) {
  if (!dst) return;
  src8 = OrEmpty(src8);
  while ((*dst++ = WidenUnsigned(*src8++)) != 0) {
  }
}

void AsciiToUnicodeN(char16_t* dst, const char* src8, int32_t n) {
  if (!dst || !src8) return;
  int32_t i = 0;
  for (; i < n && src8[i]; ++i) dst[i] = WidenUnsigned(src8[i]);
  dst[i] = 0;
}

void AsciiToUnicodeSigned(char16_t* dst, const char* src8) {
  if (!dst) return;
  src8 = OrEmpty(src8);
  while ((*dst++ = WidenSigned(*src8++)) != 0) {
  }
}

void UnicodeToAscii(char* dst8, const char16_t* s) {
  if (!dst8) return;
  s = OrEmpty(s);
  while ((*dst8++ = static_cast<char>(UnicodeCharToByte(*s++))) != 0) {
  }
}

void UnicodeToAsciiStrict(char* dst8, const char16_t* s) {
  if (!dst8) return;
  for (s = OrEmpty(s); *s; ++s) {
    if (*s < 128) *dst8++ = static_cast<char>(*s);
  }
  *dst8 = 0;
}

int32_t Utf8ToUnicode(char16_t* dst, const char* src8, int32_t n) {
  if (!dst || n <= 0) return 0;
  const auto* s = reinterpret_cast<const uint8_t*>(OrEmpty(src8));
  char16_t* out = dst;
  char16_t* const end = dst + n;
  while (out < end) {
    const uint32_t lead = s[0];
    uint32_t ch;
    if (lead - 1u < 0x7Fu) {
      // A run of ASCII in its own tight loop.
      const uint8_t* run = s;
      do {
        *out++ = static_cast<char16_t>(*run++);
      } while (out < end && static_cast<uint32_t>(*run - 1u) < 0x7Fu);
      s = run;
      continue;
    }
    if (!lead) break;
    if (lead >= 0xE0) {
      if (!s[1] || !s[2]) break;
      ch = ((lead & 0x0F) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] - 0x80u);
      s += 3;
    } else {
      if (!s[1]) break;
      ch = ((lead & 0x1F) << 6) | (s[1] - 0x80u);
      s += 2;
    }
    *out = static_cast<char16_t>(ch);
    if (!*out) break;  // a sequence that decodes to 0 ends the text too
    ++out;
  }
  if (out < end) *out = 0;
  return static_cast<int32_t>(out - dst);
}

int32_t Utf8ToUnicodeBounded(char16_t* dst, int32_t dstSize, const char* src8, std::size_t srcSize) {
  if (!dst || dstSize <= 0) return 0;
  if (!src8) srcSize = 0;
  const auto* s = reinterpret_cast<const uint8_t*>(src8);
  std::size_t i = 0;
  int32_t out = 0;
  while (out < dstSize - 1 && i < srcSize && s[i]) {
    const uint32_t lead = s[i];
    uint32_t ch;
    if (lead < 0x80) {
      ch = lead;
      i += 1;
    } else if (lead >= 0xE0) {
      if (srcSize - i < 3 || !s[i + 1] || !s[i + 2]) break;
      ch = ((lead & 0x0F) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] - 0x80u);
      i += 3;
    } else {
      if (srcSize - i < 2 || !s[i + 1]) break;
      ch = ((lead & 0x1F) << 6) | (s[i + 1] - 0x80u);
      i += 2;
    }
    dst[out] = static_cast<char16_t>(ch);
    if (!dst[out]) break;  // a sequence that decodes to 0 ends the text too
    ++out;
  }
  dst[out] = 0;
  return out;
}

int32_t UnicodeToUtf8(char* dst8, const char16_t* s, int32_t size) {
  if (!dst8 || size <= 0) return 0;
  s = OrEmpty(s);
  char* out = dst8;
  char* const end = dst8 + (size - 1);  // the last byte is kept for the terminator
  for (;;) {
    const uint32_t ch = *s;
    if (ch - 1u < 0x7Fu) {
      if (out == end) break;
      // A run of ASCII in its own tight loop.
      do {
        *out++ = static_cast<char>(*s++);
      } while (out < end && static_cast<uint32_t>(*s - 1u) < 0x7Fu);
      continue;
    }
    if (!ch) break;
    if (ch < 0x800) {
      if (end - out < 2) break;
      out[0] = static_cast<char>(0xC0 | (ch >> 6));
      out[1] = static_cast<char>(0x80 | (ch & 0x3F));
      out += 2;
    } else {
      if (end - out < 3) break;
      out[0] = static_cast<char>(0xE0 | (ch >> 12));
      out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out[2] = static_cast<char>(0x80 | (ch & 0x3F));
      out += 3;
    }
    ++s;
  }
  *out = 0;
  return static_cast<int32_t>(out - dst8);
}

int32_t UnicodeAtoi(const char16_t* s) {
  return ParseSigned(s, 10, [](char16_t ch) { return UnicodeIsDigit(ch) ? ch - u'0' : -1; });
}

int32_t UnicodeHexAtoi(const char16_t* s) {
  return ParseSigned(s, 16, [](char16_t ch) {
    if (UnicodeIsDigit(ch)) return ch - u'0';
    if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
    return -1;
  });
}

char16_t* UnicodeItoa(int32_t value, char16_t* dst, int base) {
  if (!dst) return dst;
  if (base < 2 || base > 16) base = 10;
  const uint64_t b = static_cast<uint64_t>(base);
  char16_t* p = dst;
  // The magnitude in 64 bits, so that INT32_MIN has one too.
  int64_t wide = value;
  if (wide < 0) {
    *p++ = u'-';
    wide = -wide;
  }
  uint64_t rest = static_cast<uint64_t>(wide);
  uint64_t divisor = 1;
  while (rest / divisor >= b) divisor *= b;
  for (; divisor; divisor /= b) {
    *p++ = u"0123456789abcdef"[rest / divisor];
    rest %= divisor;
  }
  *p = 0;
  return dst;
}

char16_t UnicodeFoldCase(char16_t ch) { return Fold(ch); }

int32_t UnicodeFindNoCase(const char16_t* pattern, const char16_t* text) {
  pattern = OrEmpty(pattern);
  text = OrEmpty(text);
  if (!pattern[0]) return 0;
  return ScanFolded(pattern, text, true);
}

namespace unicode_text_detail {

int32_t FindNoCaseBoyerMoore(const char16_t* pattern, const char16_t* text) {
  pattern = OrEmpty(pattern);
  text = OrEmpty(text);
  if (!pattern[0]) return 0;
  if (UnicodeStrLen(pattern) > kTablePatternLimit) return ScanFolded(pattern, text, false);
  return BoyerMooreRaw(pattern, text);
}

}  // namespace unicode_text_detail

void UnicodeFilterText(char16_t* s) {
  if (!s) return;
  const int32_t n = UnicodeStrLen(s);
  std::string narrow(static_cast<std::size_t>(n), ' ');
  for (int32_t i = 0; i < n; ++i) {
    if (s[i] < 128) narrow[static_cast<std::size_t>(i)] = static_cast<char>(s[i]);
  }
  MaskObsceneWordsA(narrow.data());
  for (int32_t i = 0; i < n; ++i) {
    const char16_t masked = WidenUnsigned(narrow[static_cast<std::size_t>(i)]);
    if (s[i] < 128 && masked != s[i]) s[i] = masked;
  }
  MaskObsceneWords(s);
}

bool UnicodeCanBreak(char16_t previous, char16_t next) {
  if (!IsCjk(previous) && !IsCjk(next)) return false;
  if (previous == 0 || next == 0) return true;
  if (MayNotEndLine(previous)) return false;
  if (MayNotBeginLine(next)) return false;
  return true;
}
