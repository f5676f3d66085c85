/*
 * Turns a typed line into a speech packet and sends it. SendUnicodeSpeech wraps emotes in
 * asterisks and sends them plain; other lines first go to SendUnicodeSpeechWithKeywords, which
 * encodes the text as UTF-8, matches a lower-cased copy against the keyword table and sends only
 * if something matched. A result of 0 from it makes the caller build the plain form instead. Both
 * builders share BeginSpeech for the common fields, so the two forms differ only in the type flag
 * and in what follows the language code.
 */
#include "net/unicode_speech.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/app.h"
#include "core/language_manager.h"
#include "net/network.h"

namespace {

constexpr uint16_t kMaxKeywordCount = 0xFFF;

void UserLanguage(char out[4]) {
  const char* code = LanguageManager::getUserLanguageCodeString();
  std::memset(out, 0, 4);
  // At most three characters are copied into the zeroed array, so the code always ends in a 0
  // byte.
  if (code) std::memcpy(out, code, strnlen(code, 3));
}

void BeginSpeech(PacketBuffer& p, uint8_t type, uint16_t hue, uint16_t font, const char* language) {
  PacketBegin(p, 0xAD);
  PacketPut8(p, type);
  PacketPut16(p, hue);
  PacketPut16(p, font);
  char code[4] = {};
  // Reads no more than four bytes, so the language needs no terminator when it fills all four.
  // Shorter codes are padded with zeros.
  if (language) std::memcpy(code, language, strnlen(language, 4));
  PacketPutBytes(p, code, 4);
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as part of a word, so an
// accented letter does not end one.
bool IsBoundary(unsigned char c) { return c < 0x80 && (std::isspace(c) || std::ispunct(c)); }

template <typename Char>
int32_t Units(const Char* text, int32_t limit) {
  int32_t n = 0;
  while (text && n < limit && text[n]) ++n;
  return n;
}

const CApp& App() { return CApp::Instance(); }

}  // namespace

// Callers run it twice: first without out to learn the size, then into a buffer with one byte more
// for the closing 0. Unit 0x00E9 becomes C3 A9.
int32_t EncodeUtf8(char* out, const char16_t* text, int32_t count) {
  int32_t n = 0;
  auto put = [&](unsigned v) {
    if (out) out[n] = static_cast<char>(v);
    ++n;
  };
  for (int32_t i = 0; text && i < count; ++i) {
    const unsigned u = text[i];
    if (u < 0x80) {
      put(u);
    } else if (u < 0x800) {
      put(0xC0 | (u >> 6));
      put(0x80 | (u & 0x3F));
    } else {
      put(0xE0 | (u >> 12));
      put(0x80 | ((u >> 6) & 0x3F));
      put(0x80 | (u & 0x3F));
    }
  }
  if (out) out[n] = 0;
  return n;
}

bool MatchWholeWord(std::string_view text, std::string_view keyword) {
  if (keyword.size() < 3) return false;
  const std::string_view inner = keyword.substr(1, keyword.size() - 2);
  // A hit inside a longer word does not end the search: for "*bank*" in "embankment bank" the hit
  // at 2 fails, and the search goes on from 3 to the one at 11.
  for (std::size_t at = text.find(inner); at != std::string_view::npos; at = text.find(inner, at + 1)) {
    const bool before = at == 0 || IsBoundary(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + inner.size();
    const bool after = end == text.size() || IsBoundary(static_cast<unsigned char>(text[end]));
    if (before && after) return true;
  }
  return false;
}

std::vector<uint16_t> MatchSpeechKeywords(std::string_view text, const std::vector<SpeechKeyword>& table) {
  std::vector<uint16_t> ids;
  for (const SpeechKeyword& k : table) {
    const std::string_view key = k.text;
    const std::size_t stars = static_cast<std::size_t>(std::count(key.begin(), key.end(), '*'));
    bool match = false;
    if (stars == 0) {
      match = text == key;
    } else if (stars == 1 && key.front() == '*') {
      match = text.ends_with(key.substr(1));
    } else if (stars == 1) {
      match = text.starts_with(key.substr(0, key.size() - 1));
    } else if (stars == 2) {
      match = MatchWholeWord(text, key);
    }
    if (match) ids.push_back(k.id);
  }
  // Several keywords may carry the same id. Sorting puts equal ids side by side, which unique
  // needs to drop them.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void BuildUnicodeSpeech(PacketBuffer& p, uint8_t type, uint16_t hue, uint16_t font, const char* language,
                        const char16_t* text, std::size_t count) {
  BeginSpeech(p, type, hue, font, language);
  if (count) PacketPutUnicodeBE(p, text, count);
  PacketPut16(p, 0);
}

void BuildKeywordSpeech(PacketBuffer& p, uint8_t type, uint16_t hue, uint16_t font, const char* language,
                        const std::vector<uint16_t>& ids, std::string_view utf8) {
  BeginSpeech(p, static_cast<uint8_t>(type | kKeywordSpeechFlag), hue, font, language);
  // The count itself has to fit in 12 bits, so ids past 4,095 are left out.
  const std::size_t n = std::min<std::size_t>(ids.size(), kMaxKeywordCount);
  // Room for n + 1 values of 12 bits, rounded up to whole bytes: two ids need 36 bits and get 5
  // bytes. Count 1 with id 0x015 packs as 00 10 15.
  std::vector<uint8_t> packed((n * 12 + 16) / 8, 0);
  std::size_t bit = 0;
  auto put12 = [&](uint16_t v) {
    for (int b = 11; b >= 0; --b, ++bit)
      if (v >> b & 1) packed[bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
  };
  put12(static_cast<uint16_t>(n));
  for (std::size_t i = 0; i < n; ++i) put12(ids[i] & 0xFFF);
  PacketPutBytes(p, packed.data(), packed.size());
  PacketPutBytes(p, utf8.data(), utf8.size());
  PacketPut8(p, 0);
}

int SendUnicodeSpeechWithKeywords(const char16_t* text, int32_t length, int32_t type) {
  const int32_t count = Units(text, std::max(length, 0));
  // The extra byte holds the 0 that EncodeUtf8 writes; the resize below drops it again.
  std::string utf8(static_cast<std::size_t>(EncodeUtf8(nullptr, text, count)) + 1, '\0');
  utf8.resize(static_cast<std::size_t>(EncodeUtf8(utf8.data(), text, count)));
  std::string lower = utf8;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const std::vector<uint16_t> ids = MatchSpeechKeywords(lower, SpeechKeywords());
  if (ids.empty()) return 0;
  // The mask removes the two keyword flag bits before the type is compared.
  const bool emote = (type & 0x3F) == kEmoteSpeech;
  char language[4];
  UserLanguage(language);
  PacketBuffer p;
  BuildKeywordSpeech(p, static_cast<uint8_t>(type), emote ? App().emoteHue : App().speechHue,
                     emote ? App().emoteFont : App().speechFont, language, ids, utf8);
  SendPacket(p);
  return static_cast<int>(ids.size());
}

void SendUnicodeSpeech(const char16_t* text, int32_t length, int32_t type) {
  char language[4];
  UserLanguage(language);
  PacketBuffer p;
  const int32_t count = Units(text, INT32_MAX);
  if (type == kEmoteSpeech) {
    std::u16string emote = u"*";
    emote.append(text ? text : u"", static_cast<std::size_t>(count));
    emote += u'*';
    BuildUnicodeSpeech(p, kEmoteSpeech, App().emoteHue, App().emoteFont, language, emote.data(), emote.size());
  } else {
    // A nonzero answer means the keyword form has already gone out; going on would send the line
    // twice.
    if (SendUnicodeSpeechWithKeywords(text, length, type)) return;
    BuildUnicodeSpeech(p, static_cast<uint8_t>(type), App().speechHue, App().speechFont, language, text,
                       static_cast<std::size_t>(count));
  }
  SendPacket(p);
}
