#pragma once
// The player chat's client packets: 0xB5 asks the server to open the chat (with the chat name the
// player chose, or none), 0xB3 carries one chat action (a command letter and its text). Every
// UTF-16 unit goes high byte first. The callers send the built packet with SendPacket.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/packet_codec.h"

// The chat name of 0xB5 holds at most 30 units.
constexpr std::size_t kOpenChatNameUnits = 30;

// 0xB5, 64 bytes: a zero byte, the name cut at 30 units and padded with zero units, a zero unit.
void BuildOpenChat(PacketBuffer& p, std::u16string_view name);
// 0xB3: the user's 4-byte language code (cut or zero-padded), the action letter, the text and its
// zero unit.
void BuildChatAction(PacketBuffer& p, const char* languageCode, char16_t letter, std::u16string_view text);

// The server's chat packets. Each string is read to its zero unit or the packet's end and cut at
// 1,023 units.
constexpr std::size_t kChatStringUnits = 1023;

struct ChatCommand {
  uint16_t command = 0;
  char language[5] = {};  // as it arrived
  std::u16string first, second;
};
// 0xB2: false when the packet is too short for the command number.
bool ReadChatCommand(PacketBytes packet, ChatCommand& out);

struct ChatText {
  char language[5] = {};
  uint16_t type = 0;  // the colour class
  std::u16string text;
};
// 0xB3 from the server: false when too short for the message type.
bool ReadChatText(PacketBytes packet, ChatText& out);
