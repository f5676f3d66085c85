#pragma once
// "speech.mul" (the speech keywords), "ignore.lst" and the obscene-word list "ksbscene.lst" of the
// sample installation.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sampledata {

std::vector<std::pair<uint16_t, std::string>> SampleSpeechKeywords();
std::vector<uint8_t> BuildSpeechMul(const std::vector<std::pair<uint16_t, std::string>>& keywords);

void RegisterSpeechWriters();

}  // namespace sampledata
