#pragma once
// The colour names and colour values of the text markup.
#include <cstdint>

// A 5-5-5 colour for a name the text begins with (case of A-Z ignored), or -1.
int32_t UnicodeColorFromName(const char16_t* s);
// "#RRGGBB" -> the 5-5-5 colour of its channels; a leading digit -> the decimal value as given;
// anything else -> -1.
int32_t UnicodeParseColor(const char16_t* s);
