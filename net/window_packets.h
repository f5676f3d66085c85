#pragma once
// Builders of the window and trade packets.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/packet_codec.h"

struct BuyItem {
  uint8_t layer = 0;
  uint32_t serial = 0;
  uint16_t amount = 0;
};
struct SellItem {
  uint32_t serial = 0;
  uint16_t amount = 0;
};

// Map-plot commands.
enum MapPlotCommand : uint8_t { kPlotAddPin = 1, kPlotInsertPin, kPlotMovePin, kPlotRemovePin, kPlotClearPins,
                                kPlotToggleEdit };

// A book page holds at most 20 lines of 80 UTF-16 units.
constexpr std::size_t kBookPageLines = 20;
constexpr std::size_t kBookLineUnits = 80;

void BuildTargetResponse(PacketBuffer& p, uint8_t kind, uint32_t cursorId, uint8_t cursorFlags, uint32_t serial,
                         uint16_t x, uint16_t y, uint16_t z, uint16_t graphic);
void BuildMenuChoice(PacketBuffer& p, uint32_t menuSerial, uint16_t menuId, uint16_t index, uint16_t graphic,
                     uint16_t hue);
void BuildDyeChoice(PacketBuffer& p, uint32_t tubSerial, uint16_t graphic, uint16_t hue);
void BuildAsciiPromptReply(PacketBuffer& p, uint32_t serial, uint32_t promptId, uint32_t kind, const char* text);
// languageCode: 4 bytes; the text goes low byte first, without a terminator.
void BuildUnicodePromptReply(PacketBuffer& p, uint32_t serial, uint32_t promptId, uint32_t kind,
                             const char* languageCode, const char16_t* text, std::size_t count);
void BuildStringQueryReply(PacketBuffer& p, uint32_t serial, uint16_t queryId, bool accepted, const char* text);
// 0xB1, the answer of a server-described window: the switches that are on, then each text entry
// (u16 id, u16 length, the characters, each cut to 239). Entries that would pass the packet's
// 65,535 bytes are left out and not counted.
void BuildGumpReply(PacketBuffer& p, uint32_t serial, uint32_t typeId, uint32_t buttonId,
                    std::span<const uint32_t> switches, std::span<const std::pair<uint16_t, std::u16string>> entries);
void BuildBuyItems(PacketBuffer& p, uint32_t vendor, std::span<const BuyItem> items);
void BuildSellItems(PacketBuffer& p, uint32_t vendor, std::span<const SellItem> items);
void BuildSecureTrade(PacketBuffer& p, uint8_t action, uint32_t first, uint32_t second, uint32_t third);
// windowX, windowY: the pin position in the window; the packet carries them less 24 and 31.
void BuildMapPlot(PacketBuffer& p, uint32_t mapSerial, uint8_t command, uint8_t pin, int windowX, int windowY);
// subCommand: 3 asks for a message, 4 for a message summary.
void BuildBulletinBoardRequest(PacketBuffer& p, uint8_t subCommand, uint32_t board, uint32_t message);
void BuildBulletinBoardPost(PacketBuffer& p, uint8_t subCommand, uint32_t board, uint32_t answered,
                            const std::u16string& subject, const std::vector<std::u16string>& lines);
void BuildBookHeader(PacketBuffer& p, uint32_t book, const char* title, const char* author);
void BuildBookHeaderEx(PacketBuffer& p, uint32_t book, const char* title, const char* author);
void BuildBookPageRequest(PacketBuffer& p, uint32_t book, uint16_t page);
// lines: the page's text; none when the window is missing (then only the header is written).
void BuildBookPage(PacketBuffer& p, uint32_t book, uint16_t page, const std::vector<std::u16string>* lines);
void BuildExtendedCommand(PacketBuffer& p, uint16_t subCommand);
// 0xB8: the profile of a serial asked for; the player's edited profile body sent back (its
// characters without a terminator, at most 1,023).
void BuildProfileRequest(PacketBuffer& p, uint32_t serial);
void BuildProfileUpdate(PacketBuffer& p, uint32_t serial, const std::u16string& body);
