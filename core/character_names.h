#pragma once
// The rules a new character's name must pass, and the case-insensitive search they use.

// Index of the leftmost occurrence of pattern in text ignoring the case of A-Z, or -1 (also for a
// pattern longer than the text or longer than 99 characters). Boyer-Moore with the bad-character
// and good-suffix rules on lower-cased bytes.
int FindNoCase(const char* pattern, const char* text);

// Non-zero when the name is refused: it must start with a letter, hold only letters, spaces,
// apostrophes, full stops and hyphens with no two of those four in a row, must not begin with a
// title ("Lord", "Lady", "GM", "Counselor", "Seer") and must not hold a reserved word standing as
// a whole word at its first occurrence.
int CheckCharacterName(const char* name);
