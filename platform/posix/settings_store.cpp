/*
 * Keeps string settings as Name=Value lines in one text file in the program folder. Nothing is
 * cached: each read parses the file anew, and each change loads all entries, edits them and writes
 * the whole file back. Lines that Parse drops are therefore gone after the next write.
 */
#include "platform/settings_store.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace platform {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr std::size_t kMaxStoreBytes = 1u << 20;

// One "Name=Value" per line; lines without "=" are dropped, the last line of a name wins.
Entries Parse(const std::string& text) {
  Entries out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string name = line.substr(0, eq);
    std::string value = line.substr(eq + 1);
    bool replaced = false;
    for (auto& e : out)
      if (e.first == name) {
        e.second = value;
        replaced = true;
      }
    if (!replaced) out.emplace_back(std::move(name), std::move(value));
  }
  return out;
}

Entries Load() {
  std::optional<std::string> text = ReadWholeFile(SettingsStorePath(), false, kMaxStoreBytes);
  return text ? Parse(*text) : Entries{};
}

bool Save(const Entries& entries) {
  std::string text;
  for (const auto& e : entries) text += e.first + "=" + e.second + "\n";
  return AtomicWriteFile(SettingsStorePath(), text);
}

// Parse would read a line break inside a value as the start of another line.
bool Clean(const std::string& s) {
  for (char c : s)
    if (c == '\n' || c == '\r' || c == '\0') return false;
  return true;
}

}  // namespace

// Worked out anew on each call, so without the variable the store follows the current folder.
std::string ProgramFolder() {
  const char* env = std::getenv("KESTRA_PROGRAM_DIR");
  std::string folder = env && *env ? std::string(env) : CurrentFolder();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string SettingsStorePath() { return ProgramFolder() + "/kestra-settings.ini"; }

std::optional<std::string> GetSetting(const std::string& name) {
  for (const auto& e : Load())
    if (e.first == name) return e.second;
  return std::nullopt;
}

bool SetSetting(const std::string& name, const std::string& value) {
  // An "=" in the name would move the split: name "a=b" with value "c" would read back as "a" with
  // value "b=c".
  if (name.empty() || name.find('=') != std::string::npos || !Clean(name) || !Clean(value)) return false;
  Entries entries = Load();
  bool found = false;
  for (auto& e : entries)
    if (e.first == name) {
      e.second = value;
      found = true;
    }
  if (!found) entries.emplace_back(name, value);
  return Save(entries);
}

bool RemoveSetting(const std::string& name) {
  Entries entries = Load();
  Entries kept;
  for (auto& e : entries)
    if (e.first != name) kept.push_back(e);
  // Nothing was removed, so the file is left alone, and an unknown name counts as success.
  if (kept.size() == entries.size()) return true;
  return Save(kept);
}

}  // namespace platform
