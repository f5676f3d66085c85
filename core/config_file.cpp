/*
 * Turns the text of a configuration file into directives and changes one directive at a time while
 * leaving the other bytes alone. A save picks a source and a destination, reads the source whole,
 * replaces or appends one line, and passes the result to an atomic write. A look-up prefers the
 * per-character copy and falls back to the base file. Nothing is cached between calls, so each one
 * works on the file as it is at that moment. Loading, saving and look-up share one name tokenizer
 * and one size cap.
 */
#include "core/config_file.h"

#include <strings.h>

#include <cstring>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/line_reader.h"
#include "platform/files.h"

namespace {

constexpr std::string_view kNameDelimiters = " \t\n\r\f=";
// Space and "=" are not in this set, so a value may hold both. Scrambled passwords need that:
// ScramblePassword turns 'y' into a space and '6' into "=".
constexpr std::string_view kValueDelimiters = "\t\n\r\f";
constexpr std::string_view kWordDelimiters = " \t\n\r\f";
// 4,194,304 bytes. A file of exactly this length is still read whole.
constexpr std::size_t kMaxConfigBytes = 4u << 20;

// A line as the C buffer held it: it ends at its first NUL.
std::string_view AsCString(const std::string& line) {
  // Without a NUL, find returns npos and substr keeps the whole line. The view points into the
  // caller's string, so it is stale once the reader fills that string again.
  std::size_t nul = line.find('\0');
  return std::string_view(line).substr(0, nul);
}

bool IsPasswordDirective(DirectiveId id) {
  return id == DirectiveId::RememberAcctPW || id == DirectiveId::AcctPassword || id == DirectiveId::NumPassTries;
}

// True when the text holds a non-empty AcctPassword line: such a file is kept private.
bool HoldsAccountPassword(std::string_view text) {
  // The parser skips empty values, so a bare "AcctPassword=" does not make the file private.
  for (const ConfigLine& l : ParseConfigText(text))
    if (l.id == DirectiveId::AcctPassword) return true;
  return false;
}

// Drops every line of the three password directives (a per-character copy never holds them).
std::string WithoutPasswordLines(std::string_view text) {
  std::string out;
  TextLineReader reader(text);
  std::string line;
  while (reader.Next(line)) {
    std::optional<DirectiveId> id = FindConfigDirective(ConfigLineName(AsCString(line)));
    if (id && IsPasswordDirective(*id)) continue;
    // The bytes are copied from the source by offset, not from the line string, so line endings
    // and anything after a NUL survive.
    out.append(text.substr(reader.LineStart(), reader.NextStart() - reader.LineStart()));
  }
  return out;
}

struct SaveTarget {
  std::string readName;   // where the current text is read from
  std::string writeName;  // where the new text goes
  bool perCharacter = false;
};

// The two names differ only while a character's copy does not exist yet. The base text then serves
// as the template for the first save.
SaveTarget ChooseTarget(bool baseOnly) {
  SaveTarget t{"ks.cfg", "ks.cfg", false};
  if (baseOnly) return t;
  if (std::optional<std::string> copy = PerCharacterFileName("ks.cfg")) {
    t.perCharacter = true;
    t.writeName = *copy;
    if (FileManager::findFile(copy->c_str())) t.readName = *copy;
  }
  return t;
}

bool SaveDirective(DirectiveId id, const char* value, bool baseOnly) {
  if (!value) value = "";
  SaveTarget target = ChooseTarget(baseOnly);
  bool cut = false;
  std::optional<std::string> text = ReadConfigFileText(target.readName.c_str(), &cut);
  if (!text) {
    KSReport::error("saveConfigDirective: cannot open 'ks.cfg'.\n");
    return false;
  }
  // A file cut at the cap is never written back: the rest of it would be lost.
  if (cut) {
    KSReport::error("saveConfigDirective: '%s' is larger than %zu bytes: it is left as it is, and '%s' is not saved.\n",
                    target.readName.c_str(), kMaxConfigBytes, ConfigDirectiveName(id));
    return false;
  }
  const CApp& app = CApp::Instance();
  // An empty newLine means removal: the replacing branch below then deletes the line, and the
  // appending branch adds nothing.
  bool dropPasswordLine =
      IsPasswordDirective(id) && (app.ForgetAccountPassword || (!baseOnly && HaveCharacterNames()));
  std::string newLine = dropPasswordLine ? std::string() : std::string(ConfigDirectiveName(id)) + "=" + value + "\r\n";

  // The first line of the directive is rewritten in place; every other byte stays.
  std::string out;
  bool found = false;
  TextLineReader reader(*text);
  std::string line;
  while (reader.Next(line)) {
    std::optional<DirectiveId> lineId = FindConfigDirective(ConfigLineName(AsCString(line)));
    if (lineId && *lineId == id) {
      // With a line at bytes 4 to 12, line break included, NextStart is 13: bytes 0 to 3 and
      // everything from 13 on are kept.
      out = text->substr(0, reader.LineStart()) + newLine + text->substr(reader.NextStart());
      found = true;
      break;
    }
  }
  if (!found) {
    out = *text;
    if (!newLine.empty()) {
      // An unterminated last line would otherwise run into the new one.
      if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
      out += newLine;
    }
  }
  // Done on each per-character save, because the text may have come from the base file, where
  // these lines are allowed.
  if (target.perCharacter) out = WithoutPasswordLines(out);
  bool secret = HoldsAccountPassword(out);
  // A file that would come out as it is stays untouched, unless it holds a password (then it is
  // written again, private).
  if (!secret && out == *text && target.readName == target.writeName) return true;
  // The character's own copy is made on its first save, folders and all.
  if (target.perCharacter && target.readName != target.writeName) MakePerCharacterFolders();
  // Mode 0600 lets only the owner read and write the file; 0644 lets everyone read it.
  if (!FileManager::writeFileAtomically(target.writeName.c_str(),
                                        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(out.data()), out.size()),
                                        secret ? 0600 : 0644, secret)) {
    KSReport::error("saveConfigDirective: cannot open 'ks.cfg'. why? mode is 'wb'.\n");
    return false;
  }
  return true;
}

}  // namespace

std::string_view ConfigLineName(std::string_view line, std::string_view* rest) {
  // The tokenizer moves the view it is given, so it works on a copy, and what remains becomes the
  // rest. Both results point into the caller's line.
  std::string_view r = line;
  std::string_view name = NextToken(r, kNameDelimiters);
  if (rest) *rest = r;
  return name;
}

std::vector<ConfigLine> ParseConfigText(std::string_view text) {
  std::vector<ConfigLine> out;
  TextLineReader reader(text);
  std::string line;
  while (reader.Next(line)) {
    std::string_view rest;
    std::string_view name = ConfigLineName(AsCString(line), &rest);
    if (name.empty()) continue;
    std::optional<DirectiveId> id = FindConfigDirective(name);
    if (!id) continue;
    std::string_view value = NextToken(rest, kValueDelimiters);
    if (value.empty()) continue;
    // The value must be copied here, since its view refers to a line buffer that the next pass
    // overwrites.
    out.push_back({*id, std::string(value), reader.LineStart(), reader.NextStart()});
  }
  return out;
}

std::optional<std::string> ReadConfigFileText(const char* name, bool* cut) {
  FILE* f = FileManager::open(name, "rb");
  if (!f) return std::nullopt;
  if (cut) *cut = false;
  std::string text;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // The chunk that would pass the cap is dropped whole. 512 full chunks of 8192 bytes reach the
    // cap exactly, so one byte more sets the cut flag.
    if (text.size() + n > kMaxConfigBytes) {
      KSReport::warning("ReadConfigFileText: '%s' is larger than %zu bytes; the rest is ignored.\n", name,
                        kMaxConfigBytes);
      if (cut) *cut = true;
      break;
    }
    text.append(buf, n);
  }
  FileManager::close(f);
  return text;
}

std::optional<std::string> ReadConfigFileForRewrite(const char* name) {
  bool cut = false;
  std::optional<std::string> text = ReadConfigFileText(name, &cut);
  if (text && cut) {
    KSReport::error("'%s' is larger than %zu bytes: it is left as it is, and the settings are not saved in it.\n",
                    name, kMaxConfigBytes);
    return std::nullopt;
  }
  return text;
}

bool saveConfigDirective(DirectiveId id, const char* value) { return SaveDirective(id, value, false); }

bool saveBaseConfigDirective(DirectiveId id, const char* value) { return SaveDirective(id, value, true); }

// An existing copy hides the base file completely, even for a directive it lacks. Only the first
// word is returned ("800 600" gives "800"), and value is left alone when the result is false.
bool getKSCfgDirective(DirectiveId id, std::string& value) {
  std::optional<std::string> text;
  if (std::optional<std::string> copy = PerCharacterFileName("ks.cfg")) text = ReadConfigFileText(copy->c_str());
  if (!text) text = ReadConfigFileText("ks.cfg");
  if (!text) return false;
  bool found = false;
  TextLineReader reader(*text);
  std::string line;
  while (reader.Next(line)) {
    std::string_view rest;
    std::string_view name = ConfigLineName(AsCString(line), &rest);
    if (name.empty()) continue;
    KSReport::trace("getKSCfgDirective: found '%.*s'.\n", static_cast<int>(name.size()), name.data());
    std::optional<DirectiveId> lineId = FindConfigDirective(name);
    if (!lineId || *lineId != id) continue;
    std::string_view word = NextToken(rest, kWordDelimiters);
    if (!word.empty()) {
      // The scan goes on after a match, so the last line with a non-empty word wins.
      value = std::string(word);
      found = true;
    }
  }
  return found;
}
