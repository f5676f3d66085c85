// Starting outside programs: every argument arrives as one, whatever it holds; the working folder;
// no descriptor leaks into the child; ended children are reaped; only started ones are stopped. The
// browser launcher as configured, with the address as its last argument of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/browser.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

namespace fs = std::filesystem;

// Polls up to 500 times with 5 ms sleeps, so it gives up after roughly two and a half seconds. A
// false result means the child was still running, which is why callers assert on it before looking
// at files the child writes.
bool WaitUntilEnded(platform::ProcessId id) {
  for (int i = 0; i < 500; ++i) {
    if (!platform::ProcessRunning(id)) return true;
    platform::SleepMs(5);
  }
  return false;
}

std::string ReadAll(const std::string& path) { return testenv::ReadTextFile(path); }

class ProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testenv::UseFreshProgramFolder("process");
    platform::SetProcessStarterForTests(nullptr);
  }
  // A script that writes its argument count and each argument on a line of "args.txt".
  std::string ArgumentRecorder() {
    // The quoted "$@" keeps an argument with blanks on one line, and the leading count shows a
    // split or lost one. Going through dirname of $0 puts args.txt beside the script whatever the
    // working folder is. The unnamed stream closes at the end of its statement, so the script is
    // complete before anything runs it.
    std::string path = folder_ + "/record.sh";
    std::ofstream(path) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$(dirname \"$0\")/args.txt\"\n";
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  std::string folder_;
};

TEST_F(ProcessTest, EveryArgumentArrivesLiterallyAsOne) {
  std::string recorder = ArgumentRecorder();
  // A shell parsing any of these would change them: the semicolon, blank and pipe would split
  // them, and the substitutions would be run. The expected count is 4 because $# leaves out the
  // script itself.
  platform::StartResult r = platform::StartProcess({recorder, "a;b", "$(touch pwned)", "two words", "`x`|y"}, folder_);
  ASSERT_EQ(r.error, platform::StartError::None);
  ASSERT_TRUE(WaitUntilEnded(r.id));
  EXPECT_EQ(ReadAll(folder_ + "/args.txt"), "4\na;b\n$(touch pwned)\ntwo words\n`x`|y\n");
  // The child's working folder is folder_, so a substitution that ran would have left its file
  // here.
  EXPECT_FALSE(fs::exists(folder_ + "/pwned"));
}

TEST_F(ProcessTest, TheChildRunsInItsFolderAndMissingProgramsOrFoldersAreTold) {
  fs::create_directories(folder_ + "/work");
  // The relative file name resolves against the child's working folder, so where the file appears
  // shows where the child ran.
  platform::StartResult r = platform::StartProcess({"touch", "made-here"}, folder_ + "/work");
  ASSERT_EQ(r.error, platform::StartError::None);
  ASSERT_TRUE(WaitUntilEnded(r.id));
  EXPECT_TRUE(fs::exists(folder_ + "/work/made-here"));

  // Here the program exists and only the folder is wrong. The three cases after it have an empty
  // folder and fail on the program: a bare name, a path, and no arguments at all.
  EXPECT_EQ(platform::StartProcess({"touch", "x"}, folder_ + "/nowhere").error, platform::StartError::BadFolder);
  EXPECT_EQ(platform::StartProcess({"no-such-program-here"}, "").error, platform::StartError::NotFound);
  EXPECT_EQ(platform::StartProcess({folder_ + "/missing.sh"}, "").error, platform::StartError::NotFound);
  EXPECT_EQ(platform::StartProcess({}, "").error, platform::StartError::NotFound);
}

TEST_F(ProcessTest, TheChildInheritsNoDescriptorBeyondTheStandardThree) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);  // inheritable on purpose
  // The shell looks up the pipe's read end by number among its own descriptors: if fds[0] is 5, it
  // tests /proc/self/fd/5 and touches "leaked" when that exists, otherwise "clean".
  std::string check = "[ -e /proc/self/fd/" + std::to_string(fds[0]) + " ] && touch leaked || touch clean";
  platform::StartResult r = platform::StartProcess({"/bin/sh", "-c", check}, folder_);
  ASSERT_EQ(r.error, platform::StartError::None);
  ASSERT_TRUE(WaitUntilEnded(r.id));
  close(fds[0]);
  close(fds[1]);
  EXPECT_TRUE(fs::exists(folder_ + "/clean"));
  EXPECT_FALSE(fs::exists(folder_ + "/leaked"));
}

TEST_F(ProcessTest, OnlyAStartedChildIsStoppedAndEndedOnesAreReaped) {
  // Thirty seconds far outlasts the test, so the child is still running when StopProcess is
  // called.
  platform::StartResult r = platform::StartProcess({"sleep", "30"}, "");
  ASSERT_EQ(r.error, platform::StartError::None);
  EXPECT_TRUE(platform::ProcessRunning(r.id));
  EXPECT_TRUE(platform::StopProcess(r.id));
  EXPECT_FALSE(platform::ProcessRunning(r.id));
  EXPECT_FALSE(platform::StopProcess(r.id)) << "gone from the list";
  EXPECT_FALSE(platform::StopProcess(getppid())) << "never a process this one did not start";
  // To kill(), 0 means the caller's whole process group, so it must not pass as an id.
  EXPECT_FALSE(platform::StopProcess(0));

  platform::StartResult quick = platform::StartProcess({"true"}, "");
  ASSERT_EQ(quick.error, platform::StartError::None);
  ASSERT_TRUE(WaitUntilEnded(quick.id));
  platform::ReapEndedChildren();
  // The state letter in /proc stat stands between blanks, and Z marks a child that ended but was
  // not waited for. An empty text is accepted too, as the entry vanishes once the child is reaped.
  std::string stat = testenv::ReadTextFile("/proc/" + std::to_string(quick.id) + "/stat");
  EXPECT_TRUE(stat.empty() || stat.find(" Z ") == std::string::npos) << "no zombie is left: " << stat;
}

TEST_F(ProcessTest, TheBrowserCommandIsCutAtPercentOneAndGetsTheAddressAsOneArgument) {
  // The double blank yields no empty word, and the quoted %1 goes together with everything after
  // it.
  EXPECT_EQ(platform::SplitBrowserCommand("firefox  --new-window \"%1\" --private"),
            (std::vector<std::string>{"firefox", "--new-window"}));
  EXPECT_EQ(platform::SplitBrowserCommand("open-it"), (std::vector<std::string>{"open-it"}));
  EXPECT_TRUE(platform::SplitBrowserCommand("   ").empty());

  std::string recorder = ArgumentRecorder();
  ASSERT_TRUE(platform::SetSetting("BrowserCommand", recorder + " --tab \"%1\" --ignored"));
  EXPECT_EQ(platform::OpenInBrowser("http://example.org/a;b$(x)", folder_), platform::BrowserResult::Started);
  // OpenInBrowser gives back no process id to wait on, so the test watches for the file. The shell
  // creates it before the first echo, hence the short extra sleep for its contents.
  for (int i = 0; i < 500 && !fs::exists(folder_ + "/args.txt"); ++i) platform::SleepMs(5);
  platform::SleepMs(20);
  EXPECT_EQ(ReadAll(folder_ + "/args.txt"), "2\n--tab\nhttp://example.org/a;b$(x)\n");

  ASSERT_TRUE(platform::SetSetting("BrowserCommand", folder_ + "/no-browser"));
  EXPECT_EQ(platform::OpenInBrowser("http://example.org/", ""), platform::BrowserResult::NoLauncher);
  // The launcher is valid again, leaving the missing folder as the only reason to fail.
  ASSERT_TRUE(platform::SetSetting("BrowserCommand", recorder));
  EXPECT_EQ(platform::OpenInBrowser("http://example.org/", folder_ + "/nowhere"), platform::BrowserResult::BadFolder);
}

TEST_F(ProcessTest, WithoutACommandTheLauncherIsXdgOpenFromPath) {
  std::string bin = folder_ + "/bin";
  fs::create_directories(bin);
  const char* oldPath = std::getenv("PATH");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  std::string saved = oldPath ? oldPath : "";
  // With only the still empty bin folder on PATH, an xdg-open installed on the machine cannot be
  // found.
  setenv("PATH", bin.c_str(), 1);
  EXPECT_TRUE(platform::BrowserLauncher().empty());
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\n";
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  EXPECT_EQ(platform::BrowserLauncher(), (std::vector<std::string>{bin + "/xdg-open"}));
  // Other tests start touch, sleep and true by bare name, so PATH must be put back.
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
