#pragma once
// What the tests that walk the program in the real window (own Xvfb) share: the program's passes
// with the test shard's steps, inputs pushed as SDL events into the window's event queue (so they
// take the road real ones take: the window procedure, the mouse manager, the focused control), and
// screenshots read back from the window into the build folder's "artifacts/<road>" for CI to keep.
// Every wait is on what the program shows or the shard received, with time limits scaled for the
// slower builds.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "platform/backend.h"
#include "platform/present.h"
#include "tests/app/program_child.h"
#include "tests/support/program_folder.h"
#include "tests/support/screenshot_png.h"
#include "tests/support/sdl_input.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"

namespace windowroad {

// The folder of a road's screenshots, made when missing.
inline std::string ArtifactFolder(const std::string& road) {
  const std::string folder = testenv::BinaryDir() + "/artifacts/" + road;
  std::filesystem::create_directories(folder);
  return folder;
}

// What the window presented last, as a PNG in the road's folder.
inline bool KeepScreenshot(const std::string& road, const char* name) {
  std::vector<uint16_t> pixels;
  int w = 0, h = 0;
  if (!platform::ReadBackPresentedFrame(pixels, w, h)) return false;
  const std::string path = ArtifactFolder(road) + "/" + name;
  std::fprintf(stderr, "screenshot: %s\n", path.c_str());
  return testenv::WriteScreenshotPng(path, w, h, pixels);
}

// In the child: the shard takes the run command's settings (the account the README names) and
// listens, the installation's "login.cfg" names it, the real window's video starts and the program
// starts. The child ends when any of it fails.
inline void StartAgainstTheRunCommandsShard(programtest::ChildChecks& check, testshard::Server& shard,
                                            const std::string& folder) {
  if (!check.Expect(testshard::LoadShardSettings(testenv::SourceDir() + "/tools/testshard/testshard.ini",
                                                 shard.MutableSettings()),
                    "the shard's settings are read"))
    check.End();
  if (!check.Expect(shard.Listen(0), "the shard listens")) check.End();
  testenv::WriteTextFile(folder, "login.cfg", "LoginServer=127.0.0.1," + std::to_string(shard.Port()) + "\r\n");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::SelectBackend(platform::BackendKind::Real);
  if (!check.Expect(platform::InitRealVideo(), "SDL video starts")) check.End();
  StartProgram(1);
}

// The program, the shard it talks to, and SDL events into the window.
class Road {
 public:
  Road(testshard::Server& shard, std::string name) : shard_(shard), name_(std::move(name)) {}

  // One pass of the program's main loop and one step of the shard.
  void Pass() {
    int code = 0;
    MainLoopPass(&code);
    if (!holdShard_) shard_.Step();
  }
  // While held, the shard reads nothing and answers nothing: the screen waiting for its answer
  // stays on.
  void HoldShard(bool hold) { holdShard_ = hold; }
  // Passes until done, or false after the time (scaled for the slower builds) has run out.
  bool Until(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms * testenv::kSlowBuildFactor);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pass();
    }
    return true;
  }
  // Passes for a while of real time (unscaled: a person's pace).
  void For(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) Pass();
  }
  // Passes until the window's event queue is empty, then two more, so that what the events caused
  // has been drawn.
  void Drain() {
    Until([] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0; });
    Pass();
    Pass();
  }

  // Moves there, lets the mouse manager see it, presses and releases.
  void Click(int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
    sdlinput::PushMouse(SDL_MOUSEMOTION, x, y);
    Drain();
    sdlinput::PushMouse(SDL_MOUSEBUTTONDOWN, x, y, button);
    Drain();
    sdlinput::PushMouse(SDL_MOUSEBUTTONUP, x, y, button);
    Drain();
  }
  void Key(SDL_Keycode key, SDL_Scancode code, uint16_t mod = KMOD_NONE) {
    sdlinput::PushKey(key, code, mod);
    Drain();
  }
  void Type(const char* text) {
    sdlinput::PushText(text);
    Drain();
  }
  // What the window shows, as a PNG in the road's folder.
  bool Screenshot(const char* name) {
    Drain();
    return KeepScreenshot(name_, name);
  }

 private:
  testshard::Server& shard_;
  std::string name_;
  bool holdShard_ = false;
};

}  // namespace windowroad
