// The kestra program on the sample installation: it finds the installation, reads "ks.cfg" and
// "login.cfg", and ends cleanly when its window is closed; headless, and with the real SDL window
// when a display is there (Xvfb in CI).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

namespace {

std::string SampleFolder(const std::string& tag) {
  std::string folder = testenv::MakeScratchFolder(tag);
  sampledata::RegisterAllWriters();
  EXPECT_TRUE(sampledata::WriteInstallation(folder));
  return folder;
}

void ExpectReadTheConfiguration(const std::string& folder) {
  std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  EXPECT_NE(log.find("opened '" + folder + "/ks.cfg'"), std::string::npos) << log.substr(0, 2000);
  EXPECT_NE(log.find("opened '" + folder + "/login.cfg'"), std::string::npos);
  EXPECT_EQ(testenv::ReadTextFile(folder + "/kestra-settings.ini"), "ExePath=" + folder + "/kestra\n");
}

TEST(ProgramSampleTest, HeadlessRunOnTheSampleFolderReadsItsConfiguration) {
  std::string folder = SampleFolder("sample-headless");
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && KESTRA_PLATFORM=headless KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_HEADLESS_RUN_MS=300 " + testenv::BinaryDir() + "/kestra",
                 &out);
  EXPECT_EQ(code, 0) << out;
  ExpectReadTheConfiguration(folder);
}

TEST(ProgramSampleTest, TheRealWindowOpensAndTheCloseButtonEndsTheProgram) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
  std::string folder = SampleFolder("sample-window");
  std::string out;
  int code = testenv::RunCommand("cd " + folder + " && unset KESTRA_PLATFORM; SDL_AUDIODRIVER=dummy KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_CLOSE_AFTER_MS=800 timeout 60 " + testenv::BinaryDir() + "/kestra",
                 &out);
  EXPECT_EQ(code, 0) << out;
  ExpectReadTheConfiguration(folder);
  std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  EXPECT_NE(log.find("CreateMainWindow: begin."), std::string::npos);
  EXPECT_EQ(log.find("the window could not be created"), std::string::npos);
}

}  // namespace
