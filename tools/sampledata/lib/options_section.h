#pragma once
// The sample's "options" section (options_section.cpp).
#include <string>
#include <vector>

namespace sampledata {
std::vector<std::u16string> SampleOptionEntries();
void RegisterOptionsSectionWriter();
}  // namespace sampledata
