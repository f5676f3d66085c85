// The "speech.mul" keyword reader and the two speech filter list readers on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "core/speech_filters.h"
#include "core/speech_keywords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ParseSpeechKeywords(data, size);
  ParseIgnoreList(data, size);
  ParseObsceneWordList(data, size);
  return 0;
}
