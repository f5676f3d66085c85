// The report log: levels, the fatal report's box and exit code, the instance number and the
// errata file after a stop.
#include <gtest/gtest.h>

#include <cstdarg>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/ks_report.h"
#include "platform/headless/headless.h"
#include "platform/named_lock.h"
#include "tests/support/test_env.h"

namespace {

// A file that cannot be opened gives an empty string rather than a failure, so a missing log shows
// up in the callers as text that is not found.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class KSReportTest : public ::testing::Test {
 protected:
  // The order matters. The private lock folder keeps clients running elsewhere from raising the
  // instance number, and the change of folder makes the logs land in folder_, where the tests read
  // them. Both come before the reset, which leaves the report log ready for a first start.
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder("report-locks").c_str(), 1);
    folder_ = testenv::MakeScratchFolder("report");
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    KSReport::ResetForTests();
  }
  void TearDown() override { KSReport::ResetForTests(); }
  std::string folder_;
};

TEST_F(KSReportTest, LevelsBelowFatalAreWrittenToTheReportFileAndShowNoBox) {
  KSReport::start();
  KSReport::error("bad hue %d\n", 4000);
  KSReport::warning("odd\n");
  KSReport::trace("plain trace\n");
  // Stopped before the file is read, so that the log is finished by then.
  KSReport::stop();
  std::string log = ReadFile(folder_ + "/KSReport0.log");
  EXPECT_NE(log.find("error: bad hue 4000\n"), std::string::npos);
  EXPECT_NE(log.find("warning: odd\n"), std::string::npos);
  EXPECT_NE(log.find("trace: plain trace\n"), std::string::npos);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
}

TEST_F(KSReportTest, InstanceNumberCountsRunningClients) {
  KSReport::start();
  EXPECT_EQ(KSReport::getInstanceNumber(), 0);
  // Gives up the startup lock taken by the start above; otherwise firstClient could not acquire
  // it.
  KSReport::ResetForTests();

  // Holding this lock plays the part of a client already running, which gives this one number 1
  // and its own log, KSReport1.log. It must stay alive until the checks are done.
  platform::NamedLock firstClient;
  ASSERT_TRUE(firstClient.Acquire("KSReport::startup", nullptr));
  KSReport::start();
  EXPECT_EQ(KSReport::getInstanceNumber(), 1);
  EXPECT_TRUE(std::ifstream(folder_ + "/KSReport1.log").good());
}

TEST_F(KSReportTest, AReportAfterStopOpensTheErrataFileOnce) {
  KSReport::start();
  KSReport::stop();
  // Both late reports go to the same errata file: the first opens it, and the second must add to
  // it without wiping out the first.
  KSReport::error("late one\n");
  KSReport::error("late two\n");
  std::string errata = ReadFile(folder_ + "/KSErrata0.log");
  EXPECT_NE(errata.find("look in file 'KSErrata0.log'"), std::string::npos);
  EXPECT_NE(errata.find("late one"), std::string::npos);
  EXPECT_NE(errata.find("late two"), std::string::npos);
  EXPECT_EQ(ReadFile(folder_ + "/KSReport0.log").find("late one"), std::string::npos);
}

// Runs in the child process that EXPECT_EXIT starts, so ending the process does not end the test
// program. It sets up the headless platform itself to get the box as a line of text.
[[noreturn]] void FatalWithLongText() {
  testenv::UseFreshHeadlessPlatform();
  std::string text(3000, 'x');
  KSReport::fatal("%s", text.c_str());
}

TEST_F(KSReportTest, FatalShowsItsBoxAndEndsWithANonZeroCode) {
  // The pattern is matched against what the child writes to stderr. It is a regular expression,
  // hence the escaped brackets, and x+ leaves the length of the text open; the cut is checked in a
  // separate test.
  EXPECT_EXIT(FatalWithLongText(), ::testing::ExitedWithCode(KSReport::kFatalExitCode),
              "\\[message box\\] KSReport::fatal: : x+\n");
}

// outputText takes a va_list, which only a variadic function can make. Unlike KSReport::fatal,
// this path comes back to the caller once the test's handler has run, so the text can be examined
// in the same process.
void CallFatalOutput(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  KSReport::outputText(ReportLevel::Fatal, "KSReport::fatal: ", fmt, args);
  va_end(args);
}

TEST_F(KSReportTest, FatalTextIsCutAt2047Characters) {
  std::string shown;
  KSReport::SetFatalHandlerForTests([&](const std::string& t) { shown = t; });
  std::string text(3000, 'y');
  CallFatalOutput("%s", text.c_str());
  // The handler refers to the local variable shown, so it is removed before that goes out of
  // scope.
  KSReport::SetFatalHandlerForTests(nullptr);
  EXPECT_EQ(shown, std::string(2047, 'y'));
}

TEST(MonochromeMonitorTest, WrapsAndScrollsWithinItsScreen) {
  MonochromeMonitor::ResetForTests();
  MonochromeMonitor::clear();
  MonochromeMonitor::setMode(2);
  for (int line = 0; line < 26; ++line) {
    MonochromeMonitor::putchar('A' + line % 26);
    MonochromeMonitor::putchar('\n');
  }
  // 26 lines, each ended by a line feed, on a 25-line screen: two lines scrolled away.
  EXPECT_EQ(MonochromeMonitor::charAt(0, 0), 'C');
  EXPECT_EQ(MonochromeMonitor::cursorLine(), 24);
  MonochromeMonitor::setMode(1);
  for (int i = 0; i < 80; ++i) MonochromeMonitor::putchar('z');
  EXPECT_EQ(MonochromeMonitor::cursorColumn(), 0);  // column 80 wraps to the next line
}

}  // namespace
