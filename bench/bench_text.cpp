// The 16-bit text functions against plain reference loops over the same texts: comparison with and
// without case, the case-insensitive find of the obscenity filter, and UTF-8 both ways.
//
//   taskset -c 5 ./build/bench/bench_text --benchmark_enable_random_interleaving=true
//       --benchmark_repetitions=15 --benchmark_min_time=0.1   (one command line)
// On a busy machine compare the fastest repetition of each (the JSON output lists them all).
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/unicode_text.h"

namespace {

using U16 = std::u16string;

// ---- reference loops: the obvious code, each written for itself --------------------------------
// Kept out of line like the library's functions, so that both sides pay one call per text.

[[gnu::noinline]] int RefStrCmp(const char16_t* a, const char16_t* b) {
  // Testing `*a` alone is enough: if b ends first, its zero differs from `*a` and the loop stops.
  // "abc" against "ab" leaves 'c' and 0, so the result is 1.
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

// Folds A to Z alone: 'Q' (81) becomes 'q' (113), while 0xC9 and 0xE9 stay different.
char16_t RefLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

[[gnu::noinline]] int RefStrICmp(const char16_t* a, const char16_t* b) {
  while (*a && RefLower(*a) == RefLower(*b)) {
    ++a;
    ++b;
  }
  // The order comes from the folded characters: "B" against "a" gives 1 here but -1 in RefStrCmp.
  const char16_t la = RefLower(*a);
  const char16_t lb = RefLower(*b);
  return la < lb ? -1 : (la > lb ? 1 : 0);
}

// The same fold as the library, from its own table, inlined into the reference search.
const std::array<char16_t, 0x180>& RefFoldTable() {
  static const std::array<char16_t, 0x180> table = [] {
    std::array<char16_t, 0x180> t{};
    // The entries come from UnicodeFoldCase itself, so the timing compares the search loops and
    // not two different ideas of case.
    for (unsigned c = 0; c < t.size(); ++c) t[c] = UnicodeFoldCase(static_cast<char16_t>(c));
    return t;
  }();
  return table;
}

// Characters from 0x180 up, such as 0x4E2D, would index past the table, so they pass through
// unfolded.
inline char16_t RefFold(const std::array<char16_t, 0x180>& t, char16_t c) { return c < 0x180 ? t[c] : c; }

[[gnu::noinline]] int32_t RefFindNoCase(const char16_t* pattern, const char16_t* text) {
  // Fetched once per search, so the static's initialization check isn't repeated for each
  // character.
  const auto& t = RefFoldTable();
  // An empty pattern matches at 0 even in an empty text, where the loop below would never run and
  // the result would be -1.
  if (!*pattern) return 0;
  // Tries each start in turn. "trink" in "Trinsic trinket" matches four characters at 0, fails on
  // 'k' against 's', and is found at 8.
  for (int32_t i = 0; text[i]; ++i) {
    int32_t j = 0;
    while (pattern[j] && text[i + j] && RefFold(t, pattern[j]) == RefFold(t, text[i + j])) ++j;
    // The inner loop also stops at the end of the text, so only a used-up pattern counts as a
    // match.
    if (!pattern[j]) return i;
  }
  return -1;
}

[[gnu::noinline]] int32_t RefToUtf8(char* dst, const char16_t* s, int32_t size) {
  int32_t i = 0;
  for (; *s; ++s) {
    const uint32_t c = *s;
    // Each 16-bit unit is encoded on its own, so three bytes is the longest form: 0xE9 gives C3
    // A9, and 0x4E2D gives E4 B8 AD.
    const int32_t need = c < 0x80 ? 1 : (c < 0x800 ? 2 : 3);
    // Keeps one byte for the terminator and drops a character that doesn't fit whole. With size 4,
    // 'a' followed by 0x4E2D stops at 1 + 3 > 3 and returns 1.
    if (i + need > size - 1) break;
    if (need == 1) {
      dst[i++] = static_cast<char>(c);
    } else if (need == 2) {
      dst[i++] = static_cast<char>(0xC0 | (c >> 6));
      dst[i++] = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      dst[i++] = static_cast<char>(0xE0 | (c >> 12));
      dst[i++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      dst[i++] = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  // Written even when nothing fitted, so size must be at least 1.
  dst[i] = 0;
  return i;
}

[[gnu::noinline]] int32_t RefFromUtf8(char16_t* dst, const char* src, int32_t n) {
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  int32_t out = 0;
  while (out < n && *s) {
    uint32_t c = *s;
    if (c < 0x80) {
      s += 1;
    } else if (c >= 0xE0) {
      // A sequence cut off by the terminator ends the decoding before s can step past the zero;
      // `s[2]` is read only when `s[1]` isn't zero.
      if (!s[1] || !s[2]) break;
      // E4 B8 AD gives 4 << 12, 0x38 << 6 and 0x2D, together 0x4E2D.
      c = ((c & 0x0F) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
      s += 3;
    } else {
      if (!s[1]) break;
      c = ((c & 0x1F) << 6) | (s[1] & 0x3Fu);
      s += 2;
    }
    dst[out++] = static_cast<char16_t>(c);
  }
  // A completely filled buffer gets no terminator, so a caller must then rely on the returned
  // count.
  if (out < n) dst[out] = 0;
  return out;
}

// ---- the texts --------------------------------------------------------------------------------

const char16_t* const kWords[] = {u"Britain", u"britannia", u"Moonglow", u"moonstone", u"Sword", u"sWORD",
                                  u"Trinsic", u"trinket",   u"Vesper",   u"vespers",   u"Yew",   u"yewwood",
                                  u"Skara",   u"Jhelom",    u"Minoc",    u"minocMine", u"Cove",  u"covetous"};

// Pairs of names and option keys as the windows compare them: many share a prefix or differ in case.
const std::vector<std::pair<U16, U16>>& ComparePairs() {
  static const std::vector<std::pair<U16, U16>> pairs = [] {
    std::vector<std::pair<U16, U16>> v;
    // The fixed seed gives both sides of each comparison the same pairs in every run.
    std::mt19937 rng(7);
    for (int i = 0; i < 512; ++i) {
      U16 a = U16(kWords[rng() % std::size(kWords)]) + u" of " + kWords[rng() % std::size(kWords)];
      // About two thirds of the pairs start as copies, which makes a comparison run the whole
      // length.
      U16 b = rng() % 3 ? a : U16(kWords[rng() % std::size(kWords)]) + u" of the realm";
      // Every text here ends in a letter, so flipping 0x20 changes just its case ('n' to 'N').
      // Such a copy is equal without case and differs with case only at its last character.
      if (rng() % 2) b.back() = static_cast<char16_t>(b.back() ^ 0x20);
      v.emplace_back(a, b);
    }
    return v;
  }();
  return pairs;
}

// Speech lines (short) and book pages (long) with some Latin-1 and CJK characters.
U16 MakeText(std::mt19937& rng, std::size_t length) {
  static const char16_t kExtra[] = {0xE9, 0xC9, 0xFC, 0x4E2D, 0x6587, 0x3002, 0x101};
  U16 text;
  while (text.size() < length) {
    if (rng() % 9 == 0) text.push_back(kExtra[rng() % std::size(kExtra)]);
    text += kWords[rng() % std::size(kWords)];
    text.push_back(u' ');
  }
  // Cuts the last word if need be: the buffers of EncodeAll and DecodeAll are sized for exactly
  // this length.
  text.resize(length);
  return text;
}

const std::vector<U16>& Texts(std::size_t length) {
  // A map doesn't move its elements on insertion, so references returned earlier stay valid when
  // another length is added.
  static std::map<std::size_t, std::vector<U16>> byLength;
  std::vector<U16>& texts = byLength[length];
  if (texts.empty()) {
    // Seeding with the length makes the texts independent of which benchmark asks first.
    std::mt19937 rng(static_cast<unsigned>(length));
    for (int i = 0; i < 64; ++i) texts.push_back(MakeText(rng, length));
  }
  return texts;
}

// Filter-like words: mostly absent, some present in other case.
const char16_t* const kPatterns[] = {u"darn", u"HECK", u"blast", u"moonSTONE", u"trink", u"zounds", u"yewwoo",
                                     u"gadzooks"};

// ---- the benchmarks ---------------------------------------------------------------------------

template <int (*Cmp)(const char16_t*, const char16_t*)>
void CompareAll(benchmark::State& state) {
  const auto& pairs = ComparePairs();
  for (auto _ : state) {
    int sum = 0;
    for (const auto& [a, b] : pairs) sum += Cmp(a.c_str(), b.c_str());
    // Uses the sum, so the compiler can't discard the comparisons as dead work.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
}

void BM_StrCmp_Ours(benchmark::State& s) { CompareAll<UnicodeStrCmp>(s); }
void BM_StrCmp_Reference(benchmark::State& s) { CompareAll<RefStrCmp>(s); }
void BM_StrICmp_Ours(benchmark::State& s) { CompareAll<UnicodeStrICmp>(s); }
void BM_StrICmp_Reference(benchmark::State& s) { CompareAll<RefStrICmp>(s); }

template <int32_t (*Find)(const char16_t*, const char16_t*)>
void FindAll(benchmark::State& state) {
  const auto& texts = Texts(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    int32_t sum = 0;
    for (const auto& text : texts) {
      for (const char16_t* pattern : kPatterns) sum += Find(pattern, text.c_str());
    }
    benchmark::DoNotOptimize(sum);
  }
  // One item is one pattern sought in one text, whatever its length, so item rates compare only
  // between runs with the same argument.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size() * std::size(kPatterns)));
}

void BM_FindNoCase_Ours(benchmark::State& s) { FindAll<UnicodeFindNoCase>(s); }
void BM_FindNoCase_Reference(benchmark::State& s) { FindAll<RefFindNoCase>(s); }

template <int32_t (*Encode)(char*, const char16_t*, int32_t)>
void EncodeAll(benchmark::State& state) {
  const auto& texts = Texts(static_cast<std::size_t>(state.range(0)));
  // Three bytes per character plus the terminator, 121 for 40 characters, so the encoder never
  // stops early for lack of room.
  std::vector<char> out(static_cast<std::size_t>(state.range(0)) * 3 + 1);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& text : texts) bytes += Encode(out.data(), text.c_str(), static_cast<int32_t>(out.size()));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(bytes);
}

void BM_ToUtf8_Ours(benchmark::State& s) { EncodeAll<UnicodeToUtf8>(s); }
void BM_ToUtf8_Reference(benchmark::State& s) { EncodeAll<RefToUtf8>(s); }

template <int32_t (*Decode)(char16_t*, const char*, int32_t)>
void DecodeAll(benchmark::State& state) {
  const auto& texts = Texts(static_cast<std::size_t>(state.range(0)));
  std::vector<std::string> encoded;
  for (const auto& text : texts) {
    std::string bytes(text.size() * 3 + 1, '\0');
    // Encoded by the library for both decoders, outside the timed loop, so they read identical
    // bytes.
    bytes.resize(static_cast<std::size_t>(UnicodeToUtf8(bytes.data(), text.c_str(), static_cast<int32_t>(bytes.size()))));
    encoded.push_back(bytes);
  }
  // The extra element leaves room for the terminating zero after a full-length text.
  std::vector<char16_t> out(static_cast<std::size_t>(state.range(0)) + 1);
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const auto& text : encoded) {
      Decode(out.data(), text.c_str(), static_cast<int32_t>(out.size()));
      // Counts the UTF-8 bytes read, as EncodeAll counts those written, so both directions report
      // throughput in the same unit.
      bytes += static_cast<int64_t>(text.size());
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(bytes);
}

void BM_FromUtf8_Ours(benchmark::State& s) { DecodeAll<Utf8ToUnicode>(s); }
void BM_FromUtf8_Reference(benchmark::State& s) { DecodeAll<RefFromUtf8>(s); }

}  // namespace

BENCHMARK(BM_StrCmp_Ours);
BENCHMARK(BM_StrCmp_Reference);
BENCHMARK(BM_StrICmp_Ours);
BENCHMARK(BM_StrICmp_Reference);
// The arguments are text lengths in characters; each pair of benchmarks needs the same ones to be
// comparable.
BENCHMARK(BM_FindNoCase_Ours)->Arg(16)->Arg(40)->Arg(1000);
BENCHMARK(BM_FindNoCase_Reference)->Arg(16)->Arg(40)->Arg(1000);
BENCHMARK(BM_ToUtf8_Ours)->Arg(40)->Arg(1000);
BENCHMARK(BM_ToUtf8_Reference)->Arg(40)->Arg(1000);
BENCHMARK(BM_FromUtf8_Ours)->Arg(40)->Arg(1000);
BENCHMARK(BM_FromUtf8_Reference)->Arg(40)->Arg(1000);
