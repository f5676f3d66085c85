/*
 * Gives options a text key and keeps them in step with the configuration file. Static tables tie
 * each name to a setting and its default; the Is, Get, GetDefault and Set functions of each kind
 * look a key up there, and saving walks the same tables. Some changes act at once through
 * SavedOptionHooks, while deferred ones are recorded in State and left for the next start.
 * RewriteWithSavedOptions builds new file text from the old text and the current values, and
 * SaveConfigOptions applies it to the general file and then to a per-character copy.
 */
#include "core/saved_options.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/config_file.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/line_reader.h"
#include "core/view_state.h"

namespace {

struct OnOffRow {
  const char* name;
  bool ConfigSettings::*variable;
  bool defaultValue;
};
// Same shape as OnOffRow but handled apart: a new value goes to State and not to the member, which
// keeps the value the program is running with.
struct DeferredRow {
  const char* name;
  bool ConfigSettings::*variable;
  bool defaultValue;
};
// The setting is reached through a function, because a pointer to member cannot name one element
// of highlightHue. With decimal set the value is saved as a plain number, otherwise as "#rrggbb".
struct ColorRow {
  const char* name;
  int32_t* (*variable)();
  int32_t defaultValue;
  bool decimal;
};
struct IntRow {
  const char* name;
  int32_t ConfigSettings::*variable;
  int32_t defaultValue;
};
struct RadioRow {
  const char* name;
  std::string ConfigSettings::*variable;
  const char* defaultValue;
};

using C = ConfigSettings;

// The order matters, since Find takes the first name that begins with the key. TranslationServer
// has to stand before TranslationServerAutomatic, or its full key would find the longer name. A
// short key such as "Sh" gives ShowIntroAnim.
const OnOffRow kOnOff[] = {
    {"Sound", &C::sound, true},
    {"Music", &C::music, true},
    {"Footsteps", &C::footsteps, true},
    {"AllowPathfind", &C::allowPathfind, true},
    {"HoldTabForCombat", &C::holdTabForCombat, true},
    {"OffsetGumps", &C::offsetGumps, true},
    {"AutoArrangeMinimized", &C::autoArrangeMinimized, true},
    {"AssumePlayAsGhost", &C::assumePlayAsGhost, false},
    {"UseCircleTrans", &C::useCircleTrans, false},
    {"ScaleBarkTimes", &C::scaleBarkTimes, true},
    {"FrameSkipping", &C::frameSkipping, false},
    {"NotorietyQuery", &C::notorietyQuery, true},
    {"ShowIntroAnim", &C::showIntroAnim, false},
    {"OrderCacheOnStartup", &C::orderCacheOnStartup, false},
    {"SaveJournal", &C::saveJournal, false},
    {"JournalSaveUnicode", &C::journalSaveUnicode, false},
    {"RememberAcctPW", &C::rememberAcctPW, false},
    {"GlobalQueue", &C::globalQueue, false},
    {"FilterPWOn", &C::filterPWOn, false},
    {"ObscenityFilter", &C::obscenityFilter, true},
    {"FullScreen", &C::fullScreen, false},
    {"UseToolTips", &C::useToolTips, true},
    {"PopupHelpEnabled", &C::popupHelpEnabled, true},
    {"PopupHelpSticky", &C::popupHelpSticky, false},
    {"PopupHelpPersistant", &C::popupHelpPersistant, true},
    {"TranslationServer", &C::translationServer, false},
    {"TranslationServerAutomatic", &C::translationServerAutomatic, true},
    {"ColoredLighting", &C::coloredLighting, true},
    {"ShadedFonts", &C::shadedFonts, false},
    {"ShowIncomingNames", &C::showIncomingNames, true},
    {"StatReport", &C::statReport, true},
    {"DarkNights", &C::darkNights, false},
    {"AlwaysRun", &C::alwaysRun, false},
    {"NewbieDesktop", &C::newbieDesktop, false},
    {"TreeCanopies", &C::treeCanopies, false},
    {"Desolation", &C::desolation, true},
    {"CombatMusic", &C::combatMusic, true},
    {"ShiftForContext", &C::shiftForContext, false},
};

// Keys for these rows carry a trailing "$", as in "UnicodeSpeech$"; the names here are without it
// because the file uses the plain form.
const DeferredRow kDeferred[] = {
    {"Sound8Bit", &C::sound8Bit, false},           {"ReverseSpeakers", &C::reverseSpeakers, false},
    {"UnicodeSpeech", &C::unicodeSpeech, false},   {"MouseThread", &C::mouseThread, true},
    {"PageFlip", &C::pageFlip, true},              {"GDIFullScreen", &C::gdiFullScreen, false},
    {"Use565", &C::use565, false},                 {"EnableMessenger", &C::enableMessenger, true},
    {"KSMessengerPing", &C::ksMessengerPing, true},
};
constexpr std::size_t kDeferredCount = sizeof kDeferred / sizeof kDeferred[0];

// Each use makes a lambda without captures, which converts to the function pointer in ColorRow;
// Config() is called anew whenever the value is needed.
#define FIELD(f) [] { return &Config().f; }
// ChatColorInput and ChatColorText precede ChatColorInputBackground and ChatColorTextBackground,
// so a full short name finds its own row. Values not marked decimal pack three 5-bit channels:
// 15375 is 15 * 1024 + 15, that is red 15, green 0 and blue 15.
const ColorRow kColor[] = {
    {"ChatColorInput", FIELD(chatColorInput), 31710, false},
    {"ChatColorMenuOption", FIELD(chatColorMenuOption), 32736, false},
    {"ChatColorName", FIELD(chatColorName), 15840, false},
    {"ChatColorText", FIELD(chatColorText), 32736, false},
    {"ChatColorMutedName", FIELD(chatColorMutedName), 15, false},
    {"ChatColorMutedText", FIELD(chatColorMutedText), 31, false},
    {"ChatColorOpsName", FIELD(chatColorOpsName), 15375, false},
    {"ChatColorOpsText", FIELD(chatColorOpsText), 31775, false},
    {"ChatColorSelfName", FIELD(chatColorSelfName), 15855, false},
    {"ChatColorSelfText", FIELD(chatColorSelfText), 32767, false},
    {"ChatColorSystemMessage", FIELD(chatColorSystemMessage), 992, false},
    {"ChatColorTextBackground", FIELD(chatColorTextBackground), 0, false},
    {"ChatColorInputBackground", FIELD(chatColorInputBackground), 0, false},
    {"ChatColorUserListBackground", FIELD(chatColorUserListBackground), 0, false},
    {"ChatColorConferenceMenuBackground", FIELD(chatColorConferenceMenuBackground), 3171, false},
    {"ChatColorCommandMenuBackground", FIELD(chatColorCommandMenuBackground), 3171, false},
    {"ChatColorDialogBackground", FIELD(chatColorDialogBackground), 0, false},
    {"ToolTipTextColor", FIELD(toolTipTextColor), 32767, false},
    {"HighlightColorInnocent", FIELD(highlightHue[0]), 89, true},
    {"HighlightColorFriend", FIELD(highlightHue[1]), 63, true},
    {"HighlightColorCanAttack", FIELD(highlightHue[2]), 946, true},
    {"HighlightColorCriminal", FIELD(highlightHue[3]), 946, true},
    {"HighlightColorEnemy", FIELD(highlightHue[4]), 144, true},
    {"HighlightColorMurderer", FIELD(highlightHue[5]), 34, true},
    {"PopupHelpTextColor", FIELD(popupHelpTextColor), 32767, false},
    {"PartyMessageColor", FIELD(partyMessageColor), 144, true},
};
#undef FIELD

const IntRow kInt[] = {
    {"SkillReportDiff", &C::skillReportDiff, 1},       {"SoundVol", &C::soundVol, 255},
    {"MusicVol", &C::musicVol, 255},                   {"BarkTimeModifier", &C::barkTimeModifier, 100},
    {"CircleTransRadius", &C::circleTransRadius, 64},  {"ToolTipPreDelay", &C::toolTipPreDelay, 1000},
    {"PopupHelpPreDelay", &C::popupHelpPreDelay, 1000}, {"QuestionFlags", &C::questionFlags, 0},
};

const IntRow kFont[] = {
    {"ChatFontNumber", &C::chatFontNumber, 2},
    {"BarkFontNumber", &C::barkFontNumber, 0},
    {"PopupHelpTextFont", &C::popupHelpTextFont, 1},
    {"ToolTipFont", &C::toolTipFont, 1},
};

const RadioRow kRadio[] = {
    {"FullScreenRes", &C::fullScreenRes, "640x480"},
    {"GamePlayWindowSize", &C::gamePlayWindowSize, "640x480"},
    {"Language", &C::language, "English"},
};

struct Pending {
  bool recorded = false;
  bool value = false;
};
// Entry i belongs to row i of kDeferred, and its recorded mark tells a chosen "off" from no choice
// at all. The flag is raised when a deferred option is given a different value.
struct State {
  Pending pending[kDeferredCount];
  bool optionsChanged = false;
};
State& S() {
  static State s;
  return s;
}

// The key's whole text equals the beginning of the ASCII name.
bool IsPrefixOf(std::u16string_view key, const char* name) {
  std::size_t n = std::strlen(name);
  // An empty key passes this test and matches every name, so Find then returns the first row.
  if (key.size() > n) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (key[i] != static_cast<unsigned char>(name[i])) return false;
  return true;
}

template <class Row, std::size_t N>
const Row* Find(const Row (&rows)[N], std::u16string_view key) {
  for (const Row& r : rows)
    if (IsPrefixOf(key, r.name)) return &r;
  return nullptr;
}

bool EndsWithDollar(std::u16string_view key) { return !key.empty() && key.back() == u'$'; }

// A deferred row for a key ending in "$" (looked up without it).
std::optional<std::size_t> FindDeferred(std::u16string_view key) {
  if (!EndsWithDollar(key)) return std::nullopt;
  key.remove_suffix(1);
  for (std::size_t i = 0; i < kDeferredCount; ++i)
    if (IsPrefixOf(key, kDeferred[i].name)) return i;
  return std::nullopt;
}

// The recorded choice if there is one, else the value the program is running with, so a choice
// made earlier is read back before it takes effect.
bool DeferredCurrent(std::size_t i) {
  return S().pending[i].recorded ? S().pending[i].value : Config().*kDeferred[i].variable;
}

// An exact match: with equal lengths the prefix test compares the whole name. The "%" keys use it,
// so they cannot be shortened.
bool KeyIs(std::u16string_view key, const char* name) {
  std::size_t n = std::strlen(name);
  if (key.size() != n) return false;
  return IsPrefixOf(key, name);
}

// Keeps the low byte of each unit, so only characters up to U+00FF survive; U+0141 would become
// "A".
std::string Narrow(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(static_cast<char>(c & 0xFF));
  return out;
}

// The cast to unsigned char prevents sign extension: byte 0xE9 becomes U+00E9 and not U+FFE9 where
// char is signed.
std::u16string Widen(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out.push_back(static_cast<unsigned char>(c));
  return out;
}

// A default character outside the slots falls back to slot 0, so the result can serve as an index.
int CurrentSlot() {
  int slot = CApp::Instance().defaultChar;
  return slot >= 0 && slot < kCharacterSlots ? slot : 0;
}

void SetRadioRow(const RadioRow& row, const std::string& value) { Config().*row.variable = value.substr(0, 511); }

}  // namespace

bool& OptionsChangedFlag() { return S().optionsChanged; }

bool IsSavedOnOffConfigOption(std::u16string_view key) { return Find(kOnOff, key) || FindDeferred(key); }

// An unknown key also gives false; IsSavedOnOffConfigOption tells it from an option that is off.
bool GetSavedOnOffConfigOption(std::u16string_view key) {
  if (const OnOffRow* r = Find(kOnOff, key)) return Config().*r->variable;
  if (std::optional<std::size_t> i = FindDeferred(key)) return DeferredCurrent(*i);
  return false;
}

bool GetDefaultOnOffConfigOption(std::u16string_view key) {
  if (const OnOffRow* r = Find(kOnOff, key)) return r->defaultValue;
  if (std::optional<std::size_t> i = FindDeferred(key)) return kDeferred[*i].defaultValue;
  return false;
}

void SetSavedOnOffConfigOption(std::u16string_view key, bool value) {
  ConfigSettings& c = Config();
  const OnOffRow* row = Find(kOnOff, key);
  if (row) {
    // The full row name is compared, so a shortened key triggers the same effect. Each hook runs
    // before the setting is stored.
    std::string name = row->name;
    SavedOptionEffects& effects = SavedOptionHooks();
    if (name == "FullScreen") effects.setFullScreen(value);
    if (name == "Sound") effects.enableSound(value);
    if (name == "Music") effects.enableMusic(value);
    c.*row->variable = value;
    return;
  }
  if (std::optional<std::size_t> i = FindDeferred(key)) {
    // The comparison must come before the recording, or the two values would always agree. Only a
    // real change raises the flag, and choosing the old value again does not lower it.
    if (DeferredCurrent(*i) != value) S().optionsChanged = true;
    S().pending[*i] = {true, value};
  }
}

bool IsSavedColorConfigOption(std::u16string_view key) {
  return Find(kColor, key) || KeyIs(key, "%SpeechHue") || KeyIs(key, "%EmoteHue") || KeyIs(key, "%PartyMessageColor");
}

int32_t GetSavedColorConfigOption(std::u16string_view key) {
  if (const ColorRow* r = Find(kColor, key)) return *r->variable();
  if (KeyIs(key, "%SpeechHue")) return CApp::Instance().speechHue;
  if (KeyIs(key, "%EmoteHue")) return CApp::Instance().emoteHue;
  if (KeyIs(key, "%PartyMessageColor")) return Config().partyMessageColor;
  return 0;
}

int32_t GetDefaultColorConfigOption(std::u16string_view key) {
  if (const ColorRow* r = Find(kColor, key)) return r->defaultValue;
  if (KeyIs(key, "%SpeechHue") || KeyIs(key, "%EmoteHue")) return DefaultCharacterHue();
  return 0;
}

void SetSavedColorConfigOption(std::u16string_view key, int32_t value) {
  CApp& app = CApp::Instance();
  // Sets the hue in CApp along with the setting; the plain PartyMessageColor key, found in the
  // table below, writes just the setting.
  if (KeyIs(key, "%PartyMessageColor")) {
    Config().partyMessageColor = value;
    app.partyMessageHue = static_cast<uint16_t>(value);
    return;
  }
  if (const ColorRow* r = Find(kColor, key)) {
    *r->variable() = value;
    return;
  }
  if (KeyIs(key, "%SpeechHue")) {
    app.speechHue = static_cast<uint16_t>(value);
    app.speechHues[CurrentSlot()] = static_cast<uint16_t>(value);
  } else if (KeyIs(key, "%EmoteHue")) {
    app.emoteHue = static_cast<uint16_t>(value);
    app.emoteHues[CurrentSlot()] = static_cast<uint16_t>(value);
  }
}

bool IsSavedIntConfigOption(std::u16string_view key) { return Find(kInt, key) != nullptr; }
int32_t GetSavedIntConfigOption(std::u16string_view key) {
  const IntRow* r = Find(kInt, key);
  return r ? Config().*r->variable : 0;
}
int32_t GetDefaultIntConfigOption(std::u16string_view key) {
  const IntRow* r = Find(kInt, key);
  return r ? r->defaultValue : 0;
}
void SetSavedIntConfigOption(std::u16string_view key, int32_t value) {
  const IntRow* r = Find(kInt, key);
  if (!r) return;
  std::string name = r->name;
  SavedOptionEffects& effects = SavedOptionHooks();
  if (name == "SoundVol") effects.soundVolume(value);
  if (name == "MusicVol") effects.musicVolume(value);
  Config().*r->variable = value;
}

bool IsSavedFontConfigOption(std::u16string_view key) { return Find(kFont, key) != nullptr; }
int32_t GetSavedFontConfigOption(std::u16string_view key) {
  const IntRow* r = Find(kFont, key);
  return r ? Config().*r->variable : 0;
}
int32_t GetDefaultFontConfigOption(std::u16string_view key) {
  const IntRow* r = Find(kFont, key);
  return r ? r->defaultValue : 0;
}
void SetSavedFontConfigOption(std::u16string_view key, int32_t value) {
  const IntRow* r = Find(kFont, key);
  if (r) Config().*r->variable = value;
}

bool IsSavedRadioConfigOption(std::u16string_view key) { return Find(kRadio, key) != nullptr; }
std::u16string GetSavedRadioConfigOption(std::u16string_view key) {
  const RadioRow* r = Find(kRadio, key);
  return r ? Widen(Config().*r->variable) : std::u16string();
}
std::u16string GetDefaultRadioConfigOption(std::u16string_view key) {
  const RadioRow* r = Find(kRadio, key);
  return r ? Widen(r->defaultValue) : std::u16string();
}

void SetSavedRadioConfigOption(std::u16string_view key, std::u16string_view value) {
  const RadioRow* row = Find(kRadio, key);
  std::string narrow = Narrow(value);
  ConfigSettings& c = Config();
  if (row && std::string(row->name) == "GamePlayWindowSize") {
    int w = 0, h = 0;
    // Both numbers are needed: "800x600" gives 800 and 600 and calls the hook, while other text
    // skips it and is still stored below.
    if (std::sscanf(narrow.c_str(), "%dx%d", &w, &h) == 2) SavedOptionHooks().gamePlayWindowSize(w, h);
  }
  // Worked out before SetRadioRow, which overwrites the old resolution. Letter case is ignored, so
  // "640X480" is no change from "640x480".
  bool resChanged = row && std::string(row->name) == "FullScreenRes" && ::strcasecmp(narrow.c_str(), c.fullScreenRes.c_str()) != 0;
  if (!row) return;
  SetRadioRow(*row, narrow);
  if (resChanged && IsFullScreen()) {
    // Switching off and on again lets full screen start with the resolution stored just above.
    SavedOptionHooks().setFullScreen(false);
    SavedOptionHooks().setFullScreen(true);
  }
  // Runs whichever radio option was set. With a 640x480 screen, asking for an 800x600 window
  // raises the screen, and going back to 640x480 under such a window is undone. The nested call
  // finds 800x600 stored, so it goes no deeper.
  if (c.fullScreenRes == "640x480" && c.gamePlayWindowSize == "800x600") {
    KSReport::warning(
        "SetSavedRadioConfigOption: cannot set 'GamePlayWindowSize' to '800x600' unless 'FullScreenRes' is at least "
        "'800x600'. Setting 'FullScreenRes=800x600'\n");
    SetSavedRadioConfigOption(u"FullScreenRes", u"800x600");
  }
}

namespace {

// A deferred option is saved under its plain name ("UnicodeSpeech=on"), the directive the next start
// reads; the reader takes directive names in any letter case ("use565"), and so does this test, so
// that the saved line replaces the old one instead of being kept beside it as a foreign line.
bool IsDeferredOptionName(std::string_view name) {
  if (!name.empty() && name.back() == '$') name.remove_suffix(1);
  for (const DeferredRow& r : kDeferred)
    if (name.size() == std::strlen(r.name) && ::strncasecmp(name.data(), r.name, name.size()) == 0) return true;
  return false;
}

}  // namespace

bool IsSavedOptionLine(std::string_view line) {
  // The separator must fill the whole line. It counts as an option line so that the old one is
  // dropped and repeated saves do not pile them up.
  if (line.substr(0, std::strlen(kSavedOptionsSeparator)) == kSavedOptionsSeparator &&
      line.size() == std::strlen(kSavedOptionsSeparator))
    return true;
  std::string_view name = ConfigLineName(line);
  // An empty key would match the first row of a table, so a line without a name has to be turned
  // away here.
  if (name.empty()) return false;
  std::u16string key = Widen(name);
  // FindDeferred catches the form with "$", IsDeferredOptionName the plain one that is written.
  return Find(kOnOff, key) || FindDeferred(key) || IsDeferredOptionName(name) || Find(kColor, key) ||
         Find(kInt, key) || Find(kFont, key) || Find(kRadio, key);
}

namespace {

bool StartsWith(std::string_view line, const char* word) { return line.substr(0, std::strlen(word)) == word; }

std::string ColorText(const ColorRow& r, int32_t v) {
  char buf[32];
  if (r.decimal) {
    std::snprintf(buf, sizeof buf, "%d", v);
  } else {
    // Moves each 5-bit channel into the upper bits of a byte: 31710 holds 30, 30 and 30, each
    // becoming 240, so the text is "#f0f0f0".
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3);
  }
  return buf;
}

// Writes the rewritten text over the file; a file holding an account password stays private.
void WriteOptions(const std::string& name, const std::string& text) {
  bool secret = false;
  // Judged by the text about to be written, so a file that has lost its password line gets the
  // ordinary mode.
  for (const ConfigLine& l : ParseConfigText(text)) secret = secret || l.id == DirectiveId::AcctPassword;
  FileManager::writeFileAtomically(
      name.c_str(), std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
      secret ? 0600 : 0644, secret);
}

}  // namespace

// Builds the text without writing it. Lines that are not saved options come first, in their old
// order, then the separator, then the options from the current settings. As the old option lines
// are all dropped, an option that stood twice ends up at most once.
std::string RewriteWithSavedOptions(std::string_view oldText, bool perCharacter) {
  const ConfigSettings& c = Config();
  // Password lines are left out of per-character copies, and out of the general file when the
  // account password is to be forgotten.
  bool dropPasswords = perCharacter || CApp::Instance().ForgetAccountPassword;
  std::vector<std::string> kept;
  TextLineReader reader(oldText);
  std::string line;
  while (reader.Next(line))
    if (!IsSavedOptionLine(line)) kept.push_back(line);
  // Blank lines that are last once the options are gone would otherwise stand between the kept
  // text and the separator.
  KSReport::trace(perCharacter ? "SaveConfigOptions: strip any trailing empty lines.\n"
                               : "SaveConfigOptionsOldWay: strip any trailing empty lines.\n");
  while (!kept.empty() && kept.back().empty()) kept.pop_back();

  std::string out;
  for (const std::string& l : kept) {
    if (dropPasswords && (StartsWith(l, "AcctPassword") || StartsWith(l, "RememberAcctPW") || StartsWith(l, "NumPassTries")))
      continue;
    out += l + "\r\n";
  }
  out += std::string(kSavedOptionsSeparator) + "\r\n";
  auto put = [&out](const char* name, const std::string& value) { out += std::string(name) + "=" + value + "\r\n"; };
  // On/off options are written even at their default; the later groups appear only where they
  // differ from it.
  for (const OnOffRow& r : kOnOff) {
    if (dropPasswords && std::string(r.name) == "RememberAcctPW") continue;
    put(r.name, c.*r.variable ? "on" : "off");
  }
  // Takes the recorded choice, which is how it reaches the next start. It is compared with the
  // default, not the running value: choosing the default again leaves the line out.
  for (std::size_t i = 0; i < kDeferredCount; ++i)
    if (DeferredCurrent(i) != kDeferred[i].defaultValue) put(kDeferred[i].name, DeferredCurrent(i) ? "on" : "off");
  for (const ColorRow& r : kColor)
    if (*r.variable() != r.defaultValue) put(r.name, ColorText(r, *r.variable()));
  for (const IntRow& r : kInt)
    if (c.*r.variable != r.defaultValue) put(r.name, std::to_string(c.*r.variable));
  for (const IntRow& r : kFont)
    if (c.*r.variable != r.defaultValue) put(r.name, std::to_string(c.*r.variable));
  for (const RadioRow& r : kRadio)
    if (c.*r.variable != r.defaultValue) put(r.name, c.*r.variable);
  return out;
}

void SaveConfigOptionsOldWay() {
  std::optional<std::string> text = ReadConfigFileForRewrite("ks.cfg");
  // Without the old text nothing is written, since its other lines would be lost.
  if (!text) return;
  WriteOptions("ks.cfg", RewriteWithSavedOptions(*text, false));
}

void SaveConfigOptions() {
  KSReport::trace("SaveConfigOptionsOldWay Start ---.\n");
  SaveConfigOptionsOldWay();
  KSReport::trace("SaveConfigOptionsOldWay End ---.\n");
  KSReport::trace("SaveConfigOptions: save character specific info.\n");
  CApp::SaveCharData();
  KSReport::trace("SaveConfigOptions: saved character specific info.\n");
  std::optional<std::string> copy = PerCharacterFileName("ks.cfg");
  if (!copy) {
    KSReport::trace("Servername or CApp::name no good, returning.\n");
    return;
  }
  // The copy is updated only where it exists; saving does not create it.
  if (!FileManager::findFile(copy->c_str())) return;
  std::optional<std::string> text = ReadConfigFileForRewrite(copy->c_str());
  if (!text) return;
  WriteOptions(*copy, RewriteWithSavedOptions(*text, true));
}

// Writes defaults straight into the settings without calling hooks. Deferred options are reset
// too, and their recorded choices forgotten, or a later save would still write them.
void ResetConfigDefaults() {
  ConfigSettings& c = Config();
  for (const OnOffRow& r : kOnOff) c.*r.variable = r.defaultValue;
  for (std::size_t i = 0; i < kDeferredCount; ++i) {
    c.*kDeferred[i].variable = kDeferred[i].defaultValue;
    S().pending[i] = {};
  }
  for (const ColorRow& r : kColor) *r.variable() = r.defaultValue;
  for (const IntRow& r : kInt) c.*r.variable = r.defaultValue;
  for (const IntRow& r : kFont) c.*r.variable = r.defaultValue;
  for (const RadioRow& r : kRadio) c.*r.variable = r.defaultValue;
}

// Forgets the recorded choices and the flag; the settings themselves stay.
void saved_options::ResetForTests() { S() = State{}; }

SavedOptionEffects& SavedOptionHooks() { return HookTableInstance<SavedOptionEffects>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (SavedOptionHooks(), true);
