// The kestra program on the sample installation: it finds the installation, reads "ks.cfg" and
// "login.cfg", and ends cleanly when its window is closed; headless, and with the real SDL window
// when a display is there (a private Xvfb).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <sys/wait.h>

#include "tests/app/short_intro.h"
#include "tests/support/private_display.h"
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
  if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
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

TEST(ProgramSampleTest, TheIntroPlaysBothMoviesInTheRealWindow) {
  if (!testenv::UsePrivateDisplay()) GTEST_SKIP() << "no X display";
  std::string folder = SampleFolder("sample-intro");
  // The sample's movies, made short: ten frames of each.
  bool mpeg = false;
  ASSERT_TRUE(programtest::WriteShortIntro(folder, &mpeg));
  std::string out;
  // The close button is pressed well after both movies: on a loaded machine the start-up alone can
  // take seconds, and a close during a movie ends it early.
  int code = testenv::RunCommand("cd " + folder + " && unset KESTRA_PLATFORM; SDL_AUDIODRIVER=dummy KESTRA_LOCK_DIR=" + folder +
                     " KESTRA_CLOSE_AFTER_MS=" + std::to_string(15000 * testenv::kSlowBuildFactor) + " timeout 180 " + testenv::BinaryDir() + "/kestra",
                 &out);
  EXPECT_EQ(code, 0) << out;
  std::string log = testenv::ReadTextFile(folder + "/KSReport0.log");
  // A player that falls behind on a loaded machine drops a late frame instead of showing it late.
  std::smatch chunked;
  ASSERT_TRUE(std::regex_search(log, chunked, std::regex("intro\\.wve\": ([0-9]+) frames decoded, 0 not decodable, with sound\\.")))
      << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  EXPECT_GE(std::stoi(chunked[1]), 1);
  if (mpeg) {
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(log, shown, std::regex("PlayIntroMovie: the MPEG movie showed ([0-9]+) frames\\.")));
    EXPECT_GE(std::stoi(shown[1]), 1);
  }
  EXPECT_NE(log.find("WinMain: just before main program loop."), std::string::npos) << "then the program goes on";
}

}  // namespace
