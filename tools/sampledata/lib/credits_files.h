#pragma once
// The sample's "credits.dat": the credits' lines in a few fonts and colours, and two songs.
#include <string>

namespace sampledata {
std::string SampleCreditsFile();
void RegisterCreditsWriter();
}  // namespace sampledata
