#pragma once
// Localized messages by number, as the server sends them: message n lives in a section file chosen
// by its range ("cliloc-1" below 1,000,000; "cliloc%2.2d" by thousands up to 2,999,999; the
// program's own "intloc%02.2d" from 3,000,000) and is taken from the user's language, or from
// English when the user's section lacks it. A missing text becomes an error text starting with
// "Error (TID): " and ending with the number, never a failure.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/string16.h"

// Longest message text; a string of this many characters or more gives the too-long error text.
// FormatClilocString's result is cut to the same length.
constexpr int32_t kClilocTextLimit = 1023;
// Most arguments a message takes.
constexpr int kClilocMaxArguments = 64;

// Where message n lives: its section file (= section name) and entry.
struct ClilocLocation {
  std::string file;
  int32_t entry = 0;
};
ClilocLocation LocateCliloc(int32_t n);

void GetClilocString(std::u16string& out, int32_t n);
void GetClilocString(CString16& out, int32_t n);
std::u16string GetClilocString(int32_t n);

// Fills the tokens of text (message n, for the error texts) from the arguments: fields separated
// by tabs (code 9); "~k...~" becomes argument k (1-based; an argument "#m" is message m), "~#m~"
// becomes message m, "\~" stays a tilde. An out-of-range number makes the whole text an error text.
// The arguments come from the server: they are only read, never trusted for sizes.
void FormatClilocString(std::u16string& text, std::u16string_view arguments, int32_t n);
// The same on a CString16, with the arguments as 16-bit text (null: none).
void FormatClilocString(CString16& text, const char16_t* arguments, int32_t n);
