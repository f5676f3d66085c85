/*
 * Turns account, shard and character names into the folder path of one character's files. The
 * names are read from CApp on each call, so the path follows a change of shard or character at
 * once. Until both the shard and the character name are known the path functions return nothing,
 * and callers must handle that.
 */
#include "core/char_folders.h"

#include <cstring>

#include "core/app.h"
#include "core/file_manager.h"
#include "platform/files.h"

namespace {
constexpr std::size_t kMaxFolderNameInput = 29;

bool IsSplitCharacter(unsigned char c) { return c < 32 || c == 127 || std::strchr("\\/:*?\"<>|.", c) != nullptr; }
}  // namespace

std::string MakeSafeFolderName(std::string_view name) {
  if (name.size() > kMaxFolderNameInput) name = name.substr(0, kMaxFolderNameInput);
  bool split = false;
  for (char c : name) split = split || IsSplitCharacter(static_cast<unsigned char>(c));
  std::string out;
  if (!split) {
    out = std::string(name);
  } else {
    // Each piece is closed by "_" and empty pieces are skipped: "Dr. Who" becomes "Dr_ Who_", and
    // "a..b" becomes "a_b_".
    std::string piece;
    for (char c : name) {
      if (IsSplitCharacter(static_cast<unsigned char>(c))) {
        if (!piece.empty()) out += piece + "_";
        piece.clear();
      } else {
        piece.push_back(c);
      }
    }
    if (!piece.empty()) out += piece + "_";
  }
  // Windows drops a trailing space from a folder name, so the folder made would not match the name
  // used here.
  if (!out.empty() && out.back() == ' ') out.back() = '_';
  if (out.empty()) out = "_";
  return out;
}

std::string MakeSafePathComponent(std::string_view name) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The neighbours are read from name, not out: in "a..b" the first stop is already "_" in out
    // when the second is tested, and the second would stay.
    const bool dotRun = c == '.' && ((i > 0 && name[i - 1] == '.') || (i + 1 < name.size() && name[i + 1] == '.'));
    if (c < 32 || c == 127 || c == '/' || c == '\\' || (c == '.' && i == 0) || dotRun) out[i] = '_';
  }
  if (out.empty()) out = "_";
  return out;
}

bool HaveCharacterNames() { return !CApp::Instance().shardName.empty() && !CApp::Instance().name.empty(); }

std::optional<std::string> PerCharacterFolder() {
  if (!HaveCharacterNames()) return std::nullopt;
  const CApp& app = CApp::Instance();
  return "Desktop\\" + MakeSafePathComponent(app.acctId) + "\\" + MakeSafePathComponent(app.shardName) + "\\" +
         MakeSafeFolderName(app.name);
}

std::optional<std::string> PerCharacterFileName(const char* file) {
  std::optional<std::string> folder = PerCharacterFolder();
  if (!folder || !file) return std::nullopt;
  return *folder + "\\" + file;
}

bool MakePerCharacterFolders() {
  std::optional<std::string> folder = PerCharacterFolder();
  if (!folder) return false;
  return platform::MakeFolders(std::string(FileManager::getHDPath()) + *folder);
}
