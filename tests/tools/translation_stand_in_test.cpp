// The translation client with the stand-in server as the program starts it: "RevaVizo.exe" in the
// program folder, started with its port and folder, answering in each of its reply modes, late to
// listen, and stopped at shutdown only when the client started it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/translation_server.h"
#include "platform/named_lock.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// The tests drive the translation client against a real server process on a loopback port. SetUp
// puts the server binary where the client starts it from and collects the three ways a reply can
// surface: callbacks in answers_, system messages in stray_ and reported warnings in warnings_.
// Install brings the client up, Ask hands it a request, and PollUntil pumps Packet::update until
// the wanted result is there. Reply mode and delay travel in environment variables, so they are
// set before the server process starts.
struct Answer {
  std::u16string text;
};
// Requests carry a null context, so Record reaches the running test's list through this pointer.
// It is valid only between SetUp and TearDown.
std::vector<Answer>* g_answers = nullptr;
void Record(void*, int32_t, const char16_t*, const char16_t* text) { g_answers->push_back({text}); }

// Port 0 lets the system pick a free port, which comes back through the pointer. The socket is
// closed at once so that the server process can listen on that number.
uint16_t FreePort() {
  uint16_t port = 0;
  platform::SocketHandle s = platform::TcpListenLoopback(0, &port);
  platform::CloseSocket(s);
  return port;
}

class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("standin");
    CApp::Instance().programFolder = folder_ + "/";
    fs::copy_file(testenv::BinaryDir() + "/tools/translationserver/translationserver", folder_ + "/RevaVizo.exe");
    LanguageTranslationServer::ResetForTests();
    Config().translationServer = true;
    Config().translationServerAddress = ServerAddress{"", 0x7F000001u, FreePort(), true};
    g_answers = &answers_;
    TranslationServices().showUnicodeSystemMessage = [this](int32_t hue, int32_t, const char16_t* text, const char*) {
      stray_.push_back({hue, text});
    };
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
      if (level == ReportLevel::Warning) warnings_.push_back(text);
    });
  }
  // The client is reset first, while the report sink and g_answers still point at live members.
  // Unsetting the variables keeps one test's mode out of the next test's server.
  void TearDown() override {
    LanguageTranslationServer::ResetForTests();
    KSReport::SetSinkForTests(nullptr);
    unsetenv("KESTRA_TRANSLATION_REPLIES");
    unsetenv("KESTRA_TRANSLATION_LISTEN_AFTER_MS");
    g_answers = nullptr;
  }
  void Install() {
    LanguageTranslationServer::install();
    LanguageTranslationServer::setUserLanguageCode("enu");
    ASSERT_TRUE(LanguageTranslationServer::setSourceLanguageCode("fra"));
  }
  // Each round pumps the client before it asks done, so a reply taken in by that update ends the
  // wait at once. After the deadline it returns false without asking again.
  bool PollUntil(const std::function<bool()>& done, int seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      LanguageTranslationServer::Packet::update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  int32_t Ask(const char16_t* text) {
    return LanguageTranslationServer::requestTranslation(nullptr, text, &Record, nullptr, 0);
  }
  struct Stray {
    int32_t hue;
    std::u16string text;
  };
  std::string folder_;
  std::vector<Answer> answers_;
  std::vector<Stray> stray_;
  std::vector<std::string> warnings_;
};

TEST_F(StandInTest, TheClientStartsTheServerGetsTaggedRepliesAndStopsItAtShutdown) {
  Install();
  platform::ProcessId server = LanguageTranslationServer::startedServer();
  ASSERT_GT(server, 0);
  EXPECT_GT(Ask(u"Bonjour"), 0) << "asked before the server listens";
  ASSERT_TRUE(PollUntil([&] { return !answers_.empty(); }));
  EXPECT_EQ(answers_[0].text, u"[a101>u101] Bonjour");
  EXPECT_TRUE(platform::NamedLock::Exists(LanguageTranslationServer::kLockName));
  LanguageTranslationServer::shutdown();
  // Neither check waits, so process and lock must be gone when shutdown returns.
  EXPECT_FALSE(platform::ProcessRunning(server));
  EXPECT_FALSE(platform::NamedLock::Exists(LanguageTranslationServer::kLockName));
}

TEST_F(StandInTest, EveryReplyModeOfTheServerReachesTheRightPlace) {
  // The counts are for two requests: "duplicate" answers both twice, which makes 4 answers, 2 of
  // them warned about.
  struct Case {
    const char* mode;
    std::size_t answers;
    std::size_t stray;
    std::size_t warnings;
  } cases[] = {{"split", 2, 0, 0}, {"joined", 2, 0, 0}, {"duplicate", 4, 0, 2}, {"unknown-id", 0, 2, 0},
               {"unterminated", 1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A process gets its environment when it starts, so the mode is set before Install, and each
    // round ends with a shutdown so that the next one starts a new server.
    setenv("KESTRA_TRANSLATION_REPLIES", c.mode, 1);
    answers_.clear();
    stray_.clear();
    warnings_.clear();
    Install();
    Ask(u"un");
    Ask(u"deux");
    PollUntil([&] { return answers_.size() + stray_.size() >= c.answers + c.stray && answers_.size() >= c.answers; }, 3);
    // Fifty more updates give surplus replies time to arrive, so the exact counts below also catch
    // a reply delivered too often.
    for (int i = 0; i < 50; ++i) {
      LanguageTranslationServer::Packet::update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answers_.size(), c.answers);
    EXPECT_EQ(stray_.size(), c.stray);
    std::size_t already = 0;
    for (const std::string& w : warnings_) already += w.find("already translated") != std::string::npos ? 1 : 0;
    EXPECT_EQ(already, c.warnings == 2 ? 2u : 0u);
    if (!answers_.empty()) {
      EXPECT_EQ(answers_[0].text, u"[a101>u101] un");
    }
    if (!stray_.empty()) {
      EXPECT_EQ(stray_[0].hue, 946);
    }
    LanguageTranslationServer::shutdown();
  }
}

TEST_F(StandInTest, ALateServerIsReachedAndOneFoundRunningIsLeftRunning) {
  setenv("KESTRA_TRANSLATION_LISTEN_AFTER_MS", "400", 1);
  std::string port = std::to_string(Config().translationServerAddress.port);
  platform::StartResult own = platform::StartProcess({folder_ + "/RevaVizo.exe", "-p=" + port, "-d=" + folder_}, folder_);
  ASSERT_EQ(own.error, platform::StartError::None);
  // Waits up to 500 times 2 ms, one second, for the lock that marks a running server; installing
  // before it exists could start a second one.
  for (int i = 0; i < 500 && !platform::NamedLock::Exists(LanguageTranslationServer::kLockName); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  Install();
  EXPECT_EQ(LanguageTranslationServer::startedServer(), platform::kNoProcess) << "found running, not started";
  Ask(u"tard");
  ASSERT_TRUE(PollUntil([&] { return !answers_.empty(); }));
  EXPECT_EQ(answers_[0].text, u"[a101>u101] tard");
  LanguageTranslationServer::shutdown();
  EXPECT_TRUE(platform::ProcessRunning(own.id)) << "shutdown ends only its own server";
  platform::StopProcess(own.id);
}

}  // namespace
