#pragma once
// The speech keyword list of "speech.mul": records of a big-endian 16-bit id, a big-endian 16-bit
// length and that many bytes of lower-case keyword text, to the end of the file. The speech
// sender attaches the ids of the keywords found in a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Keyword ids travel in 12 bits: an id of this value or more is refused when the file is read.
constexpr uint16_t kSpeechKeywordIdLimit = 4096;

struct SpeechKeyword {
  std::string text;
  uint16_t id = 0;
};

// The records of a "speech.mul" image. A record whose text runs past the end (or a stray byte at
// the end) is reported and ends the list there; a record whose id does not fit 12 bits is reported
// and skipped.
std::vector<SpeechKeyword> ParseSpeechKeywords(const uint8_t* data, std::size_t size);

// Reads "speech.mul" (a missing file leaves the list empty) and keeps it for the run.
void LoadSpeechKeywords();
const std::vector<SpeechKeyword>& SpeechKeywords();
namespace speech_keywords {
void ResetForTests();
}  // namespace speech_keywords
