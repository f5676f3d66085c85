#pragma once
// The languages the client knows, from "langcode.iff": FORM "DATA" / FORM "LANG" / FORM "WIN3",
// one CHUNK "CODE" per language (code, language number, name, second name).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LanguageCode {
  char code[4] = {};       // three letters in lower case, then 0
  uint8_t number = 0;      // the language number; 63 is stored as 0
  std::string name;        // e.g. "English"
  std::string secondName;  // e.g. "United States"
};

// Fills a record from a code text (first three characters, lower-cased) and its other fields.
LanguageCode MakeLanguageCode(const char* code, int32_t number, const std::string& name, const std::string& secondName);

// The CODE records of a "langcode.iff" image in file order. Unexpected blocks and oversized CODE
// chunks are skipped with a warning; a structural error ends the walk with what was read so far.
std::vector<LanguageCode> ParseLanguageCodes(const uint8_t* data, std::size_t size, const char* fileName);
