// The kestra program itself, started as a process on the headless backend.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/named_lock.h"
#include "tests/support/test_env.h"

namespace {

std::string KestraBinary() { return testenv::BinaryDir() + "/kestra"; }

TEST(ProgramTest, ASecondClientRefusesWhileTheFirstRuns) {
  std::string folder = testenv::MakeSampleInstallation("program");
  // Set in the test process too, since the NamedLock::Exists calls below run here and must look in
  // the same folder as the clients they watch.
  setenv("KESTRA_LOCK_DIR", folder.c_str(), 1);
  std::string env = "cd " + folder + " && KESTRA_PLATFORM=headless KESTRA_LOCK_DIR=" + folder + " ";

  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // The exec replaces the shell with the program, so the pid from fork is the program's own and
    // the SIGTERM below reaches it, not a shell in between. The run time of 120000 ms outlasts the
    // wait for the window, at least 3000 sleeps of 10 ms, or 30 s.
    std::string cmd = env + "KESTRA_HEADLESS_RUN_MS=120000 exec " + KestraBinary() + " >/dev/null 2>&1";
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit keeps the forked copy from running on into the rest of
    // the test.
    _exit(127);
  }
  // Wait for the first client's window (start-up can be slow on a loaded machine).
  for (int i = 0; i < 3000 && !platform::NamedLock::Exists("Kestra Online"); ++i) platform::SleepMs(10);
  ASSERT_TRUE(platform::NamedLock::Exists("Kestra Online"));

  std::string out;
  int code = testenv::RunCommand(env + "KESTRA_HEADLESS_RUN_MS=0 " + KestraBinary(), &out);
  // The refusal also ends with code 0, so only the message tells it from an ordinary run.
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("Another copy of KS is already running!"), std::string::npos) << out;

  // The first client closes on SIGTERM like on its close button.
  kill(first, SIGTERM);
  int status = 0;
  // Waits for the process to be gone before the locks are looked at, and fills in the status.
  waitpid(first, &status, 0);
  // WIFEXITED is false for a process killed by the signal itself, so this demands an orderly exit.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The first client's locks vanished with it.
  EXPECT_FALSE(platform::NamedLock::Exists("KsClientApp"));
  EXPECT_FALSE(platform::NamedLock::Exists("Kestra Online"));
}

TEST(ProgramTest, StartsAndStopsCleanlyOnTheSampleInstallation) {
  std::string folder = testenv::MakeSampleInstallation("program-sample");
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && KESTRA_PLATFORM=headless KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_HEADLESS_RUN_MS=300 " + KestraBinary(),
                 &out);
  EXPECT_EQ(code, 0) << out;
}

TEST(ProgramTest, RefusesToRunWithoutItsFonts) {
  std::string folder = testenv::MakeSampleInstallation("program-nofonts");
  // Only the fonts are taken from the sample installation, so the failure can be pinned on them by
  // the message.
  std::remove((folder + "/fonts.mul").c_str());
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && KESTRA_PLATFORM=headless KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_HEADLESS_RUN_MS=300 " + KestraBinary(),
                 &out);
  EXPECT_NE(code, 0) << out;
  EXPECT_NE(out.find("FontManager::LoadFonts: cannot open 'fonts.mul'."), std::string::npos) << out;
}

TEST(ProgramTest, EndsWithCode1WhenTheAliasFilesAreMissing) {
  std::string folder = testenv::MakeScratchFolder("program-empty");
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && KESTRA_PLATFORM=headless KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_HEADLESS_RUN_MS=300 " + KestraBinary(),
                 &out);
  EXPECT_EQ(code, 1) << out;
}

}  // namespace
