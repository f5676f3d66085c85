// The test shard's light and effect show: every request frames as the client's length table says,
// a spoken word is read in both speech forms, and a request queued by the library call reaches the
// client's handlers through a connection and makes what it names.
#include <gtest/gtest.h>

#include "net/dispatch_table.h"
#include "net/packet_lengths.h"
#include "net/wire_bytes.h"
#include "platform/socket.h"
#include "net/protocol_constants.h"
#include "tests/scene/effects_fixture.h"
#include "tools/testshard/lib/effect_show.h"

namespace {
using effecttest::EffectWorld;

// Each word may expand to several packets, and every one of them must carry the length the client
// will use to split the stream. One wrong length would make the client read the next packet from
// the middle of this one.
TEST(EffectShowPackets, EveryRequestFramesAsTheClientReadsIt) {
  std::vector<std::string> words = testshard::ShowRequests();
  for (const char* extra : {"lamps", "bearer", "glow", "ambient", "storm"}) words.push_back(extra);
  for (const std::string& w : words) {
    const std::vector<testshard::Packet> packets = testshard::ShowPackets(w, testshard::ShowWorld{});
    ASSERT_FALSE(packets.empty()) << w;
    for (const testshard::Packet& p : packets) {
      ASSERT_FALSE(p.empty());
      // Variable packets state their own total size, big-endian, in bytes 1 and 2; fixed ones take
      // it from the client's table.
      if (PacketIsVariable(p[0]))
        EXPECT_EQ(ReadBE16(p.data() + 1), p.size()) << w << " " << std::hex << int{p[0]};
      else
        EXPECT_EQ(PacketTableLength(p[0]), p.size()) << w << " " << std::hex << int{p[0]};
    }
  }
  // An unknown word gives an empty list, which is why the loop above insists on a non-empty list
  // before it checks lengths.
  EXPECT_TRUE(testshard::ShowPackets("nothing", testshard::ShowWorld{}).empty());
}

// Builds the plain speech form: a 12-byte header, big-endian 16-bit text and a two-byte
// terminator. "Night" gives 12 + 10 + 2 = 24 bytes.
testshard::Packet Speech(const std::u16string& text) {
  testshard::Packet p{0xAD, 0, 0, 0x00, 0x00, 0x34, 0x00, 0x03, 'E', 'N', 'U', 0};
  for (char16_t c : text) {
    p.push_back(static_cast<uint8_t>(c >> 8));
    p.push_back(static_cast<uint8_t>(c));
  }
  p.push_back(0);
  p.push_back(0);
  // The size is known only once the text is in, so the length bytes start as zero and are filled
  // last.
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}

TEST(EffectShowPackets, SpokenWordsInBothForms) {
  EXPECT_EQ(testshard::SpokenWord(Speech(u"Night")), "night");
  // The keyword form: two ids (0x010 and 0x02A), then UTF-8 text.
  testshard::Packet k{0xAD, 0, 0, 0xC0, 0, 0x34, 0, 3, 'E', 'N', 'U', 0, 0x00, 0x20, 0x10, 0x02, 0xA0};
  // The five bytes before the text pack 12-bit values: 002 (the count), 010, 02A, then four
  // padding bits. The text must be found right after them.
  for (char c : std::string("Rain")) k.push_back(static_cast<uint8_t>(c));
  k.push_back(0);
  k[2] = static_cast<uint8_t>(k.size());
  EXPECT_EQ(testshard::SpokenWord(k), "rain");
  // The length field claims 5 bytes but only 3 are there; the answer is an empty word, not a read
  // past the end.
  EXPECT_EQ(testshard::SpokenWord(testshard::Packet{0xAD, 0, 5}), "");
}

class EffectShowOnAConnection : public EffectWorld {
 protected:
  void SetUp() override {
    EffectWorld::SetUp();
    ASSERT_TRUE(platform::SocketPair(pair_));
    shardSide_ = std::make_unique<testshard::Connection>(pair_[0], protocol::ProtocolConstantsFromEnvironment(nullptr));
    show_.EnteredWorld(*shardSide_);
  }
  // pair_[0] was handed to the Connection, so only the client's end is closed here by hand.
  void TearDown() override {
    shardSide_.reset();
    platform::CloseSocket(pair_[1]);
    EffectWorld::TearDown();
  }
  // What the client's side of the connection received, framed and dispatched.
  void Deliver() {
    shardSide_->Flush();
    std::vector<uint8_t> bytes(65536);
    ASSERT_TRUE(platform::WaitReadable(pair_[1], 2000));
    const platform::IoResult r = platform::SocketReceive(pair_[1], bytes.data(), bytes.size());
    ASSERT_GT(r.bytes, 0u);
    bytes.resize(r.bytes);
    for (std::size_t at = 0; at < bytes.size();) {
      const uint8_t id = bytes[at];
      // Here the client's own length rules cut the byte stream, so a wrongly sized packet from the
      // show fails the checks below.
      std::size_t length = PacketIsVariable(id) ? ReadBE16(bytes.data() + at + 1) : PacketTableLength(id);
      // A zero length would never move the position on and the loop would not end.
      ASSERT_GT(length, 0u);
      ASSERT_LE(at + length, bytes.size());
      // An id without a handler is stepped over by its length like the others.
      if (PacketHandler h = PacketHandlerFor(id)) h(PacketBytes{bytes.data() + at, length});
      at += length;
    }
  }
  platform::SocketHandle pair_[2] = {platform::kNoSocket, platform::kNoSocket};
  std::unique_ptr<testshard::Connection> shardSide_;
  testshard::EffectShow show_;
};

TEST_F(EffectShowOnAConnection, ARequestReachesTheClientAndMakesWhatItNames) {
  ASSERT_TRUE(show_.Request("burst"));
  ASSERT_TRUE(show_.Request("rain"));
  ASSERT_TRUE(show_.Request("sequence"));
  // A refused request returns false; the counts after Deliver come from the three accepted ones
  // alone.
  EXPECT_FALSE(show_.Request("unknown"));
  Deliver();
  EXPECT_EQ(LiveEffects().size(), 2u) << "the burst and the sequence's first command";
  EXPECT_EQ(WeatherManager::Get().kind, WeatherManager::kRain);
  EXPECT_EQ(effect_sequences::LiveCount(), 1u);
}

}  // namespace
