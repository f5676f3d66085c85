// The GM page queue: 0xCB's three message forms, 0xC3 read into the page record and its HTML
// (every type word, facet name and call time, markup in the page's texts made inert, bad lengths
// and cut packets), the customer highlighted for this shard, and a page of another shard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "net/gm_page_packets.h"
#include "net/network.h"
#include "net/session_records.h"
#include "tests/handlers/handler_fixture.h"

namespace {

// Widens byte by byte, which is right only for plain ASCII such as the words expected here.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A valid page by default. Each test changes one or two fields and calls Packet, so a failure
// points at the field that was changed.
struct Page {
  uint32_t id = 0x0102;
  uint32_t first = 11, second = 22, serial = 0x50;
  std::string name = "Ann", shard = "Test Shard";
  int nameLength = -1, shardLength = -1;  // -1: the text's length
  uint32_t callTime = 61;
  uint16_t facet = 1;
  // z is sent as an unsigned word but read as signed: 0xFFFFFFFB is -5, as the coordinates in the
  // HTML show.
  uint32_t x = 1000, y = 1010, z = 0xFFFFFFFB;
  uint32_t volume = 3, rank = 4, type = 2;
  int8_t shardFlag = 0;
  std::string tag = "ENU";
  std::u16string text = u"I am stuck";
  // Counts 16-bit units, not bytes; -1 again means the text's own length.
  int textLength = -1;

  // Writes the fields in the order the reader expects them. The two names carry a length byte and
  // no terminator, so one wrong length shifts every field behind it.
  Bytes Packet() const {
    PacketWriter w(0xC3, true);
    w.U32(0xDEAD).U32(id).U32(first).U32(second).U32(serial);
    // An override changes only the announced length while the real bytes stay as they are, which
    // is how the tests make lengths that lie.
    w.U8(static_cast<uint8_t>(nameLength < 0 ? name.size() : nameLength)).Raw(Bytes(name.begin(), name.end()));
    w.U16(0x7777);
    w.U8(static_cast<uint8_t>(shardLength < 0 ? shard.size() : shardLength)).Raw(Bytes(shard.begin(), shard.end()));
    w.U32(callTime).U16(facet).U32(x).U32(y).U32(z).U32(volume).U32(rank).U32(0).U32(type);
    w.U8(static_cast<uint8_t>(shardFlag)).Text(tag, 3);
    w.U16(static_cast<uint16_t>(textLength < 0 ? text.size() : textLength));
    // The page text goes low byte first, unlike the big-endian numbers around it.
    for (char16_t c : text) w.U8(static_cast<uint8_t>(c)).U8(static_cast<uint8_t>(c >> 8));
    return w.Done();
  }
};

PageRead Read(const Bytes& p, GMPageRecord& out) { return ReadGMPage(PacketBytes(p.data(), p.size()), out); }

// Only 1 takes the singular; 0 goes with the plural. The largest count must print as unsigned, not
// as -1.
TEST(GMPagePackets, TheQueueCountHasThreeForms) {
  EXPECT_EQ(QueueCountText(0), "There are currently 0 calls in the global queue that you can answer.");
  EXPECT_EQ(QueueCountText(1), "There is currently 1 call in the global queue that you can answer.");
  EXPECT_EQ(QueueCountText(2), "There are currently 2 calls in the global queue that you can answer.");
  EXPECT_EQ(QueueCountText(4294967295u), "There are currently 4294967295 calls in the global queue that you can answer.");
}

// A unit appears only when the time is past it, not when it just reaches it: 3600 is still "60m
// 0s". 3601 leaves one second after the hour, so the minutes are left out.
TEST(GMPagePackets, CallTimesCountHoursAndMinutesOnlyPastTheirEdge) {
  const std::pair<uint32_t, const char*> cases[] = {{0, "0s"},     {60, "60s"},     {61, "1m 1s"},
                                                    {3600, "60m 0s"}, {3601, "1h 1s"}, {7200, "2h 0s"},
                                                    {3661, "1h 1m 1s"}};
  for (const auto& [t, text] : cases) EXPECT_EQ(CallTimeText(t), text) << t;
}

TEST(GMPagePackets, APageBecomesItsRecordAndHtml) {
  GMPageRecord r;
  ASSERT_EQ(Read(Page{}.Packet(), r), PageRead::Page);
  EXPECT_EQ(r.pageId, 0x0102u);
  EXPECT_EQ(r.customerName, "Ann");
  EXPECT_EQ(r.extra, 0x7777);
  EXPECT_EQ(r.shardName, "Test Shard");
  EXPECT_EQ(r.tag, "ENU");
  EXPECT_EQ(r.text, u"I am stuck");
  EXPECT_EQ(GMPageHtml(r), u"Customer: Ann 22 (11) <BR>Coords: Test Shard (1000,1010,-5) map Sollis<BR>"
                           u"ID: 258  Rank: 4  Volume: 3<BR>Type: HARASSMENT<BR>Call Time: 1m 1s<BR><BR>[ENU] I am stuck");

  // Type 2 and facet 1 are covered by the page above. Facets 3 and 9 share the fallback name, and
  // types 5, 6, 7 and 9 share UNKNOWN.
  struct Case {
    uint32_t type;
    uint16_t facet;
    const char* typeWord;
    const char* facetName;
  } cases[] = {{0, 0, "STUCK", "Varn"},   {1, 2, "OTHER", "Drossmark"}, {3, 3, "ADVICE", "Unkown"},
               {4, 9, "TRANSFER", "Unkown"}, {5, 0, "UNKNOWN", "Varn"}, {6, 0, "UNKNOWN", "Varn"},
               {7, 0, "UNKNOWN", "Varn"},  {8, 0, "HELPME", "Varn"},    {9, 0, "UNKNOWN", "Varn"}};
  for (const Case& c : cases) {
    Page p;
    p.type = c.type;
    p.facet = c.facet;
    ASSERT_EQ(Read(p.Packet(), r), PageRead::Page);
    const std::u16string html = GMPageHtml(r);
    // Searching up to the line break makes the whole word match, not just its beginning.
    EXPECT_NE(html.find(W(std::string("Type: ") + c.typeWord + "<BR>")), std::u16string::npos) << c.type;
    EXPECT_NE(html.find(W(std::string("map ") + c.facetName + "<BR>")), std::u16string::npos) << c.facet;
  }

  Page offline;
  // This serial marks a customer who is not in the game.
  offline.serial = 0xFFFFFFFF;
  ASSERT_EQ(Read(offline.Packet(), r), PageRead::Page);
  EXPECT_EQ(GMPageHtml(r).substr(0, 31), u"Customer: Ann 22 (11) Offline<B");
}

TEST(GMPagePackets, MarkupInThePagesTextsShowsAsTextAndCannotForgeLines) {
  Page p;
  p.name = "<BR>Ann\\";
  p.shard = "\"Shard\"";
  p.tag = "<A ";
  p.text = u"help</BODY><A HREF=\"x\">me</A>";
  GMPageRecord r;
  ASSERT_EQ(Read(p.Packet(), r), PageRead::Page);
  const std::u16string html = GMPageHtml(r);
  EXPECT_EQ(r.customerName, "<BR>Ann\\") << "the record keeps the text";
  EXPECT_NE(html.find(u"Customer: \uFF1CBR>Ann\uFF3C 22"), std::u16string::npos);
  EXPECT_NE(html.find(u"Coords: \uFF02Shard\uFF02 ("), std::u16string::npos);
  EXPECT_NE(html.find(u"[\uFF1CA ] help\uFF1C/BODY>\uFF1CA HREF=\uFF02x\uFF02>me\uFF1C/A>"), std::u16string::npos);
  std::size_t tags = 0;
  for (std::size_t at = html.find(u'<'); at != std::u16string::npos; at = html.find(u'<', at + 1)) ++tags;
  // One break after each of the customer, coordinates, ID and type lines and two after the call
  // time make six. Any further < would come from the page's texts.
  EXPECT_EQ(tags, 6u) << "only the page's own line breaks";
}

TEST(GMPagePackets, BadLengthsDropThePageAndLongNamesAreCut) {
  GMPageRecord r;
  Page longName;
  // 127 is the largest length that a signed byte holds. The reader cuts the stored name but must
  // still step over all 127 bytes, or the call time and text checked below would come from the
  // wrong place.
  longName.name = std::string(127, 'n');
  longName.shard = std::string(127, 's');
  ASSERT_EQ(Read(longName.Packet(), r), PageRead::Page);
  EXPECT_EQ(r.customerName, std::string(kPageCustomerNameBytes, 'n'));
  EXPECT_EQ(r.shardName, std::string(kPageShardNameBytes, 's'));
  EXPECT_EQ(r.callTime, 61u) << "the fields after a long name are read from their place";
  EXPECT_EQ(r.text, u"I am stuck");

  Page negative;
  // As a signed byte 0x80 is negative, so the page is dropped.
  negative.nameLength = 0x80;
  EXPECT_EQ(Read(negative.Packet(), r), PageRead::Dropped);
  Page pastEnd;
  // Only 70 bytes follow the shard's length byte, so 100 runs past the end.
  pastEnd.shardLength = 100;
  EXPECT_EQ(Read(pastEnd.Packet(), r), PageRead::Dropped);
  Page longText;
  // Unlike the names, a text length that is too large does not drop the page; it is limited to the
  // ten units present.
  longText.textLength = 500;
  ASSERT_EQ(Read(longText.Packet(), r), PageRead::Page);
  EXPECT_EQ(r.text, u"I am stuck") << "the text as far as the packet holds it";

  const Bytes whole = Page{}.Packet();
  // Offset of the text's length field: 100 bytes less 20 of text and 2 of length is 78. The cuts
  // therefore run from 3 to 79, and each lacks at least one byte of what must be there.
  const std::size_t textStart = whole.size() - 2 * Page{}.text.size() - 2;
  for (std::size_t n = 3; n < textStart + 2; ++n) {
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    cut[1] = static_cast<uint8_t>(n >> 8);
    cut[2] = static_cast<uint8_t>(n);
    EXPECT_EQ(Read(cut, r), PageRead::Dropped) << n;
  }
  Page none;
  none.id = 0xFFFFFFFF;
  EXPECT_EQ(Read(none.Packet(), r), PageRead::NothingQueued);
}

class GMPageHandlerTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    gm_page_record::ResetForTests();
    // Pages are compared with this name to tell whether the customer is on the connected shard.
    record->shardName = "Test Shard";
  }
  // The text of every speech packet sent.
  std::vector<std::string> Spoken() const {
    std::vector<std::string> lines;
    for (const Bytes& p : Sent()) {
      if (p[0] != 0xAD) continue;
      std::string s;
      // The text starts after the 12-byte header, high byte first, so the character is at i + 1.
      // The zero test drops the terminator.
      for (std::size_t i = 12; i + 1 < p.size(); i += 2)
        if (p[i + 1]) s.push_back(static_cast<char>(p[i + 1]));
      lines.push_back(s);
    }
    return lines;
  }
};

TEST_F(GMPageHandlerTest, QueueCountsAndAnEmptyQueueAreSystemLines) {
  Dispatch(PacketWriter(0xCB).U16(0).U32(2).Done());
  Page none;
  none.id = 0xFFFFFFFF;
  // A marker value: the empty-queue answer must only print its line and leave the current page
  // alone.
  CurrentGMPage().pageId = 99;
  Dispatch(none.Packet());
  EXPECT_EQ(messages, (std::vector<std::string>{QueueCountText(2),
                                                "There is nothing in the queue available to you at this time."}));
  EXPECT_EQ(messageHues, (std::vector<int>{33, 33}));
  EXPECT_EQ(CurrentGMPage().pageId, 99u) << "the page shown stays";
}

TEST_F(GMPageHandlerTest, APageOfThisShardHighlightsItsCustomer) {
  Page p;
  // Differs from the session's name only in case, and must still count as this shard.
  p.shard = "TEST SHARD";
  Dispatch(p.Packet());
  EXPECT_EQ(CurrentGMPage().pageId, p.id);
  EXPECT_EQ(PageCustomerSerial(), 0x50u);
  p.serial = 0xFFFFFFFF;
  Dispatch(p.Packet());
  EXPECT_EQ(PageCustomerSerial(), 0xFFFFFFFFu) << "an offline customer";
  p.shard = "Elsewhere";
  p.shardFlag = 1;
  p.serial = 0x60;
  Dispatch(p.Packet());
  EXPECT_EQ(PageCustomerSerial(), 0x60u) << "the shard flag takes any shard";
  EXPECT_TRUE(Spoken().empty());
}

TEST_F(GMPageHandlerTest, APageOfAnotherShardTeleportsThereOrSaysItIsNotConnected) {
  // Set beforehand, so that the check at the end shows whether a page of another shard touched the
  // highlight.
  PageCustomerSerial() = 0x50;
  Page p;
  p.shard = "Far Shard";
  p.serial = 0x70;
  Dispatch(p.Packet());
  EXPECT_EQ(messages, std::vector<std::string>{"You are not connected to Far Shard!"});
  EXPECT_TRUE(Spoken().empty());

  auto* other = new CGameSock;
  SessionRecord* far = NewSessionRecord(other);
  // Once a second connection bears the name, again in another case, the same page leads to a
  // spoken command instead of the message.
  far->shardName = "far shard";
  // The destination has a random part, so several seeds are tried and only its range is checked.
  for (uint32_t seed : {1u, 7u, 12345u}) {
    SeedRandom(seed);
    Dispatch(p.Packet());
  }
  // Spoken reads the main connection's output, so the command is sent there, not on the connection
  // to the far shard.
  const std::vector<std::string> lines = Spoken();
  ASSERT_EQ(lines.size(), 3u);
  for (const std::string& l : lines) {
    int x = 0, y = 0;
    char f = 0;
    ASSERT_EQ(std::sscanf(l.c_str(), "=tp (%d %d) %c", &x, &y, &f), 3) << l;
    EXPECT_GE(x, 6000);
    EXPECT_LE(x, 6014);
    EXPECT_GE(y, 2000);
    EXPECT_LE(y, 2014);
    EXPECT_EQ(f, 'f');
  }
  EXPECT_EQ(PageCustomerSerial(), 0x50u) << "no highlight for another shard";
  // Nothing has to be done about CurrentSession here: Dispatch left it on the main record, not on
  // the one being freed.
  RemoveSessionRecord(far);
  FreeSessionRecord(far);
  delete other;
}

}  // namespace
