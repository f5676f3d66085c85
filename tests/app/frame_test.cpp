// The frame: the world pass and presentation on change, the death fade, and the first windows.
#include <functional>
#include <string>

#include "app/frame.h"
#include "app/main_loop.h"
#include "app/wiring.h"
#include "core/file_manager.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/periodic_timer.h"
#include "tests/render/render_fixture.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"
#include "windows/bark_gump.h"

namespace {
using platform::headless::LastPresentedFrame;
using rendertest::RenderTest;

class Frame : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    CreateBackBuffer(640, 480);
    saved_ = NetMainConnection();
    NetSetMainConnection(&sock);
  }
  void TearDown() override {
    NetSetMainConnection(saved_);
    InstallProgramWiring();
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    InGame() = false;
    platform::ClearMessageQueueForTests();
    RenderTest::TearDown();
  }
  // The world is blue, but for the areas a test painted over (the last one counts), so a repaint
  // leaves the same picture.
  void PaintTheWorldBlue() {
    WorldPass().paintWorldRect = [this](const ScreenRect& s, const ScreenRect&) {
      ++painted;
      const DrawTarget& t = CurrentDrawTarget();
      for (int y = s.top; y < s.bottom; ++y)
        for (int x = s.left; x < s.right; ++x) {
          uint16_t colour = 0x001F;
          for (const auto& [area, c] : worldAreas)
            if (x >= area.left && x < area.right && y >= area.top && y < area.bottom) colour = c;
          *t.At(x, y) = colour;
        }
    };
  }
  // The world changes colour in an area (which is dirtied).
  void PaintTheWorld(const ScreenRect& area, uint16_t colour) {
    worldAreas.emplace_back(area, colour);
    DirtyRect(area);
  }
  // The picture the last frame presented is the one the same state shows when the world is drawn
  // anew and presented whole: nothing that changed was left out of what the frame compared and
  // sent, and no world pixel under a window was put back stale.
  void ExpectTheWholePicture() {
    const std::vector<uint16_t> shown = LastPresentedFrame().pixels;
    InvalidateScreen();
    MarkScreenChanged();
    RenderFrame();
    const std::vector<uint16_t>& whole = LastPresentedFrame().pixels;
    ASSERT_EQ(shown.size(), whole.size());
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != whole[i] && wrong++ == 0) first = i;
    EXPECT_EQ(wrong, 0u) << "first stale pixel at " << first % LastPresentedFrame().width << ","
                         << first / LastPresentedFrame().width;
  }
  // The software cursor, every cursor image 8 x 8 pixels of its own colour, at (100, 100).
  void ShowTheSoftwareCursor() {
    for (int art = MouseManager::kFirstCursorArt; art < MouseManager::kFirstCursorArt + MouseManager::kCursorImages;
         ++art)
      files_.PutArt(static_cast<uint32_t>(art), 8, 8,
                    std::vector<uint16_t>(64, static_cast<uint16_t>(0x7C00 | (art - MouseManager::kFirstCursorArt))));
    MouseManager::LoadCursors();
    MouseManager::EnableSoftwareCursor(true);
    MouseManager::OnMouseMove(100, 100);
  }
  int Presents() const { return LastPresentedFrame().presentCount; }
  CGameSock sock;
  CGameSock* saved_ = nullptr;
  rendertest::FakeDataFiles files_;
  int painted = 0;
  std::vector<std::pair<ScreenRect, uint16_t>> worldAreas;
};

TEST_F(Frame, DrawsTheDirtyWorldAndPresentsOnlyWhenSomethingChanged) {
  PaintTheWorldBlue();
  RenderFrame();
  EXPECT_EQ(painted, 1) << "the full redraw of the new buffer";
  EXPECT_EQ(TheDirtyRectList().count, 0);
  EXPECT_EQ(Presents(), 1);
  EXPECT_EQ(LastPresentedFrame().pixels[0], 0x001F);
  RenderFrame();
  EXPECT_EQ(painted, 1) << "nothing dirty";
  EXPECT_EQ(Presents(), 1) << "nothing changed: nothing presented";
  DirtyRect(ScreenRect{10, 10, 20, 20});
  RenderFrame();
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(Presents(), 2) << "one dirty rectangle presents once, though it was repainted the same";
  RenderFrame();
  RenderFrame();
  EXPECT_EQ(Presents(), 2);
}

// After a settled frame each change presents exactly one frame, the frame after it none, and the
// window shows the whole new picture.
TEST_F(Frame, EachKindOfChangePresentsOnce) {
  struct Case {
    const char* name;
    std::function<void()> change;
    int presents;
  };
  FrameBitmap* bitmap = nullptr;
  const Case cases[] = {
      {"nothing", [] {}, 0},
      {"a dirty rectangle", [] { DirtyRect(ScreenRect{300, 200, 301, 201}); }, 1},
      {"a full redraw", [] { InvalidateScreen(); }, 1},
      {"the pointer moved", [] { MouseManager::OnMouseMove(101, 100); }, 1},
      {"the cursor's shape changed", [] { MouseManager::SetCursor(19); }, 1},
      {"a window's picture changed (windows report no rectangle)", [&] { bitmap->pixels[5] = 0x03E0; }, 1},
      {"a window moved", [&] { CGumpManager::Head()->x += 4; }, 1},
      {"the world under a window changed",
       [&] { PaintTheWorld(ScreenRect{190, 140, 220, 170}, 0x0300); },
       1},
      {"the world changed under a window's opaque part, then the window moved",
       [&] {
         PaintTheWorld(ScreenRect{210, 160, 230, 170}, 0x1234);
         RenderFrame();
         CGumpManager::Head()->x += 30;
       },
       2},
      {"a window opened",
       [] {
         auto* other = new CGump(400, 300, nullptr, nullptr, 1, 20, 20);
         FrameBitmap* b = other->SetFrameBitmap(0, 20, 20);
         std::fill_n(b->pixels, 20 * 20, uint16_t{0x7C1F});
         other->AddGump(nullptr);
       },
       1},
      {"a window closed", [] { delete CGumpManager::Head(); }, 1},
      {"the pointer moved over a window", [] { MouseManager::OnMouseMove(210, 160); }, 1},
      {"the window was exposed", [] { MainWndProc(platform::Message{platform::WM_PAINT, 0, 0}); }, 1},
      {"a new size", [] { CreateBackBuffer(800, 600); }, 1},
      {"nothing again", [] {}, 0},
  };
  PaintTheWorldBlue();
  ShowTheSoftwareCursor();
  InGame() = true;
  auto* window = new CGump(200, 150, nullptr, nullptr, 1, 40, 30);
  bitmap = window->SetFrameBitmap(0, 40, 30);
  // The first rows are see-through: the world shows there.
  for (int i = 0; i < 40 * 30; ++i) bitmap->pixels[i] = i < 40 * 3 ? 0 : 0x7FE0;
  window->AddGump(nullptr);
  RenderFrame();
  RenderFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Presents();
    c.change();
    RenderFrame();
    EXPECT_EQ(Presents() - before, c.presents);
    RenderFrame();
    EXPECT_EQ(Presents() - before, c.presents) << "the frame after the change";
    ExpectTheWholePicture();
  }
  const auto& f = LastPresentedFrame();
  EXPECT_EQ(f.width, 800);
  EXPECT_EQ(f.pixels[static_cast<size_t>(160 * 800 + 210)], Convert555To565(0x7C00 | 0x23))
      << "the target cursor (peace entry 42, art 0x6076) under the pointer";
}

// A window whose stamp did not change is left as the screen shows it (not drawn, its world not put
// back, nothing compared there) but where something changed over or under it: the world, the
// cursor, another window. A change of its own draws it again whole, and the window shows the whole
// picture after every frame.
TEST_F(Frame, AnUnchangedWindowIsLeftAsShownUntilSomethingTouchesIt) {
  struct Case {
    const char* name;
    std::function<void()> change;
    int keptAfter;  // windows left as shown in the frame after the change
  };
  FrameBitmap* bitmap = nullptr;
  CGump* window = nullptr;
  const auto openWindow = [&](int x, int y) {
    window = new CGump(x, y, nullptr, nullptr, 1, 40, 30);
    bitmap = window->SetFrameBitmap(0, 40, 30);
    // The first rows are see-through: the world shows there.
    for (int i = 0; i < 40 * 30; ++i) bitmap->pixels[i] = i < 40 * 3 ? 0 : 0x7FE0;
    window->AddGump(nullptr);
  };
  const Case cases[] = {
      {"nothing", [] {}, 1},
      {"the world changed away from the window", [&] { PaintTheWorld(ScreenRect{10, 10, 30, 30}, 0x0300); }, 1},
      {"the world changed under its see-through rows",
       [&] { PaintTheWorld(ScreenRect{310, 200, 330, 202}, 0x0C00); },
       1},
      {"the world changed just beside it", [&] { PaintTheWorld(ScreenRect{340, 200, 350, 230}, 0x0CC0); }, 1},
      {"the world changed on both sides of it, on the same rows",
       [&] {
         PaintTheWorld(ScreenRect{250, 210, 260, 220}, 0x0C0C);
         PaintTheWorld(ScreenRect{360, 212, 370, 222}, 0x0CCC);
       },
       1},
      {"its picture changed", [&] { bitmap->pixels[40 * 10 + 5] = 0x03E0; }, 0},
      {"it moved", [&] { window->x += 50; }, 0},
      {"it moved back", [&] { window->x -= 50; }, 0},
      {"a window opened over it",
       [&] {
         auto* other = new CGump(320, 210, nullptr, nullptr, 1, 20, 20);
         std::fill_n(other->SetFrameBitmap(0, 20, 20)->pixels, 20 * 20, uint16_t{0x7C1F});
         other->AddGump(nullptr);
       },
       0},
      {"the window over it turned partly see-through",
       [] { std::fill_n(CGumpManager::Head()->CurrentBitmap()->pixels, 20 * 5, uint16_t{0}); },
       1},
      {"the window over it moved off it", [] { CGumpManager::Head()->x += 60; }, 1},
      {"the window over it came back", [] { CGumpManager::Head()->x -= 60; }, 1},
      {"that window closed", [] { delete CGumpManager::Head(); }, 0},
      {"the pointer moved onto it", [] { MouseManager::OnMouseMove(310, 215); }, 1},
      {"the pointer rested on it, then moved away",
       [this] {
         RenderFrame();
         EXPECT_EQ(CGumpManager::KeptGumpCount(), 1) << "but under the pointer";
         ExpectTheWholePicture();
         MouseManager::OnMouseMove(100, 100);
       },
       1},
      {"a full redraw", [] { InvalidateScreen(); }, 0},
      {"the window was exposed", [] { MainWndProc(platform::Message{platform::WM_PAINT, 0, 0}); }, 0},
      {"the surface was lost", [] { platform::headless::LoseSurfaceForTests(); }, 0},
      {"it closed", [&] { delete window; }, 0},
  };
  PaintTheWorldBlue();
  ShowTheSoftwareCursor();
  InGame() = true;
  openWindow(300, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Settled: every window is left as shown.
    RenderFrame();
    RenderFrame();
    int windows = 0;
    for (CGump* g = CGumpManager::Head(); g; g = g->next) ++windows;
    ASSERT_EQ(CGumpManager::KeptGumpCount(), windows);
    c.change();
    RenderFrame();
    EXPECT_EQ(CGumpManager::KeptGumpCount(), c.keptAfter);
    ExpectTheWholePicture();
    if (std::string(c.name) == "it closed") break;
  }
  RenderFrame();
  EXPECT_EQ(CGumpManager::KeptGumpCount(), 0);
}

// The cursor timer asks for a presentation when the cursor changed; the frame after it shows the
// same picture and presents nothing.
TEST_F(Frame, TheCursorTimersRequestPresentsOnceAndTheNextFrameNothing) {
  ShowTheSoftwareCursor();
  RenderFrame();
  const int before = Presents();
  InGame() = true;
  MouseManager::SetCursor(19);
  MouseManager::TimerRedraw();
  platform::Message m;
  ASSERT_TRUE(platform::PeekMessage(m));
  ASSERT_EQ(m.message, MouseManager::kCursorPresentMessage);
  MouseManager::OnCursorPresentRequest();
  EXPECT_EQ(Presents(), before + 1);
  RenderFrame();
  MouseManager::TimerRedraw();
  EXPECT_FALSE(platform::PeekMessage(m)) << "nothing moved: the timer asks for nothing";
  EXPECT_EQ(Presents(), before + 1);
}

// The program's cursor timer rests once the pointer has rested for a few of its calls, and the
// window's next pointer move wakes it.
TEST_F(Frame, TheCursorTimerRestsWhileThePointerRestsAndAPointerMoveWakesIt) {
  ShowTheSoftwareCursor();
  RenderFrame();
  InGame() = true;
  const unsigned id = platform::StartPeriodicTimer(25, 1, &CursorTimerProc);
  CursorTimerId() = id;
  MouseManager::SetCursorTimer(id);
  platform::Message m;
  while (platform::PeekMessage(m)) {
  }
  int calls = 0;
  while (!platform::PeriodicTimerResting(id) && calls < 50) {
    platform::FirePeriodicTimersForTests();
    ++calls;
  }
  EXPECT_EQ(calls, 8) << "eight calls with nothing to draw, then the timer rests";
  EXPECT_FALSE(platform::PeekMessage(m));
  // Each thing the cursor's choice reads wakes it: the pointer's move through the window, a new
  // cursor kind, the player's war mode.
  const std::function<void()> wakes[] = {
      [] { MainWndProc(platform::Message{platform::WM_MOUSEMOVE, 0, platform::MakePointParam(140, 120)}); },
      [] { MouseManager::SetCursor(19); },
      [] { MouseManager::SetCursor(0); },
  };
  for (const auto& wake : wakes) {
    for (int i = 0; i < 20 && !platform::PeriodicTimerResting(id); ++i) {
      platform::FirePeriodicTimersForTests();
      // The window presents what the timer asked for.
      while (platform::PeekMessage(m)) MainWndProc(m);
    }
    ASSERT_TRUE(platform::PeriodicTimerResting(id));
    wake();
    EXPECT_FALSE(platform::PeriodicTimerResting(id));
  }
  MouseManager::SetCursor(19);
  platform::FirePeriodicTimersForTests();
  ASSERT_TRUE(platform::PeekMessage(m)) << "the woken timer draws the new cursor";
  EXPECT_EQ(m.message, MouseManager::kCursorPresentMessage);
  MouseManager::SetCursorTimer(0);
  platform::StopPeriodicTimer(id);
  CursorTimerId() = 0;
}

// The death fade darkens the screen without a dirty rectangle: each darker frame is presented, and
// once all is black the frames present nothing more.
TEST_F(Frame, TheDeathFadePresentsWhileTheScreenDarkens) {
  TheFrameHooks().showDeathBark = [] {};
  TheFrameHooks().sendDeathChoice = [] {};
  RenderFrame();
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0x0C63});  // (3, 3, 3): black after 3 steps
  MarkScreenChanged();
  RenderFrame();
  const int before = Presents();
  DeathFadeCounter() = 1;
  for (int i = 0; i < 5; ++i) RenderFrame();
  EXPECT_EQ(Presents() - before, 3);
}

TEST_F(Frame, TheFirstWindowsMakeTheBackBufferWhenNoSizeCame) {
  DeleteBackBuffer();
  CreateMainGumps();
  ASSERT_TRUE(TheBackBuffer().Exists());
  EXPECT_EQ(TheBackBuffer().width, std::max(MainClientSize().width, GetScreenWidth()));
  EXPECT_TRUE(TheDirtyRectList().fullRedraw) << "a new buffer is redrawn whole";
}

TEST_F(Frame, NothingWithoutTheServerConnection) {
  NetSetMainConnection(nullptr);
  RenderFrame();
  EXPECT_EQ(Presents(), 0);
}

TEST_F(Frame, DeathFadeRunsThirtyOneFramesThenAsksTheServer) {
  int barks = 0, choices = 0, barkFrame = 0, choiceFrame = 0;
  int frame = 0;
  TheFrameHooks().showDeathBark = [&] { ++barks, barkFrame = frame; };
  TheFrameHooks().sendDeathChoice = [&] { ++choices, choiceFrame = frame; };
  RenderFrame();  // the world first
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0x7FFF});
  bb.SetRingOffset(5000);
  DeathFadeCounter() = 1;
  for (frame = 1; frame <= 31; ++frame) {
    RenderFrame();
    if (frame < 31) {
      DirtyRect(ScreenRect{0, 0, 10, 10});
      EXPECT_EQ(TheDirtyRectList().count, 0) << "damage is ignored during the fade";
    }
  }
  EXPECT_EQ(barks, 1);
  EXPECT_EQ(barkFrame, 15);
  EXPECT_EQ(choices, 1);
  EXPECT_EQ(choiceFrame, 31);
  EXPECT_EQ(DeathFadeCounter(), 0);
  EXPECT_TRUE(TheDirtyRectList().fullRedraw);
}

TEST_F(Frame, WithTheProgramsAnswersTheFadeShowsTheDeadBarkAndSendsTheChoice) {
  RenderFrame();
  DeathFadeCounter() = 1;
  for (int frame = 1; frame <= 31; ++frame) RenderFrame();
  const CBarkGump* bark = nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBarkGump()) bark = static_cast<const CBarkGump*>(g);
  ASSERT_NE(bark, nullptr);
  EXPECT_EQ(bark->text, "You are dead.");
  EXPECT_EQ(bark->owner, nullptr);
  EXPECT_EQ(bark->x, GetScreenWidth() / 2 - bark->width / 2);
  EXPECT_EQ(bark->y, GetScreenHeight() / 2 - bark->height / 2);
  ASSERT_EQ(sock.OutputCount(), 2u);
  EXPECT_EQ(sock.OutputBytes()[0], 0x2C);
  EXPECT_EQ(sock.OutputBytes()[1], 2);
  CGumpManager::CloseAllGumps();
}

TEST_F(Frame, FadeDarkensTheScreenInRingAddressing) {
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), uint16_t{0x0421});
  bb.SetRingOffset(bb.Size() - 100);  // the first row crosses the buffer's end
  DeathFadeCounter() = 1;
  RenderFrame();
  for (uint16_t p : bb.pixels) ASSERT_EQ(p, 0);
}

}  // namespace
