// The chat-style controls: the text box's scrolling, recycling, edit line and list behaviour, the
// scroll bar's track presses, the drop-down pane's size and life, and the borders' forwarding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/chat_border.h"
#include "gump/chat_pane.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"
#include "gump/mouse_manager.h"
#include "tests/gump/text_controls_fixture.h"

namespace {

using texttest::RecordingWindow;

class ChatControlsTest : public texttest::TextControlsTest {
 protected:
  void SetUp() override {
    TextControlsTest::SetUp();
    gumptest::Harness::SolidArt(ChatScrollBar::kUpArt, 15, 20, 0x1111);
    gumptest::Harness::SolidArt(ChatScrollBar::kUpPressedArt, 15, 20, 0x1112);
    gumptest::Harness::SolidArt(ChatScrollBar::kDownArt, 15, 20, 0x2222);
    gumptest::Harness::SolidArt(ChatScrollBar::kDownPressedArt, 15, 20, 0x2223);
    gumptest::Harness::SolidArt(ChatScrollBar::kThumbArt, 15, 16, 0x3333);
    gumptest::Harness::SolidArt(ChatScrollBar::kTrackArt, 15, 10, 0x4444);
    gumptest::Harness::SolidArt(ChatPane::kAcrossArt, 8, 6, 0x5555);
    gumptest::Harness::SolidArt(ChatPane::kDownArt, 6, 8, 0x6666);
    window = new RecordingWindow(100, 100, 300, 300);
  }
  // A box of three 18-pixel rows at (10, 10) in the window.
  ChatTextBox* Box(bool wrap = false, bool list = false, int maxLines = 100) {
    auto* box = new ChatTextBox(window, wrap, list, maxLines, 7, 0);
    box->SetRect(10, 10, 120, 54);
    return box;
  }
  static void Add(ChatTextBox* box, const std::u16string& text) { box->AddLine(text.c_str(), 0x7FFF, 0, -1, -1, nullptr); }
  static std::string TopLine(ChatTextBox* box) {
    const ChatLine* l = box->LineAt(5, 1);
    return l ? RecordingWindow::Narrow(l->text.c_str()) : "(none)";
  }
  RecordingWindow* window = nullptr;
};

TEST_F(ChatControlsTest, TheBoxFollowsNewLinesOnlyWhileScrolledToTheBottom) {
  ChatTextBox* box = Box();
  for (int i = 0; i < 5; ++i) Add(box, u"line" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
  EXPECT_EQ(box->ScrollRange(), 5 * 18 - 54);
  EXPECT_EQ(box->ScrollPos(), box->ScrollRange());
  EXPECT_EQ(TopLine(box), "line2") << "the newest three lines show";
  EXPECT_EQ(window->calls.back(), "scrolled 36/36 box 7");

  Add(box, u"line5");
  EXPECT_EQ(box->ScrollPos(), 54);
  EXPECT_EQ(TopLine(box), "line3");

  box->SetScrollPos(0);
  Add(box, u"line6");
  EXPECT_EQ(box->ScrollPos(), 0) << "scrolled up, the view stays";
  EXPECT_EQ(box->ScrollRange(), 72);
  EXPECT_EQ(TopLine(box), "line0");

  // Arrows keep within 0 .. range.
  box->ScrollLine(false);
  EXPECT_EQ(box->ScrollPos(), 0);
  for (int i = 0; i < 10; ++i) box->ScrollLine(true);
  EXPECT_EQ(box->ScrollPos(), 72);
  box->ScrollToFraction(1, 2);
  EXPECT_EQ(box->ScrollPos(), 36);
}

TEST_F(ChatControlsTest, AFullBoxDropsItsOldestLineAndKeepsTheView) {
  ChatTextBox* box = Box(false, false, 2048);
  for (int i = 0; i < 2048; ++i) {
    const std::string name = "l" + std::to_string(i);
    Add(box, std::u16string(name.begin(), name.end()));
  }
  ASSERT_EQ(box->LineCount(), 2048);
  box->SetScrollPos(18 * 100);
  EXPECT_EQ(TopLine(box), "l100");
  Add(box, u"new");
  EXPECT_EQ(box->LineCount(), 2048);
  EXPECT_EQ(RecordingWindow::Narrow(box->Lines().front().text.c_str()), "l1");
  EXPECT_EQ(TopLine(box), "l100") << "the lines in view stay in view";

  // At the bottom it follows the new line.
  box->SetScrollPos(box->ScrollRange());
  Add(box, u"newer");
  EXPECT_EQ(box->ScrollPos(), box->ScrollRange());
  const ChatLine* bottom = box->LineAt(5, 53);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(RecordingWindow::Narrow(bottom->text.c_str()), "newer");
}

TEST_F(ChatControlsTest, TheEditLineKeepsItsCaretInsideTheText) {
  struct Case {
    const char* name;
    std::u16string text;
    int caret;
    int key;
    std::u16string wantText;
    int wantCaret;
  };
  const std::vector<Case> cases = {
      {"backspace at 0 does nothing", u"abc", 0, 8, u"abc", 0},
      {"backspace takes the character before", u"abc", 2, 8, u"ac", 1},
      {"delete at the end does nothing", u"abc", 3, 0xE02E, u"abc", 3},
      {"delete takes the character at the caret", u"abc", 1, 0xE02E, u"ac", 1},
      {"home", u"abc", 2, 0xE024, u"abc", 0},
      {"up is home", u"abc", 2, 0xE026, u"abc", 0},
      {"end", u"abc", 1, 0xE023, u"abc", 3},
      {"down is end", u"abc", 1, 0xE028, u"abc", 3},
      {"left at 0 stays", u"abc", 0, 0xE025, u"abc", 0},
      {"right at the end stays", u"abc", 3, 0xE027, u"abc", 3},
      {"right", u"abc", 1, 0xE027, u"abc", 2},
      {"a typed character goes in at the caret", u"abc", 1, 'x', u"axbc", 2},
      {"a character without a glyph is ignored", u"abc", 1, 0x1234, u"abc", 1},
      {"tab is ignored", u"abc", 1, 9, u"abc", 1},
      {"an editing code without a glyph is ignored", u"abc", 1, 0xE021, u"abc", 1},
      {"a line of 1,022 takes one more", std::u16string(1022, u'a'), 1022, 'b', std::u16string(1022, u'a') + u"b", 1023},
      {"a line of 1,023 takes no more", std::u16string(1023, u'a'), 1023, 'b', std::u16string(1023, u'a'), 1023},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatTextBox* box = Box();
    Add(box, c.text);
    box->CaretToEnd();
    for (int i = static_cast<int>(c.text.size()); i > c.caret; --i) box->HandleKey(0xE025);
    ASSERT_EQ(box->Caret(), c.caret);
    box->HandleKey(c.key);
    EXPECT_EQ(std::u16string(box->GetEditText()), c.wantText);
    EXPECT_EQ(box->Caret(), c.wantCaret);
    delete box;
  }
}

TEST_F(ChatControlsTest, EnterHandsTheLineToTheWindowWhichMayKeepItAsItIs) {
  ChatTextBox* box = Box();
  box->AddLine(u"hello", 0x1234, 0x0F0F, 1, 2, nullptr);
  box->CaretToEnd();
  window->acceptLines = 0;
  box->HandleKey(13);
  EXPECT_EQ(window->Calls("send"), std::vector<std::string>{"send hello"});
  EXPECT_EQ(box->LineCount(), 1) << "refused: the edit line stays as it is";
  EXPECT_EQ(std::u16string(box->GetEditText()), u"hello");

  window->acceptLines = 1;
  box->HandleKey(13);
  ASSERT_EQ(box->LineCount(), 2) << "taken: the old line stays as history";
  EXPECT_EQ(std::u16string(box->GetEditText()), u"");
  EXPECT_EQ(box->Caret(), 0);
  const ChatLine& edit = box->Lines().back();
  EXPECT_EQ(edit.colour, 0x1234);
  EXPECT_EQ(edit.highlightColour, 0x0F0F);
  EXPECT_EQ(edit.highlightStart, 1);
  EXPECT_EQ(edit.highlightEnd, 2);
}

TEST_F(ChatControlsTest, ATextEndingInADollarIsSubmittedWithoutIt) {
  ChatTextBox* box = Box();
  Add(box, u"say ");
  box->CaretToEnd();
  box->AppendEditText(u"hi$");
  EXPECT_EQ(window->Calls("send"), std::vector<std::string>{"send say hi"});
  box->SetEditText(u"plain");
  EXPECT_EQ(window->Calls("send").size(), 1u) << "no dollar, no submission";
  EXPECT_EQ(std::u16string(box->GetEditText()), u"plain");
  EXPECT_EQ(box->MeasureText(), 5 * 6 + 4);
  box->SetEditText(u"");
  EXPECT_EQ(box->MeasureText(), 0);
}

TEST_F(ChatControlsTest, AListShowsTheLineUnderTheMouseInvertedAndReportsItOnRelease) {
  ChatTextBox* box = Box(false, true);
  Add(box, u"alpha");
  Add(box, u"beta");
  Add(box, u"gamma");
  box->SetScrollPos(0);
  // The window is at (100, 100), the box at (10, 10) in it: the second row is y 128 to 145.
  h.Move(150, 130);
  box->Redraw();
  const FrameBitmap* b = box->CurrentBitmap();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(FramePixel(b, 1, 20), 0) << "outside the clip: not inverted";
  EXPECT_EQ(FramePixel(b, 60, 20), 0x7FFF) << "the row of the line under the mouse is inverted";
  EXPECT_EQ(FramePixel(b, 60, 5), 0) << "other rows are not";

  h.Press(150, 130);
  h.Release(150, 130);
  EXPECT_EQ(window->Calls("line"), std::vector<std::string>{"line beta"});
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

TEST_F(ChatControlsTest, ABoxThatIsNoListPassesTheMouseToItsWindow) {
  ChatTextBox* box = Box();
  Add(box, u"text");
  h.Press(120, 115);
  EXPECT_EQ(window->Calls("press"), std::vector<std::string>{"press 20,15"}) << "in the window's coordinates";
  box->HandleMouseDrag(3, 4);
  EXPECT_EQ(window->Calls("drag"), std::vector<std::string>{"drag 13,14"});
}

TEST_F(ChatControlsTest, AControlOfAWindowOutsideTheFamilyTellsNobody) {
  CGump* plain = gumptest::NewWindow(0, 0, 200, 200, 0x0101);
  auto* box = new ChatTextBox(plain, false, false, 10, 1, 0);
  box->SetRect(0, 0, 100, 40);
  Add(box, u"x");
  box->CaretToEnd();
  box->HandleKey(13);
  EXPECT_EQ(box->LineCount(), 2) << "no window to refuse the line: it is taken";
  auto* bar = new ChatScrollBar(plain);
  bar->HandleButtonPress(1);
  bar->HandleScroll(1, 2, nullptr);
  ChatFamilyForwardLine(box, u"nobody hears this");
}

TEST_F(ChatControlsTest, BackgroundsAreATiledArtOrAColour) {
  gumptest::Harness::SolidArt(900, 4, 4, 0x0ABC);
  auto* tiled = new ChatTextBox(window, false, false, 10, 1, -900);
  tiled->SetRect(0, 0, 10, 10);
  tiled->Redraw();
  EXPECT_EQ(FramePixel(tiled->CurrentBitmap(), 9, 9), 0x0ABC);
  auto* coloured = new ChatTextBox(window, false, false, 10, 1, 0x0123);
  coloured->SetRect(0, 0, 10, 10);
  coloured->Redraw();
  EXPECT_EQ(FramePixel(coloured->CurrentBitmap(), 5, 5), 0x0123);
  auto* missing = new ChatTextBox(window, false, false, 10, 1, -901);
  missing->SetRect(0, 0, 10, 10);
  missing->Redraw();
  EXPECT_EQ(FramePixel(missing->CurrentBitmap(), 5, 5), 0) << "an art of no width falls back to colour 0";
}

TEST_F(ChatControlsTest, WrappedLinesAreAsHighAsTheirRows) {
  ChatTextBox* box = Box(true);
  // 120 wide less 4: 19 six-pixel characters a row.
  Add(box, std::u16string(40, u'w'));
  EXPECT_EQ(box->Lines().back().height, 3 * 18);
  Add(box, u"short");
  EXPECT_EQ(box->Lines().back().height, 18);
  EXPECT_EQ(box->ScrollRange(), 4 * 18 - 54);
}

TEST_F(ChatControlsTest, PressingTheTrackAboveTheThumbRepeatsTheUpArrowWhileHeld) {
  auto* bar = new ChatScrollBar(window);
  bar->SetRect(0, 0, 200);
  bar->SetThumbPos(100, 100);
  ASSERT_GT(bar->thumb->y, 60);
  // The track between the up arrow and the thumb: window (100, 100), bar at its top-left.
  h.Move(105, 150);
  h.Press(105, 150);
  EXPECT_EQ(window->Calls("step"), std::vector<std::string>{"step 0"});
  for (int i = 0; i < 10; ++i) h.Tick();
  const std::size_t held = window->Calls("step").size();
  EXPECT_GT(held, 3u) << "it repeats while held";
  for (const std::string& s : window->Calls("step")) EXPECT_EQ(s, "step 0");
  h.Release(105, 150);
  for (int i = 0; i < 10; ++i) h.Tick();
  EXPECT_EQ(window->Calls("step").size(), held) << "and stops at the release";

  bar->SetThumbPos(0, 100);
  h.Move(105, 200);
  h.Press(105, 200);
  h.Release(105, 200);
  EXPECT_EQ(window->Calls("step").back(), "step 1") << "below the thumb: the down arrow";
}

TEST_F(ChatControlsTest, APaneIsElevenRowsAtMostAndFitsItsParent) {
  std::vector<std::u16string> items;
  for (int i = 0; i < 20; ++i) items.push_back(u"item" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  auto* pane = new ChatPane(window, items, 0);
  EXPECT_EQ(pane->height, 2 * 6 + 18 * 11);
  EXPECT_EQ(pane->width, 5 * 6 + 2 * 6 + 15 + 4);
  EXPECT_EQ(pane->box->LineCount(), 20);
  EXPECT_GT(pane->box->ScrollRange(), 0) << "it scrolls";
  EXPECT_EQ(pane->box->ScrollPos(), 0) << "the first item at the top";
  EXPECT_EQ(pane->box->Lines().front().colour, Config().chatColorMenuOption);

  // A pane wider than its parent is cut to the parent's width.
  auto* narrow = new RecordingWindow(0, 0, 40, 400);
  auto* wide = new ChatPane(narrow, {u"a very very long item"}, 0);
  EXPECT_EQ(wide->width, 40);
  narrow->width = 30;
  wide->FitToParent();
  EXPECT_EQ(wide->width, 30);

  // A chosen item goes on to the window with the pane as sender; a right release closes the pane.
  pane->box->HandleMouseMove(0, 0);
  pane->OnInputSubmit(u"itemb", pane->box);
  EXPECT_EQ(window->Calls("line"), std::vector<std::string>{"line itemb"});
  pane->HandleRButtonUp(0, 0);
  for (CGump* c = window->firstChild; c; c = c->next) EXPECT_NE(c, static_cast<CGump*>(pane));
}

TEST_F(ChatControlsTest, BordersTileTheirArtAndPassTheMouseOn) {
  auto* border = new ChatBorder(window);
  gumptest::Harness::SolidArt(700, 7, 3, 0x0707);
  border->Build(false, 700, 5, 6, 20);
  EXPECT_EQ(border->width, 20);
  EXPECT_EQ(border->height, 3);
  EXPECT_EQ(FramePixel(border->CurrentBitmap(), 19, 2), 0x0707) << "the last piece is cut at the end";
  border->Build(true, 700, 0, 0, 10);
  EXPECT_EQ(border->width, 7);
  EXPECT_EQ(border->height, 10);
  border->HandleLButtonDown(1, 2);
  EXPECT_EQ(window->Calls("press"), std::vector<std::string>{"press 1,2"});
}

TEST_F(ChatControlsTest, NameAndTextMakeOneLine) {
  ChatTextBox* box = Box();
  AddNameAndText(box, 0, u"Mirela", u"hello");
  AddNameAndText(box, 0, nullptr, nullptr);
  AddNameAndText(box, 0, u"", u"");
  ASSERT_EQ(box->LineCount(), 1);
  EXPECT_EQ(box->Lines().back().text, u"Mirela: hello");
  EXPECT_EQ(box->Lines().back().colour, Config().chatColorText);
}

}  // namespace
