#pragma once
// The player chat's words and rules, as pure functions: the "chat" language section's entries, the
// placeholders of a formatted line, the letters typed commands go as, the colour classes, and what
// each server command (0xB2) asks of the chat window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A formatted line holds at most 2,047 units.
constexpr std::size_t kChatLineUnits = 2047;

// Entry n of the "chat" section in the user's language; empty when the section or entry is missing.
std::u16string ChatEntry(int n);
using ChatEntries = std::function<std::u16string(int n)>;

// "%1" inserts the first text (its first and last characters become the name span; -1, -1 when
// the entry has none); "%" and any other character inserts the second text; a "%" that ends the
// entry is shown. Cut at 2,047 units.
std::u16string FormatChatEntry(std::u16string_view entry, std::u16string_view first, std::u16string_view second,
                               int32_t* nameStart = nullptr, int32_t* nameEnd = nullptr);

// A typed line as a chat action: the letter of the first command entry that the line starts with
// (the entry less its last character, A-Z in any case; entries shorter than two characters never
// match), the rest after it (less one space); 'a' and the whole line when none matches.
struct ChatAction {
  char16_t letter = u'a';
  std::u16string text;
};
ChatAction MatchChatCommand(std::u16string_view line, const ChatEntries& entries);

// The colour pair of a colour class: 1 and 3 ops, 2 muted, 4 self, 5 system, any other normal.
struct ChatColours {
  int32_t text = 0;
  int32_t name = 0;
};
ChatColours ChatClassColours(int colourClass);
// A user's name colour in the user list by the class digit ('1' and '3' ops, '2' muted, else normal).
int32_t ChatUserColour(char16_t classDigit);

// What a server chat command asks of the window.
enum class ChatCommandKind {
  Error,           // the line "Error"
  SystemLine,      // a system line of entry (command + 20)
  UserLeft,        // 3: a system line, then the user named by the first string leaves the list
  UserMessage,     // 37 to 39
  AddConference,   // 1000
  RemoveConference,// 1001
  AskChatName,     // 1003: the dialog asking for a chat name (no window needed)
  CloseWindow,     // 1004
  OpenWindow,      // 1005 (no window needed)
  UpdateUser,      // 1006
  RemoveUser,      // 1007
  LeftConference,  // 1008
  JoinedConference,// 1009
};
ChatCommandKind ChatCommandKindOf(uint16_t command);
// Whether the command is dropped while no chat window is open.
bool ChatCommandNeedsWindow(ChatCommandKind kind);
