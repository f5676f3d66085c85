// The program entry driven end to end on the headless backend: the refusals to start, and the
// fixed start-up and shutdown order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/winmain.h"
#include "platform/exit_registry.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/named_lock.h"
#include "tests/app/program_child.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

namespace {

// Every test gets its own lock folder (the single-instance locks are per folder) and sample.
using WinMainTest = programtest::StartedProgramTest;

// Starts the program in this (child) process on the headless backend and ends it like main does.
[[noreturn]] void RunClient(int bitsPerPixel) {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({bitsPerPixel, 1024, 768});
  platform::headless::InjectMessage(platform::WM_CLOSE);
  int code = WinMain(1);
  platform::ExitProgram(code);
}

TEST_F(WinMainTest, StartsRunsTheLoopAndQuitsWithTheQuitCode) {
  EXPECT_EXIT(RunClient(32), ::testing::ExitedWithCode(0), "");
}

struct Refusal {
  const char* heldLock;  // a lock another process holds, or null
  int bitsPerPixel;
  int exitCode;
  const char* box;
};

TEST_F(WinMainTest, RefusesToStartBesideAnotherClientThePatcherOrOnA15BitDesktop) {
  const Refusal cases[] = {
      {"Kestra Online", 32, 0, "Another copy of KS is already running!"},
      {"KsClientApp", 32, 1, "ERROR: Another instance of KS is already running\\."},
      {"KsPatchApp", 32, 1, "ERROR: An instance of KS Patch is already running\\."},
      {nullptr, 15, 1, "Error: Color Mode: ERROR: Kestra Online requires that Windows be in 16-bit color mode"},
      {nullptr, 8, 1, "16-bit color mode"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.box);
    platform::NamedLock other;
    if (c.heldLock) {
      ASSERT_TRUE(other.Acquire(c.heldLock, nullptr));
    }
    EXPECT_EXIT(RunClient(c.bitsPerPixel), ::testing::ExitedWithCode(c.exitCode), c.box);
  }
}

// The first launch's movie: with none to play, the start leaves "ks.cfg" byte for byte as it was
// (the launch stays a first launch until a movie has played).
TEST_F(WinMainTest, AFirstLaunchThatShowsNoMovieLeavesKsCfgAsItWas) {
  // An installation without the intro's movies.
  std::filesystem::remove("music/intro.wve");
  std::filesystem::remove("music/intro.mpg");
  const std::string cfg = testenv::ReadTextFile("ks.cfg");
  const std::size_t at = cfg.find("ClientFirstLaunch=no\r\n");
  ASSERT_NE(at, std::string::npos);
  const std::string firstLaunch = cfg.substr(0, at) + cfg.substr(at + 22);
  for (const std::string& before : {firstLaunch, firstLaunch + "ShowIntroAnim=on\r\n"}) {
    testenv::WriteTextFile(".", "ks.cfg", before);
    EXPECT_EXIT(RunClient(32), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(testenv::ReadTextFile("ks.cfg"), before);
  }
}

TEST_F(WinMainTest, AcceptsDesktopsOf16BitsAndMore) {
  for (int bpp : {16, 24, 32}) EXPECT_EXIT(RunClient(bpp), ::testing::ExitedWithCode(0), "") << bpp;
}

// In the child: runs the program, then checks that the shutdowns were registered in the fixed
// start-up order and run in exactly the reverse order. Exits 0 when both hold.
[[noreturn]] void RunAndCheckShutdownOrder() {
  testenv::UseFreshHeadlessPlatform();
  platform::exit_registry::ResetForTests();
  platform::headless::InjectMessage(platform::WM_CLOSE);
  int code = WinMain(1);

  const std::vector<std::string> expected = {
      "KSReport::stop", "MemoryManager::shutdown", "PointerRegistry::delete", "DefTableSet::FreeAll", "DoNothing",
      "FileManager::shutdown", "MouseManager::shutdown", "GraphicManager::shutdown", "ClearDrawMap:none",
      "DrawManager:none", "TextManager::shutdown", "MapManager:none", "SkipDrawHandler:none",
      "CVersionManager::shutdown", "HueManager:none", "FontManager::shutdown", "CObjectManager::shutdown",
      "CGumpManager::shutdown", "PacketManager::shutdown", "CWinApp::shutdown", "CDHDCache::shutdown",
      "CApp::shutdown", "MusicManager::~CMusicManager", "SoundManager::~CSoundManager", "PathManager::shutdown",
      "ObjectRefList:none", "MultiManager:none", "RegionManager::shutdown", "WeatherManager::shutdown",
      "animCrap:none", "thelightthingie::shutdown", "CloseInstanceMapping", "StopCursorTimer",
      "SetShutdownSequenceStarted"};
  std::vector<std::string> registered;
  for (std::size_t i = 0; i < platform::ExitRegistrySize(); ++i) registered.push_back(platform::ExitRegistryName(i));
  bool ok = code == 0 && registered == expected;
  if (!ok) {
    std::fprintf(stderr, "code %d; registered:\n", code);
    for (auto& n : registered) std::fprintf(stderr, "  %s\n", n.c_str());
  }

  std::vector<std::string> ran;
  platform::SetExitObserverForTests([&](const std::string& name) { ran.push_back(name); });
  platform::RunExitRegistry();
  std::vector<std::string> reversed(registered.rbegin(), registered.rend());
  if (ran != reversed) {
    ok = false;
    std::fprintf(stderr, "shutdowns did not run in reverse order\n");
  }
  if (!shutdownSequenceStarted) {
    ok = false;
    std::fprintf(stderr, "shutdownSequenceStarted was not set\n");
  }
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

TEST_F(WinMainTest, ShutdownsRunInExactReverseOrderOfStartUp) {
  EXPECT_EXIT(RunAndCheckShutdownOrder(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
