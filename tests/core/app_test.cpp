// The application object: finding the installation, the files it reads at start-up, the map files
// present and the paths in the program folder.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/view_state.h"
#include "platform/exit_registry.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/window.h"
#include "platform/settings_store.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Runs application start-up against a scratch program folder and reads the outcome from the one
// CApp instance, from Config() or from what the headless platform recorded. SetUp goes in a fixed
// order: a fresh platform, then the folder, then the file manager, which learns the folder from
// the platform's settings. A test writes its files before calling CApp::startup, because they are
// read during that call. TearDown drops both the application's and the file manager's state, which
// are process-wide and would otherwise reach the next test.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("app");
    FileManager::startup();
  }
  void TearDown() override {
    CApp::ResetForTests();
    FileManager::ResetForTests();
  }
  std::string folder_;
};

TEST_F(AppTest, StartupReadsKsCfgAndTheLoginFileItNames) {
  testenv::WriteTextFile(folder_, "ks.cfg", "PlayerName=Hero\r\nLoginServerFile=servers.cfg\r\nClientLogin=4\r\n");
  testenv::WriteTextFile(folder_, "servers.cfg", "LoginServer=10.1.2.3,2593\r\n");
  testenv::WriteTextFile(folder_, "login.cfg", "LoginServer=10.9.9.9,2593\r\n");
  CApp::startup();
  const CApp& app = CApp::Instance();
  EXPECT_TRUE(app.started);
  EXPECT_EQ(app.programFolder, folder_ + "/");
  EXPECT_EQ(app.name, "Hero");
  ASSERT_EQ(Config().loginServers.size(), 1u);
  EXPECT_EQ(Config().loginServers[0].address, 0x0A010203u);
  EXPECT_EQ(app.fightingStyle[0], 4);
}

TEST_F(AppTest, WithoutAnInstallationTheBoxIsShownAndTheAppStaysStopped) {
  // SetUp has already started the file manager, so it is CApp::startup that meets the missing
  // setting.
  platform::RemoveSetting("ExePath");
  CApp::startup();
  EXPECT_FALSE(CApp::Instance().started);
  auto boxes = platform::headless::MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "ERROR");
  // rfind from position 0 can only match at the very start, so this checks the prefix and leaves
  // the rest of the message free.
  EXPECT_EQ(boxes[0].text.rfind("Kestra Online does not appear to be installed correctly", 0), 0u);
}

// Bit n of the mask stands for "mapN.mul", and map 0 brings bit 1 with it. So map0 and map2 give 1
// + 2 + 4 = 7, map2 alone gives 4, and MAP0 with map15 gives 0x8000 + 3.
TEST_F(AppTest, MapFilesPresentFollowMapZero) {
  struct Case {
    std::vector<const char*> files;
    uint16_t mask;
  } cases[] = {
      {{"map0.mul", "map2.mul"}, 0x0007},
      {{"map2.mul"}, 0x0004},
      {{"MAP0.MUL", "map15.mul"}, 0x8003},
      {{}, 0},
  };
  for (const Case& c : cases) {
    std::string folder = testenv::UseFreshProgramFolder("maps");
    for (const char* f : c.files) testenv::WriteTextFile(folder, f, "m");
    testenv::WriteTextFile(folder, "ks.cfg", "ClientLogin=4\r\n");
    // Each case has a new folder, so the file manager is started again before CApp::startup looks
    // for the map files.
    FileManager::startup();
    CApp::startup();
    EXPECT_EQ(CApp::Instance().mapFilesPresent, c.mask);
    CApp::shutdown();
  }
}

// In the child: out of memory in full screen; what the window is when the program's exit runs.
[[noreturn]] void RunOutOfMemoryInFullScreen() {
  platform::EnterFullScreen(640, 480);
  ViewState::Instance().fullScreen = true;
  // Registered before OutOfMemoryStop, which does not return. The line on stderr is how the child
  // tells the parent what state it ended in.
  platform::AtExit("report", [] {
    std::fprintf(stderr, "box shown: %d, full screen: %d\n", platform::headless::MessageBoxes().size() == 1 ? 1 : 0,
                 platform::headless::WindowState().fullScreen ? 1 : 0);
  });
  OutOfMemoryStop();
}

TEST_F(AppTest, OutOfMemoryLeavesFullScreenShowsItsBoxAndEndsWithCode1) {
  // EXPECT_EXIT runs the call in a child process and matches both its exit code and its stderr, so
  // the test program itself survives.
  EXPECT_EXIT(RunOutOfMemoryInFullScreen(), ::testing::ExitedWithCode(1), "box shown: 1, full screen: 0");
}

TEST_F(AppTest, PathsInTheProgramFolderHaveExactlyOneSeparator) {
  CApp::Instance().programFolder = "/opt/ks/";
  EXPECT_EQ(CApp::get_HDpath("map0.mul"), "/opt/ks/map0.mul");
  CApp::Instance().programFolder = "/opt/ks";
  EXPECT_EQ(CApp::get_HDpath("map0.mul"), "/opt/ks/map0.mul");
  // A trailing backslash counts as a separator too, so no slash is added after it.
  CApp::Instance().programFolder = "C:\\KS\\";
  EXPECT_EQ(CApp::get_HDpath("map0.mul"), "C:\\KS\\map0.mul");
  // An empty folder becomes "./", not "/", which would point at the root of the file system.
  CApp::Instance().programFolder.clear();
  EXPECT_EQ(CApp::get_HDpath("map0.mul"), "./map0.mul");
  // Two results never share a buffer.
  std::string a = CApp::get_HDpath("a"), b = CApp::get_HDpath("b");
  EXPECT_NE(a, b);
}

}  // namespace
