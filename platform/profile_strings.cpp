/*
 * Answers a lookup in three steps: a value set by a test, then, for the language key alone, a code
 * worked out from the environment's locale, then the caller's fallback. Test values sit in one map
 * behind a mutex, with section and key lower-cased on both writing and reading, so lookups ignore
 * case. The locale is read again on each lookup that gets that far; nothing is cached.
 */
#include "platform/profile_strings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct Overrides {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::string> values;
};

// Built on first use, so it is ready even for a call made while other files' statics are being
// initialised.
Overrides& O() {
  static Overrides o;
  return o;
}

std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 127 would give where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct LocaleCode {
  // Entries must be in lower case, since they are compared with a lower-cased name.
  const char* locale;  // "ll_CC", or "ll" for the language's default country
  const char* code;
};

// Windows' abbreviated language names for the locales a player is likely to run.
constexpr LocaleCode kLocaleCodes[] = {
    {"en_us", "enu"}, {"en_gb", "eng"}, {"en_au", "ena"}, {"en_ca", "enc"}, {"en_nz", "enz"}, {"en_ie", "eni"},
    {"en", "enu"},    {"de_de", "deu"}, {"de_at", "dea"}, {"de_ch", "des"}, {"de", "deu"},    {"fr_fr", "fra"},
    {"fr_ca", "frc"}, {"fr_be", "frb"}, {"fr_ch", "frs"}, {"fr", "fra"},    {"es_es", "esp"}, {"es_mx", "esm"},
    {"es", "esp"},    {"it_it", "ita"}, {"it", "ita"},    {"ja_jp", "jpn"}, {"ja", "jpn"},    {"ko_kr", "kor"},
    {"ko", "kor"},    {"zh_tw", "cht"}, {"zh_hk", "zhh"}, {"zh_cn", "chs"}, {"zh", "chs"},    {"pt_br", "ptb"},
    {"pt_pt", "ptg"}, {"pt", "ptg"},    {"nl_nl", "nld"}, {"nl_be", "nlb"}, {"nl", "nld"},    {"sv_se", "sve"},
    {"sv", "sve"},    {"da_dk", "dan"}, {"da", "dan"},    {"nb_no", "nor"}, {"no_no", "nor"}, {"nb", "nor"},
    {"no", "nor"},    {"fi_fi", "fin"}, {"fi", "fin"},    {"pl_pl", "plk"}, {"pl", "plk"},    {"ru_ru", "rus"},
    {"ru", "rus"},    {"cs_cz", "csy"}, {"cs", "csy"},    {"hu_hu", "hun"}, {"hu", "hun"},    {"el_gr", "ell"},
    {"el", "ell"},    {"tr_tr", "trk"}, {"tr", "trk"},
};

std::string SystemLocale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (v && *v) return v;
  }
  return "";
}

}  // namespace

std::string LanguageCodeFromLocale(const std::string& locale) {
  // "de_DE.UTF-8@euro" -> "de_de"
  std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
  std::string language = name.substr(0, name.find('_'));
  // The full name is tried before the bare language, so "de_AT" gives "dea", while "de_LU", which
  // has no entry, falls through to "de" and gives "deu".
  for (const LocaleCode& c : kLocaleCodes)
    if (name == c.locale) return c.code;
  for (const LocaleCode& c : kLocaleCodes)
    if (language == c.locale) return c.code;
  return "";
}

std::string GetProfileString(const std::string& section, const std::string& key, const std::string& fallback) {
  {
    std::lock_guard<std::mutex> g(O().mutex);
    auto it = O().values.find({Lower(section), Lower(key)});
    // An empty test value ends the lookup here, so the environment's locale is not consulted.
    if (it != O().values.end()) return it->second.empty() ? fallback : it->second;
  }
  if (Lower(section) == "intl" && Lower(key) == "slanguage") {
    std::string code = LanguageCodeFromLocale(SystemLocale());
    return code.empty() ? fallback : code;
  }
  return fallback;
}

void SetProfileStringForTests(const std::string& section, const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> g(O().mutex);
  O().values[{Lower(section), Lower(key)}] = value;
}

void ClearProfileStringsForTests() {
  std::lock_guard<std::mutex> g(O().mutex);
  O().values.clear();
}

}  // namespace platform
