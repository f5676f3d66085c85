// The mobiles' action animations keep the pace of the started program's frames: the software
// cursor's own presents (many a second while the mouse moves) show the moved cursor and step no
// animation; each frame steps them once.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/main_window.h"
#include "gump/mouse_manager.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/present.h"
#include "tests/app/program_child.h"
#include "tests/net/net_fixture.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;

using AnimationPaceTest = programtest::StartedProgramTest;

// The cursor's present as the program makes it: the cursor drawn at a new place asks the main
// window, whose message runs the present.
int CursorPresents(int count) {
  int presented = 0;
  for (int i = 0; i < count; ++i) {
    MouseManager::OnMouseMove(200 + i, 200);
    MouseManager::DrawCursor(true);
    platform::Message m;
    while (platform::PeekMessage(m)) {
      if (m.message == MouseManager::kCursorPresentMessage) ++presented;
      platform::DispatchMessage(m);
    }
  }
  return presented;
}

[[noreturn]] void CursorPresentsStepNoAnimation() {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  ApplyWindowMode();
  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  ObjectUpdate u;
  u.serial = 5;
  u.graphic = 400;
  u.x = 61;
  u.y = 60;
  CObjectManager::HandleMove(u);
  auto* mobile = static_cast<CMobile*>(GetObjectBySerial(5));
  if (!check.Expect(mobile && mobile->IsMobile(), "the mobile came")) check.End();

  // Five frames at delay 0: a change every second step.
  mobile->Animate(12, 5, 0, 1, 0, 0);
  const int before = platform::headless::LastPresentedFrame().presentCount;
  check.Expect(CursorPresents(6) == 6, "the cursor asked six presents");
  check.Expect(platform::headless::LastPresentedFrame().presentCount > before, "the cursor's presents were shown");
  check.Expect(mobile->animating && mobile->animFrame == 0,
               "after the cursor's presents the animation is still at frame " + std::to_string(mobile->animFrame));
  RenderFrame();
  RenderFrame();
  check.Expect(mobile->animating && mobile->animFrame == 1,
               "two frames step it once: frame " + std::to_string(mobile->animFrame));
  NetSetMainConnection(nullptr);
  check.End();
}

TEST_F(AnimationPaceTest, TheCursorsPresentsLeaveTheAnimationsToTheFrames) {
  EXPECT_EXIT(CursorPresentsStepNoAnimation(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
