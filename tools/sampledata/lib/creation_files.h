#pragma once
// The sample's character creation files: "prof.txt" and the "professn" and "citytext" sections.
#include <string>
#include <vector>

namespace sampledata {

std::string SampleProfessionFile();
std::vector<std::u16string> SampleProfessionTexts();
std::vector<std::u16string> SampleCityTexts();
void RegisterCreationWriters();

}  // namespace sampledata
