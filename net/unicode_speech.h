#pragma once
// Unicode speech (packet 0xAD): the player's line goes as UTF-16 text, or, when it holds speech
// keywords the server should notice, as the packed list of their ids followed by the line in
// UTF-8. An emote always goes plain, between two asterisks.
//
// 0xAD: id, u16 length, u8 type (+0xC0 with keywords), u16 hue, u16 font, 4-byte language code,
// then big-endian UTF-16 units ending in a 0 unit, or the keyword list and the UTF-8 text with its
// 0 byte. The keyword list: the count and the ascending ids, each 12 bits, most significant bit
// first, in (count x 12 + 16) / 8 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/speech_keywords.h"
#include "net/packet_codec.h"

constexpr int kEmoteSpeech = 2;
constexpr uint8_t kKeywordSpeechFlag = 0xC0;

// UTF-16 to UTF-8 (1 to 3 bytes a unit); writes a 0 byte after the text when out is given and
// answers the bytes without it. Without out it only counts.
int32_t EncodeUtf8(char* out, const char16_t* text, int32_t count);

// A keyword with its first and last characters dropped found in the text as a whole word: after
// the text's start, white space or punctuation and before its end, white space or punctuation.
bool MatchWholeWord(std::string_view text, std::string_view keyword);
// The ids of the keywords the lower-cased UTF-8 text matches, ascending, each once. A keyword
// without '*' matches the whole text; "*x" a text ending in x; one '*' elsewhere a text beginning
// with the keyword less its last character; two '*' a whole word; three or more nothing.
std::vector<uint16_t> MatchSpeechKeywords(std::string_view lowerText, const std::vector<SpeechKeyword>& table);

// The packet's two forms, for the given hue, font and language code (4 bytes).
void BuildUnicodeSpeech(PacketBuffer& p, uint8_t type, uint16_t hue, uint16_t font, const char* language,
                        const char16_t* text, std::size_t count);
void BuildKeywordSpeech(PacketBuffer& p, uint8_t type, uint16_t hue, uint16_t font, const char* language,
                        const std::vector<uint16_t>& ids, std::string_view utf8);

// Sends the line as speech of the type: an emote between asterisks, else the keyword form when a
// keyword matches, else plain. Speech and emote hues and fonts are the character's.
void SendUnicodeSpeech(const char16_t* text, int32_t length, int32_t type);
// The keyword form, when some keyword matches; answers the number of ids sent (0: nothing sent).
int SendUnicodeSpeechWithKeywords(const char16_t* text, int32_t length, int32_t type);
