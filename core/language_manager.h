#pragma once
// LanguageManager: the languages the client knows (from "langcode.iff"), the default language
// ("enu") and the user's language, and every language section loaded so far. A section is loaded
// on first use from the user's language when a file for it exists, from the default language
// otherwise; a section that no file provides is remembered as missing, so it is looked for on
// disk only once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/language_codes.h"
#include "core/language_section.h"

class LanguageManager {
 public:
  static void startup();
  static void shutdown();
  static bool isStarted();

  // The section of a file in a language: loaded once, then answered from memory. force reloads
  // it; warn makes its absence fatal; strict looks only at the given language's loaded sections.
  static LanguageSection* loadSection(const char* file, const char* languageCode, const char* sectionName, bool force,
                                      bool warn, bool strict);
  static LanguageSection* findSection(const char* file, const char* languageCode, const char* sectionName, bool strict);

  // The user's three-letter code (sent with the client-language and speech packets).
  static const char* getUserLanguageCodeString();
  static const LanguageCode* getUserLanguageCode();
  static const char* getLanguageName();
  // The number of a language by code; null asks for the user's language.
  static int32_t getLanguageNumber(const char* code);
  static const char* getDefaultFileExtension();

  static void loadLanguageCodes();
  static void setLanguageDefaults();
  static void preLoad();
  // Sets the user code (its first three characters) and logs it.
  static void setUserLanguageCodeString(const char* code);

  // The known languages, newest first.
  static const std::vector<LanguageCode>& languageCodes();
  // How many times a section file was looked for on disk (tests of the missing-section memory).
  static int diskLookups();

  static void ResetForTests();
};

// One section's file, language and name, loaded as LanguageManager::loadSection does it: the
// names file.CODE, language\file.CODE, then the user's and the default language's codes.
bool LoadSectionFromFiles(LanguageSection& section, const char* file, const char* code, const char* userCode,
                          const char* defaultCode);
