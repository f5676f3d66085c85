// The window manager and the gump base class: modal boxes, capture, focus, moving, clamping,
// minimising and the container cascade.
#include <gtest/gtest.h>

#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::NewWindow;

// Records what reaches it.
struct Probe : CGump {
  Probe(int x, int y, int w, int h) : CGump(x, y, nullptr, nullptr, 1, w, h) {}
  // The override replaces the base handler, so a press on a probe does nothing but count and keep
  // its position.
  void HandleLButtonDown(int px, int py) override {
    ++downs;
    lastX = px;
    lastY = py;
  }
  // By default a release leaves the capture alone. Only with releaseOnUp set does the gump end it
  // from inside its own handler, which is how the capture test makes a gump let go.
  void HandleLButtonUp(int, int) override {
    ++ups;
    if (releaseOnUp) MouseManager::SetCapture(nullptr);
  }
  void HandleRButtonUp(int, int) override { ++rightUps; }
  // The count goes through a pointer to the test's own variable, because the test reads it after
  // the probe has been deleted.
  void OnFocusLost() override {
    if (focusLost) ++*focusLost;
  }
  int downs = 0, ups = 0, rightUps = 0, lastX = 0, lastY = 0;
  bool releaseOnUp = false;
  int* focusLost = nullptr;
};

// Without a parent the probe becomes a top-level window, placed in front of the ones added before
// it. With a parent its x and y are relative to that parent.
Probe* NewProbe(int x, int y, int w, int h, CGump* parent = nullptr) {
  auto* p = new Probe(x, y, w, h);
  p->AddGump(parent);
  return p;
}

class WindowManagerTest : public GumpTest {};

TEST_F(WindowManagerTest, WithAModalBoxOnlyTheBoxAndItsChildrenAreFound) {
  Probe* behind = NewProbe(0, 0, 640, 480);
  Probe* box = NewProbe(200, 200, 100, 50);
  // Relative to the box at (200, 200) the button covers 210 to 229 across and 210 to 219 down. So
  // (215, 215) finds the button and (250, 240) finds only the box around it.
  Probe* button = NewProbe(10, 10, 20, 10, box);
  CGumpManager::Modal() = box;
  EXPECT_EQ(CGumpManager::GetGumpAt(50, 50), nullptr);
  EXPECT_EQ(CGumpManager::GetGumpAt(250, 240), box);
  EXPECT_EQ(CGumpManager::GetGumpAt(215, 215), button);
  h.Click(50, 50);
  EXPECT_EQ(behind->downs, 0);
  EXPECT_EQ(MouseManager::GetRButtonTarget(50, 50), nullptr);
  // Deleting the box must also clear the modal pointer. Otherwise lookups would stay limited to a
  // gump that no longer exists, and the window behind could not be found again.
  delete box;
  EXPECT_EQ(CGumpManager::Modal(), nullptr);
  EXPECT_EQ(CGumpManager::GetGumpAt(50, 50), behind);
}

TEST_F(WindowManagerTest, TheCaptureStaysUntilItsGumpReleasesItOrDies) {
  Probe* a = NewProbe(0, 0, 100, 100);
  Probe* b = NewProbe(300, 300, 100, 100);
  h.Press(10, 20);
  EXPECT_EQ(a->lastX, 10);
  h.Release(10, 20);
  EXPECT_EQ(MouseManager::Capture(), a);  // a release does not end the capture
  h.Press(350, 350);                      // so the next press still goes to a
  EXPECT_EQ(a->downs, 2);
  EXPECT_EQ(b->downs, 0);
  EXPECT_EQ(a->lastX, 350);  // in a's coordinates
  a->releaseOnUp = true;
  h.Release(350, 350);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  // With no capture left, the press goes by position again. The point (350, 350) lies in b, which
  // covers 300 to 399 on both axes, so b takes the press and the capture. Deleting b then has to
  // clear the capture.
  h.Press(350, 350);
  EXPECT_EQ(b->downs, 1);
  delete b;
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

TEST_F(WindowManagerTest, FocusLostRunsOnReleaseButNotWhileAParentDeletesItsChildren) {
  int lost = 0;
  Probe* window = NewProbe(0, 0, 100, 100);
  Probe* field = NewProbe(5, 5, 30, 10, window);
  field->focusLost = &lost;
  Probe* other = NewProbe(200, 0, 50, 50);
  CGumpManager::SetFocus(field);
  CGumpManager::SetFocus(other);  // focus moves: the old one's focus-lost runs
  EXPECT_EQ(lost, 1);
  CGumpManager::SetFocus(field);
  // The field still has the focus when its parent deletes it. The focus pointer is cleared, but
  // the focus-lost handler does not run, so the count stays at 1.
  delete window;
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
}

TEST_F(WindowManagerTest, RaisingMovesAGumpToTheFrontOfItsList) {
  // Both windows cover the same pixels, so only their order in the list decides which one is
  // found.
  Probe* back = NewProbe(0, 0, 100, 100);
  Probe* front = NewProbe(0, 0, 100, 100);
  EXPECT_EQ(CGumpManager::GetGumpAt(5, 5), front);
  back->BringToFront();
  EXPECT_EQ(CGumpManager::Head(), back);
  EXPECT_EQ(CGumpManager::Tail(), front);
  EXPECT_EQ(CGumpManager::GetGumpAt(5, 5), back);
}

TEST_F(WindowManagerTest, MovingWithClampKeepsPartOfTheGumpOnTheScreen) {
  struct Case {
    // On the 640 pixel wide screen a 30 pixel gump stops at 640 - 30 = 610, so 0 + 700 ends there.
    // A move to -100 stops at 0, and 100 + 20 = 120 is within the limits and stays as it is.
    int startX, dx, wantX;
  } cases[] = {{0, 700, 610}, {0, -100, 0}, {100, 20, 120}};
  for (const Case& c : cases) {
    CGump* g = NewWindow(c.startX, 10, 30, 30);
    g->MoveGump(c.dx, 0);
    EXPECT_EQ(g->x, c.wantX) << c.startX << "+" << c.dx;
    delete g;
  }
}

TEST_F(WindowManagerTest, MinimisedGumpsFillTheGridColumnByColumn) {
  Config().autoArrangeMinimized = true;
  CGump* g[3];
  for (CGump*& each : g) {
    each = NewWindow(300, 300, 50, 50);
    each->Minimize();
  }
  // Cells start at (16, 16) and lie 64 pixels apart down the column: 16, 80, 144.
  EXPECT_EQ(g[0]->x, 16);
  EXPECT_EQ(g[0]->y, 16);
  EXPECT_EQ(g[1]->y, 80);
  EXPECT_EQ(g[2]->y, 144);
  g[1]->Restore();
  EXPECT_EQ(g[1]->x, 300);
  // Restoring the second gump emptied the cell at y 80. The next minimised gump takes that first
  // free cell instead of going on below 144.
  CGump* next = NewWindow(0, 0, 10, 10);
  next->Minimize();
  EXPECT_EQ(next->y, 80);  // the freed cell
}

TEST_F(WindowManagerTest, AFullGridSendsTheGumpToTheCornerAndThereAreThirtySixCells) {
  Config().autoArrangeMinimized = true;
  for (int i = 0; i < 36; ++i) NewWindow(0, 0, 10, 10)->Minimize();
  EXPECT_EQ(MinimizedGrid::Count(), 36);
  CGump* extra = NewWindow(300, 300, 10, 10);
  extra->Minimize();
  EXPECT_EQ(extra->x, 0);
  EXPECT_EQ(extra->y, 0);
}

TEST_F(WindowManagerTest, DestroyingARestoredGumpFreesOnlyItsOwnCell) {
  Config().autoArrangeMinimized = true;
  CGump* a = NewWindow(300, 300, 10, 10);
  a->Minimize();  // takes (16, 16)
  a->Restore();   // frees it, remembers it
  CGump* b = NewWindow(300, 300, 10, 10);
  b->Minimize();  // takes (16, 16) now
  EXPECT_EQ(b->y, 16);
  delete a;  // must not free b's cell
  EXPECT_TRUE(MinimizedGrid::Holds(16, 16));
  CGump* c = NewWindow(0, 0, 10, 10);
  // The cell at y 16 still belongs to b, so c gets the next one at y 80. Had deleting a freed the
  // cell, c would have landed on top of b.
  c->Minimize();
  EXPECT_EQ(c->y, 80);
}

TEST_F(WindowManagerTest, ContainersCascadeAndEachAxisWrapsByItself) {
  Config().offsetGumps = true;
  // The height of 300 is chosen so that only the y axis runs out of room within ten windows.
  gumptest::Harness::SolidArt(60, 100, 300, 0x7FFF);
  CGump* first = CGumpManager::OpenGump(nullptr, 60, nullptr, true);
  CGump* second = CGumpManager::OpenGump(nullptr, 60, nullptr, true);
  EXPECT_EQ(first->x, 32);
  EXPECT_EQ(second->x, 48);
  EXPECT_EQ(second->y, 48);
  // The tenth window would reach y 176 + 300 >= 480 - 16: the y axis wraps alone.
  CGump* g = nullptr;
  // Window n opens at 16 + 16 * n, so these eight are numbers three to ten. The ninth still fits,
  // as 160 + 300 = 460 is below 464. The tenth has x = 176 with room to spare, while its y starts
  // over at 16.
  for (int i = 0; i < 8; ++i) g = CGumpManager::OpenGump(nullptr, 60, nullptr, true);
  EXPECT_EQ(g->x, 176);
  EXPECT_EQ(g->y, 16);
}

TEST_F(WindowManagerTest, APlainWindowShowsItsArtAndIsHitWhereTheArtIs) {
  // The second of the four pixels is 0, which is transparent, so (637, 0) misses the window
  // although it lies inside its rectangle. The window itself opens against the right edge: 640 - 4
  // = 636.
  gumptest::PutGumpArt(1234, 4, 1, {0x7FFF, 0, 0x7FFF, 0x7FFF});
  CGump* g = CGumpManager::OpenGump(1234);
  EXPECT_EQ(g->x, 636);
  EXPECT_EQ(CGumpManager::GetGumpAt(636, 0), g);
  EXPECT_EQ(CGumpManager::GetGumpAt(637, 0), nullptr);
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(636, 0), 0x7FFF);
}

TEST_F(WindowManagerTest, CloseDisposableSparesWhatIsNotDisposable) {
  struct Keeper : CGump {
    Keeper() : CGump(0, 0, nullptr, nullptr, 1, 10, 10) {}
    int IsDisposable() const override { return 0; }
  };
  auto* keep = new Keeper;
  keep->AddGump(nullptr);
  NewWindow(0, 0, 10, 10);
  NewWindow(0, 0, 10, 10);
  CGumpManager::CloseDisposableGumps();
  // Head and tail being the same gump proves that both plain windows have left the list.
  EXPECT_EQ(CGumpManager::Head(), keep);
  EXPECT_EQ(CGumpManager::Tail(), keep);
}

TEST(ContainerTablesTest, ArtAndAreaLookUps) {
  EXPECT_EQ(GetContainerGumpId(0xE76), 61);
  EXPECT_EQ(GetContainerGumpId(0xE3D), 68);
  EXPECT_EQ(GetContainerGumpId(0xA40), 81);
  EXPECT_EQ(GetContainerGumpId(0x1234), 9);
  ScreenRect r;
  GetContainerItemArea(74, r);
  EXPECT_EQ(r.top, 105);
  GetContainerItemArea(5, r);
  EXPECT_EQ(r.right, 200);
}

}  // namespace
