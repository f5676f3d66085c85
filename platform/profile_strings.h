#pragma once
// The Windows profile strings the program reads. The one it needs is the system's language,
// section "intl", key "sLanguage" (a three-letter code such as "enu" or "deu"), which is derived
// here from the locale in the environment (LC_ALL, LC_MESSAGES, LANG). Tests set values directly.
#include <string>

namespace platform {

// The value, or fallback when the system gives none.
std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback);

// The three-letter language code of a POSIX locale name ("de_DE.UTF-8" -> "deu"); empty when the
// locale names no known language ("C", "POSIX", empty).
std::string LanguageCodeFromLocale(const std::string& locale);

// Tests: a value that GetProfileString answers in place of the system's; an empty value makes the
// key absent (the fallback is answered).
void SetProfileStringForTests(const std::string& section, const std::string& key, const std::string& value);
void ClearProfileStringsForTests();

}  // namespace platform
