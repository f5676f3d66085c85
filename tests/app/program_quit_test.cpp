// A quit from the world, as the started program makes it against the test shard: through the login
// screens into the world, then the quit, the program's exit sequence and the process's own end.
// Under the sanitizer build, with leak checking on, the end reports every allocation left behind
// (the log-in connection's session record was one) and exits non-zero.
#include <gtest/gtest.h>


#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/input_control_gump.h"
#include "net/session_records.h"
#include "platform/exit_registry.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "world/player_object.h"

namespace {

class QuitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("quit"), "");
  }
};

using shardplay::Pump;

[[noreturn]] void QuitFromTheWorld() {
  // The shard keeps the client's files: the quit waits for its answer to the logout (0xD1).
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, [] { return InGame() && ThePlayer(); }));
  CHILD_EXPECT(!SessionList().empty());

  // The quit from the world, as the window's close gives it, until the quit message comes (after
  // the shard's answer); then the program's own loop takes one more and runs its exit sequence.
  platform::headless::InjectMessage(platform::WM_CLOSE);
  bool quit = false;
  CHILD_EXPECT(Pump(shard, [&] { return quit; }, 5000, &quit));
  platform::PostQuitMessage(0);
  const int code = RunProgram();
  CHILD_EXPECT(code == 0);
  CHILD_EXPECT(SessionList().empty());
  // The process ends as the program's does: the registered shutdowns, then exit (and, under the
  // sanitizer, the leak check).
  platform::ExitProgram(0);
}

TEST_F(QuitTest, AQuitFromTheWorldEndsWithNothingLeftBehind) {
  EXPECT_EXIT(QuitFromTheWorld(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
