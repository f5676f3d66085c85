/*
 * Gives tests scratch folders, shell commands and a reset headless platform. MakeScratchFolder
 * records each folder in one process-wide list, whose destructor deletes them at normal exit. The
 * working folder and the lock folder come from the same function, so they share that cleanup.
 */
#include "tests/support/test_env.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"

namespace testenv {

std::string SourceDir() { return KESTRA_SOURCE_DIR; }
std::string BinaryDir() { return KESTRA_BINARY_DIR; }

namespace {

// Scratch folders go when the test process ends (a forked child leaves them to its parent), unless
// a test failed (its folder holds what it saw) or KESTRA_KEEP_TEST_FOLDERS is set: thousands of
// test runs would otherwise fill the disk.
struct ScratchFolders {
  std::mutex lock;
  std::vector<std::filesystem::path> made;
  pid_t owner = getpid();
  ~ScratchFolders() {
    if (getpid() != owner || std::getenv("KESTRA_KEEP_TEST_FOLDERS")) return;
    const ::testing::UnitTest* run = ::testing::UnitTest::GetInstance();
    if (run && run->failed_test_count() > 0) return;
    // With an error code, remove_all reports failure without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    for (const auto& dir : made) std::filesystem::remove_all(dir, ec);
  }
};

ScratchFolders& Scratch() {
  static ScratchFolders folders;
  return folders;
}

}  // namespace

// The process id and a counter keep names apart, as in cwd-4711-0 and then locks-4711-1. Removing
// the path first clears what an earlier process with the same id may have left.
std::string MakeScratchFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  std::filesystem::path base = std::filesystem::temp_directory_path() / "kestra-tests";
  std::filesystem::path dir =
      base / (tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  {
    ScratchFolders& folders = Scratch();
    std::lock_guard<std::mutex> hold(folders.lock);
    folders.made.push_back(dir);
  }
  return dir.string();
}

bool EnterOwnWorkingFolder() { return chdir(MakeScratchFolder("cwd").c_str()) == 0; }

int RunCommand(const std::string& command, std::string* out) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out->append(buf.data());
  int status = pclose(p);
  // An exit code exists only after a normal exit; a shell that cannot find the command still exits
  // normally, with 127.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void UseFreshHeadlessPlatform() {
  platform::SelectBackend(platform::BackendKind::Headless);
  platform::UseFakeClocks(false);
  platform::ClearMessageQueueForTests();
  platform::headless::ClearMessageBoxes();
  UseOwnLockFolder();
}

void UseOwnLockFolder() {
  // The variable stays set for the process, so later calls keep the first folder.
  if (!std::getenv("KESTRA_LOCK_DIR")) setenv("KESTRA_LOCK_DIR", MakeScratchFolder("locks").c_str(), 1);
}

}  // namespace testenv
