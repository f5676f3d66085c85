#pragma once
// The typed words of the speech line: the party commands of a line in party mode ("/" first) and
// the commands of a line in command mode, with the table of every typed keyword.
#include <cstdint>
#include <string>

struct TypedCommand {
  const char* word;
  int32_t type;
};
// Every typed keyword with its type; the types 220 to 236 are the party commands.
extern const TypedCommand kTypedCommandTable[];
// The type of a lower-case word, or -1.
int32_t TypedCommandType(const std::string& word);

// Skips leading spaces, copies the next run up to a space or the end into word (A-Z lowered), and
// answers where the rest begins: after the word and one following space.
std::size_t NextLowerWord(const std::string& text, std::size_t from, std::string& word);

// The party line: a recognised word acts (add, rem, quit, accept, decline, a member's number 1 to
// 10 with a private message); any other line goes to the party, or is shown as a note to self.
void HandlePartyLine(const std::u16string& line);
// The command line: "next", "con", "dis", "sw"; false when the first word is none of them.
bool HandleTypedCommand(const std::u16string& line);

// The party member number 1 to 10 a party line starts with (followed by a space), or 0.
int LeadingMemberNumber(const std::u16string& line);
