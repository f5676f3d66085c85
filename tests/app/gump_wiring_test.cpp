// The gump layer as the program wires it: every service answered by the program, and windows,
// buttons and the cursor drawn through the renderer's back buffer, gump and art files, hue table
// and presentation.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/targeting.h"
#include "app/wire_gump.h"
#include "core/app.h"
#include "core/view_state.h"
#include "gump/button_gump.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/static_gumps.h"
#include "render/dirty_rects.h"
#include "render/hue_table.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"
#include "render/pixel_format.h"
#include "tests/app/stand_ins.h"
#include "tests/render/render_fixture.h"

namespace {

using rendertest::RenderTest;

// A picture of the world in screen coordinates: never 0, different in neighbouring pixels.
uint16_t WorldPixel(int x, int y) { return static_cast<uint16_t>(((x * 7 + y * 13) & 0x7FFF) | 1); }

class ProgramGumpTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ViewState::ResetForTests();
    CApp::ResetForTests();
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    // RenderTest::SetUp ran the program's wiring, keeping the fixture's data files in place.
    CGumpManager::startup();
    MouseManager::startup();
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
    CApp::ResetForTests();
    ViewState::ResetForTests();
    HueManager::ResetForTests();
    RenderTest::TearDown();
  }

  // Fills the back buffer with the world picture, through the ring.
  static void PaintWorld() {
    BackBuffer& bb = TheBackBuffer();
    for (int y = 0; y < bb.height; ++y)
      for (int x = 0; x < bb.width; ++x)
        bb.pixels[static_cast<size_t>(bb.PositionOf(static_cast<int64_t>(y) * bb.width + x))] = WorldPixel(x, y);
  }
  // The frame's gump pass as the frame runs it: every gump over the whole back buffer, presented.
  static void DrawFrame() {
    CGumpManager::DrawAllGumps(ScreenRect{0, 0, TheBackBuffer().width, TheBackBuffer().height}, 1);
  }
  static uint16_t Presented(int x, int y) {
    const auto& f = platform::headless::LastPresentedFrame();
    return f.pixels[static_cast<size_t>(y) * f.width + x];
  }

  rendertest::FakeDataFiles files;
};

TEST_F(ProgramGumpTest, TheWiringAnswersEveryGumpServiceButItsStandIns) {
  for (const HookEntry* e : gumpsvc::Get().entries())
    EXPECT_NE(e->installed(), standins::IsStandIn(gumpsvc::Get().name(), e->name())) << e->name();
}

TEST_F(ProgramGumpTest, AWindowDraggedAcross640At800x600LeavesTheWorldExactlyRestored) {
  SetScreenSize(800, 600);
  CreateBackBuffer(800, 600);
  BackBuffer& bb = TheBackBuffer();
  ASSERT_EQ(bb.width, 800);
  bb.SetRingOffset(bb.Size() - (300LL * 800 + 377));  // the ring's seam mid-screen
  PaintWorld();
  constexpr int kSignArt = 100, kW = 120, kH = 80;
  constexpr uint16_t kSignColour = 0x7C00;
  files.PutGump(kSignArt, kW, kH, std::vector<uint16_t>(kW * kH, kSignColour));
  auto* sign = new CSignGump(600, 100, kSignArt, 0, "", nullptr);
  sign->AddGump(nullptr);

  DrawFrame();
  EXPECT_EQ(Presented(700, 150), Convert555To565(kSignColour)) << "drawn right of 640 as well";
  // Dragged 80 pixels right: from 600..720 to 680..800.
  MouseManager::OnLButtonDown(610, 110);
  MouseManager::OnMouseMove(690, 110);
  MouseManager::Update();
  MouseManager::OnLButtonUp(690, 110);
  ASSERT_EQ(sign->x, 680);
  DrawFrame();

  const ScreenRect now{680, 100, 680 + kW, 100 + kH};
  int wrong = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const bool inside = x >= now.left && x < now.right && y >= now.top && y < now.bottom;
      const uint16_t want = Convert555To565(inside ? kSignColour : WorldPixel(x, y));
      if (Presented(x, y) != want && ++wrong <= 5) ADD_FAILURE() << "presented (" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
  // Between frames the back buffer holds only the world.
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      ASSERT_EQ(bb.pixels[static_cast<size_t>(bb.PositionOf(static_cast<int64_t>(y) * 800 + x))], WorldPixel(x, y))
          << x << ", " << y;
}

TEST_F(ProgramGumpTest, TheCursorOverTheWorldWhileTargetingIsTheTargetCursor) {
  CreateBackBuffer(640, 480);
  PaintWorld();
  // Every cursor image its own colour (no green hot-spot marks: the hot spot is the top-left).
  auto colourOf = [](int art) { return static_cast<uint16_t>(0x4000 | (art - MouseManager::kFirstCursorArt + 1)); };
  for (int art = MouseManager::kFirstCursorArt; art < MouseManager::kFirstCursorArt + MouseManager::kCursorImages;
       ++art)
    files.PutArt(static_cast<uint32_t>(art), 8, 8, std::vector<uint16_t>(64, colourOf(art)));
  MouseManager::LoadCursors();
  MouseManager::EnableSoftwareCursor(true);
  InGame() = true;  // the player entered the world
  ShowTargetCursor();
  MouseManager::OnMouseMove(300, 200);  // over the game view, no window there
  MouseManager::Update();
  DrawFrame();
  EXPECT_EQ(MouseManager::GetCursorKind(), 19);
  EXPECT_EQ(MouseManager::TableIndex(), 19 + 23) << "the peace set without a player";
  EXPECT_EQ(Presented(300, 200), Convert555To565(colourOf(0x6076)));
  EXPECT_EQ(Presented(307, 207), Convert555To565(colourOf(0x6076)));
  EXPECT_EQ(Presented(308, 200), Convert555To565(WorldPixel(308, 200)));

  HideTargetCursor();
  MouseManager::OnMouseMove(301, 200);
  MouseManager::Update();
  DrawFrame();
  EXPECT_EQ(Presented(301, 200), Convert555To565(colourOf(0x6073))) << "the arrow after targeting";
}

TEST_F(ProgramGumpTest, ADisabledButtonDrawsInTheHueTablesHue960) {
  CreateBackBuffer(640, 480);
  PaintWorld();
  for (int c = 0; c < kHueColorCount; ++c)
    g_HueTable[959].colors[static_cast<size_t>(c)] = static_cast<uint16_t>(0x2001 + 37 * c);
  // The up art: a transparent left column, then every red level.
  constexpr int kUp = 100, kDown = 101, kW = 20, kH = 10;
  std::vector<uint16_t> up(kW * kH, 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 1; x < kW; ++x)
      up[static_cast<size_t>(y * kW + x)] = static_cast<uint16_t>(((x + y) % 32) << 10 | 0x21);
  files.PutGump(kUp, kW, kH, up);
  files.PutGump(kDown, kW, kH, std::vector<uint16_t>(kW * kH, 0x03E0));
  auto* window = new CGump(100, 100, nullptr, nullptr, 1, 200, 100);
  window->AddGump(nullptr);
  auto* button = new CButtonGump(10, 10, window, CButtonGump::kPush, 0, nullptr, kUp, kDown);
  button->disabled = 1;
  button->AddGump(window);

  DrawFrame();
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint16_t src = up[static_cast<size_t>(y * kW + x)];
      const uint16_t want = src ? g_HueTable[959].colors[src >> 10] : WorldPixel(110 + x, 110 + y);
      ASSERT_EQ(Presented(110 + x, 110 + y), Convert555To565(want)) << x << ", " << y;
    }
}

TEST_F(ProgramGumpTest, HueColoursComeFromTheTableAndAHueOutsideItIsNone) {
  rendertest::FillTestHues();
  const struct {
    int hue, level;
    uint16_t want;
  } cases[] = {
      {1, 0, g_HueTable[0].colors[0]},        {960, 1, g_HueTable[959].colors[1]},
      {3000, 31, g_HueTable[2999].colors[31]}, {0, 5, 0},
      {3001, 5, 0},                            {-7, 5, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(gumpsvc::HueColour(c.hue, c.level), c.want) << c.hue << "/" << c.level;
}

// The hover help asks for the object under the pointer 30 times a second: the program picks again
// only when the pointer moved or the world's picture may have changed where it points.
TEST_F(ProgramGumpTest, TheHoverPickIsKeptWhileThePointerAndTheWorldStandStill) {
  int picks = 0;
  WorldActions().pickDrawItem = [&picks](int, int, int) -> CDrawItem* {
    ++picks;
    return nullptr;
  };
  int x = 100;
  struct Case {
    const char* what;
    std::function<void()> change;
    bool picksAgain;
  };
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the pointer moved", [&x] { ++x; }, true},
      {"a rectangle of the world dirtied away from the pointer", [] { DirtyRect(ScreenRect{5, 5, 9, 9}); }, false},
      {"a rectangle ending just before the pointer", [&x] { DirtyRect(ScreenRect{x - 10, 70, x, 90}); }, false},
      {"a rectangle holding the pointer", [&x] { DirtyRect(ScreenRect{x, 80, x + 1, 81}); }, true},
      {"a full redraw", [] { InvalidateScreen(); }, true},
      {"a rectangle away reported during the full redraw", [] { DirtyRect(ScreenRect{1, 1, 2, 2}); }, false},
      {"a rectangle reported during the full redraw over the pointer", [&x] { DirtyRect(ScreenRect{0, 0, x + 5, 85}); },
       true},
      {"the pointer moved into a rectangle dirtied before", [&x] {
         DirtyRect(ScreenRect{x + 1, 80, x + 2, 81});
         ++x;
       }, true},
      {"the world scrolled", [] { TheViewScroll().x += 44; }, true},
      {"the game view moved in the window", [] { GameViewOffset() = {4, 0}; }, true},
      {"the services wired again, as at a new start", [] { WireGumpServices(); }, true},
      {"nothing again", [] {}, false},
  };
  gumpsvc::Get().serverObjectAt(x, 80);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = picks;
    c.change();
    EXPECT_EQ(gumpsvc::Get().serverObjectAt(x, 80), 0u);
    EXPECT_EQ(picks - before, c.picksAgain ? 1 : 0);
    gumpsvc::Get().serverObjectAt(x, 80);
    EXPECT_EQ(picks - before, c.picksAgain ? 1 : 0) << "asked again, unchanged";
  }
  GameViewOffset() = {0, 0};
  TheViewScroll() = ViewScroll{};
}

}  // namespace
