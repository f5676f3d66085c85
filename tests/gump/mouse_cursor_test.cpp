// Mouse routing and cursors: the click machine, cursor kinds and the busy count, directions from
// the view centre, cursor hot spots, and the cursor timer thread against the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/view_state.h"
#include "gump/click_machine.h"
#include "gump_harness.h"
#include "platform/messages.h"
#include "render/graphic_manager.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

using gumptest::GumpTest;
using Ev = ClickMachine::Event;

class ClickMachineTest : public GumpTest {};

// Each case is a script for a new machine, with time moved by hand through h.now. The limit runs
// from the press and must be passed: with the press at 100000 and the release at 100010, a tick at
// 100500 still gives None and one at 100501 gives SingleClick.
TEST_F(ClickMachineTest, EventTable) {
  struct Step {
    char op;  // p press, r release, t tick, m move (by 'arg' pixels)
    // Added to the clock before the op runs, so times count from the previous step, not from the
    // start of the case.
    uint32_t advance;
    // The pointer's x with the press at 0, so 4, 5 and 9 are distances from the press, not
    // successive steps.
    int arg;
    Ev want;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"single click fires after the double-click time", {{'p', 0, 0, Ev::None}, {'r', 10, 0, Ev::None},
                                                           {'t', 490, 0, Ev::None}, {'t', 1, 0, Ev::SingleClick}}},
      {"two presses within the time give a double click on the second release",
       {{'p', 0, 0, Ev::None}, {'r', 10, 0, Ev::None}, {'p', 100, 0, Ev::None}, {'r', 10, 0, Ev::DoubleClick},
        {'t', 1000, 0, Ev::None}}},
      {"a press held past the time is a hold, and its release gives nothing more",
       {{'p', 0, 0, Ev::None}, {'t', 501, 0, Ev::Held}, {'r', 10, 0, Ev::HeldRelease}, {'t', 600, 0, Ev::None}}},
      {"a move of 5 pixels starts a drag, 4 does not",
       {{'p', 0, 0, Ev::None}, {'m', 0, 4, Ev::None}, {'m', 0, 5, Ev::DragStart}, {'m', 0, 9, Ev::None}}},
      {"the clock wraps without harm", {{'p', 0xFFFFFFFFu - 100000u - 50u, 0, Ev::None}, {'r', 10, 0, Ev::None},
                                        {'t', 100, 0, Ev::None}, {'t', 400, 0, Ev::SingleClick}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickMachine m;
    h.now = 100000;
    for (const Step& s : c.steps) {
      // In the last case this puts the press at 0xFFFFFFFF - 50. The two ticks then read 59 and
      // 459 on the wrapped clock, which are 110 and 510 after the press, so only a wrapping
      // difference gives the right answer.
      h.now += s.advance;
      Ev got = Ev::None;
      switch (s.op) {
        case 'p': m.Press(0, 0); break;
        case 'r': got = m.Release(); break;
        case 't': got = m.Tick(); break;
        default: got = m.Move(s.arg, 0); break;
      }
      EXPECT_EQ(static_cast<int>(got), static_cast<int>(s.want)) << s.op;
    }
  }
}

class CursorTest : public GumpTest {
 protected:
  void TearDown() override {
    // The test bodies never delete their player. It is found again through ThePlayer() and
    // destroyed before the base fixture is torn down; tests that made none get null here.
    if (CPlayerMobile* p = ThePlayer()) p->Destroy(1);
    GumpTest::TearDown();
  }
  static CPlayerMobile* MakePlayer() { return new CPlayerMobile(0x10, 400, 0); }
};

TEST_F(CursorTest, BusyWinsAndOutsideTheWorldEveryRequestIsTheArrow) {
  MouseManager::SetCursor(19);
  EXPECT_EQ(MouseManager::GetCursorKind(), 17);
  InGame() = true;
  MouseManager::SetCursor(19);
  EXPECT_EQ(MouseManager::GetCursorKind(), 19);
  // Asking for kind 20 raises the busy count, so it needs an EndBusy of its own.
  MouseManager::SetCursor(20);
  EXPECT_EQ(MouseManager::BusyCount(), 1);
  MouseManager::SetCursor(17);
  EXPECT_EQ(MouseManager::GetCursorKind(), 20);
  MouseManager::EndBusy();
  MouseManager::SetCursor(17);
  EXPECT_EQ(MouseManager::GetCursorKind(), 17);
  // The count is already back at 0; one EndBusy too many must leave it there, not at -1.
  MouseManager::EndBusy();
  EXPECT_EQ(MouseManager::BusyCount(), 0);
  InGame() = false;
  // Busy also wins outside the world, where a request for 19 would otherwise give 17.
  MouseManager::BeginBusy();
  MouseManager::SetCursor(19);
  EXPECT_EQ(MouseManager::GetCursorKind(), 20);
}

TEST_F(CursorTest, DirectionsAndNearnessFromTheViewCentre) {
  MouseManager::PublishWorldState();
  // Directions run clockwise from 0 at the top, with y growing downwards. Nearness ends between
  // 200 and 214 pixels to the right, and the larger view below keeps the same limits.
  struct Case {
    int dx, dy, direction, near;
  } cases[] = {{0, -50, 0, 1}, {-50, 0, 6, 1}, {50, 0, 2, 1}, {0, 50, 4, 1}, {40, -40, 1, 1},
               {200, 0, 2, 1}, {214, 0, 2, 0}, {-40, 40, 5, 1}, {-40, -40, 7, 1}};
  for (const Case& c : cases) {
    h.Move(320 + c.dx, 240 + c.dy);
    EXPECT_EQ(MouseManager::GetMouseDirection(false), c.direction) << c.dx << "," << c.dy;
    EXPECT_EQ(MouseManager::IsMouseNear(), c.near) << c.dx << "," << c.dy;
  }
  GameViewOffset().x = 520;  // the game view begins right of the point
  MouseManager::PublishWorldState();
  h.Move(500, 100);
  // The point lies left of the view, so the plain query has no direction; passing true asks for
  // one all the same.
  EXPECT_EQ(MouseManager::GetMouseDirection(false), -1);
  EXPECT_NE(MouseManager::GetMouseDirection(true), -1);

  // An 800 x 600 game view at (10, 20): its centre is (410, 320), not (320, 240).
  SetScreenSize(800, 600);
  GameViewOffset() = {10, 20};
  MouseManager::PublishWorldState();
  for (const Case& c : cases) {
    h.Move(410 + c.dx, 320 + c.dy);
    EXPECT_EQ(MouseManager::GetMouseDirection(false), c.direction) << "800 x 600: " << c.dx << "," << c.dy;
    EXPECT_EQ(MouseManager::IsMouseNear(), c.near) << "800 x 600: " << c.dx << "," << c.dy;
  }
  // Screen size and view offset are shared state, so they are put back for later tests.
  SetScreenSize(640, 480);
  GameViewOffset() = {0, 0};
}

TEST_F(CursorTest, WalkCursorsNearAndFarInPeaceAndWar) {
  InGame() = true;
  CPlayerMobile* player = MakePlayer();
  MouseManager::PublishWorldState();
  MouseManager::SetCursor(0);
  h.Move(520, 240);  // 200 right: near, direction 2
  MouseManager::ChooseCursor();
  // Near and at peace the index is 2 + 8 + 23 = 33. Far and at war both offsets are gone, leaving
  // the bare direction 2.
  EXPECT_EQ(MouseManager::TableIndex(), 2 + 8 + 23);
  player->warMode = 1;
  MouseManager::PublishWorldState();
  h.Move(534, 240);  // 214 right: far
  MouseManager::ChooseCursor();
  EXPECT_EQ(MouseManager::TableIndex(), 2);
}

TEST_F(CursorTest, HotSpotsComeFromTheGreenMarksAndShiftThePosition) {
  // Arrow art (0x605C): green at column 3 of the top row and row 2 of the left column.
  std::vector<uint16_t> px(9 * 6, 0x7FFF);
  // Index 3 is row 0, column 3, giving x 3; index 2 * 9 = 18 is row 2, column 0, giving y 2.
  px[3] = 992;
  px[2 * 9] = 992;
  for (int art = 0x6053; art <= 0x6079; ++art) gumptest::PutArt(art, 9, 6, px);  // odd width: rounded down
  MouseManager::LoadCursors();
  int hx, hy;
  MouseManager::CursorHotSpot(40, hx, hy);
  EXPECT_EQ(hx, 3);
  EXPECT_EQ(hy, 2);
  h.Move(100, 100);
  MouseManager::ChooseCursor();
  // Moved again so that the position is taken with the chosen cursor in force. It must still read
  // 100, 100, not 97, 98.
  h.Move(100, 100);
  int x, y, w, ht;
  MouseManager::GetMousePos(x, y);
  MouseManager::GetCursorSize(w, ht);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(ht, 6);
}

TEST_F(CursorTest, TheSoftwareCursorIsInThePresentedFrameAndNotInTheBackBufferAfterwards) {
  std::vector<uint16_t> px(8 * 8, 0x7C00);
  for (int art = 0x6053; art <= 0x6079; ++art) gumptest::PutArt(art, 8, 8, px);
  MouseManager::LoadCursors();
  MouseManager::EnableSoftwareCursor(true);
  // The seam runs through the cursor's rectangle.
  gumptest::SetDefaultRingOffset(640LL * 480 - (102LL * 640 + 103));
  // The cursor covers 100 to 107 both ways, so the seam at pixel (103, 102) splits its row 102
  // between x 102 and x 103.
  h.Move(100, 100);
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(100, 100), 0x7C00);
  EXPECT_EQ(gumptest::Harness::Presented(107, 107), 0x7C00);
  EXPECT_EQ(gumptest::Harness::Presented(108, 100), 0);
  // The cursor must be gone from the back buffer once presented, or it would leave a trail in
  // later frames.
  gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(v.pixels[i], 0);
}

// The timer thread polls, chooses and asks for presentations while the main thread routes
// clicks, changes cursors and presents. Run under the sanitizer build (and ThreadSanitizer).
TEST_F(CursorTest, TimerThreadAgainstTheMainThread) {
  std::vector<uint16_t> px(8 * 8, 0x7C00);
  for (int art = 0x6053; art <= 0x6079; ++art) gumptest::PutArt(art, 8, 8, px);
  MouseManager::LoadCursors();
  MouseManager::EnableSoftwareCursor(true);
  InGame() = true;
  CPlayerMobile* player = MakePlayer();
  MouseManager::PublishWorldState();
  gumptest::NewWindow(100, 100, 200, 200, 0x03E0);
  std::atomic<bool> stop{false};
  std::atomic<int> timerRuns{0};
  std::thread timer([&] {
    while (!stop.load()) {
      MouseManager::TimerRedraw();
      ++timerRuns;
    }
  });
  for (int i = 0; i < 3000; ++i) {
    MouseManager::OnMouseMove(i % 640, (i * 7) % 480);
    // Multiples of 3 alternate between the two kinds: 0 gives 19, 3 gives 0, 6 gives 19.
    if (i % 3 == 0) MouseManager::SetCursor(i % 2 ? 0 : 19);
    if (i % 5 == 0) h.Click(150, 150);
    if (i % 7 == 0) {
      player->warMode = !player->warMode;
      h.Tick();
    }
    platform::Message m;
    // Presentation requests are carried out here, on the main thread, and the queue is emptied on
    // every pass.
    while (platform::PeekMessage(m))
      if (m.message == MouseManager::kCursorPresentMessage) MouseManager::OnCursorPresentRequest();
    if (i % 50 == 0) h.Frame();
  }
  stop = true;
  // The lambda holds stop and timerRuns by reference, so the thread must end before they go out of
  // scope, and before the back buffer is read below.
  timer.join();
  // Without this the test could pass with the timer loop never having run.
  EXPECT_GT(timerRuns.load(), 0);
  platform::Message m;
  // Requests still queued after the join are dropped without presenting.
  while (platform::PeekMessage(m)) {
  }
  gumpsvc::BackBufferView v = gumpsvc::Get().backBuffer();
  for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(v.pixels[i], 0);  // the world is back after each frame
}

}  // namespace
