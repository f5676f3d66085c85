/*
 * Builds two chat packets for the server and parses two that come from it, with UTF-16 text high
 * byte first in both directions. Incoming strings go through ReadChatString, which relies on the
 * reader's ok() to stop at the packet's end. Both parsers clear the result first, so a failed read
 * leaves no values from an earlier packet.
 */
#include "net/chat_packets.h"

#include <algorithm>

#include "net/packet_reader.h"

namespace {

void PutUnitsBE(PacketBuffer& p, std::u16string_view text) {
  // An empty view may hold a null pointer, which is kept from the call.
  if (!text.empty()) PacketPutUnicodeBE(p, text.data(), text.size());
}

// A UTF-16 string, high byte first, to its zero unit or the packet's end; cut at 1,023 units.
std::u16string ReadChatString(PacketReader& r) {
  std::u16string s;
  for (;;) {
    const uint16_t unit = r.U16();
    if (!r.ok() || unit == 0) break;
    // Units past the limit are read but dropped, so the next string starts at its proper place.
    if (s.size() < kChatStringUnits) s.push_back(static_cast<char16_t>(unit));
  }
  return s;
}

void ReadLanguage(PacketReader& r, char (&out)[5]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(r.U8());
  out[4] = 0;
}

}  // namespace

void BuildOpenChat(PacketBuffer& p, std::u16string_view name) {
  PacketBegin(p, 0xB5);
  PacketPut8(p, 0);
  const std::u16string_view cut = name.substr(0, std::min(name.size(), kOpenChatNameUnits));
  PutUnitsBE(p, cut);
  // A 5-unit name is followed by 26 zero units, so the name field is always 62 bytes and its last
  // unit zero.
  for (std::size_t i = cut.size(); i < kOpenChatNameUnits + 1; ++i) PacketPut16(p, 0);
}

void BuildChatAction(PacketBuffer& p, const char* languageCode, char16_t letter, std::u16string_view text) {
  PacketBegin(p, 0xB3);
  PacketPutFixedText(p, languageCode ? languageCode : "", 4);
  PacketPut16(p, letter);
  PutUnitsBE(p, text);
  PacketPut16(p, 0);
}

bool ReadChatCommand(PacketBytes packet, ChatCommand& out) {
  out = ChatCommand{};
  PacketReader r(packet);
  out.command = r.U16();
  if (!r.ok()) return false;
  ReadLanguage(r, out.language);
  out.first = ReadChatString(r);
  out.second = ReadChatString(r);
  return true;
}

bool ReadChatText(PacketBytes packet, ChatText& out) {
  out = ChatText{};
  PacketReader r(packet);
  ReadLanguage(r, out.language);
  out.type = r.U16();
  if (!r.ok()) return false;
  out.text = ReadChatString(r);
  return true;
}
