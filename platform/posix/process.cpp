/*
 * Starts programs by fork and exec, keeps the ids of the children it started, and polls, stops and
 * reaps them. One mutex guards the id list and the test starter. Signals go only to listed ids
 * that have not been reaped, because the system may give a reaped id to another process. When a
 * start fails after the fork, the child sends the reason through a pipe that closes by itself once
 * exec succeeds.
 */
#include "platform/process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace platform {
namespace {

struct Children {
  std::mutex mutex;
  std::vector<ProcessId> started;
  ProcessStarter starter;
};
Children& C() {
  static Children* c = new Children;  // outlives every exit-time caller
  return *c;
}

// What the child reports through its error pipe before it gives up.
struct ChildFailure {
  int kind = 0;  // 1: the working folder, 2: the program
  int error = 0;
};

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The caller must hold C().mutex.
void Forget(ProcessId id) {
  auto& list = C().started;
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

// True when the child has ended (and is reaped now).
bool Reaped(ProcessId id) {
  int status = 0;
  pid_t r;
  do {
    r = waitpid(id, &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  // waitpid gives 0 while the child runs. ECHILD means there is no such child left to wait for, so
  // it counts as ended too.
  return r == id || (r < 0 && errno == ECHILD);
}

uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// The child's side: only async-signal-safe calls between fork and exec.
[[noreturn]] void RunChild(const char* path, char* const* argv, const char* folder, int reportFd) {
  ChildFailure failure;
  // Ignored signals and the signal mask survive exec, so both are reset for the new program.
  signal(SIGPIPE, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (folder && *folder && chdir(folder) != 0) {
    failure = {1, errno};
  } else {
    // Nothing but standard input, output and error goes with the child; the report pipe closes
    // itself at exec.
    if (reportFd > 3) close_range(3, static_cast<unsigned>(reportFd - 1), 0);
    // With reportFd 5, the call before closes 3 and 4 and this one closes 6 and up.
    close_range(static_cast<unsigned>(reportFd + 1), ~0u, 0);
    execv(path, argv);
    failure = {2, errno};
  }
  ssize_t ignored = write(reportFd, &failure, sizeof failure);
  (void)ignored;
  // _exit skips the exit handlers and stdio buffers copied from the parent.
  _exit(127);
}

StartResult StartReal(const std::vector<std::string>& argv, const std::string& folder) {
  StartResult result;
  if (argv.empty() || argv[0].empty()) {
    result.error = StartError::NotFound;
    return result;
  }
  std::string path = FindProgram(argv[0]);
  if (path.empty()) {
    result.error = StartError::NotFound;
    return result;
  }
  // Built before the fork, because allocating memory in the child is not async-signal-safe.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    result.error = StartError::Failed;
    return result;
  }
  std::lock_guard<std::mutex> g(C().mutex);
  pid_t pid = fork();
  if (pid == 0) RunChild(path.c_str(), args.data(), folder.c_str(), report[1]);
  // While the parent holds a write end, the read below would never see the end of the pipe.
  close(report[1]);
  if (pid < 0) {
    close(report[0]);
    result.error = StartError::Failed;
    return result;
  }
  ChildFailure failure;
  ssize_t n;
  do {
    n = read(report[0], &failure, sizeof failure);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  // A full record means the child gave up before or at exec; after a successful exec the read
  // gives 0. The failed child is waited for here, since it never enters the list.
  if (n == static_cast<ssize_t>(sizeof failure)) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The kind is tested first: a missing working folder arrives as {1, ENOENT} and gives
    // BadFolder, while {2, ENOENT} gives NotFound.
    result.error = failure.kind == 1 ? StartError::BadFolder
                   : failure.error == ENOENT || failure.error == EACCES ? StartError::NotFound
                                                                        : StartError::Failed;
    return result;
  }
  C().started.push_back(pid);
  result.id = pid;
  return result;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  // A name with a slash is taken as a path and not looked up in PATH.
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string list = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    start = end + 1;
    if (folder.empty() || folder[0] != '/') continue;  // relative PATH entries are not searched
    std::string candidate = folder + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

StartResult StartProcess(const std::vector<std::string>& argv, const std::string& workingFolder) {
  // Collects ended children on each start, so that zombies do not pile up.
  ReapEndedChildren();
  ProcessStarter starter;
  {
    std::lock_guard<std::mutex> g(C().mutex);
    starter = C().starter;
  }
  // Called without the lock, so a fake may use the other calls here. The id it returns is not
  // added to the list.
  if (starter) return starter(argv, workingFolder);
  return StartReal(argv, workingFolder);
}

bool ProcessRunning(ProcessId id) {
  std::lock_guard<std::mutex> g(C().mutex);
  auto& list = C().started;
  if (std::find(list.begin(), list.end(), id) == list.end()) return false;
  if (!Reaped(id)) return true;
  Forget(id);
  return false;
}

// Asks with SIGTERM, checks about every 10 ms for up to 2000 ms, then sends SIGKILL and waits. The
// mutex is held throughout, so other calls here can be held up as long.
bool StopProcess(ProcessId id) {
  std::lock_guard<std::mutex> g(C().mutex);
  auto& list = C().started;
  // kill treats 0 and negative ids as process groups, so they are refused.
  if (id <= 0 || std::find(list.begin(), list.end(), id) == list.end()) return false;
  if (!Reaped(id)) {
    kill(id, SIGTERM);
    uint64_t until = MonotonicMs() + 2000;
    bool ended = false;
    while (!(ended = Reaped(id)) && MonotonicMs() < until) usleep(10000);
    if (!ended) {
      kill(id, SIGKILL);
      int status = 0;
      while (waitpid(id, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  Forget(id);
  return true;
}

void ReapEndedChildren() {
  std::lock_guard<std::mutex> g(C().mutex);
  auto& list = C().started;
  if (list.empty()) return;
  // Waits for listed ids, not for any child, so children started elsewhere in the process keep
  // their exit status for their owners.
  list.erase(std::remove_if(list.begin(), list.end(), [](ProcessId id) { return Reaped(id); }), list.end());
}

void SetProcessStarterForTests(ProcessStarter starter) {
  std::lock_guard<std::mutex> g(C().mutex);
  C().starter = std::move(starter);
}

}  // namespace platform
