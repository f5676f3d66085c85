/*
 * Moves macros between the file and the list in memory. LoadMacros gets the key names first,
 * because ParseMacrosFile needs them to turn a header into a scan code, then picks a file, parses
 * it and replaces the list. SaveMacros turns the list into bytes with BuildMacrosFile and stores
 * them. A shared flag links the two: LoadMacros clears it until a file was read or none was found,
 * and SaveMacros refuses to write while it is clear.
 */
#include "gump/macro_file.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "core/char_data.h"
#include "core/char_folders.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/line_reader.h"
#include "platform/files.h"
#include "platform/key_names.h"

namespace {

constexpr char kMacrosFile[] = "macros.txt";
constexpr char kKeyNamesFile[] = "keynames.txt";

char FoldAZ(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool SameKeyName(std::string_view a, std::string_view b) {
  // Two empty names do not match, so a blank line among the key names cannot claim a header
  // without a key.
  if (a.size() != b.size() || a.empty()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAZ(a[i]) != FoldAZ(b[i])) return false;
  return true;
}

int ScanCodeOfName(std::string_view name, const std::vector<std::string>& fileNames) {
  // The position in the list is the scan code, and the first match wins: of two lines with the
  // same name the lower code is taken.
  for (std::size_t i = 0; i < fileNames.size() && i < static_cast<std::size_t>(platform::kScanCodeCount); ++i)
    if (SameKeyName(name, fileNames[i])) return static_cast<int>(i);
  for (int i = 0; i < platform::kScanCodeCount; ++i)
    if (SameKeyName(name, platform::KeyNameOfScanCode(i))) return i;
  return -1;
}

// A header: the key name before the last three "0"/"1" characters, and the three flags. False when
// there are fewer than three, or the first stands at the very start (no key name in front).
bool ReadHeader(std::string_view line, std::string_view& key, bool flags[3]) {
  std::size_t found[3];
  int n = 0;
  // Searching from the end keeps digits in the key name apart from the flags: "F10 1 0 0" finds
  // positions 8, 6 and 4, so the key is "F10" and the flags are 1, 0, 0.
  for (std::size_t i = line.size(); i-- > 0 && n < 3;)
    if (line[i] == '0' || line[i] == '1') found[n++] = i;
  if (n < 3 || found[2] == 0) return false;
  // The character just before the first flag is the separator and is dropped.
  key = line.substr(0, found[2] - 1);
  flags[0] = line[found[2]] == '1';
  flags[1] = line[found[1]] == '1';
  flags[2] = line[found[0]] == '1';
  return true;
}

// Reads the file's lines: 8-bit lines end at LF, CR, CR LF or LF CR; "+" lines inside a macro are
// 16-bit text (see the header).
class MacroLineCursor {
 public:
  explicit MacroLineCursor(std::span<const uint8_t> b) : b_(b) {}
  bool AtEnd() const { return at_ >= b_.size(); }
  bool NextIsUnicode() const { return !AtEnd() && b_[at_] == '+'; }

  std::string Narrow() {
    std::string line;
    while (at_ < b_.size() && b_[at_] != '\n' && b_[at_] != '\r') line += static_cast<char>(b_[at_++]);
    if (at_ < b_.size()) {
      const uint8_t first = b_[at_++];
      // A second, different end byte belongs to the same line end, so CR LF counts once, while LF
      // LF ends two lines.
      if (at_ < b_.size() && (b_[at_] == '\n' || b_[at_] == '\r') && b_[at_] != first) ++at_;
    }
    return line;
  }

  // Call only when NextIsUnicode() is true; the start then lies within the data and the
  // subtraction below cannot wrap. For "+", S 0 a 0 y 0, 10 the units start at 1, the byte 10 is
  // met at 7, and three units are read.
  std::u16string Wide() {
    const std::size_t size = b_.size(), start = at_ + 1;
    // These values stand when no line end is found: all whole units up to the end are taken, an
    // odd last byte is dropped, and the cursor goes to the end.
    std::size_t end = start + (size - start) / 2 * 2, next = size;
    for (std::size_t q = start; q < size; q += 2) {
      // A byte 10 can also be the low half of a character, as in U+010A, so the byte after it
      // decides whether the line ends.
      if (b_[q] == '\n' && EndsLineAt(q + 1)) {
        end = q;
        next = q + 1;
        break;
      }
      if (b_[q] == '\r' && q + 1 < size && b_[q + 1] == '\n' && EndsLineAt(q + 2)) {
        end = q;
        next = q + 2;
        break;
      }
    }
    std::u16string units;
    units.reserve((end - start) / 2);
    for (std::size_t i = start; i + 1 < end; i += 2) units += static_cast<char16_t>(b_[i] | (b_[i + 1] << 8));
    at_ = next;
    // An editor that turned the zero bytes into spaces: every high byte from there on is cleared.
    if (!units.empty() && (units[0] >> 8) == 0x20)
      for (char16_t& u : units) u = static_cast<char16_t>(u & 0xFF);
    const std::size_t nul = units.find(u'\0');
    if (nul != std::u16string::npos) units.resize(nul);
    return units;
  }

 private:
  bool EndsLineAt(std::size_t p) const { return p >= b_.size() || b_[p] == '+' || b_[p] == '#'; }

  std::span<const uint8_t> b_;
  std::size_t at_ = 0;
};

std::u16string Widen(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (unsigned char c : s) out += static_cast<char16_t>(c);
  return out;
}

// Used for the loss messages only; characters outside ASCII show as "?".
std::string Narrow(std::u16string_view s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::vector<std::string>& KeyNames() {
  static std::vector<std::string> names;
  return names;
}

// Whether the list holds what was read (or what the editor put in its place): a list never read is
// not written over the file.
bool& ListLoaded() {
  static bool loaded = false;
  return loaded;
}

}  // namespace

std::vector<std::string> ParseKeyNames(std::span<const uint8_t> bytes) {
  // Sized up front, so a short file leaves empty names at the end and lines beyond the last scan
  // code are ignored.
  std::vector<std::string> names(platform::kScanCodeCount);
  TextLineReader reader(bytes);
  std::string line;
  for (std::size_t i = 0; i < names.size() && reader.Next(line); ++i) names[i] = line;
  return names;
}

std::vector<std::string> PlatformKeyNames() {
  std::vector<std::string> names;
  for (int i = 0; i < platform::kScanCodeCount; ++i) names.emplace_back(platform::KeyNameOfScanCode(i));
  return names;
}

std::string BuildKeyNamesFile() {
  std::string out;
  for (int i = 0; i < platform::kScanCodeCount; ++i) out += std::string(platform::KeyNameOfScanCode(i)) + "\r\n";
  return out;
}

MacroFileContents ParseMacrosFile(std::span<const uint8_t> bytes, const std::vector<std::string>& keyNames,
                                  const MacroArgumentNames& names) {
  MacroFileContents out;
  auto lose = [&out](std::string why) {
    out.lossy = true;
    out.losses.push_back(std::move(why));
  };
  // Outside waits for a header, Inside collects actions, and Skipping drops lines up to the
  // macro's "#" line.
  enum class State { Outside, Inside, Skipping } state = State::Outside;
  MacroRecord current;
  std::string header;
  MacroLineCursor cursor(bytes);
  while (!cursor.AtEnd()) {
    // Must come before Narrow(), which would break 16-bit text at the first byte 10 or 13. A
    // skipped macro's wide lines are read the same way, so that their bytes are not taken for a
    // "#" line.
    if (state != State::Outside && cursor.NextIsUnicode()) {
      const std::u16string text = cursor.Wide();
      if (state == State::Skipping) continue;
      MacroAction a;
      if (!ParseMacroAction(text, names, a)) {
        lose("macro '" + header + "': the action \"" + Narrow(text) + "\" is not known; the macro is left out");
        state = State::Skipping;
      } else if (!current.AddAction(a)) {
        // The macro stays in Inside and keeps its first ten actions; only an unknown action
        // discards it as a whole.
        lose("macro '" + header + "': an action beyond the tenth is left out");
      }
      continue;
    }
    const std::string line = cursor.Narrow();
    if (state == State::Outside) {
      if (line.empty()) continue;
      std::string_view key;
      bool flags[3];
      // A malformed header and an unknown key both give -1 and are treated alike.
      const int scan = ReadHeader(line, key, flags) ? ScanCodeOfName(key, keyNames) : -1;
      header = line;
      if (scan < 0) {
        lose("the macro header \"" + line + "\" names no known key; the macro is left out");
        state = State::Skipping;
        continue;
      }
      current = MacroForScanCode(scan, flags[0], flags[1], flags[2]);
      state = State::Inside;
      continue;
    }
    if (!line.empty() && line[0] == '#') {
      if (state == State::Inside) out.macros.push_back(std::move(current));
      // The record was moved from, so it is set to a known empty state.
      current = MacroRecord{};
      state = State::Outside;
      continue;
    }
    if (state == State::Skipping || line.empty()) continue;
    MacroAction a;
    if (!ParseMacroAction(Widen(line), names, a)) {
      lose("macro '" + header + "': the action \"" + line + "\" is not known; the macro is left out");
      state = State::Skipping;
    } else if (!current.AddAction(a)) {
      lose("macro '" + header + "': an action beyond the tenth is left out");
    }
  }
  // The last macro counts even when the file ends without its "#" line.
  if (state == State::Inside) out.macros.push_back(std::move(current));
  return out;
}

std::vector<uint8_t> BuildMacrosFile(const std::vector<MacroRecord>& macros, const MacroArgumentNames& names) {
  std::vector<uint8_t> out;
  auto put = [&out](std::string_view s) { out.insert(out.end(), s.begin(), s.end()); };
  for (const MacroRecord& m : macros) {
    std::string key = platform::KeyNameOfScanCode(m.ScanCode());
    // A key the platform does not name falls back to the name that LoadMacros took from the
    // key-name file.
    if (key.empty() && static_cast<std::size_t>(m.ScanCode()) < KeyNames().size()) key = KeyNames()[m.ScanCode()];
    if (key.empty()) {
      KSReport::warning("SaveMacros: the macro of scan code %d has no key name; it is not written.\n", m.ScanCode());
      continue;
    }
    if (key.size() > static_cast<std::size_t>(platform::kMaxKeyNameLength))
      key.resize(static_cast<std::size_t>(platform::kMaxKeyNameLength));
    char head[64];
    // With Ctrl alone, F10 gives "F10 1 0 0", the form ReadHeader takes apart.
    std::snprintf(head, sizeof head, "%s %d %d %d\n", key.c_str(), m.ctrl ? 1 : 0, m.alt ? 1 : 0, m.shift ? 1 : 0);
    put(head);
    for (const MacroAction& a : m.actions) {
      out.push_back('+');
      // The low byte goes first, matching how Wide() puts the units together.
      for (char16_t u : FormatMacroAction(a, names)) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
      }
      out.push_back(10);
    }
    put("########\n");
  }
  return out;
}

bool LoadMacros() {
  std::vector<uint8_t> keyBytes;
  // An empty key-name file counts as none, since load must return more than 0.
  if (FileManager::findFile(kKeyNamesFile) && FileManager::load(kKeyNamesFile, keyBytes, true) > 0) {
    KeyNames() = ParseKeyNames(keyBytes);
  } else {
    KSReport::trace("LoadMacros: no '%s'; the platform's key names are used.\n", kKeyNamesFile);
    KeyNames() = PlatformKeyNames();
  }
  // Emptied before anything can fail, so a failed load leaves no macros of an earlier one behind.
  Macros().clear();
  // Until the file is read the list is not saved over it (a file that cannot be read stays).
  ListLoaded() = false;
  std::optional<std::string> path;
  // The character's own file when it holds anything (an empty one, as a server that keeps no macros
  // for the character sends, is no file), else the program folder's.
  if (std::optional<std::string> own = PerCharacterFileName(kMacrosFile)) {
    const std::optional<std::string> found = FileManager::findFile(own->c_str());
    if (found && platform::FileSize(*found, false) > 0) path = own;
  }
  if (!path && FileManager::findFile(kMacrosFile)) path = kMacrosFile;
  if (!path) {
    KSReport::trace("LoadMacros: no '%s'.\n", kMacrosFile);
    // With no file there is nothing to lose, so a list made from here on may be saved.
    ListLoaded() = true;
    return false;
  }
  const std::optional<std::string> actual = FileManager::findFile(path->c_str());
  // Returns with the flag still clear, so a later SaveMacros leaves the large file alone.
  if (actual && platform::FileSize(*actual, false) > static_cast<int64_t>(kMaxMacroFileBytes)) {
    KSReport::error("LoadMacros: '%s' is larger than %zu bytes; no macros are read from it.\n", path->c_str(),
                    kMaxMacroFileBytes);
    return false;
  }
  std::vector<uint8_t> bytes;
  // Reading nothing is accepted only when the file is known to hold 0 bytes; that gives an empty
  // list which may be saved. Any other failure returns with the flag clear.
  if (FileManager::load(path->c_str(), bytes, true) <= 0 && (!actual || platform::FileSize(*actual, false) != 0))
    return false;
  ListLoaded() = true;
  MacroFileContents contents = ParseMacrosFile(bytes, KeyNames(), CurrentMacroArgumentNames());
  Macros() = std::move(contents.macros);
  if (contents.lossy) {
    for (const std::string& why : contents.losses) KSReport::warning("LoadMacros: %s.\n", why.c_str());
    // The original bytes are put aside here because the next save writes only what was understood.
    const std::string bad = *path + ".bad";
    if (FileManager::writeFileAtomically(bad.c_str(), bytes))
      KSReport::warning("LoadMacros: '%s' was not read whole; it is kept as '%s'.\n", path->c_str(), bad.c_str());
  }
  return true;
}

bool SaveMacros() {
  if (!ListLoaded()) {
    KSReport::trace("SaveMacros: no macros were read; '%s' is left as it is.\n", kMacrosFile);
    return false;
  }
  const std::vector<uint8_t> bytes = BuildMacrosFile(Macros(), CurrentMacroArgumentNames());
  // The folders are made first, so that the character's file has a place to go.
  if (HaveCharacterNames()) MakePerCharacterFolders();
  if (!SaveCharacterFile(kMacrosFile, bytes, true)) {
    KSReport::error("CApp::SaveMacros: cannot open file 'macros.txt' for writing.\n");
    return false;
  }
  return true;
}

const std::vector<std::string>& LoadedKeyNames() { return KeyNames(); }

void MacroListReplaced() { ListLoaded() = true; }

void FreeMacroList() {
  // With the flag cleared, a SaveMacros after this cannot replace the file with an empty list.
  ListLoaded() = false;
  Macros().clear();
  Macros().shrink_to_fit();
  KeyNames().clear();
}
