#pragma once
// The intro of the program's real-window tests: the sample's two movies made short (ten frames of
// each) in an installation, and "ShowIntroAnim=on" in its "ks.cfg".
#include <string>

namespace programtest {

// Writes "music/intro.wve" and, when MPEG movies can be written here, "music/intro.mpg" (mpeg
// says which); false when a file could not be written or "ks.cfg" has no "ShowIntroAnim=off".
bool WriteShortIntro(const std::string& folder, bool* mpeg);

}  // namespace programtest
