#include "tests/support/test_env.h"

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"

namespace testenv {

std::string SourceDir() { return KESTRA_SOURCE_DIR; }
std::string BinaryDir() { return KESTRA_BINARY_DIR; }

namespace {

// The scratch folders this test process made, each with the process that made it; they go when the
// process ends normally, so test runs do not fill the temporary folder. A forked child that ends
// normally removes only its own.
std::mutex g_scratchLock;
std::vector<std::pair<pid_t, std::filesystem::path>>& ScratchFolders() {
  static auto* folders = new std::vector<std::pair<pid_t, std::filesystem::path>>();
  return *folders;
}

void RemoveScratchFolders() {
  std::lock_guard<std::mutex> lock(g_scratchLock);
  for (const auto& [owner, dir] : ScratchFolders()) {
    if (owner != getpid()) continue;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

void RememberScratchFolder(const std::filesystem::path& dir) {
  static std::once_flag registered;
  std::call_once(registered, [] { std::atexit(&RemoveScratchFolders); });
  std::lock_guard<std::mutex> lock(g_scratchLock);
  ScratchFolders().emplace_back(getpid(), dir);
}

}  // namespace

std::string MakeScratchFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  std::filesystem::path base = std::filesystem::temp_directory_path() / "kestra-tests";
  std::filesystem::path dir =
      base / (tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  RememberScratchFolder(dir);
  return dir.string();
}

int RunCommand(const std::string& command, std::string* out) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out->append(buf.data());
  int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void UseFreshHeadlessPlatform() {
  platform::SelectBackend(platform::BackendKind::Headless);
  platform::UseFakeClocks(false);
  platform::ClearMessageQueueForTests();
  platform::headless::ClearMessageBoxes();
  if (!std::getenv("KESTRA_LOCK_DIR")) setenv("KESTRA_LOCK_DIR", MakeScratchFolder("locks").c_str(), 1);
}

}  // namespace testenv
