/*
 * Fills the registry kept in installation.cpp with the game data writers. Nothing is written here:
 * WriteInstallation later calls the stored functions with the target folder.
 */
#include "tools/sampledata/lib/game_data_writers.h"

#include "tools/sampledata/lib/animdata_writer.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/def_writer.h"
#include "tools/sampledata/lib/diff_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/placeholder_writer.h"
#include "tools/sampledata/lib/regions_writer.h"
#include "tools/sampledata/lib/skills_writer.h"
#include "tools/sampledata/lib/verdata_writer.h"

namespace sampledata {

// Has to run before WriteInstallation. The names are the registry's keys and set the running
// order, so ".def files" runs before "art" whatever the order of these lines.
void RegisterGameDataWriters() {
  RegisterWriter("map0.mul+statics", [](const std::string& f) { return WriteSampleMap(f); });
  RegisterWriter("art", &WriteSampleArt);
  RegisterWriter("anim+textures+gumps+multis", &WritePlaceholders);
  RegisterWriter("skills", &WriteSampleSkills);
  RegisterWriter("difference files", &WriteSampleDiffs);
  RegisterWriter("verdata.mul", &WriteSampleVerdata);
  RegisterWriter(".def files", [](const std::string& f) { return WriteSampleDefFiles(f, false); });
  RegisterWriter("animdata.mul", &WriteSampleAnimData);
  RegisterWriter("regions.mul", &WriteSampleRegions);
}

}  // namespace sampledata
