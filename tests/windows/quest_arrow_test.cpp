// The quest arrow: the direction toward its target and the art of each sector, its place kept
// inside the world area, its blink, and the click replies (none without a game connection).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view_state.h"
#include "handlers/target_handlers.h"
#include "net/network.h"
#include "render/graphic_manager.h"
#include "render/hue_table.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/support/gump_test_services.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/stamp_ticks.h"
#include "windows/pointer_gump.h"
#include "windows/target_gump.h"
#include "world/view_scroll.h"

namespace itemtest {
namespace {

TEST(FaceTowardPoint, TheFourAxesAndTheDiagonals) {
  struct Case {
    int dx, dy, want;
  } cases[] = {{10, 0, 64}, {0, 10, 128}, {-10, 0, 192}, {0, -10, 0}, {10, -10, 32}, {10, 10, 96}, {-10, 10, 160},
               {-10, -10, 224}, {0, 0, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    const int d = FaceTowardPoint(1000, 1000, 1000 + c.dx, 1000 + c.dy);
    EXPECT_GE(d, 0);
    EXPECT_LE(d, 255);
    EXPECT_NEAR(d, c.want, 1);
  }
}

TEST(PointerArt, EverySectorEdge) {
  struct Case {
    int direction, art;
  } cases[] = {{0, 4501},   {31, 4501},  {32, 4502},  {63, 4502},  {64, 4503},  {96, 4504},  {128, 4505},
               {160, 4506}, {191, 4506}, {192, 4507}, {223, 4507}, {224, 4500}, {255, 4500}};
  for (const Case& c : cases) EXPECT_EQ(PointerArtForDirection(c.direction), c.art) << c.direction;
}

class QuestArrowTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    for (int i = 0; i < 8; ++i) PutGump(4500 + i, 12, 12, static_cast<uint16_t>(0x0400 * (i + 1)));
    InGame() = true;
    TheViewScroll() = ViewScroll{(6144 + 1000 - 1000) * 22 - 320, 2000 * 22 - 240};
  }
  void TearDown() override {
    g_GameViewGump = nullptr;
    ItemWindowTest::TearDown();
  }
  CPointerGump* Arrow(int x, int y) {
    CPointerGump* a = SetPointerGump(x, y, 1);
    h.Tick(10);
    return a;
  }
};

// The arts of the cases the edge list names: east, north, north-west, west.
TEST_F(QuestArrowTest, TurnsTowardItsTarget) {
  struct Case {
    int tx, ty, art;
  } cases[] = {{1010, 1000, 4503}, {1000, 990, 4501}, {990, 990, 4500}, {990, 1000, 4507}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tx) + ", " + std::to_string(c.ty));
    EXPECT_EQ(Arrow(c.tx, c.ty)->shownArt, c.art);
  }
}

TEST_F(QuestArrowTest, StandsOnItsTargetAndStaysInsideTheWorldArea) {
  CPointerGump* a = Arrow(1002, 1001);
  const ViewScroll& s = TheViewScroll();
  EXPECT_EQ(a->x, (6144 + 1002 - 1001) * 22 - s.x);
  EXPECT_EQ(a->y, (1002 + 1001) * 22 - s.y + 20);

  // With the game view the arrow is kept inside it, its whole picture on the world area.
  g_GameViewGump = reinterpret_cast<CMapGump*>(AddGameView());
  a = Arrow(5000, 1000);
  EXPECT_EQ(a->x, 640 - a->width);
  a = Arrow(1000, 5000);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(a->y, 480 - a->height);
  a = Arrow(100, 100);
  EXPECT_EQ(a->y, 0);
}

TEST_F(QuestArrowTest, BlinksOnceInElevenTicks) {
  CPointerGump* a = SetPointerGump(1010, 1000, 1);
  int blinks = 0;
  for (int i = 0; i < 33; ++i) {
    h.Tick(33);
    blinks += FramePixel(a->FrameAt(0), 5, 5) != 0x0400 * 4;
  }
  EXPECT_EQ(blinks, 3);
}

// The blink hues the arrow and keeps its see-through pixels: an art with a transparent border
// shows 0 there on the blink tick too, and the hue's colour inside.
TEST_F(QuestArrowTest, TheBlinkKeepsTheArrowsSeeThroughPixels) {
  std::vector<uint16_t> pixels(12 * 12, 0);
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 9; ++x) pixels[static_cast<std::size_t>(y * 12 + x)] = 0x7C00;
  for (int i = 0; i < 8; ++i) gumptest::PutGumpArt(4500 + i, 12, 12, pixels);
  CPointerGump* a = SetPointerGump(1010, 1000, 1);
  const uint16_t hued = HueColors(CPointerGump::kBlinkHue - 1)[0x7C00 >> 10];
  int blinks = 0;
  for (int i = 0; i < 11; ++i) {
    h.Tick(33);
    const uint16_t inside = FramePixel(a->FrameAt(0), 5, 5);
    EXPECT_EQ(FramePixel(a->FrameAt(0), 1, 1), 0) << "tick " << i;
    EXPECT_TRUE(inside == 0x7C00 || inside == hued) << "tick " << i;
    blinks += inside == hued;
  }
  EXPECT_EQ(blinks, 1);
}

// Show 0 hides the arrow and keeps the target; a click replies with the button and leaves it.
TEST_F(QuestArrowTest, HidesShowsAndReplies) {
  CPointerGump* a = Arrow(1010, 1000);
  SetPointerGump(1200, 1200, 0);
  EXPECT_EQ(a->visible, 0);
  EXPECT_EQ(a->targetX, 1010);
  SetPointerGump(1020, 1000, 1);
  EXPECT_EQ(a->visible, 1);
  EXPECT_EQ(a->targetX, 1020);
  EXPECT_EQ(ThePointerGump(), a) << "there is one arrow";

  h.Tick(10);
  const int x = a->x + 5, y = a->y + 5;
  h.RPress(x, y);
  h.RRelease(x, y);
  EXPECT_TRUE(TakeSent().empty()) << "without a game connection nothing is sent";
  NetEnsureGameSocket();
  h.RPress(x, y);
  h.RRelease(x, y);
  h.Press(x, y);
  h.Release(x, y);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{{0xBF, 0x00, 0x06, 0x00, 0x07, 0x01}, {0xBF, 0x00, 0x06, 0x00, 0x07, 0x00}}));
  EXPECT_EQ(ThePointerGump(), a);
}

// The arrow's stamp follows its turn, its place as the view scrolls, its blink, its visibility and
// the game; over the ticks of one blink period it changes exactly when the picture does: into the
// blink and out of it.
TEST_F(QuestArrowTest, TheDrawStampFollowsTheArrowAndItsBlink) {
  CPointerGump* a = Arrow(1010, 1000);
  std::vector<gumptest::StampStep> steps = {
      {"the target north-west", [&] { SetPointerGump(990, 990, 1), h.Tick(); }},
      {"the view scrolls", [&] { TheViewScroll().x += 22, h.Tick(); }},
      {"hidden", [] { SetPointerGump(0, 0, 0); }},
      {"shown", [&] { SetPointerGump(1010, 1000, 1), h.Tick(); }},
      {"out of the game", [] { InGame() = false; }},
      {"back in it", [] { InGame() = true; }},
  };
  for (int i = 0; i < 12; ++i) steps.push_back({"tick " + std::to_string(i), [&] { h.Tick(); }});
  gumptest::ExpectStampFollowsPicture(*a, steps);

  int changes = 0;
  uint64_t stamp = wintest::StampOf(*a);
  std::vector<uint16_t> picture(a->FrameAt(0)->pixels, a->FrameAt(0)->pixels + 12 * 12);
  for (int i = 0; i < 11; ++i) {
    h.Tick();
    const uint64_t now = wintest::StampOf(*a);
    const std::vector<uint16_t> shown(a->FrameAt(0)->pixels, a->FrameAt(0)->pixels + 12 * 12);
    EXPECT_EQ(now != stamp, shown != picture) << "tick " << i;
    changes += now != stamp;
    stamp = now;
    picture = shown;
  }
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace itemtest
