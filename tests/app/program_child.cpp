/*
 * Runs the program inside a death-test child and brings the verdict back to the parent. The
 * fixture's SetUp prepares the folders first; in the child, StartTheProgram comes before the
 * helpers that use the player, the main loop or a frame. ChildChecks gathers failures until End
 * turns them into the exit code, while pictures cross to the parent as files.
 */
#include "tests/app/program_child.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/present.h"
#include "tests/render/golden_png.h"
#include "platform/messages.h"
#include "tests/support/test_env.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace programtest {

void StartedProgramTest::SetUp() {
  testenv::UseFreshHeadlessPlatform();
  setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder("program-locks").c_str(), 1);
  folder_ = testenv::MakeSampleInstallation("program-cwd");
  // A failed ASSERT in SetUp makes the test body be skipped, so no child starts in the wrong
  // folder.
  ASSERT_EQ(chdir(folder_.c_str()), 0);
}

void StartTheProgram() {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
}

bool WritePresentedRegion(const std::string& out, int x, int y, int width, int height) {
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  // The edges may touch: in an 800-wide frame, x 700 with width 100 passes and x 701 is refused.
  if (x < 0 || y < 0 || f.width < x + width || f.height < y + height) return false;
  golden::Image image;
  image.width = width;
  image.height = height;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col)
      image.pixels.push_back(f.pixels[static_cast<std::size_t>(y + row) * f.width + x + col]);
  return golden::WriteGoldenPng(out, image);
}

std::string CompareWithAppGolden(const std::string& drawn, const std::string& name) {
  golden::Image got;
  if (!golden::ReadGoldenPng(drawn, got)) return "the child wrote no picture to " + drawn;
  return golden::CompareWithGolden(testenv::SourceDir() + "/tests/app/golden/" + name + ".png", got, drawn);
}

void PumpMessages() {
  int code = 0;
  // Stops after 100 passes even if handling messages keeps posting new ones.
  for (int pass = 0; pass < 100 && platform::PendingMessageCount() > 0; ++pass) MainLoopPass(&code);
}

CPlayerMobile* PlayerInTheWorld(ChildChecks& check) {
  CPlayerMobile* player = ThePlayer();
  if (!check.Expect(player != nullptr, "the start-up made the player")) check.End();
  MapManager::SetCenter(60, 60, 0, 0);
  player->PlaceInWorld(60, 60, 0);
  return player;
}

bool ChildChecks::Expect(bool ok, const std::string& what) {
  if (!ok) {
    // Stays false once set, so a later passing check cannot hide an earlier failure.
    ok_ = false;
    std::fprintf(stderr, "failed: %s\n", what.c_str());
  }
  return ok;
}

void ChildChecks::End() {
  std::fflush(stderr);
  // Skips atexit handlers and static destructors, so the exit code reflects the checks alone.
  std::_Exit(ok_ ? 0 : 1);
}

}  // namespace programtest
