#pragma once
// "keynames.txt" and "macros.txt".
//
// "keynames.txt": 89 lines, line i the name of set-1 scan code i. Without the file the platform's
// own key names stand in.
//
// "macros.txt", per macro: a header line (the key name, a space, then the ctrl, alt and shift
// flags as "0" or "1" separated by spaces), one line per action, then a line starting with "#"
// (the writer writes "########"). An action line is either "+" followed by the action's text as
// little-endian 16-bit units and one byte 10 (what the writer produces), or a plain 8-bit line.
// A "+" line is read in 16-bit units, however long, up to a byte 10 (or a CR LF) at an even offset
// past the "+" that stands before a "+", a "#" or the end of the file, so any character, an
// editor's CR LF and any length come back whole.
//
// Reading loses as little as it can: a header whose key is unknown, or whose three flags are not
// all there in front of a key name, skips its macro; an action line that does not parse drops only
// its macro (reading resumes after its "#" line); an 11th action is skipped. The loader keeps a
// file read with any such loss as "macros.txt.bad" beside it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "gump/macro_list.h"
#include "gump/macro_text.h"

constexpr std::size_t kMaxMacroFileBytes = 1u << 20;

// Names by scan code (kScanCodeCount entries; "" where a line is missing or empty).
std::vector<std::string> ParseKeyNames(std::span<const uint8_t> bytes);
// The platform's names of every scan code.
std::vector<std::string> PlatformKeyNames();
// "keynames.txt" of the platform's names (the sample installation's file).
std::string BuildKeyNamesFile();

struct MacroFileContents {
  std::vector<MacroRecord> macros;
  // Something in the file was not taken (an unknown key, a bad action, an 11th action).
  bool lossy = false;
  // One line per loss, for the log.
  std::vector<std::string> losses;
};
// Key names match the file's names first, then the platform's (the writer's), A-Z folded.
MacroFileContents ParseMacrosFile(std::span<const uint8_t> bytes, const std::vector<std::string>& keyNames,
                                  const MacroArgumentNames& names);
// The file's bytes, every action as a "+" line; a macro whose key has no name is left out.
std::vector<uint8_t> BuildMacrosFile(const std::vector<MacroRecord>& macros, const MacroArgumentNames& names);

// Reads "keynames.txt" and the character's "macros.txt" (the program folder's when the character
// has none, or its names are not known) into the macro list. False when no macros file was read.
bool LoadMacros();
// Writes the macro list to the character's "macros.txt" (the program folder's when the names are not
// known), through a temporary renamed over the old file. False, logged, when it cannot be written,
// and when no list was read since the start (the file is then left as it is).
bool SaveMacros();
// The macro editor put a list of its own in place: it is saved as the list read would be.
void MacroListReplaced();
// The names the last LoadMacros read from "keynames.txt" (the platform's without the file).
const std::vector<std::string>& LoadedKeyNames();
// At shutdown: the macro list and the key names go.
void FreeMacroList();
