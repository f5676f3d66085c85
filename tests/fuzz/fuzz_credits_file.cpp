// "credits.dat" on arbitrary bytes: lines within the line length, fonts 0 to 2, colours 16-bit, at
// most 32 songs.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/line_reader.h"
#include "screens/credits_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CreditsDefaults defaults;
  const CreditsFile f = ParseCredits(std::span<const uint8_t>(data, size), defaults);
  if (f.songs.size() > static_cast<size_t>(kMaxCreditsSongs)) __builtin_trap();
  for (const CreditsLine& l : f.lines) {
    if (l.text.size() > kMaxLineLength) __builtin_trap();
    if (l.font < 0 || l.font > 2 || l.colour < 0 || l.colour > 0xFFFF) __builtin_trap();
  }
  if (defaults.font < 0 || defaults.font > 2) __builtin_trap();
  return 0;
}
