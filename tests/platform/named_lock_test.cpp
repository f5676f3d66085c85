// Named locks stand in for the kernel objects that mark running programs: held while the holder
// lives, gone when it dies, even by a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/named_lock.h"
#include "tests/support/test_env.h"

namespace {

class NamedLockTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder("locks").c_str(), 1); }
};

TEST_F(NamedLockTest, ExistsOnlyWhileHeld) {
  EXPECT_FALSE(platform::NamedLock::Exists("KsClientApp"));
  {
    platform::NamedLock lock;
    bool existed = true;
    ASSERT_TRUE(lock.Acquire("KsClientApp", &existed));
    EXPECT_FALSE(existed);
    EXPECT_TRUE(platform::NamedLock::Exists("KsClientApp"));
    platform::NamedLock second;
    ASSERT_TRUE(second.Acquire("KsClientApp", &existed));
    EXPECT_TRUE(existed);  // a counting lock: the second holder sees the first
  }
  EXPECT_FALSE(platform::NamedLock::Exists("KsClientApp"));
}

TEST_F(NamedLockTest, NamesWithOddCharactersAreKeptApart) {
  platform::NamedLock a;
  ASSERT_TRUE(a.Acquire("KSReport::startup", nullptr));
  EXPECT_TRUE(platform::NamedLock::Exists("KSReport::startup"));
  EXPECT_FALSE(platform::NamedLock::Exists("Kestra Online"));
}

TEST_F(NamedLockTest, AHolderThatCrashesLeavesNoStaleLock) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::NamedLock lock;
    lock.Acquire("KsPatchApp", nullptr);
    char c = 1;
    (void)!write(ready[1], &c, 1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_TRUE(platform::NamedLock::Exists("KsPatchApp"));
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(platform::NamedLock::Exists("KsPatchApp"));
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
