/*
 * Decodes what a client says into a SpokenLine, builds the speech packets a server sends, and
 * joins the two in SpeechScript. EnteredWorld places the banker and the ignored speaker in the
 * view, and Handle later takes the names for looks from that view. For a spoken line, Handle
 * queues the echo first, then the banker's answer if there was a keyword, then the packets of a
 * matching word. The view and the list of heard lines are the state that lasts between calls.
 */
#include "tools/testshard/lib/shard_speech.h"

#include <cctype>
#include <cstring>

#include "tools/testshard/lib/effect_show.h"
#include "tools/testshard/lib/packet_writer.h"

namespace testshard {
namespace {

// Head gives this serial the graphic 0, where a real speaker gets 400.
constexpr uint32_t kNoSpeaker = 0xFFFFFFFFu;
// Labels and the cast's speech in the usual grey of a server's speech.
constexpr uint16_t kSpeechHue = 0x3B2, kLabelHue = 0x3B2, kSystemFont = 3;
constexpr const char* kPlayerName = "Tester";
constexpr const char* kBankerName = "Banker";
constexpr const char* kIgnoredName = "Pesky Pete";
constexpr std::size_t kLongLineUnits = 3000;

// serial, graphic, kind, hue, font
PacketWriter Head(uint8_t id, uint32_t serial, uint8_t kind, uint16_t hue, uint16_t font) {
  PacketWriter w(id, true);
  w.U32(serial).U16(serial == kNoSpeaker ? 0 : 400).U8(kind).U16(hue).U16(font);
  return w;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Lower(const std::u16string& s) {
  std::string out;
  // A character outside ASCII becomes '?', so a line that holds one matches none of the script's
  // words.
  for (char16_t c : s) out.push_back(c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
  return out;
}

// UTF-8 of one to three bytes a character, to the first 0 byte or the end.
std::u16string DecodeUtf8(const uint8_t* p, std::size_t n) {
  // Continuation bytes are masked but not checked: C3 A9 gives 0xE9. A four-byte character is
  // dropped whole, since its lead byte and each byte after it count as stray.
  std::u16string out;
  for (std::size_t i = 0; i < n && p[i];) {
    const unsigned b = p[i];
    if (b < 0x80) {
      out.push_back(static_cast<char16_t>(b));
      i += 1;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < n) {
      out.push_back(static_cast<char16_t>((b & 0x1F) << 6 | (p[i + 1] & 0x3F)));
      i += 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < n) {
      out.push_back(static_cast<char16_t>((b & 0x0F) << 12 | (p[i + 1] & 0x3F) << 6 | (p[i + 2] & 0x3F)));
      i += 3;
    } else {
      i += 1;  // a stray byte
    }
  }
  return out;
}

}  // namespace

bool DecodeUnicodeSpeech(const Packet& p, SpokenLine& out) {
  if (p.size() < 12 || p[0] != 0xAD) return false;
  // The smaller of the declared and the received length bounds the reading: 40 declared but 30
  // received reads 30, and bytes beyond the declared length are ignored.
  const std::size_t length = std::min<std::size_t>(p.size(), static_cast<std::size_t>(p[1] << 8 | p[2]));
  if (length < 12) return false;
  out = SpokenLine{};
  // Both top bits must be set for the keyword form: 0xC1 is type 1 with keywords, while 0x41 is
  // type 1 in plain form.
  out.keywordForm = (p[3] & 0xC0) == 0xC0;
  out.type = static_cast<uint8_t>(p[3] & 0x3F);
  out.hue = static_cast<uint16_t>(p[4] << 8 | p[5]);
  out.font = static_cast<uint16_t>(p[6] << 8 | p[7]);
  // The size check above guarantees these four bytes; a shorter code ends at its NUL.
  out.language.assign(reinterpret_cast<const char*>(p.data() + 8), strnlen(reinterpret_cast<const char*>(p.data() + 8), 4));
  if (!out.keywordForm) {
    // A zero unit ends the text early, and an odd last byte is left out.
    for (std::size_t i = 12; i + 1 < length; i += 2) {
      const char16_t u = static_cast<char16_t>(p[i] << 8 | p[i + 1]);
      if (!u) break;
      out.text.push_back(u);
    }
    return true;
  }
  // The count and the ids, 12 bits each, most significant bit first.
  auto bits12 = [&](std::size_t index) -> unsigned {
    unsigned v = 0;
    for (std::size_t b = index * 12; b < index * 12 + 12; ++b) {
      const std::size_t at = 12 + b / 8;
      // Bits past the end read as 0, so a count larger than the packet can hold yields zero ids
      // instead of reading beyond the buffer. Bytes 00 11 23 give the count 1 and the id 0x123.
      const unsigned bit = at < length ? (p[at] >> (7 - b % 8)) & 1 : 0;
      v = v << 1 | bit;
    }
    return v;
  };
  const std::size_t count = bits12(0);
  for (std::size_t i = 0; i < count; ++i) out.keywords.push_back(static_cast<uint16_t>(bits12(i + 1)));
  // The text starts at the next whole byte after the count and the ids. One id makes 24 bits, 3
  // bytes, so the text is at 15; two make 36 bits, rounded up to 5 bytes, so it is at 17.
  const std::size_t textAt = 12 + (count * 12 + 16) / 8;
  if (textAt < length) out.text = DecodeUtf8(p.data() + textAt, length - textAt);
  return true;
}

Packet MakeUnicodeSpeech(uint32_t serial, uint8_t kind, uint16_t hue, uint16_t font, const char* name,
                         const std::u16string& text) {
  return Head(0xAE, serial, kind, hue, font).Fixed("ENU", 4).Fixed(name, 30).Units(text, true).Done();
}

Packet MakeAsciiSpeech(uint32_t serial, uint8_t kind, uint16_t hue, uint16_t font, const char* name,
                       const std::string& text) {
  return Head(0x1C, serial, kind, hue, font).Fixed(name, 30).Text(text).Done();
}

Packet MakeLocalizedMessage(uint32_t serial, uint8_t kind, uint16_t hue, uint32_t number, const char* name,
                            const std::u16string& arguments) {
  // The false passed to Units selects low byte first; 0xAE and 0xCC pass true.
  return Head(0xC1, serial, kind, hue, kSystemFont).U32(number).Fixed(name, 30).Units(arguments, false).Done();
}

Packet MakeAffixedMessage(uint32_t serial, uint8_t kind, uint16_t hue, uint32_t number, uint8_t mode,
                          const char* name, const std::string& affix, const std::u16string& arguments) {
  return Head(0xCC, serial, kind, hue, kSystemFont)
      .U32(number)
      .U8(mode)
      .Fixed(name, 30)
      .Text(affix)
      .Units(arguments, true)
      .Done();
}

void SpeechScript::EnteredWorld(Connection& c) {
  view_->Join(c, cast_.x, cast_.y);
  // Two cells south-east: straight below the player on the screen, so the banker's answers stand
  // clear of the player's own lines.
  view_->Place(MakeMobileWithTorch(cast_.banker, cast_.x + 2, cast_.y + 2, 0, 4, 0, 0), kBankerName);
  view_->Place(MakeMobileWithTorch(cast_.ignored, cast_.x - 2, cast_.y + 2, 0, 0, 0, 0), kIgnoredName);
}

// Only builds the packets; Handle queues them. The whole line must equal the word, so "KINDS"
// works once lowered but "kinds please" brings nothing.
std::vector<Packet> SpeechScript::WordPackets(const std::string& word) const {
  std::vector<Packet> out;
  if (word == "kinds") {
    for (uint8_t kind = 0; kind <= 10; ++kind) {
      const std::string n = std::to_string(kind);
      out.push_back(MakeAsciiSpeech(cast_.banker, kind, kSpeechHue, kSystemFont, kBankerName, "kind " + n));
      out.push_back(MakeAsciiSpeech(kNoSpeaker, kind, kSpeechHue, kSystemFont, "", "kind " + n + " alone"));
    }
  } else if (word == "affixes") {
    for (uint8_t mode = 0; mode <= 5; ++mode) {
      // Odd modes carry the space after the affix and even ones before it, as in "[mode 1] " and "
      // [mode 2]".
      const std::string affix = mode % 2 ? "[mode " + std::to_string(mode) + "] " : " [mode " + std::to_string(mode) + "]";
      out.push_back(
          MakeAffixedMessage(cast_.banker, 0, kSpeechHue, kMessageGives, mode, kBankerName, affix, u"Banker\t100"));
    }
  } else if (word == "pete") {
    out.push_back(MakeAsciiSpeech(cast_.ignored, 0, kSpeechHue, kSystemFont, kIgnoredName, "Buy my junk!"));
    out.push_back(MakeUnicodeSpeech(cast_.ignored, 0, kSpeechHue, kSystemFont, kIgnoredName, u"Junk, cheap!"));
  } else if (word == "longline") {
    std::u16string text;
    while (text.size() < kLongLineUnits) text += u"on and on ";
    out.push_back(MakeUnicodeSpeech(cast_.banker, 0, kSpeechHue, kSystemFont, kBankerName, text));
  }
  return out;
}

bool SpeechScript::Handle(Connection& c, const Packet& packet) {
  if (packet.empty()) return false;
  // A look too short for its serial falls through to the speech decoder, which refuses it, so
  // Handle returns false.
  if (packet[0] == 0x09 && packet.size() >= 5) {
    // A look names what lies in the world; a serial the shard never placed gets no answer.
    const uint32_t serial = static_cast<uint32_t>(packet[1] << 24 | packet[2] << 16 | packet[3] << 8 | packet[4]);
    const std::string* name = view_->NameOf(serial);
    const std::string label = serial == cast_.player ? kPlayerName : name ? *name : "";
    if (!label.empty()) c.Queue(MakeUnicodeSpeech(serial, 6, kLabelHue, kSystemFont, label.c_str(), Wide(label)));
    return true;
  }
  SpokenLine line;
  if (!DecodeUnicodeSpeech(packet, line)) return false;
  // Lines are kept in the order heard, and nothing here removes them.
  heard_.push_back(line);
  c.Queue(MakeUnicodeSpeech(cast_.player, line.type, line.hue, line.font, kPlayerName, line.text));
  // Any keyword brings the banker's answer, whatever its id. The tab splits the arguments, so
  // "Banker" fills the first place of the message and the rest the second.
  if (!line.keywords.empty())
    c.Queue(MakeLocalizedMessage(cast_.banker, 0, kSpeechHue, kMessageSays, kBankerName,
                                 u"Banker\tYour gold is safe with me."));
  for (Packet& p : WordPackets(Lower(line.text))) c.Queue(std::move(p));
  return true;
}

}  // namespace testshard
