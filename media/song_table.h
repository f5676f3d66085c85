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

// The path on disk of a name written the Windows way ("\" separators, any letter case), when that
// file exists; else empty.
std::string ResolveExisting(const std::string& name);

// A song file name is one plain component: no separators, no "..", no control characters.
bool SafeFileName(const std::string& name);

}  // namespace song_table
