// Halves that other tests check apart, joined in the started program: the footsteps accelerator and
// a mobile's step sound, a Unicode message box and the sample's Unicode font, the switch to
// 800 x 600 and the world frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/frame.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/saved_options.h"
#include "gump/gump_manager.h"
#include "gump/waiting_gump.h"
#include "media/sound_manager.h"
#include "media/stream_buf.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "tests/app/program_child.h"
#include "tests/net/net_fixture.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using programtest::ChildChecks;
using programtest::PumpMessages;
using programtest::StartTheProgram;

using JoinedTest = programtest::StartedProgramTest;

// Channels that hold one of the two step sounds.
int StepSoundsPlaying() {
  int n = 0;
  for (int c = 0; c < SoundManager::kChannels; ++c)
    if (const CStreamBuf* ch = SoundManager::Channel(c); ch && (ch->soundId == 299 || ch->soundId == 300)) ++n;
  return n;
}

// Ctrl+Shift+F as the user presses it: through the window's accelerators in the main loop.
void PressCtrlShiftF() {
  platform::headless::HeadlessWindow& w = platform::headless::MutableWindowState();
  w.ctrl = w.shift = true;
  platform::KeyEvent e;
  e.vk = 'F';
  e.down = true;
  e.ctrl = e.shift = true;
  for (const platform::Message& m : platform::TranslateKey(e)) platform::PostMessage(m);
  PumpMessages();
  w.ctrl = w.shift = false;
}

// In the child: a person walking beside the player; its next step is silent after Ctrl+Shift+F.
[[noreturn]] void CtrlShiftFSilencesTheNextStep() {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  ObjectUpdate u;
  u.serial = 0x00000200;
  u.graphic = 400;  // a person
  u.x = 61;
  u.y = 60;
  CObjectManager::HandleMove(u);
  CDynamicObj* found = GetObjectBySerial(0x00000200);
  if (!check.Expect(found && found->IsMobile(), "the person was made")) check.End();
  CMobile* person = static_cast<CMobile*>(found);

  // A step shown on the walking frame that sounds: the figure is put back into its cell.
  auto step = [person] {
    person->RemoveFromDrawList();
    person->animCounter = 1;
    person->AddToDrawList();
  };
  step();
  check.Expect(StepSoundsPlaying() == 1, "the person's step sounds");
  PressCtrlShiftF();
  check.Expect(!Config().footsteps, "Ctrl+Shift+F turned footsteps off");
  step();
  check.Expect(StepSoundsPlaying() == 1, "the next step is silent");
  PressCtrlShiftF();
  step();
  check.Expect(StepSoundsPlaying() == 2, "with footsteps on again the step sounds");
  check.End();
}

TEST_F(JoinedTest, CtrlShiftFSilencesAPersonsNextStep) {
  EXPECT_EXIT(CtrlShiftFSilencesTheNextStep(), ::testing::ExitedWithCode(0), "");
}

// In the child: a Unicode message box over the first screen, drawn and presented; its picture is
// written to the file named by the argument.
[[noreturn]] void DrawAUnicodeMessageBox(const std::string& out) {
  StartTheProgram();
  ChildChecks check;
  CWaitingGump* box = CGumpManager::ShowMessageBox(u"Grüße aus Kestra: Ωμέγα, Ёлка, ĀĒĪŌŪ!", nullptr, true, false);
  const BackBuffer& bb = TheBackBuffer();
  CGumpManager::DrawAllGumps(ScreenRect{0, 0, bb.width, bb.height}, 1);
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  if (!check.Expect(f.width >= box->x + box->width && f.height >= box->y + box->height, "the box was presented: frame " + std::to_string(f.width) + " box " + std::to_string(box->x) + "," + std::to_string(box->y) + " " + std::to_string(box->width) + "x" + std::to_string(box->height) + " bb " + std::to_string(bb.width)))
    check.End();
  check.Expect(programtest::WritePresentedRegion(out, box->x, box->y, box->width, box->height), "the picture was written");
  check.End();
}

TEST_F(JoinedTest, AUnicodeMessageBoxAfterStartUpMatchesItsGoldenImage) {
  const std::string drawn = testenv::MakeScratchFolder("joined-box") + "/unicode_message_box.png";
  ASSERT_EXIT(DrawAUnicodeMessageBox(drawn), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(programtest::CompareWithAppGolden(drawn, "unicode_message_box"), "");
}

// In the child: "GamePlayWindowSize" 800x600 as the options set it; the window reports its new size
// through the main loop, and a world frame fits the back buffer.
[[noreturn]] void SwitchTo800x600() {
  StartTheProgram();
  ChildChecks check;
  std::vector<std::string> warnings;
  KSReport::SetSinkForTests([&](ReportLevel level, const std::string& text) {
    if (level == ReportLevel::Warning || level == ReportLevel::Error) warnings.push_back(text);
  });
  SetSavedRadioConfigOption(u"GamePlayWindowSize", u"800x600");
  PumpMessages();
  check.Expect(GetScreenWidth() == 800 && GetScreenHeight() == 600, "the logical screen is 800 x 600");
  check.Expect(TheBackBuffer().width == 800 && TheBackBuffer().height == 600,
               "the back buffer is " + std::to_string(TheBackBuffer().width) + " x " +
                   std::to_string(TheBackBuffer().height));
  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  InvalidateScreen();
  RenderFrame();
  NetSetMainConnection(nullptr);
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  check.Expect(f.width == 800 && f.height == 600, "an 800 x 600 frame was presented");
  for (const std::string& w : warnings) check.Expect(w.find("does not fit") == std::string::npos, w);
  KSReport::SetSinkForTests(nullptr);
  check.End();
}

TEST_F(JoinedTest, ASwitchTo800x600LeavesAnEqualBackBufferAndAWorldFrameThatFits) {
  EXPECT_EXIT(SwitchTo800x600(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
