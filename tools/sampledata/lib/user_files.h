#pragma once
// The user files of the sample installation's program folder: "keynames.txt" (the platform's key
// names), "macros.txt" (F5 says "target", F6 opens the backpack, F7 waits for a target cursor and
// answers it with the last target) and the default desktop "desktop.nwb" (the status bar, the
// paperdoll, the backpack and the journal).
#include <cstdint>
#include <string>
#include <vector>

#include "gump/macro_list.h"

namespace sampledata {

std::vector<MacroRecord> SampleMacros();
std::vector<uint8_t> SampleDefaultDesktop();
bool WriteUserFiles(const std::string& folder);

}  // namespace sampledata
