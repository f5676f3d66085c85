#pragma once
// The GM messenger link's text: UTF-16 messages, least significant byte first, each ended by a
// 0x0000 unit. Outgoing lines are a slash, a command letter, a blank (or CR LF), the text and CR LF;
// an incoming message is a command ("/s", "/k", ...) and its argument, which starts at the fifth
// character ("/s", CR LF, argument), or for "/k" at the fourth ("/k", blank, text).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Appends one outgoing line of a type (1 to 15; any other is an "ECHO: " line). Types 2, 9 and 13
// carry no text even when one is given; type 7 is "/x" CR LF, the text and CR LF.
void GMMessengerFormatLine(std::u16string& out, int type, std::u16string_view text);

// Splits complete messages off the front of received bytes. The scan keeps to code units counted
// from the first byte: a message is every unit before a 0x0000 unit, the 0x0000 units after it are
// skipped, and `take` gets each message in order. Answers the bytes consumed (always whole units,
// so an odd byte or an unterminated message stays for the next read).
std::size_t SplitMessengerStream(const uint8_t* bytes, std::size_t count,
                                 const std::function<void(std::u16string_view message)>& take);

// The command of a message, its two first characters folded to lower case ("" when shorter).
std::u16string MessengerCommand(std::u16string_view message);
// The argument of a message: from the fifth character on.
std::u16string_view MessengerArgument(std::u16string_view message);
// The notice of a "/k" message: from the fourth character on, cut at its first CR or LF.
std::u16string_view MessengerNoticeText(std::u16string_view message);
