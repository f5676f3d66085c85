// The course map window on a live world: where a click puts a pin (appended, or inserted at the
// middle of the line it falls on), the drag that moves a pin or takes it off the map, server edits
// during a drag (a clear, the lifted pin removed) sending nothing for it, edit mode and the clear
// button, and two windows of one map closed in either order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "tests/windows/window_fixture.h"
#include "windows/course_gump.h"
#include "world/dynamic_obj.h"

namespace {

using wintest::Bytes;
using worldtest::Item;
namespace tile = worldtest::tile;

constexpr uint32_t kMap = Item(0x600);
constexpr int kArt = 5022;

Bytes Plot(uint8_t command, uint8_t index, int x, int y) {
  const uint16_t px = static_cast<uint16_t>(x - 24), py = static_cast<uint16_t>(y - 31);
  return {0x56, 0x40, 0, 0x06, 0, command, index, uint8_t(px >> 8), uint8_t(px), uint8_t(py >> 8), uint8_t(py)};
}

class CourseMapTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    h.SolidArt(kArt, 300, 250, 0x2108);
    h.SolidArt(5020, 8, 8, 0x7C00);
    h.SolidArt(5021, 20, 20, 0x03E0);
    for (int id : {5016, 5017, 5018}) h.SolidArt(id, 40, 16, 0x001F);
    MakePlayer(worldtest::Mob(1), 1000, 1000);
    Move(kMap, tile::kMap, 1001, 1000);
    map = dynamic_cast<CCourseMapObj*>(GetObjectBySerial(kMap));
    ASSERT_NE(map, nullptr);
    OpenCourseMap(map, kArt, 0, 0, 5120, 4096, 200, 150);
    window = dynamic_cast<CCourseGump*>(CGumpManager::Head());
    ASSERT_NE(window, nullptr);
    TakeSent();
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    WindowTest::TearDown();
  }
  void EditMode() { CourseMapPlot(map, 7, 1, 0, 0); }
  void Pins(const std::vector<std::pair<int, int>>& points) {
    map->EditPoints(5, 0, 0, 0);
    for (auto [x, y] : points) map->EditPoints(1, 0, static_cast<int16_t>(x), static_cast<int16_t>(y));
    window->Refresh();
  }
  std::vector<std::pair<int, int>> Points() const {
    std::vector<std::pair<int, int>> out;
    for (CoursePoint* p = map->points; p; p = p->next) out.emplace_back(p->x, p->y);
    return out;
  }
  // Press and release at a window point; the single click acts once the double-click time is over.
  void Click(int x, int y) {
    h.Move(window->x + x, window->y + y);
    h.Press(window->x + x, window->y + y);
    h.Release(window->x + x, window->y + y);
    h.Tick(600);
  }
  // Holds the button on (x, y) past the double-click time (the pin lifts), moves, releases.
  void DragPin(int fromX, int fromY, int toX, int toY) {
    h.Move(window->x + fromX, window->y + fromY);
    h.Press(window->x + fromX, window->y + fromY);
    h.Tick(600);
    h.Move(window->x + toX, window->y + toY);
    h.Tick();
    h.Release(window->x + toX, window->y + toY);
  }
  CCourseMapObj* map = nullptr;
  CCourseGump* window = nullptr;
};

TEST_F(CourseMapTest, AClickAddsAPinOrInsertsOneAtTheMiddleOfItsLine) {
  EditMode();
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pins;
    int x, y;
    Bytes sent;  // empty: nothing
  } cases[] = {
      {"no pins: appended at the click", {}, 100, 100, Plot(1, 0, 100, 100)},
      {"on a line: inserted at its middle", {{50, 50}, {150, 50}}, 100, 53, Plot(2, 1, 100, 50)},
      {"too far from the line", {{50, 50}, {150, 50}}, 100, 70, Plot(1, 0, 100, 70)},
      {"past the line's end", {{50, 50}, {150, 50}}, 160, 50, Plot(1, 0, 160, 50)},
      {"two pins at one point are no line", {{80, 80}, {80, 80}}, 81, 81, Plot(1, 0, 81, 81)},
      {"the nearer of two lines", {{50, 50}, {150, 50}, {150, 150}}, 146, 100, Plot(2, 2, 150, 100)},
      {"outside the map area", {}, 10, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pins(c.pins);
    TakeSent();
    Click(c.x, c.y);
    const std::vector<Bytes> sent = TakeSent();
    if (c.sent.empty()) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], c.sent);
    EXPECT_EQ(map->pointCount, static_cast<int>(c.pins.size()) + 1);
  }
  // A 51st pin is refused, and a double click places none.
  std::vector<std::pair<int, int>> fifty;
  for (int i = 0; i < 50; ++i) fifty.emplace_back(30 + i, 40);
  Pins(fifty);
  TakeSent();
  Click(100, 120);
  EXPECT_TRUE(TakeSent().empty());
  Pins({});
  h.Click(window->x + 100, window->y + 100);
  h.Click(window->x + 100, window->y + 100);
  h.Tick(600);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CourseMapTest, ADraggedPinMovesOrLeavesTheMap) {
  EditMode();
  Pins({{50, 50}, {100, 60}, {150, 50}});
  TakeSent();
  DragPin(100, 60, 120, 90);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Plot(3, 1, 120, 90)});
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{50, 50}, {120, 90}, {150, 50}}));
  EXPECT_EQ(window->liftedPin, nullptr);
  DragPin(120, 90, 290, 240);  // off the map area
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Plot(4, 1, 0, 0)});
  EXPECT_EQ(Points(), (std::vector<std::pair<int, int>>{{50, 50}, {150, 50}}));
  // Pressing the empty map and dragging moves the window.
  const int x = window->x;
  h.Move(window->x + 100, window->y + 120);
  h.Press(window->x + 100, window->y + 120);
  h.Move(window->x + 110, window->y + 120);
  h.Tick();
  h.Release(window->x + 10, window->y + 120);
  EXPECT_EQ(window->x, x + 10);
}

TEST_F(CourseMapTest, AServerEditDuringADragLeavesNothingToSendForAPinGone) {
  EditMode();
  struct Case {
    const char* name;
    Bytes edit;  // the server's 0x56 while the pin is held
  } cases[] = {{"the course cleared", Plot(5, 0, 24, 31)}, {"the lifted pin removed", Plot(4, 1, 24, 31)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pins({{50, 50}, {100, 60}, {150, 50}});
    TakeSent();
    h.Move(window->x + 100, window->y + 60);
    h.Press(window->x + 100, window->y + 60);
    h.Tick(600);
    ASSERT_NE(window->liftedPin, nullptr);
    CourseMapPlot(map, c.edit[5], c.edit[6], 24, 31);
    EXPECT_EQ(window->liftedPin, nullptr);
    h.Move(window->x + 120, window->y + 90);
    h.Tick();
    h.Release(window->x + 120, window->y + 90);
    EXPECT_TRUE(TakeSent().empty());
  }
  // The server removing another pin: the lifted one still goes where it is dropped, by its new index.
  Pins({{50, 50}, {100, 60}, {150, 50}});
  h.Move(window->x + 100, window->y + 60);
  h.Press(window->x + 100, window->y + 60);
  h.Tick(600);
  CourseMapPlot(map, 4, 0, 24, 31);
  h.Move(window->x + 120, window->y + 90);
  h.Tick();
  h.Release(window->x + 120, window->y + 90);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Plot(3, 0, 120, 90)});
}

TEST_F(CourseMapTest, EditModeFollowsTheServerAndTheWindowAsksToLeaveItOnClose) {
  ASSERT_NE(window->editToggle, nullptr);
  h.Click(window->x + window->editToggle->x + 2, window->y + 7);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Plot(6, 0, 0, 0)});
  EXPECT_EQ(window->editToggle->currentFrame, 0);  // it shows the server's answer only
  EXPECT_EQ(window->clearButton->visible, 0);
  CourseMapPlot(map, 7, 1, 0, 0);
  EXPECT_EQ(window->editMode, 1);
  EXPECT_EQ(window->editToggle->currentFrame, 1);
  EXPECT_EQ(window->clearButton->visible, 1);
  CourseMapPlot(map, 8, 0, 0, 0);
  EXPECT_EQ(Journal().back(), "Request to edit denied.");
  Pins({{50, 50}});
  h.Click(window->x + window->clearButton->x + 2, window->y + window->clearButton->y + 2);
  EXPECT_EQ(map->pointCount, 0);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Plot(5, 0, 0, 0)});
  delete window;
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Plot(6, 0, 0, 0)});
}

TEST_F(CourseMapTest, TwoWindowsOfOneMapCloseInEitherOrder) {
  for (bool olderFirst : {true, false}) {
    SCOPED_TRACE(olderFirst ? "older first" : "newer first");
    CGumpManager::ResetForTests();
    OpenCourseMap(map, kArt, 0, 0, 5120, 4096, 200, 150);
    auto* older = dynamic_cast<CCourseGump*>(CGumpManager::Head());
    OpenCourseMap(map, kArt, 0, 0, 5120, 4096, 200, 150);
    auto* newer = dynamic_cast<CCourseGump*>(CGumpManager::Head());
    ASSERT_NE(older, newer);
    EXPECT_EQ(map->courseGump, newer);
    delete (olderFirst ? older : newer);
    EXPECT_EQ(map->courseGump, olderFirst ? newer : nullptr);
    CCourseGump* left = olderFirst ? newer : older;
    // A server edit reaches the window only through the map's link.
    CourseMapPlot(map, 1, 0, 60, 60);
    EXPECT_EQ(map->pointCount, olderFirst ? 1 : 0);
    ASSERT_TRUE(IsLiveObject(left));
    delete left;
    EXPECT_EQ(map->courseGump, nullptr);
    map->EditPoints(5, 0, 0, 0);
  }
  // The map going closes every window of it, the older one too.
  CGumpManager::ResetForTests();
  OpenCourseMap(map, kArt, 0, 0, 5120, 4096, 200, 150);
  OpenCourseMap(map, kArt, 0, 0, 5120, 4096, 200, 150);
  map->Release();
  int left = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) left += g->IsCourseGump();
  EXPECT_EQ(left, 0);
  ExpectWorldConsistent("after the map went");
}

}  // namespace
