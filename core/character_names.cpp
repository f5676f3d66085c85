/*
 * Decides whether a new character's name is acceptable, running the spelling tests first, then the
 * title prefixes and last the word tables. The result is 0 or the number of the first rule broken,
 * 1 to 5. Word lookups go through FindNoCase, whose match RefusedByWord counts only when it stands
 * between word boundaries.
 */
#include "core/character_names.h"

#include <array>
#include <cctype>
#include <cstring>
#include <span>

namespace {

constexpr int kMaxPattern = 99;

// Skill ranks and trades, with the two rulers of the world in their alphabetical places.
constexpr const char* kRankAndTradeWords[] = {
    "Adept",   "Alchemist", "Aldric",     "Aldrick",  "Apprentice", "Archer",   "Assassin", "Bard",
    "Beggar",  "Bowyer",    "Carpenter",  "Chef",     "Expert",     "Fisherman", "Grandmaster", "Healer",
    "Journeyman", "Mage",   "Master",     "Medium",   "Merchant",   "Morwen",   "Morwenna", "Neophyte",
    "Novice",  "Ranger",    "Rogue",      "Scholar",  "Smith",      "Tailor",   "Tinker",   "Warrior",
};
// The makers of the program and of its products.
constexpr const char* kMakerWords[] = {"Pellanworks", "Pellan", "Kestra", "KestraOnline", "Kestrel", "Revavizo"};
constexpr const char* kObsceneWords1[] = {
    "fuck",  "fucker",    "fucking", "motherfucker", "shit",   "shithead", "bullshit", "cunt",
    "cock",  "cocksucker", "dick",   "dickhead",     "prick",  "pussy",    "twat",     "wanker",
    "bollocks", "bastard", "bitch",  "asshole",      "arsehole", "whore",  "slut",
};
constexpr const char* kObsceneWords2[] = {
    "ass",  "arse",  "tits",    "titties", "boobs", "penis",   "vagina", "dildo",     "jizz",     "cum",   "spunk",
    "piss", "crap",  "damn",    "goddamn", "bugger", "bellend", "knob",  "knobhead", "douche", "douchebag", "skank",
};
// Adjacent string literals join when a comma is left out, which would silently lose a word; these
// counts turn that into a compile error and must be changed along with the tables.
static_assert(std::size(kRankAndTradeWords) == 32 && std::size(kMakerWords) == 6 && std::size(kObsceneWords1) == 23 &&
              std::size(kObsceneWords2) == 22);

// Compared as bare prefixes with no word boundary, so "Ladybird" is refused as well as "Lady Ann".
constexpr const char* kTitlePrefixes[] = {"Lord", "Lady", "GM", "Counselor", "Seer"};

unsigned char Low(char c) { return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsJoiner(char c) { return c == ' ' || c == '\'' || c == '.' || c == '-'; }

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++prefix, ++text)
    if (!*text || Low(*text) != Low(*prefix)) return false;
  return true;
}

// "Mage" refuses "Ann Mage", found at 4 after a space and before the end, but not "Magellan",
// where "l" follows.
bool RefusedByWord(const char* name, const char* word) {
  int at = FindNoCase(word, name);
  if (at < 0) return false;
  if (at > 0 && !IsJoiner(name[at - 1])) return false;
  char after = name[at + std::strlen(word)];
  return after == 0 || IsJoiner(after);
}

}  // namespace

int FindNoCase(const char* pattern, const char* text) {
  if (!pattern || !text) return -1;
  const int m = static_cast<int>(std::strlen(pattern));
  const int n = static_cast<int>(std::strlen(text));
  // The length limit keeps p and the shift tables, which are sized by kMaxPattern, in bounds.
  if (m > n || m > kMaxPattern) return -1;
  if (m == 0) return 0;
  unsigned char p[kMaxPattern];
  for (int i = 0; i < m; ++i) p[i] = Low(pattern[i]);

  // Bad-character rule: the last position of each byte in the pattern.
  std::array<int, 256> last;
  // A byte absent from the pattern keeps -1, which moves the pattern wholly past it.
  last.fill(-1);
  for (int i = 0; i < m; ++i) last[p[i]] = i;

  // Good-suffix rule (the strong form, from the border table).
  std::array<int, kMaxPattern + 1> border{}, shift{};
  // border[i] is where the widest border of the suffix starting at i begins; a mismatch while
  // extending it sets shift[j]. For "abab" the finished shift table is 2, 2, 2, 4, 1.
  int i = m, j = m + 1;
  border[i] = j;
  while (i > 0) {
    while (j <= m && p[i - 1] != p[j - 1]) {
      if (shift[j] == 0) shift[j] = j - i;
      j = border[j];
    }
    --i;
    --j;
    border[i] = j;
  }
  j = border[0];
  // Entries still 0 have no usable inner repeat, so they take the widest border of the whole
  // pattern that fits in the matched part.
  for (i = 0; i <= m; ++i) {
    if (shift[i] == 0) shift[i] = j;
    if (i == j) j = border[j];
  }

  int s = 0;
  while (s <= n - m) {
    int k = m - 1;
    while (k >= 0 && p[k] == Low(text[s + k])) --k;
    if (k < 0) return s;
    // bad is negative when the text byte last occurs right of k in the pattern; shift is at least
    // 1, so the search still advances.
    int bad = k - last[Low(text[s + k])];
    s += bad > shift[k + 1] ? bad : shift[k + 1];
  }
  return -1;
}

int CheckCharacterName(const char* name) {
  if (!name || !IsLetter(name[0])) return 1;
  for (const char* c = name; *c; ++c) {
    if (!IsLetter(*c) && !IsJoiner(*c)) return 2;
    if (IsJoiner(*c) && IsJoiner(c[1])) return 3;
  }
  for (const char* t : kTitlePrefixes)
    if (StartsWithNoCase(name, t)) return 4;
  const std::span<const char* const> tables[] = {kRankAndTradeWords, kMakerWords, kObsceneWords1, kObsceneWords2};
  for (const auto& table : tables)
    for (const char* w : table)
      if (RefusedByWord(name, w)) return 5;
  return 0;
}
