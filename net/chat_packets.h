#pragma once
// The player chat's client packets: 0xB5 asks the server to open the chat (with the chat name the
// player chose, or none), 0xB3 carries one chat action (a command letter and its text). Every
// UTF-16 unit goes high byte first. The callers send the built packet with SendPacket.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/packet_codec.h"

// The chat name of 0xB5 holds at most 30 units.
constexpr std::size_t kOpenChatNameUnits = 30;

// 0xB5, 64 bytes: a zero byte, the name cut at 30 units and padded with zero units, a zero unit.
void BuildOpenChat(PacketBuffer& p, std::u16string_view name);
// 0xB3: the user's 4-byte language code (cut or zero-padded), the action letter, the text and its
// zero unit.
void BuildChatAction(PacketBuffer& p, const char* languageCode, char16_t letter, std::u16string_view text);
