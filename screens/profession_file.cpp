/*
 * Turns the bytes of a profession list into records and joins them into a tree. ParseProfessions
 * cuts the bytes into lines, starts a fresh record at a begin marker, hands the lines inside to
 * ApplyKey and keeps the record at its end marker. LinkProfessionParents runs afterwards on the
 * finished vector, because a category may list children that come later in the file; it stores
 * indexes, so the vector must keep its order from then on. Key, child and skill names are compared
 * without regard to ASCII case, and numbers are clamped before they are narrowed.
 */
#include "screens/profession_file.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The position in the table is the skill id, so the order must not change. A name with a blank in
// it could not match, since ApplyKey reads the skill name as one token that ends at a blank.
constexpr std::string_view kSkillNames[] = {
    "Alchemy",      "Anatomy",      "AnimalLore",    "ItemID",       "ArmsLore",     "Parrying",
    "Begging",      "Blacksmith",   "Bowcraft",      "Peacemaking",  "Camping",      "Carpentry",
    "Cartography",  "Cooking",      "DetectHidden",  "Enticement",   "EvaluateIntelligence",
    "Healing",      "Fishing",      "ForensicEvaluation", "Herding", "Hiding",       "Provocation",
    "Inscription",  "Lockpicking",  "Magery",        "ResistingSpells", "Tactics",   "Snooping",
    "Musicianship", "Poisoning",    "Archery",       "SpiritSpeak",  "Stealing",     "Tailoring",
    "AnimalTaming", "TasteIdentification", "Tinkering", "Tracking",  "Veterinary",   "Swordsmanship",
    "MaceFighting", "Fencing",      "Wrestling",     "Lumberjacking", "Mining",      "Meditation",
    "Stealth",      "Disarm",
};
constexpr int kSkillCount = static_cast<int>(sizeof kSkillNames / sizeof kSkillNames[0]);
static_assert(kSkillCount == 49);

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string Folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// A set of separator characters, as a table (the token loops run per byte of the file).
struct Separators {
  bool is[256] = {};
  constexpr explicit Separators(std::string_view chars) {
    // A byte above 127 is negative where char is signed; the cast keeps the index within 0 to 255.
    for (char c : chars) is[static_cast<unsigned char>(c)] = true;
  }
  bool operator()(char c) const { return is[static_cast<unsigned char>(c)]; }
};

// The next token of rest, the separators skipped before it and the one after it consumed.
std::string_view Token(std::string_view& rest, const Separators& separator) {
  // Runs of separators give no empty tokens: "a, b" yields "a" and then "b". An empty result
  // therefore means that rest is used up, which is what ends the child loop in ApplyKey. The token
  // is a view into the caller's text.
  std::size_t start = 0;
  while (start < rest.size() && separator(rest[start])) ++start;
  std::size_t end = start;
  while (end < rest.size() && !separator(rest[end])) ++end;
  const std::string_view token = rest.substr(start, end - start);
  rest = end < rest.size() ? rest.substr(end + 1) : std::string_view{};
  return token;
}

// A decimal number as the C runtime reads one (leading blanks, a sign, digits up to the first other
// character), saturating instead of overflowing.
int64_t Number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  // The cap of 2^40 is applied after each digit, so v * 10 + 9 stays far inside 64 bits however
  // many digits follow. "12abc" gives 12, and text without digits gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min<int64_t>(v * 10 + (text[i] - '0'), 1LL << 40);
  return negative ? -v : v;
}

int32_t Bounded(int64_t v, int64_t low, int64_t high) { return static_cast<int32_t>(std::clamp(v, low, high)); }

constexpr Separators kKeySeparators(" \t\r\n");
// The quote counts as a separator, so a quoted name is read without its quotes, but a blank inside
// them ends it.
constexpr Separators kNameSeparators(" \t\r\n\"");
constexpr Separators kListSeparators(" ,.\t\r\n\"");

void ApplyKey(ProfessionRecord& r, std::string_view line) {
  std::string_view rest = line;
  const std::string_view key = Token(rest, kKeySeparators);
  if (SameNoCase(key, "Name")) {
    r.name = std::string(Token(rest, kNameSeparators));
  } else if (SameNoCase(key, "TrueName")) {
    // Exactly one blank after the key; a quote there opens the text, which ends at the next quote.
    const std::size_t keyEnd = static_cast<std::size_t>(key.data() - line.data()) + key.size();
    // With nothing after the key, keyEnd + 1 lies past the end of the line, where substr would
    // throw; the text is then empty.
    std::string_view text = keyEnd + 1 <= line.size() ? line.substr(keyEnd + 1) : std::string_view{};
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    r.displayName = std::string(text.substr(0, text.find('"')));
  } else if (SameNoCase(key, "Desc")) {
    r.description = Bounded(Number(rest), 0, kMaxProfessionDescription);
  } else if (SameNoCase(key, "TopLevel")) {
    r.topLevel = SameNoCase(Token(rest, kKeySeparators), "true");
  } else if (SameNoCase(key, "Gump")) {
    r.art = Bounded(Number(rest), 0, kMaxProfessionArt);
  } else if (SameNoCase(key, "Type")) {
    r.category = SameNoCase(Token(rest, kKeySeparators), "Category");
  } else if (SameNoCase(key, "Children")) {
    // Repeated lines add to the same list. Past the limit the tokens are still read but dropped.
    for (std::string_view child = Token(rest, kListSeparators); !child.empty(); child = Token(rest, kListSeparators))
      if (r.children.size() < kMaxProfessionChildren) r.children.emplace_back(child);
  } else if (SameNoCase(key, "Skill")) {
    const std::string_view name = Token(rest, kListSeparators);
    const std::string_view value = Token(rest, kListSeparators);
    // An unknown name is kept as kNoSkill and still takes a slot, so the skills after it keep
    // their positions. A missing value is an empty token and reads as 0; 75 becomes 50.
    if (r.skills.size() < kMaxProfessionSkills)
      r.skills.push_back({static_cast<int16_t>(GetSkillIdByName(name)),
                          static_cast<int16_t>(Bounded(Number(value), 0, kMaxStartingSkillValue))});
  } else if (SameNoCase(key, "Stat")) {
    const std::string_view which = Token(rest, kListSeparators);
    const int16_t value = static_cast<int16_t>(Bounded(Number(Token(rest, kListSeparators)), -32768, 32767));
    if (SameNoCase(which, "Str")) r.strength = value;
    if (SameNoCase(which, "Dex")) r.dexterity = value;
    if (SameNoCase(which, "Int")) r.intelligence = value;
  }
}

}  // namespace

int GetSkillIdByName(std::string_view name) {
  for (int i = 0; i < kSkillCount; ++i)
    if (SameNoCase(name, kSkillNames[i])) return i;
  return kNoSkill;
}

const char* CreationSkillName(int id) { return id >= 0 && id < kSkillCount ? kSkillNames[id].data() : ""; }

std::vector<ProfessionRecord> ParseProfessions(std::span<const uint8_t> bytes) {
  std::vector<ProfessionRecord> records;
  if (bytes.size() > kMaxProfessionFileBytes) bytes = bytes.first(kMaxProfessionFileBytes);
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  bool open = false;
  ProfessionRecord current;
  std::size_t at = 0;
  constexpr std::string_view kBegin = "Begin", kEnd = "End";
  while (at < all.size()) {
    std::size_t end = at;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    const std::string_view line = all.substr(at, std::min(end - at, kMaxProfessionLine));
    // For CR LF the next pass sees an empty line, whose empty key matches nothing in ApplyKey.
    at = end + 1;
    // The markers are looked for anywhere in the line, with their case, before it is read as a
    // key. A second begin marker discards the unfinished record, and a block still open when the
    // bytes run out is not kept.
    if (line.find(kBegin) != std::string_view::npos) {
      current = ProfessionRecord{};
      open = true;
    } else if (line.find(kEnd) != std::string_view::npos) {
      if (open) records.push_back(std::move(current));
      open = false;
    } else if (open) {
      ApplyKey(current, line);
    }
  }
  return records;
}

void LinkProfessionParents(std::vector<ProfessionRecord>& records) {
  std::unordered_map<std::string, std::vector<int32_t>> byName;
  // Several records may share a name, so a name maps to a list of indexes and each of them gets
  // the parent.
  for (std::size_t i = 0; i < records.size(); ++i) byName[Folded(records[i].name)].push_back(static_cast<int32_t>(i));
  for (std::size_t c = 0; c < records.size(); ++c) {
    if (!records[c].category) continue;
    for (const std::string& child : records[c].children) {
      auto found = byName.find(Folded(child));
      if (found == byName.end()) continue;
      for (int32_t i : found->second) records[static_cast<std::size_t>(i)].parent = static_cast<int32_t>(c);
    }
  }
}

int FindProfession(const std::vector<ProfessionRecord>& records, std::string_view name) {
  for (std::size_t i = 0; i < records.size(); ++i)
    if (SameNoCase(records[i].name, name)) return static_cast<int>(i);
  return -1;
}
