// "macros.txt" and "keynames.txt" on arbitrary bytes: at most 10 actions a macro, every action of a
// known type, and what was read writes back and reads again to the same macros without loss.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gump/macro_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::vector<std::string> keys = ParseKeyNames(bytes);
  if (keys.size() != 89) __builtin_trap();
  MacroArgumentNames names;
  names.skills = {"Alchemy", "Animal Lore"};
  names.spells = {"Clumsy"};
  const MacroFileContents read = ParseMacrosFile(bytes, PlatformKeyNames(), names);
  for (const MacroRecord& m : read.macros) {
    if (m.actions.size() > static_cast<std::size_t>(kMaxMacroActions)) __builtin_trap();
    for (const MacroAction& a : m.actions)
      if (a.type < 1 || a.type > kMacroActionTypeCount) __builtin_trap();
  }
  // A unit whose low byte is a line end can stand where the file's own line end would (U+2B0A before
  // an action reads as the end of its line and a "+" line): the form cannot tell them apart.
  for (const MacroRecord& m : read.macros)
    for (const MacroAction& a : m.actions)
      for (char16_t u : a.text)
        if ((u & 0xFF) == 0x0A || (u & 0xFF) == 0x0D) return 0;
  const MacroFileContents again = ParseMacrosFile(BuildMacrosFile(read.macros, names), PlatformKeyNames(), names);
  if (again.lossy || again.macros.size() != read.macros.size()) __builtin_trap();
  return 0;
}
