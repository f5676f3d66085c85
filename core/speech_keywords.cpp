/*
 * Turns the bytes of "speech.mul" into a keyword list held in one function-local static.
 * LoadSpeechKeywords replaces that list as a whole with what ParseSpeechKeywords returns; the
 * parser itself reads and writes no shared list. SpeechKeywords hands out a reference to the live
 * list, so a later load or reset changes what its holder sees.
 */
#include "core/speech_keywords.h"

#include "core/ks_report.h"
#include "core/file_manager.h"

namespace {
std::vector<SpeechKeyword>& Keywords() {
  static std::vector<SpeechKeyword> k;
  return k;
}
uint16_t LoadBE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
}  // namespace

std::vector<SpeechKeyword> ParseSpeechKeywords(const uint8_t* data, std::size_t size) {
  std::vector<SpeechKeyword> out;
  std::size_t pos = 0;
  while (data && pos < size) {
    if (size - pos < 4) {
      KSReport::warning("LoadSpeechKeywords: %d stray bytes at the end of 'speech.mul' ignored.\n",
                        static_cast<int>(size - pos));
      break;
    }
    // The bytes 00 05 00 03 give id 5 and length 3, so three bytes of text must follow.
    uint16_t id = LoadBE16(data + pos);
    std::size_t n = LoadBE16(data + pos + 2);
    pos += 4;
    if (n > size - pos) {
      KSReport::warning("LoadSpeechKeywords: keyword %u of 'speech.mul' runs past the end of the file; ignored.\n", id);
      break;
    }
    if (id >= kSpeechKeywordIdLimit) {
      // The speech packet carries keyword ids in 12 bits.
      KSReport::warning("LoadSpeechKeywords: keyword id %u of 'speech.mul' does not fit 12 bits; ignored.\n", id);
      // The refused record's text is stepped over too, or its letters would be read as the next
      // header.
      pos += n;
      continue;
    }
    SpeechKeyword k;
    k.id = id;
    k.text.assign(reinterpret_cast<const char*>(data + pos), n);
    // The keyword is used as 0-terminated text: anything after an embedded 0 is not part of it.
    k.text.resize(k.text.find('\0') == std::string::npos ? k.text.size() : k.text.find('\0'));
    out.push_back(std::move(k));
    pos += n;
  }
  return out;
}

void LoadSpeechKeywords() {
  std::vector<uint8_t> bytes;
  FileManager::load("speech.mul", bytes, true);
  Keywords() = ParseSpeechKeywords(bytes.data(), bytes.size());
}

const std::vector<SpeechKeyword>& SpeechKeywords() { return Keywords(); }

void speech_keywords::ResetForTests() { Keywords().clear(); }
