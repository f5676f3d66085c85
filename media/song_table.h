#pragma once
// The 49 songs by number and where their files are found ("music\" + name, first in the program
// folder, then on the CD path).
#include <string>

namespace song_table {

constexpr int kSongCount = 49;
constexpr int kStartupSong = 8;
constexpr int kFirstCombatSong = 38;
constexpr int kLastCombatSong = 40;
constexpr int kDeathSong = 42;

// The file name of song n (0 to 48), or nullptr.
const char* SongName(int song);

// The path of a program-relative name ("music\x.mid") under a folder: "\" becomes "/" and each
// component is matched without regard to letter case. Empty when it does not exist.
std::string ResolveUnder(const std::string& folder, const std::string& relative);

}  // namespace song_table
