#pragma once
// The speech keyword list of "speech.mul": records of a big-endian 16-bit id, a big-endian 16-bit
// length and that many bytes of lower-case keyword text, to the end of the file. The speech
// sender attaches the ids of the keywords found in a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SpeechKeyword {
  std::string text;
  uint16_t id = 0;
};

// The records of a "speech.mul" image. A record whose text runs past the end (or a stray byte at
// the end) is reported and ends the list there.
std::vector<SpeechKeyword> ParseSpeechKeywords(const uint8_t* data, std::size_t size);

// Reads "speech.mul" (a missing file leaves the list empty) and keeps it for the run.
void LoadSpeechKeywords();
const std::vector<SpeechKeyword>& SpeechKeywords();
namespace speech_keywords {
void ResetForTests();
}  // namespace speech_keywords
