// From start to the main menu's first presented frame on the sample installation: each iteration
// forks a child that runs the program's own start-up (StartProgram: every manager, the data files,
// the fonts, the window, the first screens, the song) while a second thread of the child watches
// the count of presented frames and notes when the first one was shown; the child reports that
// time back. The headless backend always; the real SDL window too when a display is there (Xvfb).
// The goal is under 300 ms.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "platform/backend.h"
#include "platform/present.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

namespace {

const std::string& SampleFolder() {
  static const std::string folder = [] {
    const std::string f = std::filesystem::temp_directory_path().string() + "/kestra-bench-first-frame-" +
                          std::to_string(getpid());
    std::filesystem::remove_all(f);
    std::filesystem::create_directories(f);
    sampledata::RegisterAllWriters();
    if (!sampledata::WriteInstallation(f)) std::abort();
    return f;
  }();
  return folder;
}

// In the child: the start-up, and the main loop until the first frame was presented; answers the
// milliseconds from the start to that frame.
[[noreturn]] void RunToFirstFrame(int out, bool realWindow) {
  if (chdir(SampleFolder().c_str()) != 0) std::_Exit(2);
  setenv("KESTRA_PROGRAM_DIR", SampleFolder().c_str(), 1);
  setenv("KESTRA_LOCK_DIR", SampleFolder().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto start = std::chrono::steady_clock::now();
  const uint32_t before = platform::PresentedFrameCount();
  std::atomic<double> shownAt{-1};
  std::thread watcher([&] {
    while (platform::PresentedFrameCount() == before)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    shownAt = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  });
  platform::SelectBackend(realWindow ? platform::BackendKind::Real : platform::BackendKind::Headless);
  if (realWindow && !platform::InitRealVideo()) std::_Exit(3);
  StartProgram(1);
  int code = 0;
  while (shownAt.load() < 0) MainLoopPass(&code);
  watcher.join();
  const double ms = shownAt.load();
  if (write(out, &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) std::_Exit(4);
  std::_Exit(0);
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const bool realWindow = state.range(0) != 0;
  if (realWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      state.SkipWithError("no DISPLAY for the real window");
      return;
    }
  }
  SampleFolder();
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      RunToFirstFrame(pipeEnds[1], realWindow);
    }
    close(pipeEnds[1]);
    double ms = 0;
    const bool read_ok = read(pipeEnds[0], &ms, sizeof ms) == static_cast<ssize_t>(sizeof ms);
    close(pipeEnds[0]);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (!read_ok) {
      state.SkipWithError("the child did not reach its first frame");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}
BENCHMARK(BM_StartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("real_window")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
