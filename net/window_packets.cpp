/*
 * Writes the client's answers from windows, menus, trades, boards and books into a caller's
 * PacketBuffer; sending is left to the caller. Each builder calls PacketBegin with the packet id
 * and then appends the fields in wire order, so the order of the calls is the packet layout and
 * must not change. Nothing is patched afterwards: counts go in before their items, and limits are
 * therefore applied before the count is written. PutBoardText and PutCountedText hold the two
 * length-prefixed text forms.
 */
#include "net/window_packets.h"

#include <algorithm>
#include <cstring>

#include "core/unicode_text.h"

namespace {

// Bytes of UTF-8 a book line may take (its buffer is 240 bytes with the NUL).
constexpr std::size_t kBookLineBytes = 239;
// A board subject or line is counted by one length byte that includes its NUL.
constexpr std::size_t kBoardTextBytes = 254;

void PutBoardText(PacketBuffer& p, const std::u16string& text, bool isSubject) {
  // An empty subject is a lone 0 byte. An empty line takes the path below instead and goes as
  // length 1 and a NUL.
  if (text.empty() && isSubject) {
    PacketPut8(p, 0);
    return;
  }
  char utf8[kBoardTextBytes + 1];
  int32_t n = UnicodeToUtf8(utf8, text.c_str(), static_cast<int32_t>(sizeof utf8));
  // The length counts the NUL, so "Hi" goes as 3, 'H', 'i', 0. The 255-byte buffer keeps n + 1
  // within one byte.
  PacketPut8(p, static_cast<uint8_t>(n + 1));
  PacketPutBytes(p, utf8, static_cast<std::size_t>(n) + 1);
}

void PutCountedText(PacketBuffer& p, const char* text) {
  if (!text) text = "";
  // The cap leaves room for the NUL in the 16-bit count: 0xFFFE + 1 is 0xFFFF, while one more
  // would wrap to 0. A null text goes as count 1 and a NUL.
  std::size_t n = strnlen(text, 0xFFFE);
  PacketPut16(p, static_cast<uint16_t>(n + 1));
  PacketPutBytes(p, text, n);
  PacketPut8(p, 0);
}

}  // namespace

void BuildTargetResponse(PacketBuffer& p, uint8_t kind, uint32_t cursorId, uint8_t cursorFlags, uint32_t serial,
                         uint16_t x, uint16_t y, uint16_t z, uint16_t graphic) {
  PacketBegin(p, 0x6C);
  PacketPut8(p, kind);
  PacketPut32(p, cursorId);
  PacketPut8(p, cursorFlags);
  PacketPut32(p, serial);
  PacketPut16(p, x);
  PacketPut16(p, y);
  PacketPut16(p, z);
  PacketPut16(p, graphic);
}

void BuildMenuChoice(PacketBuffer& p, uint32_t menuSerial, uint16_t menuId, uint16_t index, uint16_t graphic,
                     uint16_t hue) {
  PacketBegin(p, 0x7D);
  PacketPut32(p, menuSerial);
  PacketPut16(p, menuId);
  PacketPut16(p, index);
  PacketPut16(p, graphic);
  PacketPut16(p, hue);
}

void BuildDyeChoice(PacketBuffer& p, uint32_t tubSerial, uint16_t graphic, uint16_t hue) {
  PacketBegin(p, 0x95);
  PacketPut32(p, tubSerial);
  PacketPut16(p, graphic);
  PacketPut16(p, hue);
}

void BuildAsciiPromptReply(PacketBuffer& p, uint32_t serial, uint32_t promptId, uint32_t kind, const char* text) {
  PacketBegin(p, 0x9A);
  PacketPut32(p, serial);
  PacketPut32(p, promptId);
  PacketPut32(p, kind);
  PacketPutText(p, text);
}

void BuildUnicodePromptReply(PacketBuffer& p, uint32_t serial, uint32_t promptId, uint32_t kind,
                             const char* languageCode, const char16_t* text, std::size_t count) {
  PacketBegin(p, 0xC2);
  PacketPut32(p, serial);
  PacketPut32(p, promptId);
  PacketPut32(p, kind);
  PacketPutFixedText(p, languageCode, 4);
  PacketPutUnicode(p, text, count);
}

void BuildStringQueryReply(PacketBuffer& p, uint32_t serial, uint16_t queryId, bool accepted, const char* text) {
  PacketBegin(p, 0xAC);
  PacketPut32(p, serial);
  PacketPut16(p, queryId);
  PacketPut8(p, accepted ? 1 : 0);
  // The text is written whether the query was accepted or not, so the layout stays the same.
  PutCountedText(p, text);
}

void BuildGumpReply(PacketBuffer& p, uint32_t serial, uint32_t typeId, uint32_t buttonId,
                    std::span<const uint32_t> switches, std::span<const std::pair<uint16_t, std::u16string>> entries) {
  PacketBegin(p, 0xB1);
  PacketPut32(p, serial);
  PacketPut32(p, typeId);
  PacketPut32(p, buttonId);
  PacketPut32(p, static_cast<uint32_t>(switches.size()));
  for (uint32_t id : switches) PacketPut32(p, id);
  // The entries that fit: the count goes before them, so it is worked out first.
  constexpr std::size_t kEntryUnits = 239;
  // Measured once the switches are in, less 4 bytes for the entry count still to come. The test
  // keeps the unsigned subtraction from wrapping when the packet is already nearly full.
  std::size_t room = PacketBuffer::kMaxLength > p.size() + 4 ? PacketBuffer::kMaxLength - p.size() - 4 : 0;
  std::size_t fitting = 0;
  for (const auto& e : entries) {
    // Id and length take 4 bytes and each unit 2, so an entry "abc" needs 10.
    const std::size_t bytes = 4 + 2 * std::min(e.second.size(), kEntryUnits);
    // Stopping here, rather than trying later and shorter entries, keeps the fitting ones a
    // prefix, which the writing loop relies on when it indexes from 0.
    if (bytes > room) break;
    room -= bytes;
    ++fitting;
  }
  PacketPut32(p, static_cast<uint32_t>(fitting));
  for (std::size_t i = 0; i < fitting; ++i) {
    const auto& [id, text] = entries[i];
    // The same cut as in the measuring loop; the two must agree or the room worked out there no
    // longer holds.
    const std::size_t n = std::min(text.size(), kEntryUnits);
    PacketPut16(p, id);
    PacketPut16(p, static_cast<uint16_t>(n));
    for (std::size_t k = 0; k < n; ++k) PacketPut16(p, text[k]);
  }
}

void BuildBuyItems(PacketBuffer& p, uint32_t vendor, std::span<const BuyItem> items) {
  PacketBegin(p, 0x3B);
  PacketPut32(p, vendor);
  PacketPut8(p, 2);
  // No item count is written here, unlike in BuildSellItems: the entries of 7 bytes each simply
  // run to the end of the packet.
  for (const BuyItem& i : items) {
    PacketPut8(p, i.layer);
    PacketPut32(p, i.serial);
    PacketPut16(p, i.amount);
  }
}

void BuildSellItems(PacketBuffer& p, uint32_t vendor, std::span<const SellItem> items) {
  PacketBegin(p, 0x9F);
  PacketPut32(p, vendor);
  PacketPut16(p, static_cast<uint16_t>(items.size()));
  for (const SellItem& i : items) {
    PacketPut32(p, i.serial);
    PacketPut16(p, i.amount);
  }
}

void BuildSecureTrade(PacketBuffer& p, uint8_t action, uint32_t first, uint32_t second, uint32_t third) {
  PacketBegin(p, 0x6F);
  PacketPut8(p, action);
  PacketPut32(p, first);
  PacketPut32(p, second);
  PacketPut32(p, third);
  PacketPut8(p, 0);
}

void BuildMapPlot(PacketBuffer& p, uint32_t mapSerial, uint8_t command, uint8_t pin, int windowX, int windowY) {
  PacketBegin(p, 0x56);
  PacketPut32(p, mapSerial);
  PacketPut8(p, command);
  PacketPut8(p, pin);
  // Window position to map position: a pin at 124, 131 in the window goes out as 100, 100.
  PacketPut16(p, static_cast<uint16_t>(windowX - 24));
  PacketPut16(p, static_cast<uint16_t>(windowY - 31));
}

void BuildBulletinBoardRequest(PacketBuffer& p, uint8_t subCommand, uint32_t board, uint32_t message) {
  PacketBegin(p, 0x71);
  PacketPut8(p, subCommand);
  PacketPut32(p, board);
  PacketPut32(p, message);
}

void BuildBulletinBoardPost(PacketBuffer& p, uint8_t subCommand, uint32_t board, uint32_t answered,
                            const std::u16string& subject, const std::vector<std::u16string>& lines) {
  PacketBegin(p, 0x71);
  PacketPut8(p, subCommand);
  PacketPut32(p, board);
  PacketPut32(p, answered);
  PutBoardText(p, subject, true);
  // The line count is a single byte, so lines after the 255th are dropped. The loop uses the same
  // capped count.
  std::size_t count = lines.size() > 255 ? 255 : lines.size();
  PacketPut8(p, static_cast<uint8_t>(count));
  for (std::size_t i = 0; i < count; ++i) PutBoardText(p, lines[i], false);
}

void BuildBookHeader(PacketBuffer& p, uint32_t book, const char* title, const char* author) {
  PacketBegin(p, 0x93);
  PacketPut32(p, book);
  PacketPut8(p, 0);
  PacketPut8(p, 0);
  PacketPut16(p, 0);
  // Title and author fill fields of fixed width here, 60 and 30 bytes; BuildBookHeaderEx writes
  // the same leading fields but gives both texts a length instead.
  PacketPutFixedText(p, title, 60);
  PacketPutFixedText(p, author, 30);
}

void BuildBookHeaderEx(PacketBuffer& p, uint32_t book, const char* title, const char* author) {
  PacketBegin(p, 0xD4);
  PacketPut32(p, book);
  PacketPut8(p, 0);
  PacketPut8(p, 0);
  PacketPut16(p, 0);
  PutCountedText(p, title);
  PutCountedText(p, author);
}

void BuildBookPageRequest(PacketBuffer& p, uint32_t book, uint16_t page) {
  PacketBegin(p, 0x66);
  PacketPut32(p, book);
  PacketPut16(p, 1);
  PacketPut16(p, page);
  // Stands where BuildBookPage puts its line count. That count is at most 20, so a request cannot
  // be mistaken for a page of text under the shared id 0x66.
  PacketPut16(p, 0xFFFF);
}

void BuildBookPage(PacketBuffer& p, uint32_t book, uint16_t page, const std::vector<std::u16string>* lines) {
  PacketBegin(p, 0x66);
  PacketPut32(p, book);
  PacketPut16(p, 1);
  PacketPut16(p, page);
  // A null pointer ends the packet after the page number, whereas an empty vector still writes a
  // line count of 0.
  if (!lines) return;
  std::size_t count = lines->size() > kBookPageLines ? kBookPageLines : lines->size();
  PacketPut16(p, static_cast<uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    std::u16string line = (*lines)[i].substr(0, kBookLineUnits);
    char utf8[kBookLineBytes + 1];
    // The cut to 80 units is not enough by itself: 80 characters of three bytes make 240, one more
    // than fits beside the NUL, so the converter is also given the buffer size.
    int32_t n = UnicodeToUtf8(utf8, line.c_str(), static_cast<int32_t>(sizeof utf8));
    // Lines carry no length; the NUL sent with each one is what separates it from the next.
    PacketPutBytes(p, utf8, static_cast<std::size_t>(n) + 1);
  }
}

// Writes only the sub-command; fields that belong to it have to be appended after this call.
void BuildExtendedCommand(PacketBuffer& p, uint16_t subCommand) {
  PacketBegin(p, 0xBF);
  PacketPut16(p, subCommand);
}

void BuildProfileRequest(PacketBuffer& p, uint32_t serial) {
  PacketBegin(p, 0xB8);
  // This byte tells the two uses of 0xB8 apart: 0 asks for a profile, 1 in BuildProfileUpdate
  // sends one back.
  PacketPut8(p, 0);
  PacketPut32(p, serial);
}

void BuildProfileUpdate(PacketBuffer& p, uint32_t serial, const std::u16string& body) {
  // Cut before anything is written, so that the count sent and the units that follow it agree.
  const std::size_t count = body.size() > 1023 ? 1023 : body.size();
  PacketBegin(p, 0xB8);
  PacketPut8(p, 1);
  PacketPut32(p, serial);
  PacketPut16(p, 1);
  PacketPut16(p, static_cast<uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) PacketPut16(p, body[i]);
}
