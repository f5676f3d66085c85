/*
 * Builds the speech keyword table of the sample installation and registers writers for it and for
 * two word lists. The keyword pairs become bytes in BuildSpeechMul, while the ignore list and the
 * obscene words go through the core library's encoders. The lambdas build their content when they
 * are called with a folder, not at registration.
 */
#include "tools/sampledata/lib/speech_writers.h"

#include "core/speech_filters.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {

std::vector<std::pair<uint16_t, std::string>> SampleSpeechKeywords() {
  return {
      {0x0000, "*withdraw*"}, {0x0001, "*balance*"},   {0x0002, "*bank*"},      {0x0003, "*deposit*"},
      {0x0010, "*guards*"},   {0x0011, "*help*"},      {0x0020, "*vendor buy*"}, {0x0021, "*vendor sell*"},
      {0x0022, "*buy*"},      {0x0023, "*sell*"},      {0x0030, "*stable*"},    {0x0031, "*claim*"},
      {0x0040, "*train*"},    {0x0041, "*i resign from my guild*"},
  };
}

std::vector<uint8_t> BuildSpeechMul(const std::vector<std::pair<uint16_t, std::string>>& keywords) {
  std::vector<uint8_t> out;
  for (const auto& [id, text] : keywords) {
    // Both header words go out high byte first, unlike the little-endian tile data. The length
    // counts the characters without a terminator: {0x0002, "*bank*"} becomes 00 02 00 06, then six
    // characters.
    out.push_back(static_cast<uint8_t>(id >> 8));
    out.push_back(static_cast<uint8_t>(id));
    out.push_back(static_cast<uint8_t>(text.size() >> 8));
    out.push_back(static_cast<uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
  }
  return out;
}

void RegisterSpeechWriters() {
  RegisterWriter("speech.mul", [](const std::string& folder) {
    return WriteFile(folder, "speech.mul", BuildSpeechMul(SampleSpeechKeywords()));
  });
  RegisterWriter("ignore.lst", [](const std::string& folder) {
    return WriteFile(folder, "ignore.lst", EncodeIgnoreList({MakeIgnoreEntry("Pesky Pete", 0x0BADF00Du)}));
  });
  RegisterWriter("ksbscene.lst", [](const std::string& folder) {
    return WriteFile(folder, "ksbscene.lst",
                     EncodeObsceneWordList({u"fuck", u"shit", u"cunt", u"bitch", u"bastard", u"asshole", u"wanker",
                                            u"twat"}));
  });
}

}  // namespace sampledata
