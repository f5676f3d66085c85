#pragma once
// The messages of the shard's layouts (server_window_ids.h): two HTML texts with links of every
// kind, in a section of their own.
#include <string>
#include <utility>
#include <vector>

#include "tools/sampledata/lib/language_writers.h"

namespace sampledata {

void AddServerWindowStrings(std::vector<std::pair<std::string, SectionContent>>& sections);

}  // namespace sampledata
