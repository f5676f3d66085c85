/*
 * Keeps the table of known languages, the user's language code and the loaded string sections in
 * one static State. Start-up puts the built-in default language in the table, adds the records
 * from disk in front of it, settles the user code and then preloads a fixed set of sections. A
 * section request is answered from the loaded sections first, then from the remembered requests,
 * and last from disk, after which the outcome, found or not, is remembered. State owns the
 * sections, so a pointer handed out ends with shutdown or a forced reload.
 */
#include "core/language_manager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/ks_report.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/translation_server.h"
#include "platform/profile_strings.h"

namespace {

constexpr const char* kDefaultCode = "enu";

// A section asked for by file, language and name, and what the asking gave (null: no file has it).
struct Request {
  // All three are kept in lower case, the code cut to three characters, so plain comparison
  // recognises a repeated request.
  std::string file, code, name;
  LanguageSection* section = nullptr;
};

struct State {
  bool started = false;
  bool haveDefault = false;
  std::vector<LanguageCode> codes;  // newest first; the default language is the last
  char userCode[4] = {};
  std::vector<std::unique_ptr<LanguageSection>> sections;  // newest first
  // The entries hold raw pointers into sections, so they must go before the section they name, as
  // shutdown and a forced load do.
  std::vector<Request> requests;
  int diskLookups = 0;
};

State& S() {
  static State s;
  return s;
}

// Null text gives an empty string. The cast to unsigned char is needed because tolower is
// undefined for negative values, which bytes from 0x80 up become where char is signed.
std::string Lower(const char* text, std::size_t limit = std::string::npos) {
  std::string s;
  for (std::size_t i = 0; text && text[i] && i < limit; ++i)
    s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
  return s;
}

bool SameNoCase(const std::string& a, const std::string& b) { return Lower(a.c_str()) == Lower(b.c_str()); }

const LanguageCode* FindCode(const char* code) {
  if (!code) return nullptr;
  // Only the first three characters count, in either case: "ENUX" finds "enu". The search runs
  // newest first, so a record from the file hides the built-in one with the same code.
  std::string c = Lower(code, 3);
  for (const LanguageCode& l : S().codes)
    if (c == l.code) return &l;
  return nullptr;
}

const LanguageCode* DefaultCode() { return S().haveDefault && !S().codes.empty() ? &S().codes.back() : nullptr; }

// A configured user language from "ks.cfg" ("UserLanguageCodeString"); empty when not given.
std::string ConfiguredUserLanguage() {
  std::string value;
  return getKSCfgDirective(DirectiveId::UserLanguageCodeString, value) ? value.substr(0, 3) : std::string();
}

}  // namespace

bool LoadSectionFromFiles(LanguageSection& section, const char* file, const char* code, const char* userCode,
                          const char* defaultCode) {
  // Sections live in the "language\\" folder; the program folder is the fallback. Only files that
  // are there are read, so a section found in its usual place leaves no warnings of the places
  // looked at before.
  std::vector<std::string> names;
  // For file "chat", code "deu", user "deu" and default "enu" the names are language\chat.deu,
  // chat.deu, language\chat.enu and chat.enu; the repeated code adds nothing.
  for (const char* c : {code, userCode, defaultCode}) {
    if (!c || !*c) continue;
    std::string base = std::string(file) + "." + c;
    for (const std::string& n : {"language\\" + base, base})
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  ++S().diskLookups;
  for (const std::string& n : names) {
    if (!FileManager::findFile(n.c_str())) continue;
    std::vector<uint8_t> bytes;
    if (FileManager::load(n.c_str(), bytes, true) <= 0) continue;
    // The first file that gives any bytes decides: if it does not parse, the answer is false and
    // the later names are not tried.
    return section.loadFromBytes(bytes.data(), bytes.size(), file);
  }
  KSReport::warning("LanguageSection::load: cannot load from file '%s'.\n", file);
  return false;
}

void LanguageManager::startup() {
  State& s = S();
  if (s.started) return;
  s.codes.clear();
  // The default goes in first, because the records loaded next are put in front of it and
  // DefaultCode takes the last entry.
  s.codes.push_back(MakeLanguageCode(kDefaultCode, 101, "English", "United States"));
  s.haveDefault = true;
  loadLanguageCodes();
  setLanguageDefaults();
  std::string configured = ConfiguredUserLanguage();
  // A configured code replaces the system's and then goes through the same check, so an unknown
  // one falls back to "enu".
  if (!configured.empty()) {
    setUserLanguageCodeString(configured.c_str());
    setLanguageDefaults();
  }
  LanguageTranslationServer::install();
  LanguageTranslationServer::setUserLanguageCode(s.userCode);
  KSReport::message("LanguageManager::findSupportedLanguages.\n");
  preLoad();
  KSReport::message("LanguageManager::startup: user language set to '%s'.\n", s.userCode);
  s.started = true;
}

void LanguageManager::shutdown() {
  State& s = S();
  LanguageTranslationServer::shutdown();
  s.requests.clear();
  s.sections.clear();
  s.codes.clear();
  s.haveDefault = false;
  s.userCode[0] = 0;
  s.started = false;
}

bool LanguageManager::isStarted() { return S().started; }

void LanguageManager::loadLanguageCodes() {
  std::vector<uint8_t> bytes;
  if (FileManager::load("language\\langcode.iff", bytes, true) <= 0) FileManager::load("langcode.iff", bytes, true);
  if (bytes.empty()) {
    KSReport::warning("LanguageManager::loadLanguageCodes: file 'langcode.iff'. no bytes read.\n");
    return;
  }
  KSReport::message("LanguageManager::loadLanguageCodes: loaded %d bytes from file 'langcode.iff'.\n",
                    static_cast<int>(bytes.size()));
  // Inserting at the front reverses the order: file records A, B, C end as C, B, A, then "enu". It
  // also moves the records, so a LanguageCode pointer taken earlier no longer holds.
  for (LanguageCode& c : ParseLanguageCodes(bytes.data(), bytes.size(), "langcode.iff"))
    S().codes.insert(S().codes.begin(), std::move(c));
  KSReport::message("LanguageManager::loadLanguageCodes: loaded language codes.\n");
}

void LanguageManager::setUserLanguageCodeString(const char* code) {
  State& s = S();
  // Clearing all four bytes keeps the code terminated however short the new one is. The argument
  // must therefore not point at the stored user code itself.
  std::memset(s.userCode, 0, sizeof s.userCode);
  for (int i = 0; i < 3 && code && code[i]; ++i) s.userCode[i] = code[i];
  KSReport::message("LanguageManager::setUserLanguageCodeString: userLanguageCodeString='%s'.\n", s.userCode);
}

void LanguageManager::setLanguageDefaults() {
  State& s = S();
  KSReport::message("LanguageManager::setLanguageDefaults: start...\n");
  // The system is asked only when no code is set. Without a system setting the value "default" is
  // cut to "def", which the check below replaces with "enu" unless the table knows such a code.
  if (!s.userCode[0]) {
    std::string system = platform::GetProfileString("intl", "sLanguage", "default").substr(0, 3);
    if (system.empty()) system = getDefaultFileExtension();
    setUserLanguageCodeString(system.c_str());
  }
  if (!FindCode(s.userCode)) {
    KSReport::warning(
        "LanguageManager::setLanguageDefaults: Your O.S. is currently running in a language not supported by the "
        "Translation Server. Text may not be translated for you.\n");
    setUserLanguageCodeString(kDefaultCode);
  }
  KSReport::message("LanguageManager::setLanguageDefaults: stop...\n");
}

void LanguageManager::preLoad() {
  KSReport::message("LanguageManager::preLoad.\n");
  KSReport::message("LanguageManager::preLoad: user language set to '%s'.\n", S().userCode);
  // Each name serves as both file and section name. With warn false, a missing file is only
  // remembered as absent.
  for (const char* name : {"intro", "gt_0000", "gt_1010", "gt_2000", "gt_2310", "gt_2400", "gt_5000", "gt_5400",
                           "skilname", "chat", "options"})
    loadSection(name, S().userCode, name, false, false, false);
}

LanguageSection* LanguageManager::findSection(const char* file, const char* languageCode, const char* sectionName,
                                              bool strict) {
  if (!file || !sectionName) return nullptr;
  auto lookWith = [&](const char* code) -> LanguageSection* {
    if (!code || !*code) return nullptr;
    std::string c = Lower(code, 3);
    for (auto& sec : S().sections) {
      if (SameNoCase(sec->fileName(), file) && Lower(sec->languageCode().c_str(), 3) == c &&
          SameNoCase(sec->sectionName(), sectionName))
        return sec.get();
    }
    return nullptr;
  };
  if (LanguageSection* hit = lookWith(languageCode)) return hit;
  if (strict) return nullptr;
  if (LanguageSection* hit = lookWith(S().userCode)) return hit;
  return lookWith(getDefaultFileExtension());
}

LanguageSection* LanguageManager::loadSection(const char* file, const char* languageCode, const char* sectionName,
                                              bool force, bool warn, bool strict) {
  State& s = S();
  if (!file || !sectionName) return nullptr;
  if (!languageCode || !*languageCode) languageCode = s.userCode;
  std::string key[3] = {Lower(file), Lower(languageCode, 3), Lower(sectionName)};
  auto sameRequest = [&](const Request& r) { return r.file == key[0] && r.code == key[1] && r.name == key[2]; };

  if (force) {
    KSReport::warning("LanguageManager::loadSection: forcing load of section '%s' from file '%s'\n", sectionName, file);
    if (LanguageSection* old = findSection(file, languageCode, sectionName, false)) {
      // Requests under other names or languages may have been answered with this section too.
      // Their entries go before it is freed, or they would later return a dangling pointer.
      std::erase_if(s.requests, [&](const Request& r) { return r.section == old; });
      std::erase_if(s.sections, [&](const std::unique_ptr<LanguageSection>& p) { return p.get() == old; });
    }
    // A remembered absence for this request must go as well, or the loop below could answer null
    // without looking on disk.
    std::erase_if(s.requests, sameRequest);
  }
  // A remembered absence does not answer a caller with warn set: the disk is searched again, so
  // that a file still missing reaches the fatal report.
  if (LanguageSection* hit = findSection(file, languageCode, sectionName, strict)) return hit;
  // Asked before: the section the file gave (its own INFO may name it differently), or the
  // remembered absence.
  for (const Request& r : s.requests)
    if (sameRequest(r) && (r.section || !warn)) return r.section;

  auto section = std::make_unique<LanguageSection>();
  if (!LoadSectionFromFiles(*section, file, languageCode, s.userCode, getDefaultFileExtension())) {
    if (warn) {
      char text[1024];
      std::snprintf(text, sizeof text, "no section <%s> found for language <%s> in file <%s>.\n", sectionName,
                    s.userCode, file);
      KSReport::fatal("LanguageManager::loadSection: %s\n", text);
    }
    s.requests.push_back({key[0], key[1], key[2], nullptr});
    return nullptr;
  }
  LanguageSection* result = section.get();
  // The vector holds unique_ptrs, so result stays valid when later insertions shift the elements.
  s.sections.insert(s.sections.begin(), std::move(section));
  s.requests.push_back({key[0], key[1], key[2], result});
  return result;
}

const char* LanguageManager::getUserLanguageCodeString() { return S().userCode; }

const LanguageCode* LanguageManager::getUserLanguageCode() { return FindCode(S().userCode); }

const char* LanguageManager::getLanguageName() {
  const LanguageCode* c = getUserLanguageCode();
  if (!c) c = DefaultCode();
  if (!c) KSReport::fatal("LanguageManager::getLanguageName: cannot get language name. would be returning NULL.\n");
  return c->name.c_str();
}

int32_t LanguageManager::getLanguageNumber(const char* code) {
  // Null with an unknown user code gives 0, while an unknown code passed by the caller gets the
  // default language's number.
  if (!code) {
    const LanguageCode* user = getUserLanguageCode();
    return user ? user->number : 0;
  }
  if (const LanguageCode* c = FindCode(code)) return c->number;
  const LanguageCode* d = DefaultCode();
  return d ? d->number : 101;
}

const char* LanguageManager::getDefaultFileExtension() {
  if (const LanguageCode* d = DefaultCode()) return d->code;
  // Reached only before start-up; the program goes on with the default language's code.
  KSReport::error(
      "LanguageManager::getDefaultFileExtension: shouldn't really be here. perhaps 'defaultLanguageCode' was not "
      "set?\n");
  return kDefaultCode;
}

const std::vector<LanguageCode>& LanguageManager::languageCodes() { return S().codes; }

int LanguageManager::diskLookups() { return S().diskLookups; }

void LanguageManager::ResetForTests() {
  shutdown();
  S().diskLookups = 0;
}
