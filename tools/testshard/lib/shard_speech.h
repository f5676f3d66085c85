#pragma once
// The shard's side of speech: its own decoder of the client's Unicode speech (0xAD, the plain form
// and the keyword form), and a script that answers as a server would. Every spoken line comes back
// as 0xAE from the player; a line with a keyword is answered by the banker with a localized message
// (0xC1) whose arguments name him; a look (0x09) is answered with a label naming what was looked
// at. Words of its own bring
// the other speech packets: "kinds" every 0x1C kind with and without a speaker, "affixes" 0xCC in
// each affix mode, "pete" a line of the sample's ignored speaker, "longline" an over-long 0xAE.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"
#include "tools/testshard/lib/view_range.h"

namespace testshard {

struct SpokenLine {
  uint8_t type = 0;  // without the keyword flag
  bool keywordForm = false;
  uint16_t hue = 0, font = 0;
  std::string language;
  std::vector<uint16_t> keywords;
  std::u16string text;
};
// False when the packet is no 0xAD or too short for its fields.
bool DecodeUnicodeSpeech(const Packet& packet, SpokenLine& out);

// The server's speech packets, as the client reads them.
Packet MakeUnicodeSpeech(uint32_t serial, uint8_t kind, uint16_t hue, uint16_t font, const char* name,
                         const std::u16string& text);
Packet MakeAsciiSpeech(uint32_t serial, uint8_t kind, uint16_t hue, uint16_t font, const char* name,
                       const std::string& text);
// The arguments go tab-separated, low byte first.
Packet MakeLocalizedMessage(uint32_t serial, uint8_t kind, uint16_t hue, uint32_t number, const char* name,
                            const std::u16string& arguments);
// The arguments go high byte first, after the affix.
Packet MakeAffixedMessage(uint32_t serial, uint8_t kind, uint16_t hue, uint32_t number, uint8_t mode,
                          const char* name, const std::string& affix, const std::u16string& arguments);

// Who speaks around the player.
struct SpeechCast {
  uint32_t player = 0x00000F00u;
  uint32_t banker = 0x00000300u;
  uint32_t ignored = 0x0BADF00Du;  // "Pesky Pete" of the sample's ignore list
  int x = 1000, y = 1000;
};

// The localized messages the script uses (the sample's "cliloc-1").
constexpr uint32_t kMessageSays = 500011;   // "~1~ says: ~2~"
constexpr uint32_t kMessageGives = 500003;  // "~1_NAME~ gives you ~2_AMOUNT~ gold coins."

class SpeechScript {
 public:
  // The view the banker and the ignored speaker are placed in, and whose names a look answers (not
  // owned); without one the script keeps a view of its own.
  void SetView(ViewRange* view) { view_ = view ? view : &ownView_; }
  // The banker and the ignored speaker come into the world beside the player.
  void EnteredWorld(Connection& c);
  // Answers a speech (0xAD) or look (0x09) packet; false for any other packet.
  bool Handle(Connection& c, const Packet& packet);
  // The packets a word brings (empty for a word that is none).
  std::vector<Packet> WordPackets(const std::string& word) const;

  const SpeechCast& Cast() const { return cast_; }
  const std::vector<SpokenLine>& Heard() const { return heard_; }

 private:
  SpeechCast cast_;
  std::vector<SpokenLine> heard_;
  ViewRange ownView_;
  ViewRange* view_ = &ownView_;
};

}  // namespace testshard
