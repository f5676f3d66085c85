#pragma once
// Files on the real file system. The program names its files the Windows way: program-relative
// names may use "\" as separator and any letter case. These helpers map "\" to "/" and, where asked,
// resolve every component of a name case-insensitively against what is on disk.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The name with every "\" turned into "/" (no case folding).
std::string NativePath(std::string_view name);

// Resolves the name component by component, ignoring letter case where the exact spelling is not on
// disk (the first match in folder order wins when several spellings exist). When the last component
// does not exist, it is kept as written provided its folder resolves (so the file can be created).
// Empty when a folder on the way does not exist.
std::optional<std::string> ResolvePathIgnoringCase(std::string_view name);

// Opens a file with a C runtime mode ("rb", "wb", "ab", "r+b", "r", "a", ...). With ignoreCase the
// name is resolved as above first; otherwise only "\" is mapped. Null when it cannot be opened.
// actualPath, when given, receives the path that was opened.
FILE* OpenFile(std::string_view name, const char* mode, bool ignoreCase, std::string* actualPath = nullptr);

bool FileExists(std::string_view name, bool ignoreCase);
bool FolderExists(std::string_view name, bool ignoreCase);
// Makes one folder (its parent resolved ignoring case; mode 0755 less the umask). True when the
// folder exists afterwards.
bool MakeFolder(std::string_view name);
// Makes the folder and every missing folder above it, each component resolved ignoring case (a
// spelling already on disk is used). True when the whole path exists afterwards.
bool MakeFolders(std::string_view name);
// Size in bytes of a regular file, or -1 when it cannot be found.
int64_t FileSize(std::string_view name, bool ignoreCase);

// Reads a whole file (at most maxBytes; a larger file is refused). Empty optional on failure.
std::optional<std::string> ReadWholeFile(std::string_view name, bool ignoreCase, std::size_t maxBytes = 64u << 20);

// Writes the bytes to a temporary beside the target, flushes it and renames it over the target, so a
// crash leaves either the old or the new file. The target's folder must exist. A new file gets
// createMode (less the umask); an existing one keeps its permission bits unless forceMode is set.
// The name is resolved ignoring case. False (errno kept) when any step fails; the target is
// then unchanged.
bool AtomicWriteFile(std::string_view name, std::span<const uint8_t> bytes, unsigned createMode = 0644,
                     bool forceMode = false);
inline bool AtomicWriteFile(std::string_view name, std::string_view text, unsigned createMode = 0644,
                            bool forceMode = false) {
  return AtomicWriteFile(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                         createMode, forceMode);
}

// Permission bits of a file (for tests and checks), or -1.
int FileMode(std::string_view name);

// The current working folder, without a trailing separator.
std::string CurrentFolder();

}  // namespace platform
