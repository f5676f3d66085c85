#pragma once
// The server's speech: 8-bit speech (0x1C), Unicode speech (0xAE), a localized message by number
// with arguments (0xC1) and one with an added prefix or suffix (0xCC). Each becomes a bark over the
// speaker, a system line, or nothing, by its kind and the speaker (known, unknown, ignored).
//
// The readers stop at the packet's end whatever the packet says: the speaker name is at most 30
// bytes, 0x1C's text at most 1,024 bytes, 0xAE's at most 2,048 units, 0xC1's arguments at most
// 1,024 bytes (an odd last byte is dropped), 0xCC's at most 512 units; a localized text built from
// them is kept within 1,023 units.
#include <cstdint>
#include <string>

#include "net/packet_codec.h"

// The fields of one speech packet.
struct SpeechFields {
  uint32_t serial = 0xFFFFFFFFu;  // the speaker; 0xFFFFFFFF none
  uint16_t graphic = 0;
  uint8_t kind = 0;
  uint16_t hue = 0;
  uint16_t font = 0;
  char language[4] = {};
  std::string name;        // at most 30 bytes
  std::string text;        // 0x1C
  std::u16string wide;     // 0xAE; the built localized text of 0xC1 and 0xCC
  uint32_t message = 0;    // 0xC1, 0xCC
  uint8_t affixMode = 0;   // 0xCC
  std::string affix;       // 0xCC
  std::u16string arguments;
};

constexpr std::size_t kSpeechNameBytes = 30;
constexpr std::size_t kAsciiSpeechBytes = 1024;
constexpr std::size_t kUnicodeSpeechUnits = 2048;
constexpr std::size_t kClilocArgumentBytes = 1024;
constexpr std::size_t kAffixArgumentUnits = 512;

// The pure readers: false when the packet is too short for its fixed fields.
bool ReadAsciiSpeech(PacketBytes packet, SpeechFields& out);
bool ReadUnicodeSpeech(PacketBytes packet, SpeechFields& out);
bool ReadClilocMessage(PacketBytes packet, SpeechFields& out);
bool ReadClilocAffixMessage(PacketBytes packet, SpeechFields& out);
// The localized text of a 0xC1 or 0xCC packet's fields: the message filled with its arguments and,
// for 0xCC, the affix before (modes 1, 3, 5) or after it (modes 0, 2, 4); within 1,023 units.
std::u16string BuildLocalizedText(const SpeechFields& fields, bool affixed);

void HandleAsciiSpeech(PacketBytes packet);         // 0x1C
void HandleUnicodeSpeech(PacketBytes packet);       // 0xAE
void HandleClilocMessage(PacketBytes packet);       // 0xC1
void HandleClilocAffixMessage(PacketBytes packet);  // 0xCC

// Shows 8-bit or 16-bit speech by its kind; null name or text shows nothing, nor does anything
// while the death fade runs.
void DisplayAsciiSpeech(uint32_t serial, uint16_t graphic, int kind, int hue, int font, const char* name,
                        const char* text);
void DisplayUnicodeSpeech(uint32_t serial, uint16_t graphic, int kind, int hue, int font, const char* language,
                          const char* name, const char16_t* text);
