// The messenger's message and address store: header blocks in, sorted records out; bodies, notices,
// limits and the requests the store sends on the link.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "net/gms_socket.h"
#include "net/message_store.h"
#include "tests/net/messenger_sent.h"

namespace {

// Feeds raw list, body and address text to the store's parsers and reads the outcome back through
// the find and visit functions. Parsing can also send requests on the messenger link and change
// its state, so several tests check the sent lines and the link state as well as the records.
// Store, link and socket pointer are global, which is why the fixture resets store and link around
// each test and sets a new socket. W turns each char into one UTF-16 unit, which suits the ASCII
// text used here.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One header block of the list.
std::u16string Block(uint32_t id, const std::string& to, const std::string& from, const std::string& date,
                     const std::string& subject = "Hello", int read = 0) {
  // The recipient's name also makes the address, so "Amy" gives Amy@m. The sender goes in whole,
  // because tests need both ordinary and system senders.
  return W(std::to_string(id) + "\r\nTo: \"" + to + "\" <" + to + "@m> (x)\r\nFrom: " + from + "\r\nDate: " + date +
           "\r\nSubject: " + subject + "\r\nRead: " + std::to_string(read) + "\r\n");
}
const std::string kBob = "\"Bob\" <7@m> ()";
// The sender of the NEW_ADDRESS notices, with 0 as its name and 0@0 as its address.
const std::string kSystem = "\"0\"<0@0>(0)";

// Gives the ids in the order of the visit, which the tests take as the sorted order of the table.
std::vector<uint32_t> Ids() {
  std::vector<uint32_t> ids;
  VisitMessages([&](const MessageRecord& r) { ids.push_back(r.id); });
  return ids;
}

std::vector<std::u16string> Sent() { return SentMessengerLines(); }

class MessageStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the zone so that dates converted through local time come out the same on every
    // machine.
    setenv("TZ", "UTC", 1);
    tzset();
    message_store::ResetForTests();
    gms_link::ResetForTests();
    g_GMSSock = new CGMSSock;
  }
  void TearDown() override {
    message_store::ResetForTests();
    gms_link::ResetForTests();
  }
};

TEST_F(MessageStoreTest, RecordsSortByRecipientThenDateAndKeepTheirFields) {
  // The ids arrive as 5, 6, 7, 8, so the expected order can only come from sorting. The stray line
  // stands between two blocks and must not disturb the fields of message 7.
  ParseMessageList(Block(5, "Zed", kBob, "Tue, Mar 3 10:00:00 2026 GMT") +
                   Block(6, "Amy", kBob, "Tue, Mar 3 12:00:00 2026 GMT", "Later", 1) + u"stray line\r\n" +
                   Block(7, "Amy", kBob, "Mon, Mar 2 08:30:15 2026 GMT", "Earlier") +
                   Block(8, "Amy", kBob, "Tue, Mar 3 12:00:00 2026 GMT", "Same time, after"));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{7, 6, 8, 5})) << "Amy by date, equal dates in arrival order, then Zed";
  std::optional<MessageRecord> r = FindMessage(7);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->toName, u"Amy");
  EXPECT_EQ(r->toAddress, u"Amy@m");
  EXPECT_EQ(r->fromName, u"Bob");
  EXPECT_EQ(r->fromAddress, u"7@m");
  EXPECT_EQ(r->subject, u"Earlier");
  EXPECT_EQ(r->date, u"3/2/26");
  EXPECT_EQ(r->read, 0u);
  EXPECT_FALSE(r->bodyLoaded);
  // Four messages were stored and only message 6 has Read: 1.
  EXPECT_EQ(CountUnreadMessages(), 3);
}

// The display date and sort key of a Date line.
TEST_F(MessageStoreTest, DatesShowAsMonthDayYearAndSortPast2036) {
  // Text that is no date shows as 1/0/00, which is what an all-zero date gives when months count
  // from 0: month 0 + 1, day 0, year 00.
  struct Case {
    const char* date;
    const char16_t* display;
  } cases[] = {
      {"Thu, Dec 30 13:59:00 1999 EST", u"12/30/99"},
      {"Fri, Jan 5 01:02:03 2001 GMT", u"1/5/01"},
      {"not a date", u"1/0/00"},
      {"", u"1/0/00"},
  };
  for (const Case& c : cases) {
    std::u16string display;
    uint64_t key = 1;
    ReadMessageDate(W(c.date), display, key);
    EXPECT_EQ(display, c.display) << c.date;
  }
  std::u16string display;
  // bad starts at 1, so the 0 expected below proves that the key was written.
  uint64_t bad = 1, d2035 = 0, d2040 = 0;
  ReadMessageDate(u"garbage", display, bad);
  EXPECT_EQ(bad, 0u) << "a date that does not read sorts first";
  ReadMessageDate(u"Mon, Jan 1 00:00:00 2035 GMT", display, d2035);
  ReadMessageDate(u"Sun, Jan 1 00:00:00 2040 GMT", display, d2040);
  // Seconds counted from 1970 reach only about 2.2 billion in 2040 and would fail here. Counted
  // from 1900 they are about 4.4 billion, past the 32-bit limit that such a count meets in 2036.
  EXPECT_GT(d2040, 0xFFFFFFFFull) << "beyond 32 bits";
  EXPECT_GT(d2040, d2035);

  // Arrival order is the exact reverse of the expected one. The unreadable date has key 0 and
  // comes first, then 2035, then 2040.
  ParseMessageList(Block(1, "Amy", kBob, "Sun, Jan 1 00:00:00 2040 GMT") +
                   Block(2, "Amy", kBob, "Mon, Jan 1 00:00:00 2035 GMT") + Block(3, "Amy", kBob, "soon"));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{3, 2, 1}));
}

TEST_F(MessageStoreTest, ANewAddressNoticeIsDeletedAndTheAddressListAskedForOnceAfterTheList) {
  // Message 13 has the system sender but another subject, so it stays: the sender alone does not
  // make a notice.
  ParseMessageList(Block(10, "Amy", kSystem, "x", "NEW_ADDRESS") + Block(11, "Amy", kBob, "x") +
                   Block(12, "Amy", kSystem, "x", "NEW_ADDRESS") + Block(13, "Amy", kSystem, "x", "Not a notice"));
  EXPECT_EQ(Ids(), (std::vector<uint32_t>{11, 13}));
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/o 10\r\n", u"/o 12\r\n", u"/b \r\n"}));
}

TEST_F(MessageStoreTest, TheTableHoldsAtMost1999Messages) {
  std::u16string list;
  // Six more than fit. The first ones in are kept, so id 2000 is the first to be turned away.
  for (uint32_t id = 1; id <= 2005; ++id) list += Block(id, "Amy", kBob, "x");
  ParseMessageList(list);
  EXPECT_EQ(MessageCount(), kStoreRecordLimit);
  EXPECT_FALSE(FindMessage(2000));
  // Clearing also changes the link state, which is checked below along with the count.
  ClearMessageTable();
  EXPECT_EQ(MessageCount(), 0u) << "cleared";
  EXPECT_EQ(MessengerLinkState(), kMessengerProcessing);
}

TEST_F(MessageStoreTest, BodiesAreStoredWithoutTheirTerminatorAndAGoneMessageAsksForTheList) {
  ParseMessageList(Block(21, "Amy", kBob, "x") + Block(22, "Amy", kBob, "x"));
  // Both messages carry the same unreadable date, so they keep arrival order and 21 is at index 0,
  // 22 at index 1. The body starts after the first blank line and stops before a line holding only
  // a dot. Text without a blank line still counts as loaded, with an empty body.
  struct Case {
    std::u16string text;
    int index;
    bool loaded;
    std::u16string body;
  } cases[] = {
      {u"21\r\nFrom: x\r\n\r\nLine one\r\nLine two\r\n.\r\n", 0, true, u"Line one\r\nLine two"},
      {u"22\r\nFrom: x\r\n\r\nNo terminator", 1, true, u"No terminator"},
      {u"22\r\nheaders but no end", 1, true, u""},
      {u"99\r\n\r\nunknown", -1, false, u""},
      {u"no number", -1, false, u""},
  };
  for (const Case& c : cases) {
    uint32_t id = 0;
    EXPECT_EQ(ParseMessageBody(c.text, &id), c.index);
    // No message was found, so there is no record to compare.
    if (c.index < 0) continue;
    std::optional<MessageRecord> r = FindMessage(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bodyLoaded, c.loaded);
    EXPECT_EQ(r->body, c.body);
  }
  EXPECT_TRUE(Sent().empty());
  // The result is -1 as for an unknown id, but only DEAD sends a request and sets the link
  // waiting; the cases above sent nothing.
  EXPECT_EQ(ParseMessageBody(u"21\r\nDEAD\r\n"), -1);
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/s \r\n"}));
  EXPECT_EQ(MessengerLinkState(), kMessengerWaiting);
}

TEST_F(MessageStoreTest, AddressesSortFlaggedFirstThenByNameAndDescription) {
  ParseAddressList(u"<3@m> \"Carl\" (friend)\r\n<1@m> \"Ann\" (zz)\r\n<2@m> \"Ann\" (aa)\r\n\r\n"
                   u"<9@m> \"Zoe\" (\u0002marker)\r\n<4@m> \"Bea\" ()\r\n.\r\n<5@m> \"After\" ()\r\n");
  std::vector<std::u16string> order;
  VisitAddresses([&](const AddressRecord& a) { order.push_back(a.address); });
  EXPECT_EQ(order, (std::vector<std::u16string>{u"9@m", u"2@m", u"1@m", u"4@m", u"3@m"}));
  std::optional<AddressRecord> zoe = FindAddress(u"9@m");
  ASSERT_TRUE(zoe);
  EXPECT_TRUE(zoe->flagged);
  EXPECT_EQ(AddressSpec(*FindAddress(u"3@m")), u"<3@m> \"Carl\" (friend)");

  // "a" sorts before "aa", so 1@m moves from index 2 to index 1. Index 0 still belongs to the
  // flagged entry.
  EXPECT_TRUE(SetAddressDescription(*FindAddress(u"1@m"), u"a"));
  order.clear();
  VisitAddresses([&](const AddressRecord& a) { order.push_back(a.address); });
  EXPECT_EQ(order[1], u"1@m") << "re-sorted by its new description";
  EXPECT_TRUE(DeleteAddress(*FindAddress(u"2@m")));
  EXPECT_FALSE(FindAddress(u"2@m"));
  // Five addresses were stored and one deleted, which also confirms that the line after the dot
  // was not counted.
  EXPECT_EQ(AddressCount(), 4u);
}

TEST_F(MessageStoreTest, FieldsAreCutAt255UnitsAndEndAtTheLine) {
  const std::string longName(400, 'n');
  // The headers stand in another order than in Block, without Date or Read, and the record is
  // stored all the same. In the From line both the quote and the angle bracket lack their closer:
  // the name runs on over the address, yet the address is still found by itself.
  ParseMessageList(W("1\r\nTo: \"" + longName + "\" <a@m>\r\nSubject: " + std::string(300, 's') +
                     "\r\nFrom: \"Unclosed <b@m\r\n"));
  std::optional<MessageRecord> r = FindMessage(1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->toName.size(), kStoreFieldUnits);
  EXPECT_EQ(r->subject.size(), kStoreFieldUnits);
  EXPECT_EQ(r->fromName, u"Unclosed <b@m") << "a missing closer ends the field at the line's end";
  EXPECT_EQ(r->fromAddress, u"b@m");
}

}  // namespace
