#pragma once
// Registers the writers of the game data files: the indexed files of the data file table (all but
// the sounds, which have their own writer), the patch file, the difference lists, the ".def"
// tables (but "sound.def" and "music.def", written with the sounds and songs), the animation data
// and the regions.
namespace sampledata {
void RegisterGameDataWriters();
}
