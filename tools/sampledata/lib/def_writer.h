#pragma once
// The nine ".def" alias files: lines "id {alternative, ...} hue", "#" comments.
#include <string>
#include <vector>

#include "world/def_tables.h"

namespace sampledata {

struct DefRule {
  int id;
  std::vector<int> alternatives;
  int hue;
};

// The text of a file of rules, after a comment line naming it.
std::string DefFileText(const std::string& title, const std::vector<DefRule>& rules);
const std::vector<DefRule>& SampleDefRules(DefKind kind);
// All nine files; without withSoundAndMusic, "sound.def" and "music.def" are left to the sound writer.
bool WriteSampleDefFiles(const std::string& folder, bool withSoundAndMusic = true);

}  // namespace sampledata
