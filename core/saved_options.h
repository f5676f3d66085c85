#pragma once
// The saved options: the "ks.cfg" directives the player changes in the options window, kept in six
// typed tables (on/off, deferred on/off, colour, integer, font, radio) that point at the live
// variables and give their defaults. Options are addressed by a 16-bit key that may be a prefix of
// the option's name (the first match in table order wins); a key ending in "$" names a deferred
// option, which takes effect at the next start.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hook.h"

// What setting an option changes beyond its variable: the display mode, the sound and music
// devices and the game area. The program's wiring installs these; tests may record them.
struct SavedOptionEffects : HookTable {
  SavedOptionEffects() : HookTable("SavedOptionEffects") {}
  Hook<void(bool on)> setFullScreen{this, "setFullScreen"};
  Hook<void(bool on)> enableSound{this, "enableSound"};
  Hook<void(bool on)> enableMusic{this, "enableMusic"};
  Hook<void(int volume)> soundVolume{this, "soundVolume"};
  Hook<void(int volume)> musicVolume{this, "musicVolume"};
  // The options window's game area: the logical screen, the window's least size, the drawing.
  Hook<void(int width, int height)> gamePlayWindowSize{this, "gamePlayWindowSize"};
  // A "GamePlayWindowSize" line read from "ks.cfg": the logical screen size alone.
  Hook<void(int width, int height)> screenSize{this, "screenSize"};
};
SavedOptionEffects& SavedOptionHooks();

bool IsSavedOnOffConfigOption(std::u16string_view key);
bool GetSavedOnOffConfigOption(std::u16string_view key);
bool GetDefaultOnOffConfigOption(std::u16string_view key);
void SetSavedOnOffConfigOption(std::u16string_view key, bool value);

bool IsSavedColorConfigOption(std::u16string_view key);
int32_t GetSavedColorConfigOption(std::u16string_view key);
int32_t GetDefaultColorConfigOption(std::u16string_view key);
void SetSavedColorConfigOption(std::u16string_view key, int32_t value);

bool IsSavedIntConfigOption(std::u16string_view key);
int32_t GetSavedIntConfigOption(std::u16string_view key);
int32_t GetDefaultIntConfigOption(std::u16string_view key);
void SetSavedIntConfigOption(std::u16string_view key, int32_t value);

bool IsSavedFontConfigOption(std::u16string_view key);
int32_t GetSavedFontConfigOption(std::u16string_view key);
int32_t GetDefaultFontConfigOption(std::u16string_view key);
void SetSavedFontConfigOption(std::u16string_view key, int32_t value);

bool IsSavedRadioConfigOption(std::u16string_view key);
std::u16string GetSavedRadioConfigOption(std::u16string_view key);
std::u16string GetDefaultRadioConfigOption(std::u16string_view key);
void SetSavedRadioConfigOption(std::u16string_view key, std::u16string_view value);

// Set when a deferred option gets a value different from its current one.
bool& OptionsChangedFlag();

// True for the separator line, for lines whose name is an option key of any table, and for the
// lines a deferred option is saved as (its name, in any letter case, with or without "$").
bool IsSavedOptionLine(std::string_view line);
constexpr const char* kSavedOptionsSeparator = ";------------------------------";

// Writes every option back: the program folder's "ks.cfg" (SaveConfigOptionsOldWay), the character
// data, then the per-character "ks.cfg" when it exists.
void SaveConfigOptions();
void SaveConfigOptionsOldWay();
// The text SaveConfigOptions writes in place of a file's text (pure; for tests and the writers).
std::string RewriteWithSavedOptions(std::string_view oldText, bool perCharacter);

// Every saved option back to its default; the pending deferred values are dropped.
void ResetConfigDefaults();
// Tests: pending deferred values and the changed flag cleared.
namespace saved_options {
void ResetForTests();
}  // namespace saved_options
