// The gump tree: linking, hit search through children and pages, and the pointers a dying gump
// clears (walks, capture, focus).
#include <gtest/gtest.h>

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
