#pragma once
// Registers the writers of the game data files: the 23 indexed files of the data file table, the
// patch file, the difference lists, the ".def" tables, the animation data and the regions.
namespace sampledata {
void RegisterGameDataWriters();
}
