#include "tests/support/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testenv {

namespace {

// The Xvfb this process started; stopped when the process ends (a forked child leaves it to its
// parent).
struct PrivateServer {
  pid_t server = -1;
  pid_t owner = getpid();
  bool tried = false;
  bool running = false;
  ~PrivateServer() {
    if (server <= 0 || getpid() != owner) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }
};

PrivateServer& Server() {
  static PrivateServer s;
  return s;
}

// Reads the display number Xvfb writes to the pipe once it accepts clients; -1 when it does not
// within 20 s (or ends first).
int ReadDisplayNumber(int fd) {
  std::string text;
  for (int waited = 0; waited < 200;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, 100);
    if (ready < 0) return -1;
    if (ready == 0) {
      ++waited;
      continue;
    }
    char c = 0;
    if (read(fd, &c, 1) != 1) return -1;
    if (c == '\n') return text.empty() ? -1 : std::atoi(text.c_str());
    if (c < '0' || c > '9') return -1;
    text.push_back(c);
  }
  return -1;
}

bool StartServer(PrivateServer& s) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    // The server goes with the test process, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(1);
    // Nothing else of the test process (its sockets, its pipes) stays open in the server.
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != fds[1]) close(fd);
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  const int number = ReadDisplayNumber(fds[0]);
  close(fds[0]);
  if (number < 0) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return false;
  }
  s.server = child;
  setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
  return true;
}

}  // namespace

bool UsePrivateDisplay() {
  PrivateServer& s = Server();
  if (!s.tried) {
    s.tried = true;
    s.running = StartServer(s);
    if (!s.running) std::fprintf(stderr, "no private Xvfb: the windows go to the display the tests were given\n");
  }
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace testenv
