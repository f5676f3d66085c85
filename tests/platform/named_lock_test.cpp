// Named locks stand in for the kernel objects that mark running programs: held while the holder
// lives, gone when it dies, even by a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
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

// Two quick starts: processes that take the same lock at the same moment. Exactly one of them finds
// it free, round after round (a look and a take in two steps let several find it free).
TEST_F(NamedLockTest, OfProcessesAcquiringAtOnceExactlyOneFindsTheLockFree) {
  constexpr int kProcesses = 6, kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    int go[2], answers[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(answers), 0);
    ASSERT_EQ(pipe(done), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(go[1]);
        close(done[1]);
        char c;
        (void)!read(go[0], &c, 1);  // every child starts when the parent closes the pipe
        platform::NamedLock lock;
        bool existed = true;
        char answer = lock.Acquire("KsClientApp", &existed) ? (existed ? 'e' : 'f') : 'x';
        (void)!write(answers[1], &answer, 1);
        (void)!read(done[0], &c, 1);  // held until every child has answered
        _exit(0);
      }
      children.push_back(child);
    }
    close(go[0]);
    close(answers[1]);
    close(done[0]);
    close(go[1]);
    int free = 0, taken = 0;
    char answer;
    for (int i = 0; i < kProcesses && read(answers[0], &answer, 1) == 1; ++i) {
      free += answer == 'f';
      taken += answer == 'e';
    }
    close(done[1]);
    for (pid_t child : children) waitpid(child, nullptr, 0);
    close(answers[0]);
    ASSERT_EQ(free, 1) << "round " << round;
    ASSERT_EQ(taken, kProcesses - 1) << "round " << round;
  }
}

}  // namespace
