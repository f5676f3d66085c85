// The translation-server client against a peer of the test's own on loopback: the request bytes,
// replies split, joined, duplicated, unterminated or for nobody, the connect that never waits and
// gives up after 10 s, and what is never asked (off, the same language, no server).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/simple_tcp_socket.h"
#include "core/translation_server.h"
#include "platform/clock.h"
#include "platform/named_lock.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

using Bytes = std::vector<uint8_t>;
// The loopback address as a number, with its first octet, 127, in the top byte.
constexpr uint32_t kLoopback = 0x7F000001u;

// Builds a reply as the client expects it: the id in four bytes, low byte first, eight more header
// bytes, then the text in 16-bit units, low byte first, and a zero unit. A small id such as 7 has
// zero bytes of its own, so the client may look for the ending zero only after the 12 header
// bytes.
Bytes Reply(uint32_t id, const std::u16string& text, bool terminated = true) {
  Bytes b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id >> (8 * i)));
  // The filler is not zero, so it would show up in the text if the client took the header for
  // shorter than it is.
  b.insert(b.end(), 8, 0xAB);
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  if (terminated) b.insert(b.end(), {0, 0});
  return b;
}

struct Answer {
  void* userData;
  int32_t value;
  std::u16string prefix;
  std::u16string text;
};
// The client takes a plain function as callback, which cannot capture the fixture. SetUp points
// this at the running test's answers_ and TearDown clears it, so Record may run only between the
// two.
std::vector<Answer>* g_answers = nullptr;
// Copies both texts, so a test can look at them long after the callback has returned. A missing
// prefix is recorded as "(none)" to keep it apart from an empty one.
void Record(void* userData, int32_t value, const char16_t* prefix, const char16_t* text) {
  g_answers->push_back({userData, value, prefix ? prefix : u"(none)", text});
}

// Runs the client's static state against a real loopback socket, while time and process starts are
// faked. A usual test pairs the two sides with InstallConnected, asks, lets the peer read and
// write, and polls until the answers arrive. Answers, system messages, warnings and start attempts
// are collected in the members for checking.
class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("translation");
    // The folder is joined to file names by plain concatenation, so it needs its closing slash.
    CApp::Instance().programFolder = folder_ + "/";
    LanguageTranslationServer::ResetForTests();
    platform::UseFakeClocks(true);
    // From here the clocks are set by hand, so the timeout tests can pass many seconds without
    // waiting for them.
    platform::SetFakeClocks(100000, 100000);
    g_answers = &answers_;
    // Records what would be started and reports that the program was not found, so no test
    // launches a real process.
    platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv, const std::string& folder) {
      starts_.push_back(argv);
      startFolders_.push_back(folder);
      return platform::StartResult{platform::kNoProcess, platform::StartError::NotFound};
    });
    TranslationServices().showUnicodeSystemMessage = [this](int32_t hue, int32_t font, const char16_t* text,
                                                            const char* language) {
      messages_.push_back({hue, font, text, language});
    };
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (level == ReportLevel::Warning) warnings_.push_back(text);
    });
    // Port 0 lets the system choose a free port, which comes back in port_, so tests do not
    // collide over a fixed one.
    listener_ = platform::TcpListenLoopback(0, &port_);
    ASSERT_NE(listener_, platform::kNoSocket);
    Config().translationServer = true;
    // Points the client at this test's listener. It must be in place before a test calls
    // install(); tests that need other settings change them first.
    Config().translationServerAddress = ServerAddress{"", kLoopback, port_, true};
  }
  void TearDown() override {
    LanguageTranslationServer::ResetForTests();
    // The sink and the process starter both hold this fixture's address, so they are removed
    // before it is destroyed.
    KSReport::SetSinkForTests(nullptr);
    platform::SetProcessStarterForTests(nullptr);
    platform::UseFakeClocks(false);
    if (peer_ != platform::kNoSocket) platform::CloseSocket(peer_);
    if (listener_ != platform::kNoSocket) platform::CloseSocket(listener_);
    g_answers = nullptr;
  }

  // A server found running (its lock is held), then connected: the client and the peer are paired.
  void InstallConnected(bool accept = true) {
    // Holding the lock makes install() take the server for running already, so it does not try to
    // start one.
    ASSERT_TRUE(lock_.Acquire(LanguageTranslationServer::kLockName, nullptr));
    LanguageTranslationServer::install();
    LanguageTranslationServer::setUserLanguageCode("enu");
    // The user's language has to be set first: the return value says whether the source differs
    // from it.
    ASSERT_TRUE(LanguageTranslationServer::setSourceLanguageCode("fra"));
    // Without accept the client is installed but not yet polled, so the caller decides when
    // connecting begins.
    if (!accept) return;
    // The connect does not block, so it takes repeated polls to complete. The bound of 200 turns a
    // hang into a failure.
    for (int i = 0; i < 200 && !LanguageTranslationServer::isConnected(); ++i) {
      LanguageTranslationServer::Packet::update();
      platform::SleepMs(1);
    }
    ASSERT_TRUE(LanguageTranslationServer::isConnected());
    // The system completes a connection in the listener's queue, so the client can be connected
    // before the peer accepts.
    ASSERT_TRUE(platform::WaitReadable(listener_, 2000));
    peer_ = platform::TcpAccept(listener_);
    ASSERT_NE(peer_, platform::kNoSocket);
  }
  // Everything the client sent that the peer can read within a moment.
  Bytes PeerReads(std::size_t atLeast) {
    Bytes out;
    // One receive may bring more than was asked for, and all of it is returned. After two seconds
    // of silence the bytes so far are returned, so a short request fails the caller's check
    // instead of hanging the test.
    while (out.size() < atLeast && platform::WaitReadable(peer_, 2000)) {
      uint8_t b[4096];
      platform::IoResult r = platform::SocketReceive(peer_, b, sizeof b);
      if (r.status != platform::IoStatus::Ok) break;
      out.insert(out.end(), b, b + r.bytes);
    }
    return out;
  }
  void PeerWrites(const Bytes& b) { ASSERT_TRUE(platform::SocketSendAll(peer_, b.data(), b.size(), 2000)); }
  // Polls until the client has handed out `count` answers (or a while has passed).
  void PollUntil(const std::function<bool()>& done) {
    // The condition is tested before each poll, so polling stops as soon as it holds. Running out
    // of turns is not reported here; the caller's next assertion has to catch it.
    for (int i = 0; i < 500 && !done(); ++i) {
      LanguageTranslationServer::Packet::update();
      platform::SleepMs(1);
    }
  }
  // Gives a positive id when the request is accepted and -1 when it is refused. Note that
  // requestTranslation takes the prefix before the text.
  int32_t Ask(const char16_t* text, const char16_t* prefix = nullptr, void* owner = nullptr, int32_t value = 0) {
    return LanguageTranslationServer::requestTranslation(prefix, text, &Record, owner, value);
  }

  struct Message {
    int32_t hue, font;
    std::u16string text;
    std::string language;
  };
  std::string folder_;
  // A member rather than a local, so the lock stays held after InstallConnected returns.
  platform::NamedLock lock_;
  platform::SocketHandle listener_ = platform::kNoSocket, peer_ = platform::kNoSocket;
  uint16_t port_ = 0;
  std::vector<Answer> answers_;
  std::vector<Message> messages_;
  std::vector<std::string> warnings_;
  std::vector<std::vector<std::string>> starts_;
  std::vector<std::string> startFolders_;
};

TEST(TranslationRequest, WireBytesAreIdLanguageWordsAndTheTextWithItsZero) {
  Bytes expected = {7, 0, 0, 0,  // id
                    101, 0, 'a', 0,  // "fra": third letter 'a' x 65,536 + the language number
                    101, 0, 'u', 0,  // "enu"
                    'H', 0, 0xE9, 0, 0, 0};
  // The source language comes before the user's, and the numbers go out low byte first. The total
  // is 12 header bytes and three units, the last one the zero, so 18 bytes.
  EXPECT_EQ(BuildTranslationRequest(7, TranslationLanguageWord("fra"), TranslationLanguageWord("enu"), u"H\u00e9"),
            expected);
}

TEST_F(TranslationTest, ARequestGoesOutAndItsReplyBecomesThePrefixAndTheText) {
  InstallConnected();
  int owner = 0;
  int32_t id = Ask(u"Bonjour", u"Ann: ", &owner, 42);
  ASSERT_GT(id, 0);
  // "Bonjour" has seven units and a zero, 16 bytes after the 12 of the header.
  Bytes sent = PeerReads(12 + 16);
  EXPECT_EQ(sent, BuildTranslationRequest(id, TranslationLanguageWord("fra"), TranslationLanguageWord("enu"), u"Bonjour"));
  PeerWrites(Reply(static_cast<uint32_t>(id), u"Hello"));
  PollUntil([&] { return !answers_.empty(); });
  ASSERT_EQ(answers_.size(), 1u);
  // The owner pointer is handed back unchanged; here its address serves just as a mark to
  // recognise.
  EXPECT_EQ(answers_[0].userData, &owner);
  EXPECT_EQ(answers_[0].value, 42);
  EXPECT_EQ(answers_[0].prefix, u"Ann: ");
  EXPECT_EQ(answers_[0].text, u"Hello");
  ASSERT_NE(LanguageTranslationServer::translationOf(id), nullptr);
  // The callback gets prefix and translation separately, while the stored translation joins them.
  EXPECT_EQ(*LanguageTranslationServer::translationOf(id), u"Ann: Hello");
}

TEST_F(TranslationTest, RepliesAreReassembledAcrossReadsAndSplitAtTheirZeroUnit) {
  InstallConnected();
  int32_t a = Ask(u"un"), b = Ask(u"deux"), c = Ask(u"trois");
  // 14 bytes is a lower bound per request, a header and one unit. The content does not matter
  // here.
  PeerReads(3 * 14);
  Bytes joined = Reply(a, u"one");
  Bytes second = Reply(b, u"two");
  joined.insert(joined.end(), second.begin(), second.end());
  Bytes third = Reply(c, u"three");
  // The cut after 13 bytes leaves the 12-byte header and the low half of 't', so the client has to
  // keep an odd byte until the rest arrives.
  joined.insert(joined.end(), third.begin(), third.begin() + 13);  // inside the first code unit
  PeerWrites(joined);
  PollUntil([&] { return answers_.size() == 2; });
  ASSERT_EQ(answers_.size(), 2u);
  EXPECT_EQ(answers_[0].text, u"one");
  EXPECT_EQ(answers_[1].text, u"two");
  // Further polls without new data must neither hand out the partial reply nor lose it.
  for (int i = 0; i < 20; ++i) LanguageTranslationServer::Packet::update();
  EXPECT_EQ(answers_.size(), 2u) << "the third waits for its zero unit";
  PeerWrites(Bytes(third.begin() + 13, third.end()));
  PollUntil([&] { return answers_.size() == 3; });
  ASSERT_EQ(answers_.size(), 3u);
  EXPECT_EQ(answers_[2].text, u"three");
}

TEST_F(TranslationTest, AReplyCutOffByTheServerIsHandedOutAsFarAsItCame) {
  InstallConnected();
  int32_t id = Ask(u"fin");
  // The request is read before the socket is closed, because closing with unread input can reset
  // the connection and cost the client the reply.
  PeerReads(14);
  PeerWrites(Reply(id, u"the en", false));
  platform::CloseSocket(peer_);
  // Marks the socket as closed, so TearDown does not close it a second time.
  peer_ = platform::kNoSocket;
  PollUntil([&] { return !answers_.empty(); });
  ASSERT_EQ(answers_.size(), 1u);
  EXPECT_EQ(answers_[0].text, u"the en");
}

TEST_F(TranslationTest, AReplyForNobodyIsASystemMessageAndASecondReplyWarnsAndCallsAgain) {
  InstallConnected();
  int32_t id = Ask(u"encore");
  PeerReads(14);
  // 999 belongs to no request. This reply comes first in the stream, so by the time both answers
  // are in, it has been dealt with as well.
  Bytes b = Reply(999, u"stray");
  Bytes again = Reply(id, u"again");
  b.insert(b.end(), again.begin(), again.end());
  // The same reply a second time: the callback runs again, and the repetition is warned about
  // once.
  b.insert(b.end(), again.begin(), again.end());
  PeerWrites(b);
  PollUntil([&] { return answers_.size() == 2; });
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].hue, 946);
  EXPECT_EQ(messages_[0].font, 3);
  EXPECT_EQ(messages_[0].text, u"stray");
  // The code was set as "enu", but the message carries it in capitals.
  EXPECT_EQ(messages_[0].language, "ENU");
  ASSERT_EQ(answers_.size(), 2u);
  EXPECT_EQ(std::count(warnings_.begin(), warnings_.end(),
                       "LanguageTranslationServer::Packet::update: Packet already translated!\n"),
            1);
}

TEST_F(TranslationTest, AtMostAThousandAnsweredRequestsAreKeptAndADyingOwnerIsNeverCalled) {
  InstallConnected();
  int gone = 0, alive = 0;
  std::vector<int32_t> ids;
  // Two requests more than are kept once answered, with the last one belonging to another owner.
  for (int i = 0; i < 1002; ++i) ids.push_back(Ask(u"x", nullptr, i == 1001 ? &gone : &alive));
  // Cancelling comes before the replies, so it concerns a request that is still waiting. It
  // silences the callback but does not drop the request: its translation can still be looked up at
  // the end.
  LanguageTranslationServer::cancelRequests(&gone);
  Bytes replies;
  for (int32_t id : ids) {
    Bytes r = Reply(static_cast<uint32_t>(id), u"y");
    replies.insert(replies.end(), r.begin(), r.end());
  }
  // Feeds the bytes straight to the reply parser, so over a thousand replies need no socket
  // traffic.
  LanguageTranslationServer::acceptReplyBytesForTests(replies);
  EXPECT_EQ(answers_.size(), 1001u) << "the cancelled owner's answer is not handed out";
  for (const Answer& a : answers_) EXPECT_EQ(a.userData, &alive);
  EXPECT_EQ(LanguageTranslationServer::requestCount(), LanguageTranslationServer::kMaxAnswered);
  // All 1002 requests are answered and a thousand are kept, so the two oldest are gone.
  EXPECT_EQ(LanguageTranslationServer::translationOf(ids[0]), nullptr) << "the oldest answer is forgotten";
  EXPECT_NE(LanguageTranslationServer::translationOf(ids.back()), nullptr);
}

TEST_F(TranslationTest, NothingIsAskedOffInTheSameLanguageWithoutSourceOrText) {
  InstallConnected(false);
  // "ENG" and "enu" count as the same language, so neither case nor region makes a difference.
  EXPECT_FALSE(LanguageTranslationServer::setSourceLanguageCode("ENG")) << "the user's language in another region";
  EXPECT_FALSE(LanguageTranslationServer::setSourceLanguageCode(""));
  EXPECT_EQ(LanguageTranslationServer::requestTranslation(nullptr, nullptr, &Record, nullptr, 0), -1);
  // The two refused codes left "fra" in place as the source. The request gets an id although no
  // connection exists yet, since it can wait for one.
  EXPECT_GT(Ask(u"oui"), 0);
  LanguageTranslationServer::setUserLanguageCode("fra");
  EXPECT_EQ(Ask(u"oui"), -1) << "the source is the user's language now";
  // install() acts once until it is reset, so the second half needs a fresh start to see the
  // changed setting.
  LanguageTranslationServer::ResetForTests();

  Config().translationServer = false;
  LanguageTranslationServer::install();
  LanguageTranslationServer::setUserLanguageCode("enu");
  LanguageTranslationServer::setSourceLanguageCode("fra");
  EXPECT_EQ(Ask(u"non"), -1);
  EXPECT_TRUE(starts_.empty()) << "nothing is started while the translation server is off";
}

TEST_F(TranslationTest, TheServerIsStartedFromTheProgramFolderAndWithoutItNothingIsAsked) {
  // With neither an address nor a port set, and the lock not held by the test, install() has to
  // start the server itself.
  Config().translationServerAddress = ServerAddress{"", 0, 0, true};
  LanguageTranslationServer::install();
  ASSERT_EQ(starts_.size(), 1u);
  std::string folder = folder_ + "/";
  EXPECT_EQ(starts_[0], (std::vector<std::string>{folder + "RevaVizo.exe", "-p=28888", "-d=" + folder}));
  EXPECT_EQ(startFolders_[0], folder);
  // The faked start failed, so the client regards the server as absent and refuses requests from
  // then on.
  EXPECT_FALSE(LanguageTranslationServer::serverRunning());
  LanguageTranslationServer::setUserLanguageCode("enu");
  LanguageTranslationServer::setSourceLanguageCode("fra");
  EXPECT_EQ(Ask(u"rien"), -1);
  // A second install() does not try again, even though the first attempt failed.
  LanguageTranslationServer::install();
  EXPECT_EQ(starts_.size(), 1u) << "installed once";
}

TEST_F(TranslationTest, ALateServerIsConnectedFromThePollAndGetsWhatWasAskedMeanwhile) {
  // Closing the listener leaves the port number in port_, so the same port can be opened again
  // later.
  platform::CloseSocket(listener_);
  listener_ = platform::kNoSocket;
  InstallConnected(false);
  int32_t early = Ask(u"tôt");
  EXPECT_GT(early, 0);
  // Eight polls use up 4 of the 10 seconds, so the client is still within its window when the
  // server appears.
  for (int i = 0; i < 8; ++i) {
    platform::AdvanceFakeClocks(500);
    LanguageTranslationServer::Packet::update();
  }
  EXPECT_FALSE(LanguageTranslationServer::isConnected());
  listener_ = platform::TcpListenLoopback(port_, nullptr);
  ASSERT_NE(listener_, platform::kNoSocket);
  for (int i = 0; i < 200 && !LanguageTranslationServer::isConnected(); ++i) {
    // Each turn moves the clock by a full retry interval, so the next poll is due for another
    // attempt.
    platform::AdvanceFakeClocks(LanguageTranslationServer::kRetryEveryMs);
    LanguageTranslationServer::Packet::update();
    platform::SleepMs(1);
  }
  ASSERT_TRUE(LanguageTranslationServer::isConnected());
  ASSERT_TRUE(platform::WaitReadable(listener_, 2000));
  peer_ = platform::TcpAccept(listener_);
  Bytes sent = PeerReads(14);
  // "tôt" has three units and a zero, 8 bytes after the 12-byte header. The request was held back
  // and sent once the connection stood.
  EXPECT_EQ(sent.size(), 12u + 8u) << "the request made before the connect";
}

TEST_F(TranslationTest, AServerThatNeverListensIsGivenUpAfterTenSeconds) {
  platform::CloseSocket(listener_);
  listener_ = platform::kNoSocket;
  InstallConnected(false);
  EXPECT_GT(Ask(u"attente"), 0);
  // With a window of 10,000 ms this makes 19 steps and ends at 9,500. The first poll came at 500,
  // so 9,000 ms of the window are used, and the further 1,000 below fill it.
  for (uint32_t t = 0; t < LanguageTranslationServer::kConnectForMs - 500; t += 500) {
    platform::AdvanceFakeClocks(500);
    LanguageTranslationServer::Packet::update();
  }
  EXPECT_TRUE(LanguageTranslationServer::serverRunning()) << "still trying";
  platform::AdvanceFakeClocks(1000);
  LanguageTranslationServer::Packet::update();
  LanguageTranslationServer::Packet::update();
  EXPECT_FALSE(LanguageTranslationServer::serverRunning());
  // Before giving up, a request was accepted and kept waiting; now it is refused at once.
  EXPECT_EQ(Ask(u"plus"), -1);
}

// The ten seconds count from the first poll (the main loop's first pass), not from the install: a
// whole intro played between the two leaves the window untouched.
TEST_F(TranslationTest, TheTenSecondsCountFromTheFirstPollNotFromTheInstall) {
  platform::CloseSocket(listener_);
  listener_ = platform::kNoSocket;
  InstallConnected(false);
  platform::AdvanceFakeClocks(20000);  // the intro
  // Twice the window has passed since the install, so a count from there would give up at this
  // very poll.
  LanguageTranslationServer::Packet::update();
  EXPECT_TRUE(LanguageTranslationServer::serverRunning()) << "the first poll starts trying";
  listener_ = platform::TcpListenLoopback(port_, nullptr);
  ASSERT_NE(listener_, platform::kNoSocket);
  for (int i = 0; i < 200 && !LanguageTranslationServer::isConnected(); ++i) {
    platform::AdvanceFakeClocks(LanguageTranslationServer::kRetryEveryMs);
    LanguageTranslationServer::Packet::update();
    platform::SleepMs(1);
  }
  EXPECT_TRUE(LanguageTranslationServer::isConnected()) << "a server that listens within the window is reached";
}

TEST(SimpleTcpSocket, AConnectCompletesBetweenPollsAndAnEmptyReceiveClosesNothing) {
  uint16_t port = 0;
  platform::SocketHandle listener = platform::TcpListenLoopback(0, &port);
  ASSERT_NE(listener, platform::kNoSocket);
  // Connect() starts the attempt on its first call and on later calls reports whether it is
  // complete, so false can simply mean not yet.
  SimpleTcpSocket s(kLoopback, port);
  bool connected = s.Connect();
  for (int i = 0; i < 100 && !connected; ++i) {
    platform::SleepMs(1);
    connected = s.Connect();
  }
  EXPECT_TRUE(connected);
  EXPECT_TRUE(s.Connect()) << "asked again once connected";
  // With nothing waiting, Receive() returns 0 without closing, so a caller must ask IsOpen() to
  // learn whether the connection has ended.
  EXPECT_EQ(s.Receive(), 0u);
  EXPECT_TRUE(s.IsOpen());
  platform::CloseSocket(listener);

  // Nobody listens on a closed port: the connect fails and closes the socket.
  SimpleTcpSocket refused(kLoopback, port);
  bool ok = refused.Connect();
  // False alone does not tell a pending connect from a failed one; the loop ends on failure
  // because the socket is then no longer open.
  for (int i = 0; i < 100 && refused.IsOpen() && !ok; ++i) {
    platform::SleepMs(1);
    ok = refused.Connect();
  }
  EXPECT_FALSE(ok);
  EXPECT_FALSE(refused.IsOpen());
}

}  // namespace
