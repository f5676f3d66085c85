/*
 * Turns four kinds of server speech packets into barks over a speaker or system lines. Each
 * handler fills a local SpeechFields through its reader, gives up when a fixed field is missing,
 * and hands the fields to one of the two display functions; the two localized kinds first build
 * their text and supply the user's own language code. The readers move a single offset forward
 * through the packet, so the order of their calls is the order of the fields. Barks also depend on
 * a shared journal prefix, which is set just before the bark is added.
 */
#include "handlers/speech_handlers.h"

#include <algorithm>
#include <cstring>

#include "core/cliloc.h"
#include "core/config.h"
#include "core/language_manager.h"
#include "core/speech_filters.h"
#include "core/translation_server.h"
#include "core/unicode_text.h"
#include "net/packet_lengths.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "windows/bark_gump.h"
#include "windows/text_manager.h"
#include "windows/window_closing.h"
#include "world/object_manager.h"

namespace {

constexpr uint32_t kNoSpeaker = 0xFFFFFFFFu;
constexpr int kFallbackFont = 3;

// The bytes of the packet after the reading position.
std::size_t Rest(PacketBytes packet, uint32_t offset) {
  // The header size is looked up from the first byte, so an empty packet must leave before that
  // byte is read.
  if (packet.empty()) return 0;
  const std::size_t end = PacketLength(packet), start = PacketHeaderSize(packet[0]) + offset;
  // The sizes are unsigned, so a start past the end would wrap to a huge count without the
  // comparison. With a length of 50, a header of 3 and an offset of 40, 7 bytes remain; with an
  // offset of 47, none do.
  return start < end ? end - start : 0;
}

// The fields every speech packet opens with: serial, graphic, kind, hue, font.
bool ReadHead(PacketBytes p, uint32_t& off, SpeechFields& f) {
  // The && chain fixes the reading order and stops at the first field that does not fit, so after
  // false the fields may be partly filled and must not be used.
  return PacketGet32(p, off, f.serial) && PacketGet16(p, off, f.graphic) && PacketGet8(p, off, f.kind) &&
         PacketGet16(p, off, f.hue) && PacketGet16(p, off, f.font);
}

bool ReadFixedText(PacketBytes p, uint32_t& off, std::size_t width, std::string& out) {
  const uint8_t* field = nullptr;
  if (!PacketGetFixed(p, off, field, width)) return false;
  // A name that fills the whole width has no closing 0, so strnlen bounds the search. The offset
  // has moved by the full width even when the name is shorter.
  out.assign(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), width));
  return true;
}

bool ReadLanguage(PacketBytes p, uint32_t& off, char out[4]) {
  const uint8_t* field = nullptr;
  if (!PacketGetFixed(p, off, field, 4)) return false;
  std::memcpy(out, field, 4);
  // The fourth byte is always overwritten, which leaves at most three letters and makes the field
  // usable as a C string.
  out[3] = 0;
  return true;
}

// 8-bit text up to its 0, the packet's end or the limit.
std::string ReadText(PacketBytes p, uint32_t off, std::size_t limit) {
  // The offset is taken by value, so the caller's position stays put; a caller with more to read
  // after the text must move it itself.
  const std::size_t n = std::min(Rest(p, off), limit);
  const uint8_t* field = nullptr;
  if (!n || !PacketGetFixed(p, off, field, n)) return {};
  return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), n));
}

// UTF-16 units up to a 0 unit, the packet's end or the limit; an odd last byte is dropped.
std::u16string ReadUnits(PacketBytes p, uint32_t off, std::size_t limitUnits, bool bigEndian) {
  // Halving rounds down: 7 remaining bytes give 3 units.
  const std::size_t units = std::min(Rest(p, off) / 2, limitUnits);
  const uint8_t* field = nullptr;
  std::u16string out;
  if (!units || !PacketGetFixed(p, off, field, units * 2)) return out;
  for (std::size_t i = 0; i < units; ++i) {
    const uint8_t a = field[2 * i], b = field[2 * i + 1];
    // The bytes 0x00 0x41 give 0x0041 in big-endian order and 0x4100 in little-endian order, so
    // the wrong flag garbles the whole text.
    const char16_t u = bigEndian ? static_cast<char16_t>(a << 8 | b) : static_cast<char16_t>(b << 8 | a);
    if (!u) break;
    out.push_back(u);
  }
  return out;
}

void UserLanguage(char out[4]) {
  const char* code = LanguageManager::getUserLanguageCodeString();
  // Clearing all four bytes first guarantees the closing 0 after at most three copied letters, and
  // leaves an empty code when there is none.
  std::memset(out, 0, 4);
  if (code) std::memcpy(out, code, strnlen(code, 3));
}

// A font the packet names that is not loaded draws in the system font.
int SpeechFont(int font) { return FontManager::IsFontLoaded(font) ? font : kFallbackFont; }

// Serial 0 and 0xFFFFFFFF name no speaker.
CDynamicObj* Speaker(uint32_t serial) {
  return serial == kNoSpeaker || serial == 0 ? nullptr : GetObjectBySerial(serial);
}

// The record is shared, so its values stay until the next call. The name must not be null; both
// display functions check that on entry.
void SetSpeakerPrefix(int mode, const char* name) {
  BarkJournalPrefix& p = TheBarkJournalPrefix();
  p.mode = mode;
  p.name.assign(name, strnlen(name, kSpeechNameBytes));
}

std::u16string Widen(const std::string& s) {
  std::u16string w;
  // Going through unsigned char keeps bytes from 0x80 up positive: 0xE9 becomes 0x00E9, where a
  // signed char would give 0xFFE9.
  for (unsigned char c : s) w.push_back(c);
  return w;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Readers

bool ReadAsciiSpeech(PacketBytes p, SpeechFields& f) {
  uint32_t off = 0;
  if (!ReadHead(p, off, f) || !ReadFixedText(p, off, kSpeechNameBytes, f.name)) return false;
  f.text = ReadText(p, off, kAsciiSpeechBytes);
  return true;
}

bool ReadUnicodeSpeech(PacketBytes p, SpeechFields& f) {
  uint32_t off = 0;
  if (!ReadHead(p, off, f) || !ReadLanguage(p, off, f.language) || !ReadFixedText(p, off, kSpeechNameBytes, f.name))
    return false;
  f.wide = ReadUnits(p, off, kUnicodeSpeechUnits, true);
  return true;
}

bool ReadClilocMessage(PacketBytes p, SpeechFields& f) {
  uint32_t off = 0;
  if (!ReadHead(p, off, f) || !PacketGet32(p, off, f.message) || !ReadFixedText(p, off, kSpeechNameBytes, f.name))
    return false;
  // These arguments are little-endian, unlike those of the affix message, and the limit in bytes
  // is halved because ReadUnits counts units.
  f.arguments = ReadUnits(p, off, kClilocArgumentBytes / 2, false);
  return true;
}

bool ReadClilocAffixMessage(PacketBytes p, SpeechFields& f) {
  uint32_t off = 0;
  if (!ReadHead(p, off, f) || !PacketGet32(p, off, f.message) || !PacketGet8(p, off, f.affixMode) ||
      !ReadFixedText(p, off, kSpeechNameBytes, f.name))
    return false;
  f.affix = ReadText(p, off, Rest(p, off));
  // Steps over the affix and its closing 0, so "abc" moves the offset by 4. When the affix runs to
  // the packet's end without a 0, the minimum keeps the offset from passing that end, and the
  // arguments come out empty.
  off += static_cast<uint32_t>(std::min(Rest(p, off), f.affix.size() + 1));
  f.arguments = ReadUnits(p, off, kAffixArgumentUnits, true);
  return true;
}

std::u16string BuildLocalizedText(const SpeechFields& f, bool affixed) {
  // Numbers above INT32_MAX are held at that value, since a plain cast of 0xFFFFFFFF would give
  // -1.
  const int32_t number = static_cast<int32_t>(std::min<uint32_t>(f.message, INT32_MAX));
  std::u16string text = GetClilocString(number);
  if (!f.arguments.empty()) FormatClilocString(text, f.arguments, number);
  if (affixed) {
    const std::u16string affix = Widen(f.affix);
    if (f.affixMode == 1 || f.affixMode == 3 || f.affixMode == 5)
      text = affix + text;
    else if (f.affixMode == 0 || f.affixMode == 2 || f.affixMode == 4)
      text += affix;
  }
  // The cut comes after the affix is joined, so an overlong text loses its tail: a suffix can be
  // shortened or lost, while a prefix pushes out the end of the message.
  if (text.size() > static_cast<std::size_t>(kClilocTextLimit)) text.resize(static_cast<std::size_t>(kClilocTextLimit));
  return text;
}

// ---------------------------------------------------------------------------------------------
// Display

namespace {

// An ignored speaker shows nothing, whether or not it is in the world: one out of view would
// otherwise come through as system lines.
bool IgnoredSpeaker(uint32_t serial) { return serial != kNoSpeaker && IsIgnoredSerial(serial); }

}  // namespace

void DisplayAsciiSpeech(uint32_t serial, uint16_t, int kind, int hue, int font, const char* name, const char* text) {
  if (!name || !text || DeathFadeCounter() != 0) return;
  // The word filter writes into the buffer it is given, so it works on a copy and the caller's
  // text stays unchanged.
  std::string shown = text;
  if (Config().obscenityFilter) MaskObsceneWordsA(shown.data());
  font = SpeechFont(font);
  kind &= 0xFF;
  // Kind 1 never becomes a bark. A speaker named Ann saying "hi" gives "Ann: hi", and serial
  // 0xFFFFFFFF gives "[System]: hi" whatever the name is.
  if (kind == 1) {
    const std::string line = serial == kNoSpeaker ? "[System]: " + shown : std::string(name) + ": " + shown;
    ShowSystemMessage(hue, font, line.c_str());
    return;
  }
  if (kind == 5 || kind > 10 || IgnoredSpeaker(serial)) return;
  CDynamicObj* speaker = Speaker(serial);
  // The speaker is null for the two serials that name nobody and for one that is not found; the
  // text is then shown without a name.
  if (!speaker) {
    ShowSystemMessage(hue, font, shown.c_str());
    return;
  }
  switch (kind) {
    // Kind 6 differs from the others in prefix mode 3 and in passing the speaker's holder gump;
    // kind 7 replaces barks instead of adding one.
    case 6:
      SetSpeakerPrefix(3, name);
      speaker->AddBark(shown.c_str(), hue, font, FindHolderGump(speaker), 0);
      break;
    case 7:
      SetSpeakerPrefix(2, name);
      speaker->ReplaceBarks(shown.c_str(), hue, font, nullptr);
      break;
    case 10:
      SetSpeakerPrefix(2, name);
      speaker->AddBark(shown.c_str(), hue, font, nullptr, 1);
      break;
    default:
      SetSpeakerPrefix(2, name);
      speaker->AddBark(shown.c_str(), hue, font, nullptr, 0);
      break;
  }
}

void DisplayUnicodeSpeech(uint32_t serial, uint16_t, int kind, int hue, int font, const char* language,
                          const char* name, const char16_t* text) {
  if (!name || !text || DeathFadeCounter() != 0) return;
  std::u16string shown = text;
  if (Config().obscenityFilter) UnicodeFilterText(shown.data());
  kind &= 0xFF;
  if (kind == 1 || kind == 5 || kind >= 10 || IgnoredSpeaker(serial)) return;
  CDynamicObj* speaker = Speaker(serial);
  if (!speaker) {
    ShowUnicodeSystemMessage(hue, font, shown.c_str(), language);
    return;
  }
  if (kind == 6) {
    SetSpeakerPrefix(3, name);
    speaker->AddUnicodeBark(shown.c_str(), hue, font, language, FindHolderGump(speaker));
  } else if (kind == 7) {
    SetSpeakerPrefix(2, name);
    speaker->ReplaceUnicodeBarks(shown.c_str(), hue, font, language, nullptr);
  } else {
    // Automatic translation: the bark comes with the translated text when the request is taken.
    if (Config().translationServerAutomatic && LanguageTranslationServer::setSourceLanguageCode(language)) {
      const std::u16string speakerName = Widen(name);
      // The serial travels with the request as its user value, for RequestTranslatedBark. A result
      // of 0 or more ends the work here, and adding a bark as well would show the speech twice. A
      // negative result, or a source language that is not accepted, falls through to the
      // untranslated bark below.
      if (LanguageTranslationServer::requestTranslation(speakerName.c_str(), shown.c_str(), &RequestTranslatedBark,
                                                        nullptr, static_cast<int32_t>(serial)) >= 0)
        return;
    }
    SetSpeakerPrefix(2, name);
    speaker->AddUnicodeBark(shown.c_str(), hue, font, language, nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Handlers

void HandleAsciiSpeech(PacketBytes packet) {
  SpeechFields f;
  if (!ReadAsciiSpeech(packet, f)) return;
  DisplayAsciiSpeech(f.serial, f.graphic, f.kind, f.hue, f.font, f.name.c_str(), f.text.c_str());
}

void HandleUnicodeSpeech(PacketBytes packet) {
  SpeechFields f;
  if (!ReadUnicodeSpeech(packet, f)) return;
  DisplayUnicodeSpeech(f.serial, f.graphic, f.kind, f.hue, f.font, f.language, f.name.c_str(), f.wide.c_str());
}

void HandleClilocMessage(PacketBytes packet) {
  SpeechFields f;
  if (!ReadClilocMessage(packet, f)) return;
  // The text needs a named local because the display function receives only a pointer into it.
  const std::u16string text = BuildLocalizedText(f, false);
  char language[4];
  UserLanguage(language);
  DisplayUnicodeSpeech(f.serial, f.graphic, f.kind, f.hue, f.font, language, f.name.c_str(), text.c_str());
}

void HandleClilocAffixMessage(PacketBytes packet) {
  SpeechFields f;
  // Modes above 5 have no place for the affix in BuildLocalizedText, so the whole packet is
  // dropped.
  if (!ReadClilocAffixMessage(packet, f) || f.affixMode > 5) return;
  const std::u16string text = BuildLocalizedText(f, true);
  char language[4];
  UserLanguage(language);
  // Modes 2 and 3 replace the speaker with serial 0, for which Speaker returns null, so a
  // displayable text becomes a system line even when the sender is in view.
  const uint32_t serial = f.affixMode == 2 || f.affixMode == 3 ? 0 : f.serial;
  DisplayUnicodeSpeech(serial, f.graphic, f.kind, f.hue, f.font, language, f.name.c_str(), text.c_str());
}
