// translationserver -p=PORT -d=FOLDER: the translation server's stand-in on loopback; the run
// command puts it in the program folder as "RevaVizo.exe".
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "tools/translationserver/lib/translation_stand_in.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  translationserver::StandInOptions options;
  if (!translationserver::ParseStandInArguments(argc, argv, options)) {
    std::fprintf(stderr, "usage: translationserver -p=PORT [-d=FOLDER]\n");
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  translationserver::StandIn server(options);
  if (!server.TakeLock()) {
    std::fprintf(stderr, "translationserver: another translation server is running\n");
    return 1;
  }
  // A server whose starter is gone (a client that crashed) ends too.
  pid_t starter = getppid();
  auto start = std::chrono::steady_clock::now();
  while (!g_stop && getppid() == starter) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    server.Step(static_cast<uint32_t>(elapsed.count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 0;
}
