#include "net/chat_packets.h"

#include <algorithm>

namespace {

void PutUnitsBE(PacketBuffer& p, std::u16string_view text) {
  if (!text.empty()) PacketPutUnicodeBE(p, text.data(), text.size());
}

}  // namespace

void BuildOpenChat(PacketBuffer& p, std::u16string_view name) {
  PacketBegin(p, 0xB5);
  PacketPut8(p, 0);
  const std::u16string_view cut = name.substr(0, std::min(name.size(), kOpenChatNameUnits));
  PutUnitsBE(p, cut);
  for (std::size_t i = cut.size(); i < kOpenChatNameUnits + 1; ++i) PacketPut16(p, 0);
}

void BuildChatAction(PacketBuffer& p, const char* languageCode, char16_t letter, std::u16string_view text) {
  PacketBegin(p, 0xB3);
  PacketPutFixedText(p, languageCode ? languageCode : "", 4);
  PacketPut16(p, letter);
  PutUnitsBE(p, text);
  PacketPut16(p, 0);
}
