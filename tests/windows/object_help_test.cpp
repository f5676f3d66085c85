// The object help popup as the help text's route opens it: centred on the pointer, drawn (a
// golden), one at a time (kept or replaced), sticky at its remembered place, dragged by its text
// with the place remembered, closed when the pointer leaves it or by a right click, scrolled by
// its arrows; and the first text on an English client turning popups off.
#include <gtest/gtest.h>

#include <string>

#include "core/language_manager.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"
#include "gump/desktop_state.h"
#include "tests/gump/text_controls_fixture.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "windows/object_help_gump.h"
#include "windows/reading_window_calls.h"

namespace {

CObjectHelpGump* Popup() { return static_cast<CObjectHelpGump*>(CGumpManager::HelpTextGump()); }

int TopLevelCount() {
  int n = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) ++n;
  return n;
}

std::u16string LineText(CObjectHelpGump* p) { return p->Box()->Lines().empty() ? u"" : p->Box()->Lines().front().text; }

class ObjectHelpTest : public texttest::TextControlsTest {
 protected:
  void SetUp() override {
    TextControlsTest::SetUp();
    using gumptest::Harness;
    Harness::SolidArt(ChatScrollBar::kUpArt, 15, 20, 0x1111);
    Harness::SolidArt(ChatScrollBar::kUpPressedArt, 15, 20, 0x1112);
    Harness::SolidArt(ChatScrollBar::kDownArt, 15, 20, 0x2222);
    Harness::SolidArt(ChatScrollBar::kDownPressedArt, 15, 20, 0x2223);
    Harness::SolidArt(ChatScrollBar::kThumbArt, 15, 16, 0x3333);
    Harness::SolidArt(ChatScrollBar::kTrackArt, 15, 10, 0x4444);
    Harness::SolidArt(2700, 8, 6, 0x5555);
    Harness::SolidArt(2701, 6, 8, 0x6666);
    CObjectHelpGump::ResetForTests();
    DesktopState::ResetForTests();
    Config().popupHelpConfigured = true;  // as the sample's ks.cfg line: the language leaves it alone
    Config().popupHelpEnabled = true;
    Config().popupHelpTextFont = 1;
    Config().popupHelpTextColor = 0x7FFF;
  }
  void TearDown() override {
    CObjectHelpGump::ResetForTests();
    DesktopState::ResetForTests();
    LanguageManager::ResetForTests();
    TextControlsTest::TearDown();
  }
  // A help text arriving while the pointer rests at (x, y).
  void Arrive(int px, int py, const std::u16string& text) {
    h.Move(px, py);
    ReadingCalls().ObjectHelpArrived(nullptr, text);
  }
};

TEST_F(ObjectHelpTest, ATextOpensThePopupCentredOnThePointerAndItIsDrawn) {
  Arrive(300, 200, u"A book you can write in.");
  CObjectHelpGump* p = Popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CGumpManager::Head(), p) << "a top-level gump, in front";
  EXPECT_EQ(p->parent, nullptr);
  EXPECT_EQ(p->x, 300 - 80);
  EXPECT_EQ(p->y, 200 - 50);
  EXPECT_EQ(p->width, 160);
  EXPECT_EQ(p->height, 100);
  ASSERT_EQ(p->Box()->LineCount(), 1);
  EXPECT_EQ(LineText(p), u"A book you can write in.");
  EXPECT_EQ(p->Box()->Lines().front().colour, 0x7FFF);
  EXPECT_EQ(p->Box()->ScrollPos(), 0);

  // Drawn among the gumps: borders, bar and the wrapped text in the help colour.
  const std::vector<uint16_t>& screen = gumptest::Harness::Frame();
  const int screenW = gumpsvc::Get().backBuffer().width;
  golden::Image drawn{p->width, p->height, {}};
  for (int y = 0; y < p->height; ++y)
    for (int x = 0; x < p->width; ++x) drawn.pixels.push_back(screen[(p->y + y) * screenW + p->x + x]);
  const std::string path = testenv::SourceDir() + "/tests/windows/golden/object_help.png";
  EXPECT_EQ(golden::CompareWithGolden(path, drawn, testenv::MakeScratchFolder("golden") + "/object_help.png"), "");

  delete p;
  EXPECT_EQ(Popup(), nullptr) << "the destructor forgets it";
  EXPECT_EQ(TopLevelCount(), 0);
}

TEST_F(ObjectHelpTest, ASecondTextIsDroppedOrReplacesThePopup) {
  struct Case {
    bool persistent;
    const char16_t* shown;
    int x;
  } cases[] = {{true, u"first", 300 - 80}, {false, u"second", 310 - 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.persistent ? "persistent" : "not persistent");
    Config().popupHelpPersistant = c.persistent;
    Arrive(300, 200, u"first");
    ASSERT_NE(Popup(), nullptr);
    const int before = TopLevelCount();
    Arrive(310, 210, u"second");
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(LineText(Popup()), c.shown);
    EXPECT_EQ(Popup()->x, c.x);
    EXPECT_EQ(TopLevelCount(), before) << "one popup at a time";
    delete Popup();
  }
}

TEST_F(ObjectHelpTest, TheFirstTextOnAnEnglishClientOrPopupsOffOpenNothing) {
  // Not settled by ks.cfg: the first text asks the language, which is English here.
  Config().popupHelpConfigured = false;
  Config().popupHelpEnabled = true;
  Arrive(300, 200, u"english");
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_FALSE(Config().popupHelpEnabled) << "popups stay off until the client restarts";
  // Asked only once: turned on again (the options window), the next text opens.
  Config().popupHelpEnabled = true;
  Arrive(300, 200, u"later");
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(LineText(Popup()), u"later");
  delete Popup();

  Config().popupHelpEnabled = false;
  Arrive(300, 200, u"off");
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(TopLevelCount(), 0);
}

TEST_F(ObjectHelpTest, LeavingClosesItUnlessStickyAndStickyOpensAtTheRememberedPlace) {
  Arrive(300, 200, u"a text");
  ASSERT_NE(Popup(), nullptr);
  h.Move(305, 205);
  h.Tick();
  ASSERT_NE(Popup(), nullptr) << "the pointer still on it";
  h.Move(20, 400);
  h.Tick();
  EXPECT_EQ(Popup(), nullptr) << "the pointer left it";
  EXPECT_EQ(TopLevelCount(), 0);

  Config().popupHelpSticky = true;
  DesktopState::Instance().objectHelpX = 40;
  DesktopState::Instance().objectHelpY = 60;
  Arrive(300, 200, u"sticky");
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->x, 40);
  EXPECT_EQ(Popup()->y, 60);
  h.Move(500, 400);
  h.Tick();
  ASSERT_NE(Popup(), nullptr) << "a sticky popup stays when the pointer leaves";
  // A right click inside closes it.
  h.RPress(50, 70);
  h.RRelease(50, 70);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(TopLevelCount(), 0);

  // Nothing remembered yet: at the pointer.
  DesktopState::ResetForTests();
  Arrive(300, 200, u"sticky, first run");
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->x, 300);
  EXPECT_EQ(Popup()->y, 200);
}

TEST_F(ObjectHelpTest, DraggedByItsTextItsPlaceIsRemembered) {
  Arrive(300, 200, u"drag me");
  CObjectHelpGump* p = Popup();
  ASSERT_NE(p, nullptr);
  const int tx = p->x + 100, ty = p->y + 40;  // on the text box
  h.Move(tx, ty);
  h.Press(tx, ty);
  ASSERT_NE(MouseManager::Capture(), nullptr);
  h.Move(tx + 30, ty + 20);
  h.Tick();
  h.Move(tx - 200, ty + 120);
  h.Tick();
  h.Release(tx - 200, ty + 120);
  ASSERT_EQ(Popup(), p) << "held by its text, the popup goes with the pointer";
  EXPECT_EQ(p->x, 220 - 200);
  EXPECT_EQ(p->y, 150 + 120);
  EXPECT_EQ(DesktopState::Instance().objectHelpX, p->x);
  EXPECT_EQ(DesktopState::Instance().objectHelpY, p->y);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  // Released, it no longer follows.
  h.Move(tx - 190, ty + 130);
  h.Tick();
  ASSERT_EQ(Popup(), p);
  EXPECT_EQ(p->x, 20);
}

TEST_F(ObjectHelpTest, ALongTextScrollsByItsArrowsAndTheThumbFollows) {
  std::u16string text;
  for (int i = 0; i < 30; ++i) text += u"word ";
  Arrive(300, 200, text);
  CObjectHelpGump* p = Popup();
  ASSERT_NE(p, nullptr);
  ChatTextBox* box = p->Box();
  ASSERT_GT(box->ScrollRange(), 18) << "the wrapped text is taller than the box";
  EXPECT_EQ(box->ScrollPos(), 0) << "opens at its first row";
  const int thumbY = p->Bar()->thumb->y;
  // The down arrow at the bar's bottom.
  const int ax = p->x + p->Bar()->x + 5, ay = p->y + p->Bar()->y + p->Bar()->height - 5;
  h.Move(ax, ay);
  h.Click(ax, ay);
  EXPECT_EQ(box->ScrollPos(), 18);
  EXPECT_GT(p->Bar()->thumb->y, thumbY);
}

}  // namespace
