#pragma once
// Where the desktop file lives: the character's "desktop.kss" (program-relative
// "Desktop\account\shard\character\desktop.kss", every part made safe) while the shard and character
// names are known, else the character slot's "desktop.ks1" to "desktop.ks5" in the program folder;
// "desktop.nwb" in the program folder is the default layout (read only). Files are read whole, at
// most 1 MiB.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gump/desktop_file.h"

inline constexpr char kDesktopFileName[] = "desktop.kss";
inline constexpr char kDefaultDesktopFileName[] = "desktop.nwb";
constexpr std::size_t kMaxDesktopFileBytes = 1u << 20;

// The file's bytes, or none when there is no such file, it is empty or it is larger than 1 MiB.
std::optional<std::vector<uint8_t>> ReadDesktopFile(const std::string& name);
// "desktop.ks1" for slot 0 to "desktop.ks5" for slot 4; none for any other slot.
std::optional<std::string> SlotDesktopFileName(int slot);
// What a save would write now (the window list walked front to back; no file is touched).
DesktopFile BuildDesktopRecords();
