/*
 * Keeps two lists, ignored names with serials and obscene words, loads and saves them as binary
 * files, and masks the words in text. Both lists and the search tables built from the words sit in
 * one shared Lists object. Loading or editing the words only marks the tables stale; the next
 * masking call rebuilds them through Filter. Parsing and encoding work on plain byte buffers, and
 * the load and save functions connect them to the files.
 */
#include "core/speech_filters.h"

#include <algorithm>
#include <cstring>

#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/unicode_text.h"

namespace {

constexpr const char* kIgnoreFile = "ignore.lst";
constexpr const char* kObsceneFile = "ksbscene.lst";
constexpr std::size_t kIgnoreRecordBytes = kIgnoreNameBytes + 4;

// The filter is derived from obscene, so code that changes obscene must also clear filterBuilt, or
// masking goes on with the old words. The ignore list has no such derived data.
struct Lists {
  std::vector<IgnoreEntry> ignore;
  std::vector<std::u16string> obscene;
  ObsceneWordFilter filter;
  bool filterBuilt = false;
};

Lists& L() {
  static Lists l;
  return l;
}

const ObsceneWordFilter& Filter() {
  Lists& l = L();
  if (!l.filterBuilt) {
    l.filter.Build(l.obscene);
    l.filterBuilt = true;
  }
  return l.filter;
}

uint16_t LoadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

// Prepares each word for a search that compares a window's last unit first. The shift table says
// how far the window may move after a mismatch, indexed by the low byte of that unit. For "abcd"
// it holds a=3, b=2, c=1 and 4 for the rest, d included, because the last unit is left out of the
// loop.
void ObsceneWordFilter::Build(const std::vector<std::u16string>& words) {
  words_.clear();
  for (const std::u16string& w : words) {
    if (w.empty()) continue;
    Word c;
    for (char16_t u : w) c.folded.push_back(UnicodeFoldCase(u));
    const std::size_t m = c.folded.size();
    // Shifts are capped at 255 to fit a byte; a shorter shift costs time but cannot skip a match.
    const uint8_t full = static_cast<uint8_t>(std::min<std::size_t>(m, 255));
    c.shift.fill(full);
    // Later positions overwrite earlier ones with smaller shifts. In "abab", a gets 3 and then 1.
    // Units sharing a low byte share an entry in the same way, so the smallest shift wins.
    for (std::size_t j = 0; j + 1 < m; ++j)
      c.shift[c.folded[j] & 0xFF] = static_cast<uint8_t>(std::min<std::size_t>(m - 1 - j, 255));
    words_.push_back(std::move(c));
  }
}

// Works in place and keeps the length. Folding goes unit by unit, so an index in folded is the
// same index in text.
void ObsceneWordFilter::Mask(char16_t* text, std::size_t length) const {
  if (!text || length == 0 || words_.empty()) return;
  std::u16string folded(length, u'\0');
  for (std::size_t i = 0; i < length; ++i) folded[i] = UnicodeFoldCase(text[i]);
  for (const Word& w : words_) {
    const std::size_t m = w.folded.size();
    if (m > length) continue;
    // Horspool's search on folded units. After a match the search goes on behind it, so a word
    // made of the mask characters themselves cannot match its own masking again.
    std::size_t at = 0;
    while (at + m <= length) {
      const char16_t last = folded[at + m - 1];
      if (last == w.folded[m - 1] && std::equal(w.folded.begin(), w.folded.end() - 1, folded.begin() + at)) {
        for (std::size_t k = at; k < at + m; ++k) {
          // The mask character is picked by the old unit's value modulo 7, so equal text gives
          // equal masking. folded is updated too, so later words are compared with the masked
          // text.
          text[k] = static_cast<char16_t>(kMaskCharacters[text[k] % 7]);
          folded[k] = UnicodeFoldCase(text[k]);
        }
        at += m;
      } else {
        at += w.shift[last & 0xFF];
      }
    }
  }
}

// A null name copies nothing, and a long one is cut to leave room for the terminator.
IgnoreEntry MakeIgnoreEntry(const char* name, uint32_t serial) {
  IgnoreEntry e;
  std::size_t n = name ? std::min<std::size_t>(std::strlen(name), kIgnoreNameBytes - 1) : 0;
  if (n) std::memcpy(e.name.data(), name, n);
  e.serial = serial;
  return e;
}

std::vector<IgnoreEntry> ParseIgnoreList(const uint8_t* data, std::size_t size) {
  std::vector<IgnoreEntry> out;
  std::size_t pos = 0;
  // pos advances only over whole records that fit, so size - pos cannot wrap below zero.
  for (; data && size - pos >= kIgnoreRecordBytes; pos += kIgnoreRecordBytes) {
    if (out.size() >= static_cast<std::size_t>(kIgnoreListCapacity)) {
      KSReport::warning("LoadSpeechFilterLists: '%s' holds more than %d entries; the rest are ignored.\n", kIgnoreFile,
                        kIgnoreListCapacity);
      return out;
    }
    IgnoreEntry e;
    std::memcpy(e.name.data(), data + pos, kIgnoreNameBytes);
    e.name[kIgnoreNameBytes - 1] = 0;  // a name filling the field is cut to 29 bytes
    const uint8_t* s = data + pos + kIgnoreNameBytes;
    e.serial = static_cast<uint32_t>(s[0]) | static_cast<uint32_t>(s[1]) << 8 | static_cast<uint32_t>(s[2]) << 16 |
               static_cast<uint32_t>(s[3]) << 24;
    out.push_back(e);
  }
  if (data && pos < size)
    KSReport::warning("LoadSpeechFilterLists: '%s' ends in a partial record of %d bytes; ignored.\n", kIgnoreFile,
                      static_cast<int>(size - pos));
  return out;
}

// Writes fixed-size records: the name padded with zeros, so bytes behind its terminator never
// reach the file, then the serial with its low byte first, as ParseIgnoreList reads it.
std::vector<uint8_t> EncodeIgnoreList(const std::vector<IgnoreEntry>& entries) {
  std::vector<uint8_t> out;
  for (const IgnoreEntry& e : entries) {
    std::size_t n = strnlen(e.name.data(), kIgnoreNameBytes - 1);
    for (std::size_t i = 0; i < static_cast<std::size_t>(kIgnoreNameBytes); ++i)
      out.push_back(i < n ? static_cast<uint8_t>(e.name[i]) : 0);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(e.serial >> (8 * i)));
  }
  return out;
}

std::vector<std::u16string> ParseObsceneWordList(const uint8_t* data, std::size_t size) {
  std::vector<std::u16string> out;
  std::u16string line;
  bool cut = false, full = false;
  auto endLine = [&] {
    if (!line.empty()) {
      if (out.size() < static_cast<std::size_t>(kObsceneListCapacity))
        out.push_back(line);
      else
        full = true;
    }
    line.clear();
  };
  // An odd last byte is dropped: 7 bytes give 3 units.
  const std::size_t units = data ? size / 2 : 0;
  for (std::size_t i = 0; i < units; ++i) {
    char16_t u = static_cast<char16_t>(LoadLE16(data + 2 * i) - kObsceneListShift);
    if (u == u'\n' || u == u'\r') {
      char16_t other = u == u'\n' ? u'\r' : u'\n';
      // CR LF or LF CR counts as one line end, while two equal marks are two; the empty line
      // between them is skipped by endLine.
      if (i + 1 < units && static_cast<char16_t>(LoadLE16(data + 2 * i + 2) - kObsceneListShift) == other) ++i;
      endLine();
      continue;
    }
    if (line.size() < static_cast<std::size_t>(kObsceneWordUnits - 1))
      line.push_back(u);
    else
      cut = true;
  }
  // Stores a last word that has no line end behind it.
  endLine();
  if (cut) KSReport::warning("LoadSpeechFilterLists: words longer than 29 characters in '%s' were cut.\n", kObsceneFile);
  if (full)
    KSReport::warning("LoadSpeechFilterLists: '%s' holds more than %d words; the rest are ignored.\n", kObsceneFile,
                      kObsceneListCapacity);
  return out;
}

// Mirrors ParseObsceneWordList: each unit is shifted up modulo 65536 and written low byte first,
// line ends included.
std::vector<uint8_t> EncodeObsceneWordList(const std::vector<std::u16string>& words) {
  std::vector<uint8_t> out;
  auto put = [&](char16_t u) {
    uint16_t v = static_cast<uint16_t>(u + kObsceneListShift);
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  for (const std::u16string& w : words) {
    for (char16_t u : w) put(u);
    put(u'\n');
  }
  return out;
}

void LoadSpeechFilterLists() {
  Lists& l = L();
  std::vector<uint8_t> ignore;
  FileManager::load(kIgnoreFile, ignore, true);
  l.ignore = ParseIgnoreList(ignore.data(), ignore.size());
  std::vector<uint8_t> obscene;
  FileManager::load(kObsceneFile, obscene, true);
  l.obscene = ParseObsceneWordList(obscene.data(), obscene.size());
  // Without this, masking would keep using tables built from the previous words.
  l.filterBuilt = false;
}

// Selects the list by number, 0 for the obscene words and 1 for the ignore list; other values
// write nothing and return false.
bool SaveSpeechFilterList(int which) {
  if (which == 0) return FileManager::writeFileAtomically(kObsceneFile, EncodeObsceneWordList(L().obscene));
  if (which == 1) return FileManager::writeFileAtomically(kIgnoreFile, EncodeIgnoreList(L().ignore));
  return false;
}

// Refers to the live list, so adding or removing entries can invalidate iterators and element
// references taken from it.
const std::vector<IgnoreEntry>& IgnoreList() { return L().ignore; }

// Refuses entries once the list is full, but does not look for duplicates. The last name byte is
// forced to zero in the copy.
bool AddIgnoreEntry(const IgnoreEntry& entry) {
  if (L().ignore.size() >= static_cast<std::size_t>(kIgnoreListCapacity)) return false;
  IgnoreEntry e = entry;
  e.name[kIgnoreNameBytes - 1] = 0;
  L().ignore.push_back(e);
  return true;
}

void RemoveIgnoreEntry(std::size_t index) {
  if (index < L().ignore.size()) L().ignore.erase(L().ignore.begin() + static_cast<std::ptrdiff_t>(index));
}

const std::vector<std::u16string>& ObsceneWordList() { return L().obscene; }

// Cuts the word to the length the parser also allows.
bool AddObsceneWord(const std::u16string& word) {
  if (word.empty() || L().obscene.size() >= static_cast<std::size_t>(kObsceneListCapacity)) return false;
  L().obscene.push_back(word.substr(0, kObsceneWordUnits - 1));
  L().filterBuilt = false;
  return true;
}

void RemoveObsceneWord(std::size_t index) {
  if (index >= L().obscene.size()) return;
  L().obscene.erase(L().obscene.begin() + static_cast<std::ptrdiff_t>(index));
  L().filterBuilt = false;
}

// Compares serials alone; the stored name plays no part.
bool IsIgnoredSerial(uint32_t serial) {
  for (const IgnoreEntry& e : L().ignore)
    if (e.serial == serial) return true;
  return false;
}

void MaskObsceneWords(char16_t* text) {
  if (!text) return;
  Filter().Mask(text, static_cast<std::size_t>(UnicodeStrLen(text)));
}

void MaskObsceneWordsA(char* text) {
  if (!text) return;
  // Widened byte by byte into a work buffer sized to the text, so no length overflows it.
  const std::size_t n = std::strlen(text);
  std::u16string wide(n, u'\0');
  // Going through unsigned char keeps byte 0xE9 at 0x00E9 where a signed char would give 0xFFE9.
  for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  Filter().Mask(wide.data(), n);
  for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<char>(wide[i] & 0xFF);
}

void speech_filters::ResetForTests() { L() = Lists(); }
