// The credits as the program plays them: the main menu's credits button runs them through the
// program's wiring over the sample's "credits.dat"; a key ends them and the login picture is left in
// the back buffer for the main menu, which stays.
#include <gtest/gtest.h>

#include <unistd.h>

#include "app/winmain.h"
#include "core/ks_report.h"
#include "media/song_table.h"
#include "platform/midi.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "render/back_buffer.h"
#include "render/gump_art.h"
#include "render/graphic_manager.h"
#include "screens/frame_buttons.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"

namespace {

[[noreturn]] void PlayCredits() {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
  CHILD_EXPECT(g_MainMenuGump != nullptr);
  platform::ClearMessageQueueForTests();
  platform::PostMessage({platform::WM_KEYDOWN, 0x20, 0});
  std::string reports;
  KSReport::SetSinkForTests([&](ReportLevel, const std::string& text) { reports += text; });
  OnCreditsButton(g_MainMenuGump);
  KSReport::SetSinkForTests(nullptr);
  CHILD_EXPECT(reports.find("CreditsScreen::Run") == std::string::npos);
  // The credits' first song was started (and stopped again at their end).
  auto& sequencer = static_cast<platform::midi::FakeSequencer&>(platform::midi::TheSequencer());
  bool played = false;
  for (const std::string& path : sequencer.OpenedPaths()) played = played || path.find(song_table::SongName(1)) != std::string::npos;
  CHILD_EXPECT(played);
  CHILD_EXPECT(g_MainMenuGump != nullptr);
  // The login picture's top-left pixel is the back buffer's.
  std::vector<uint16_t> picture(640 * 480, 0);
  DrawGump(SpanCopy, 5500, 0, 0, picture.data(), 640, 480);
  const BackBuffer& bb = TheBackBuffer();
  CHILD_EXPECT(bb.pixels[static_cast<std::size_t>(bb.PositionOf(0))] == picture[0]);
  CHILD_EXPECT(bb.pixels[static_cast<std::size_t>(bb.PositionOf(479 * bb.width + 639))] == picture[479 * 640 + 639]);
  shardplay::EndChild(true);
}

TEST(CreditsProgramTest, TheCreditsButtonPlaysTheCreditsUntilAKey) {
  testenv::UseFreshHeadlessPlatform();
  setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder("credits-locks").c_str(), 1);
  ASSERT_EQ(chdir(testenv::MakeSampleInstallation("credits-cwd").c_str()), 0);
  EXPECT_EXIT(PlayCredits(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
