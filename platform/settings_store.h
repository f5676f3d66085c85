#pragma once
// The program's stored settings ("ExePath", "InstCDPath", "HWProfile", "noid", "nourl"): the file
// "kestra-settings.ini" of the program folder, one "Name=Value" line each; every change rewrites
// the file atomically. The program folder is $KESTRA_PROGRAM_DIR when
// set, else the current folder.
#include <optional>
#include <string>

namespace platform {

std::string ProgramFolder();
std::string SettingsStorePath();

// The value of a setting; empty optional when the store or the value is missing.
std::optional<std::string> GetSetting(const std::string& name);
// Sets (or adds) a value and rewrites the store. Names and values must not hold line breaks or NUL,
// names no "=". False when refused or the store cannot be written.
bool SetSetting(const std::string& name, const std::string& value);
bool RemoveSetting(const std::string& name);

}  // namespace platform
