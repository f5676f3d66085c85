/*
 * Turns a buffer of nested blocks into language records. It enters the FORMs DATA, LANG and WIN3,
 * then reads a string, a little-endian number and two more strings from each CODE chunk and passes
 * over other blocks. A structural error ends the loop, and the records completed before it are
 * still returned.
 */
#include "core/language_codes.h"

#include <cctype>

#include "core/iff.h"
#include "core/ks_report.h"

namespace {
constexpr IffTag kData = MakeIffTag("DATA");
constexpr IffTag kLang = MakeIffTag("LANG");
constexpr IffTag kWin3 = MakeIffTag("WIN3");
constexpr IffTag kCode = MakeIffTag("CODE");
constexpr uint32_t kMaxCodeChunk = 1024;
constexpr const char* kFunction = "LanguageManager::loadLanguageCodes:";
}  // namespace

LanguageCode MakeLanguageCode(const char* code, int32_t number, const std::string& name, const std::string& secondName) {
  LanguageCode c;
  // At most three characters are kept, so "ENU" becomes "enu". The cast to unsigned char is needed
  // because tolower is undefined for negative values.
  for (int i = 0; i < 3 && code && code[i]; ++i)
    c.code[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
  // 63 is stored as 0; other numbers keep their low 8 bits.
  c.number = number == 63 ? 0 : static_cast<uint8_t>(number);
  c.name = name;
  c.secondName = secondName;
  return c;
}

std::vector<LanguageCode> ParseLanguageCodes(const uint8_t* data, std::size_t size, const char* fileName) {
  std::vector<LanguageCode> codes;
  Iff iff(data, size);
  iff.setFileName(fileName);
  if (!iff.enterForm(kData) || !iff.enterForm(kLang) || !iff.enterForm(kWin3)) return codes;
  while (!iff.atEndOfBlock() && !iff.failed()) {
    IffTag tag = iff.getCurrentTag();
    if (tag == 0) {
      iff.reportError(kFunction, "Very Strange Error. Maybe Premature EOF?", false);
      break;
    }
    if (tag != kCode) {
      iff.reportError(kFunction, "Ignoring Unexpected FORM or CHUNK.", false);
      if (!iff.skipBlock()) break;
      continue;
    }
    if (!iff.enterChunk(kCode)) break;
    // The unsigned comparison also catches sizes of 2^31 and more, which lastChunkSize returns as
    // negative numbers. A chunk of exactly 1024 bytes is still read.
    if (static_cast<uint32_t>(iff.lastChunkSize()) > kMaxCodeChunk) {
      iff.reportError(kFunction, "Ignoring Unusually large CHUNK CODE.", false);
      iff.exitChunk(kCode, false);
      continue;
    }
    std::string code, name, second;
    int32_t number = 0;
    if (!iff.readString(code) || !iff.readInt32(number, false) || !iff.readString(name) || !iff.readString(second))
      break;
    // Without the check, extra bytes behind the second name are accepted and passed over.
    if (!iff.exitChunk(kCode, false)) break;
    codes.push_back(MakeLanguageCode(code.c_str(), number, name, second));
  }
  if (!iff.failed()) {
    iff.exitForm(kWin3);
    iff.exitForm(kLang);
    iff.exitForm(kData);
  }
  return codes;
}
