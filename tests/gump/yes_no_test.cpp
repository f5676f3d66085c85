// The yes/no box: centred on the game area from its art, the question wrapped in its field and cut
// at the field's bottom, modal while it stands, left open by the close-all of disposable windows,
// its buttons running the callbacks they were given with the box.
#include <gtest/gtest.h>

#include <string>

#include "gump/button_callbacks.h"
#include "gump/gump_manager.h"
#include "gump/yes_no_gump.h"
#include "tests/gump/gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::Harness;

constexpr uint16_t kBack = 0x1234;

CGump* g_answeredBy = nullptr;
void Answer(CGump* box) {
  g_answeredBy = box;
  CloseOwnerCallback(box);
}

class YesNoTest : public GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    Harness::SolidArt(CYesNoGump::kBackgroundArt, 180, 110, kBack);
    for (int id = CYesNoGump::kNoUp; id <= CYesNoGump::kYesHover; ++id) Harness::SolidArt(id, 44, 20, 0x7C00);
    g_answeredBy = nullptr;
  }
};

TEST_F(YesNoTest, TheBoxIsCentredWrapsAndCutsItsQuestionAndIsModal) {
  CGump* behind = gumptest::NewWindow(0, 0, 640, 480, 0x0101);
  CYesNoGump* box = ShowYesNoBox(std::string(200, 'w').c_str(), &Answer, &CloseOwnerCallback, nullptr);
  EXPECT_EQ(box->x, 320 - 90);
  EXPECT_EQ(box->y, 240 - 55);
  EXPECT_EQ(CGumpManager::Modal(), box);
  // The question fills its field and stops at the field's bottom edge (row 63) and right edge.
  const FrameBitmap* b = box->FrameAt(0);
  auto at = [b](int x, int y) { return b->pixels[y * b->width + x]; };
  EXPECT_NE(at(34, 31), kBack);
  EXPECT_NE(at(34, 62), kBack) << "a line drawn up to the field's last row";
  EXPECT_EQ(at(34, 63), kBack);
  EXPECT_EQ(at(148, 31), kBack);

  // A press outside the box reaches nothing; the close-all of disposable windows leaves it.
  h.Press(5, 5);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  CGumpManager::CloseDisposableGumps();
  EXPECT_FALSE(PointerRegistry::Instance().Contains(behind));
  ASSERT_TRUE(PointerRegistry::Instance().Contains(box));

  // The yes button at (100, 75) runs the yes callback with the box, which closes it.
  const int yx = box->x + 100 + 5, yy = box->y + 75 + 5;
  h.Move(yx, yy);
  h.Press(yx, yy);
  h.Release(yx, yy);
  EXPECT_EQ(g_answeredBy, box);
  EXPECT_FALSE(PointerRegistry::Instance().Contains(box));
  EXPECT_EQ(CGumpManager::Modal(), nullptr);
}

}  // namespace
