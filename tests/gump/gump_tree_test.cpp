// The gump tree: linking, hit search through children and pages, and the pointers a dying gump
// clears (walks, capture, focus).
#include <gtest/gtest.h>

#include <limits>

#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"

namespace {

class GumpTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGumpManager::ResetForTests();
    MouseManager::ResetForTests();
  }
  void TearDown() override { CGumpManager::ResetForTests(); }
};

CGump* NewTopLevel(int x, int y, int w, int h) {
  auto* g = new CGump(x, y, nullptr, nullptr, 1, w, h);
  g->AddGump(nullptr);
  return g;
}

TEST_F(GumpTreeTest, HitSearchFindsTheFrontMostVisibleChildOnTheShownPage) {
  CGump* window = NewTopLevel(100, 100, 200, 200);
  auto* pageTwo = new CGump(10, 10, window, nullptr, 1, 50, 50);
  pageTwo->page = 2;
  pageTwo->AddGump(window);
  auto* everyPage = new CGump(10, 10, window, nullptr, 1, 20, 20);
  everyPage->AddGump(window);
  window->page = 1;
  EXPECT_EQ(CGumpManager::GetGumpAt(115, 115), everyPage);
  EXPECT_EQ(CGumpManager::GetGumpAt(140, 140), window);  // the page-2 child is not shown
  window->page = 2;
  EXPECT_EQ(CGumpManager::GetGumpAt(140, 140), pageTwo);
  window->visible = 0;
  EXPECT_EQ(CGumpManager::GetGumpAt(115, 115), nullptr);
}

// A server may place a window anywhere: converting points to and from its corner, and its screen
// rectangle, stay within the int range and the hit search finds nothing out there.
TEST_F(GumpTreeTest, AWindowAtTheEndsOfTheIntRangeConvertsPointsWithinIt) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    int x, y;
    int pointX, pointY, wantX, wantY;  // a screen point and its place in the window
  } cases[] = {
      {kMax, kMax, -500, -500, kMin, kMin},
      {kMin, kMin, 500, 500, kMax, kMax},
      {kMax - 10, 0, 0, 5, -(kMax - 10), 5},
  };
  for (const auto& c : cases) {
    CGumpManager::ResetForTests();
    CGump* window = NewTopLevel(c.x, c.y, 200, 200);
    auto* child = new CGump(kMax, kMax, window, nullptr, 1, 20, 20);
    child->AddGump(window);
    int px = c.pointX, py = c.pointY;
    window->ScreenToGumpCoords(px, py);
    EXPECT_EQ(px, c.wantX) << c.x;
    EXPECT_EQ(py, c.wantY) << c.y;
    const ScreenRect r = window->ScreenRectOf();
    EXPECT_LE(r.left, r.right);
    EXPECT_LE(r.top, r.bottom);
    EXPECT_EQ(CGumpManager::GetGumpAt(c.pointX, c.pointY), nullptr) << c.x;
  }
}

// Deletes itself and the next gump from inside its own Update.
struct SelfDeleting : CGump {
  SelfDeleting(int* updates, CGump** victim) : CGump(0, 0, nullptr, nullptr, 0, 10, 10), updates_(updates), victim_(victim) {}
  void Update() override {
    ++*updates_;
    if (*victim_) {
      CGump* v = *victim_;
      *victim_ = nullptr;
      delete v;
    }
    delete this;
  }
  int* updates_;
  CGump** victim_;
};

struct Counting : CGump {
  explicit Counting(int* updates) : CGump(0, 0, nullptr, nullptr, 0, 10, 10), updates_(updates) {}
  void Update() override { ++*updates_; }
  int* updates_;
};

TEST_F(GumpTreeTest, UpdateWalkSurvivesAGumpDeletingItselfAndItsNeighbour) {
  int updates = 0;
  auto* last = new Counting(&updates);
  last->AddGump(nullptr);
  auto* neighbour = new Counting(&updates);
  neighbour->AddGump(nullptr);
  CGump* victim = neighbour;
  auto* first = new SelfDeleting(&updates, &victim);
  first->AddGump(nullptr);
  CGumpManager::Update();
  EXPECT_EQ(updates, 2);  // the self-deleting one and the last; the neighbour died before its turn
  EXPECT_EQ(CGumpManager::Head(), last);
  EXPECT_EQ(CGumpManager::Tail(), last);
}

TEST_F(GumpTreeTest, ADyingGumpClearsTheCaptureFocusAndMouseOverPointingAtItOrItsChildren) {
  CGump* window = NewTopLevel(0, 0, 100, 100);
  auto* field = new CGump(5, 5, window, nullptr, 0, 30, 10);
  field->AddGump(window);
  MouseManager::SetCapture(window);
  CGumpManager::SetFocus(field);
  CGumpManager::MouseOnGump() = field;
  delete window;
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
  EXPECT_EQ(CGumpManager::MouseOnGump(), nullptr);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
  // A dead gump is refused as capture.
  MouseManager::SetCapture(window);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

TEST_F(GumpTreeTest, TooltipFallsBackToTheArtId) {
  CGump g;
  g.artId = 2600;
  EXPECT_EQ(g.GetTooltipId(0, 0), 2600);
  g.artId = -1;
  EXPECT_EQ(g.GetTooltipId(0, 0), -1);
}

}  // namespace
