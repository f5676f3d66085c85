#pragma once
// Two text helpers of the message store: reading a mail header's date and copying the part of a
// header line between a delimiter and its closing character.
#include <cstddef>
#include <ctime>

// Reads a date of the form "Thu, Dec 30 23:59:00 1999 EST" (weekday of 4 characters, month of 3,
// day, hours:minutes:seconds, year and an optional zone; no zone stands for "UT") into the broken-down
// time, as local time. The zone is a military letter (not J), a two-letter zone, one of the
// American three-letter zones (C, E, G, M, P; a second letter S is standard time) or a numeric
// offset "+hhmm" / "-hhmm". Answers 0 on success; -1 when the record or the text is missing or the
// text is blank; -2 when the text does not have the form or the month or zone is unknown; -3 when
// the time cannot be converted; -4 when the conversion back fails. After a failure the record holds
// whatever had been read into it and is not to be used.
int ParseMessageDate(std::tm* record, const char* text);

// Copies into destination (count units, terminated) the characters after the first delimiter up to
// its closing character (')' for '(', '>' for '<', '}' for '{', ']' for '['; the delimiter itself for
// any other), a carriage return, a line feed or the end. When the end, a carriage return or a line
// feed comes before any delimiter the destination becomes empty. Nothing when count is 0 or either
// text is null.
void CopyUntilChar(char* destination, const char* source, char delimiter, std::size_t count);
void CopyUntilChar(char16_t* destination, const char16_t* source, char16_t delimiter, std::size_t count);
