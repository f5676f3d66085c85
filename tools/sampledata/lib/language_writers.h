#pragma once
// The language files of the sample installation: "language\langcode.iff" and the section files
// ("language\NAME.CODE") with the strings the client shows. Also the builders tests use for their
// own (and broken) sections.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sampledata {

struct SectionContent {
  std::string code = "enu";
  std::string name;  // the section name written in INFO (usually the file name)
  int32_t charSize = 2;
  std::vector<std::u16string> strings;
  std::vector<std::pair<int32_t, int32_t>> frames;     // TIME, when not empty
  std::vector<std::pair<int32_t, std::vector<int32_t>>> keys;  // TKEY: string index, numbers
};

std::vector<uint8_t> BuildLanguageSection(const SectionContent& content);

struct LanguageEntry {
  std::string code;
  int32_t number;
  std::string name, secondName;
};
std::vector<uint8_t> BuildLanguageCodes(const std::vector<LanguageEntry>& languages);

// The sample's languages and sections (file name, content).
std::vector<LanguageEntry> SampleLanguages();
std::vector<std::pair<std::string, SectionContent>> SampleSections();

void RegisterLanguageWriters();

}  // namespace sampledata
