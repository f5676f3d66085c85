// The GM messenger link: the splitter over received bytes, the outgoing line formats, the help
// mail, the incoming commands, and the link itself against the test shard's messenger service
// (whole, split, joined and unterminated deliveries, the ping, one connect a minute).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/app.h"
#include "core/ks_report.h"
#include "net/gms_socket.h"
#include "net/message_store.h"
#include "net/messenger_lines.h"
#include "net/messenger_services.h"
#include "net/network.h"
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "render/font_manager.h"
#include "tests/net/net_fixture.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/messenger_service.h"
#include "windows/text_manager.h"

namespace {

// Writes each unit low byte first, the order the splitter reads, and adds no terminator: u"/p"
// becomes 2F 00 70 00. Cases append kEnd themselves, so an unterminated message is simply one
// without it.
Bytes Units(const std::u16string& text) {
  Bytes b;
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  return b;
}
// The left operand is taken by value, so appending to it leaves the caller's bytes untouched and
// chains such as Units(x) + kEnd + Units(y) work.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const Bytes kEnd = {0, 0};

TEST(MessengerSplitter, MessagesEndAtAZeroUnitCountedFromTheFirstByte) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::u16string> messages;
    // Counts bytes, not units, up to the end of the last terminator and the zero units that follow
    // it. In the first case that is 4 + 2 for "/p" and 10 + 2 for the five units of the second
    // message, 18 in all. An unfinished tail is left out, so the caller can keep it for the next
    // read.
    std::size_t consumed;
  } cases[] = {
      {"two in one read", Units(u"/p") + kEnd + Units(u"/s\r\nx") + kEnd, {u"/p", u"/s\r\nx"}, 18},
      {"the zero units after a message are skipped", Units(u"/a") + kEnd + kEnd + kEnd + Units(u"/b") + kEnd,
       {u"/a", u"/b"}, 16},
      {"an unterminated message waits", Units(u"/a") + kEnd + Units(u"/half"), {u"/a"}, 6},
      {"an odd byte waits for its pair", Units(u"/a") + kEnd + Bytes{'/'}, {u"/a"}, 6},
      // A unit whose high byte is zero next to a low byte of zero is no terminator: 0x2F00 0x0061.
      {"alignment is kept", Bytes{0x00, 0x2F, 0x61, 0x00} + kEnd, {u"\u2F00a"}, 6},
      {"nothing complete", Units(u"/k text"), {}, 0},
      {"leading zero units", kEnd + Units(u"/p") + kEnd, {u"/p"}, 8},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> got;
    // emplace_back builds an owned string from the view, so the comparison below does not depend
    // on the splitter's input staying in place.
    std::size_t consumed =
        SplitMessengerStream(c.bytes.data(), c.bytes.size(), [&](std::u16string_view m) { got.emplace_back(m); });
    EXPECT_EQ(got, c.messages) << c.what;
    EXPECT_EQ(consumed, c.consumed) << c.what;
  }
}

// Type 7 puts its text on a line of its own after "/x". Types outside 1 to 15, tried here with 0
// and 16, fall back to the "ECHO: " form.
TEST(MessengerLines, EachTypeHasItsPrefixAndTypes2_9_13CarryNoText) {
  struct Case {
    int type;
    std::u16string line;
  } cases[] = {{1, u"/g hi\r\n"},   {2, u"/b \r\n"},   {3, u"/a hi\r\n"},  {4, u"/d hi\r\n"},
               {5, u"/v hi\r\n"},   {6, u"/r hi\r\n"}, {7, u"/x\r\nhi\r\n"}, {8, u"/o hi\r\n"},
               {9, u"/s \r\n"},     {10, u"/i hi\r\n"}, {11, u"/e hi\r\n"}, {12, u"/m hi\r\n"},
               {13, u"/y \r\n"},    {14, u"/j hi\r\n"}, {15, u"/q hi\r\n"}, {0, u"ECHO: hi\r\n"},
               {16, u"ECHO: hi\r\n"}};
  for (const Case& c : cases) {
    std::u16string out;
    GMMessengerFormatLine(out, c.type, u"hi");
    EXPECT_EQ(out, c.line) << c.type;
  }
  // The argument starts at index 4, past the slash, the letter and the CR LF pair. A line of
  // exactly four characters therefore gives an empty argument, as the next check shows.
  EXPECT_EQ(MessengerArgument(u"/s\r\nlist"), u"list") << "from the fifth character";
  EXPECT_EQ(MessengerArgument(u"/s\r\n"), u"");
  // Notice text follows "/k " on the same line and ends at the first CR LF, so later lines are
  // dropped.
  EXPECT_EQ(MessengerNoticeText(u"/k Doors close at ten.\r\nignored"), u"Doors close at ten.");
  EXPECT_EQ(MessengerNoticeText(u"/k"), u"");
  // Commands are folded to lower case before they are compared. A slash without a letter gives an
  // empty command.
  EXPECT_EQ(MessengerCommand(u"/P"), u"/p");
  EXPECT_EQ(MessengerCommand(u"/"), u"");
}

class MessengerTest : public NetTest {
 protected:
  // The base SetUp has to run first: it installs a log sink of its own, which the one set at the
  // end of this method replaces. The font and text managers are started after the change of
  // folder, so that relative paths resolve inside the sample installation.
  void SetUp() override {
    NetTest::SetUp();
    folder_ = testenv::MakeSampleInstallation("messenger");
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    FontManager::startup();
    TextManager::ResetForTests();
    TextManager::startup();
    messenger_services::ResetForTests();
    message_store::ResetForTests();
    gms_link::ResetForTests();
    // With the platform clocks faked, the minute between connection attempts passes only when a
    // test advances them. Both start well above zero.
    platform::UseFakeClocks(true);
    platform::SetFakeClocks(5000000, 5000000);
    CApp& app = CApp::Instance();
    // These values show up in the help mail's From line. The empty shard name is what yields "Hero
    // of Nowhere" there.
    app.acctId = "acct";
    app.name = "Hero";
    app.shardName = "";
    // Repeats the base fixture's warning filter because setting a sink replaces the earlier one.
    // The rfind call with position 0 is a prefix test, so each log line that starts with the
    // connecting text counts as one attempt.
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (text.rfind("CGMSSock: connecting", 0) == 0) ++connects_;
      if (level == ReportLevel::Warning || level == ReportLevel::Error) warnings.push_back(text);
    });
  }
  // The main connection is cleared before the base teardown because main_ owns that socket and
  // deletes it later, in its destructor. The network state must not be left holding the pointer.
  void TearDown() override {
    gms_link::ResetForTests();
    messenger_services::ResetForTests();
    message_store::ResetForTests();
    platform::UseFakeClocks(false);
    NetSetMainConnection(nullptr);
    TextManager::ResetForTests();
    FontManager::ResetForTests();
    NetTest::TearDown();
  }
  // Looks for an exact match of the whole line. Wide lines are narrowed unit by unit, which is
  // enough for the plain ASCII texts expected here but would garble others.
  bool InJournal(const std::string& text) const {
    for (const TextLine& l : TextManager::Lines()) {
      if (l.text == text) return true;
      if (l.unicode && std::string(l.wide.begin(), l.wide.end()) == text) return true;
    }
    return false;
  }
  // Hands the packet straight to its handler, past the dispatcher, so nothing is added to
  // `dispatched`. The id is big-endian in the last four bytes: 7 ends the packet with 00 00 00 07.
  void GiveMessengerId(uint32_t id) {
    Bytes p = {0xBB, 0, 0, 0x0F, 0x00, static_cast<uint8_t>(id >> 24), static_cast<uint8_t>(id >> 16),
               static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)};
    HandleMessengerId(PacketBytes(p.data(), p.size()));
  }
  // Polls the link and steps the service until the condition holds (real time, briefly).
  bool Pump(testshard::MessengerService& service, const std::function<bool()>& done) {
    // Uses the real steady clock since the platform clocks stand still during these tests. The
    // condition is checked after each poll and step, so a failed wait costs about two seconds and
    // returns false.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      if (g_GMSSock) g_GMSSock->Poll();
      service.Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  }
  std::string folder_;
  int connects_ = 0;
  // Neither in game mode nor ciphered. The link tests need it because the messenger link waits for
  // a main connection before it connects.
  PairedSock main_{false, false};
};

TEST_F(MessengerTest, CommandsFeedTheStoreTheJournalAndThePingReply) {
  g_GMSSock = new CGMSSock;
  GMMessengerHandleMessage(u"/P");
  EXPECT_EQ(MessengerLinkState(), 1);
  // The reply is five units and a terminator, 12 bytes. They can be read back from the send buffer
  // because no service is attached to take them.
  Bytes queued(g_GMSSock->SendBytes(), g_GMSSock->SendBytes() + g_GMSSock->SendCount());
  EXPECT_EQ(queued, Units(u"/s \r\n") + kEnd) << "the ping reply, whatever the command's case";

  // Each number opens a message and the header lines below it describe it. Message 3 carries
  // "Read: 1" and message 4 does not, so two are stored and one is unread. The line that is no
  // header is passed over without ending the list.
  GMMessengerHandleMessage(u"/s\r\n3\r\nSubject: Old news\r\nRead: 1\r\nnot a header\r\n4\r\nSubject: New news\r\n");
  EXPECT_EQ(MessengerLinkState(), 2);
  EXPECT_EQ(MessageCount(), 2u);
  EXPECT_EQ(CountUnreadMessages(), 1);
  EXPECT_TRUE(InJournal("You have a new message."));

  // The line with the single dot ends the address list, so the entry after it must not be stored.
  GMMessengerHandleMessage(u"/b\r\n<gm@kestra> \"GM\" ()\r\n<help@kestra> \"Help\" ()\r\n.\r\n<after@the.end>\r\n");
  std::vector<std::u16string> addresses;
  VisitAddresses([&](const AddressRecord& a) { addresses.push_back(a.address); });
  EXPECT_EQ(addresses, (std::vector<std::u16string>{u"gm@kestra", u"help@kestra"}));

  int asked = 0;
  // With no GM chat open, an invitation leads to the question instead of going straight on; the
  // second hook counts how often it is asked.
  MessengerWindows().gmChatOpen = [] { return false; };
  MessengerWindows().askForGMChat = [&] { ++asked; };
  GMMessengerHandleMessage(u"/i\r\n4294967295 GM Ardent");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(PendingGMChat().pending);
  // 4294967295 is 0xFFFFFFFF, the largest unsigned 32-bit value; parsing the id as a signed int
  // would lose it.
  EXPECT_EQ(PendingGMChat().sessionId, 4294967295u) << "a 32-bit id";
  EXPECT_EQ(PendingGMChat().gmName, u"GM Ardent");
  // A name of 300 units is cut to the limit instead of the invitation being refused.
  GMMessengerHandleMessage(u"/i\r\n5 " + std::u16string(300, u'n'));
  EXPECT_EQ(PendingGMChat().gmName.size(), kGMChatNameUnits);

  GMMessengerHandleMessage(u"/k The shard restarts at noon.\r\n");
  EXPECT_TRUE(InJournal("The shard restarts at noon."));
  // Nothing is checked after these two calls: an unknown command and an empty message just have to
  // return.
  GMMessengerHandleMessage(u"/z unknown");
  GMMessengerHandleMessage(u"");
}

TEST_F(MessengerTest, AHelpMailNamesTheSenderAndGoesOutAsAType7Line) {
  // The id supplies the sender's address when the last argument is null. The second mail below
  // passes u"99", which takes its place.
  MessengerId() = 1234;
  EXPECT_EQ(GMMessengerHelpMailText(u"gm@kestra", u"The GMs", false, u"Stuck", u"I am stuck.", nullptr),
            u"To: <gm@kestra> \"The GMs\" (dummy)\r\nFrom: <1234@messenger.kestra> \"Hero of Nowhere\"\r\n"
            u"Subject: Stuck\r\n\r\nI am stuck.");
  // With the third argument true, the sender is shown by the account name, without the "of" part
  // used for the character.
  EXPECT_EQ(GMMessengerHelpMailText(u"a", u"b", true, u"c", u"d", u"99"),
            u"To: <a> \"b\" (dummy)\r\nFrom: <99@messenger.kestra> \"acct\"\r\nSubject: c\r\n\r\nd");
  GMMessengerSendHelpMail(false, u"a", u"b", true, false, u"c", false, u"d", nullptr, u"99");  // no socket: nothing
  g_GMSSock = new CGMSSock;
  GMMessengerSendHelpMail(false, u"a", u"b", true, false, u"c", false, u"d", nullptr, u"99");
  std::u16string line;
  // The expected bytes come from the two formatters with the same arguments, so this checks that
  // sending joins them and adds the terminator; the mail's wording is checked above.
  GMMessengerFormatLine(line, 7, GMMessengerHelpMailText(u"a", u"b", true, u"c", u"d", u"99"));
  EXPECT_EQ(Bytes(g_GMSSock->SendBytes(), g_GMSSock->SendBytes() + g_GMSSock->SendCount()), Units(line) + kEnd);
  std::size_t before = g_GMSSock->SendCount();
  GMMessengerSendHelpMail(true, u"a", u"b", true, false, u"c", false, u"d", nullptr, nullptr);
  EXPECT_EQ(g_GMSSock->SendCount(), before) << "a window flag opens the mail window instead";
  // The text takes two bytes a unit, so it fills about the whole buffer before its terminator and
  // the mail already queued are counted. QueueText then queues no part of it and returns 0.
  EXPECT_EQ(g_GMSSock->QueueText(std::u16string(CGMSSock::kBufferSize / 2, u'x')), 0u) << "too long to fit: nothing";
}

// The link against the test shard's service, for each way the service delivers its greeting.
TEST_F(MessengerTest, TheLinkOpensWithAServiceAndAnIdAndHandlesEveryDelivery) {
  using Delivery = testshard::MessengerService::Delivery;
  for (Delivery d : {Delivery::Whole, Delivery::Split, Delivery::Joined, Delivery::Unterminated}) {
    SCOPED_TRACE(static_cast<int>(d));
    // SetUp runs once for the whole test, so each delivery mode clears the link, the store and the
    // journal itself. Otherwise the welcome line of an earlier round would satisfy the wait below
    // at once.
    gms_link::ResetForTests();
    messenger_services::ResetForTests();
    message_store::ResetForTests();
    TextManager::ResetForTests();
    TextManager::startup();
    testshard::MessengerService service;
    // Port 0 lets the system pick a free port, which Port() then reports for the setting, written
    // as address, comma, port.
    ASSERT_TRUE(service.Listen(0));
    service.SetDelivery(d);
    service.SetGreeting(testshard::DefaultMessengerGreeting());
    ASSERT_TRUE(platform::SetSetting("MessengerServer", "127.0.0.1," + std::to_string(service.Port())));
    g_GMSSock = new CGMSSock;
    NetSetMainConnection(main_.sock);

    // The main connection and the setting are in place here, so the missing messenger id is the
    // one thing that holds the link back.
    g_GMSSock->Poll();
    service.Step();
    EXPECT_EQ(service.Accepted(), 0u) << "no messenger id yet";
    GiveMessengerId(7);
    EXPECT_EQ(MessengerId(), 7);
    ASSERT_TRUE(Pump(service, [&] { return InJournal("Welcome to the test shard's messenger."); }));
    // In this mode the welcome line arrives whole but the message list lacks its terminator. Fifty
    // more rounds give a wrongly accepted list time to show before the count is checked; the ping
    // part is then skipped.
    if (d == Delivery::Unterminated) {
      for (int i = 0; i < 50; ++i) {
        g_GMSSock->Poll();
        service.Step();
      }
      EXPECT_EQ(MessageCount(), 0u) << "the list never ended";
      continue;
    }
    ASSERT_TRUE(Pump(service, [&] { return MessageCount() == 2; }));
    EXPECT_EQ(CountUnreadMessages(), 1);
    EXPECT_TRUE(InJournal("You have a new message."));

    // A ping after the greeting shows that the link still splits its input correctly and that the
    // reply reaches the service over the real socket.
    service.Send({u"/p"});
    ASSERT_TRUE(Pump(service, [&] { return !service.Received().empty(); }));
    EXPECT_EQ(service.Received()[0], u"/s \r\n");
  }
}

TEST_F(MessengerTest, ARefusedLinkIsTriedAgainOnlyAfterAMinute) {
  uint16_t port = 0;
  // Listening and closing again yields a port number on which nothing is listening, so the
  // connection to it is refused.
  platform::SocketHandle closed = platform::TcpListenLoopback(0, &port);
  platform::CloseSocket(closed);
  ASSERT_TRUE(platform::SetSetting("MessengerServer", "127.0.0.1," + std::to_string(port)));
  g_GMSSock = new CGMSSock;
  g_GMSSock->Poll();
  EXPECT_EQ(connects_, 0) << "no main connection and no id";
  NetSetMainConnection(main_.sock);
  g_GMSSock->Poll();
  EXPECT_EQ(connects_, 0) << "no id";
  // All bits set reads as -1, the value for no id, so the link stays closed until the real id 9
  // arrives.
  GiveMessengerId(0xFFFFFFFFu);
  EXPECT_EQ(MessengerId(), -1) << "none";
  GiveMessengerId(9);
  // The short real sleeps give the refusal time to arrive while the fake clock stands still.
  // However often the link is polled, it must not start a second attempt.
  for (int i = 0; i < 50; ++i) {
    g_GMSSock->Poll();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(connects_, 1);
  EXPECT_FALSE(g_GMSSock->IsOpen()) << "refused";
  // The wait has to be exceeded, not just reached: at exactly kMessengerRetryMs there is no new
  // attempt, and one millisecond later there is.
  platform::AdvanceFakeClocks(kMessengerRetryMs);
  g_GMSSock->Poll();
  EXPECT_EQ(connects_, 1);
  platform::AdvanceFakeClocks(1);
  g_GMSSock->Poll();
  EXPECT_EQ(connects_, 2);

  platform::RemoveSetting("MessengerServer");
  // Twice the wait has passed, so the retry limit cannot be what keeps the count at 2.
  platform::AdvanceFakeClocks(2 * kMessengerRetryMs);
  for (int i = 0; i < 10; ++i) g_GMSSock->Poll();
  EXPECT_EQ(connects_, 2) << "no service is set";
}

}  // namespace
