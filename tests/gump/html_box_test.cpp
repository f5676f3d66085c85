// The HTML box as a control: editing keys with the caret, the selection and the clipboard, the
// limits of typing and pasting, links followed through the launcher and the messenger (and the
// addresses that are refused), anchors, presses that report to the window, placeholders, the
// resize drag of the GM page box, and the HTML yes/no box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/chat_scroll_bar.h"
#include "gump/gump_manager.h"
#include "gump/html_box.h"
#include "gump/html_yes_no_gump.h"
#include "gump/mouse_manager.h"
#include "gump/page_history.h"
#include "tests/gump/text_controls_fixture.h"

namespace {

using texttest::RecordingWindow;

// Drives HTML boxes in two ways: by calling their handlers directly with keys or box coordinates,
// and by sending mouse and typing input through the harness so that it has to find its way to the
// box. Effects outside a box are caught by hooks that append to vectors or count, so a test can
// compare exactly what was sent and also prove that nothing was. The hooks, the clipboard and the
// page history are global, so the fixture resets them both before and after a test. The yes/no box
// is checked through its layout and its callbacks.
class HtmlBoxTest : public texttest::TextControlsTest {
 protected:
  void SetUp() override {
    TextControlsTest::SetUp();
    PageHistory::ResetForTests();
    HTMLClipboard().clear();
    for (int i = 0; i < 9; ++i) {
      gumptest::Harness::SolidArt(3500 + i, 4, 4, 0x0842);
      gumptest::Harness::SolidArt(3000 + i, 3, 3, 0x0421);
    }
    // These pieces are 15 pixels wide, the width that the layout test below subtracts for the
    // scroll bar.
    for (int art : {250, 251, 252, 253, 254, 256}) gumptest::Harness::SolidArt(art, 15, 15, 0x1234);
    HtmlBoxHooks& a = HtmlBoxActions();
    a.openWebPage = [this](const std::string& address) { opened.push_back(address); };
    a.askPageServer = [this](const std::u16string& address) { asked.push_back(address); };
    a.targetPageCustomer = [this] { ++targeted; };
    a.pageBoxResized = [this](int w, int hgt) { resized.push_back({w, hgt}); };
    a.pageBoxMoved = [this](int x, int y) { moved.push_back({x, y}); };
    // Shift is read from the fixture's flag, so a test can press or release it between two calls,
    // even in the middle of a drag.
    gumpsvc::Get().keyDown = [this](int vk) { return vk == 0x10 && shift; };
    gumpsvc::Get().targetingActive = [] { return false; };
    window = new RecordingWindow(50, 40, 400, 300);
  }
  void TearDown() override {
    // The hooks capture this fixture, so they must be dropped before it is destroyed; otherwise a
    // global would keep calling into a dead object.
    HtmlBoxActions().ResetForTests();
    PageHistory::ResetForTests();
    HTMLClipboard().clear();
    TextControlsTest::TearDown();
  }
  // A frameless editable box at (10, 10) in the window, 200 x 100, without scroll bar.
  HTMLBox* Box(const std::u16string& text, uint32_t flags = kHtmlFrameless | kHtmlNoScrollBar) {
    auto* box = new HTMLBox(window, 9, flags, false, true);
    box->SetText(text, 0x7FFF);
    box->SetRect(10, 10, 200, 100);
    // While this is set, a press empties the text, as the placeholder test shows. Cleared here, it
    // lets tests click a box and keep its content.
    box->placeholderShown = 0;
    return box;
  }
  // Screen point of a box point.
  static std::pair<int, int> Screen(HTMLBox* box, int x, int y) {
    // The conversion writes through its arguments, so the by-value parameters serve as the result.
    box->GumpToScreenCoords(x, y);
    return {x, y};
  }
  void Click(HTMLBox* box, int x, int y) {
    auto [sx, sy] = Screen(box, x, y);
    h.Move(sx, sy);
    h.Press(sx, sy);
    h.Release(sx, sy);
  }

  RecordingWindow* window = nullptr;
  bool shift = false;
  int targeted = 0;
  std::vector<std::string> opened;
  std::vector<std::u16string> asked;
  std::vector<std::pair<int, int>> resized, moved;
};

TEST_F(HtmlBoxTest, EditingKeys) {
  struct Case {
    const char* name;
    std::u16string text;
    // The caret is the fixed end of a selection and selectionEnd the end that shift moves; either
    // may be the larger. Equal values mean no selection, and -1 in both means no caret.
    int caret, selectionEnd;
    int key;
    bool shift;
    std::u16string clipboard;
    std::u16string wantText;
    int wantCaret, wantEnd;
    std::u16string wantClipboard;
  };
  // The line feed counts as index 4, so the second line starts at 5. Down from 1 therefore lands
  // on 6 and up from 7 on 2, both keeping the column.
  const std::u16string two = u"abcd\nefgh";
  const std::vector<Case> cases = {
      {"left", u"abc", 2, 2, 0xE025, false, u"", u"abc", 1, 1, u""},
      {"left at 0 collapses a selection onto 0", u"abc", 0, 3, 0xE025, false, u"", u"abc", 0, 0, u""},
      {"shift left moves the selection end", u"abc", 2, 2, 0xE025, true, u"", u"abc", 2, 1, u""},
      {"right", u"abc", 1, 1, 0xE027, false, u"", u"abc", 2, 2, u""},
      {"right at the end collapses a selection onto the end", u"abc", 3, 0, 0xE027, false, u"", u"abc", 3, 3, u""},
      {"shift right stops at the end", u"abc", 1, 3, 0xE027, true, u"", u"abc", 1, 3, u""},
      {"home", u"abc", 2, 2, 0xE024, false, u"", u"abc", 0, 0, u""},
      {"shift end", u"abc", 1, 1, 0xE023, true, u"", u"abc", 1, 3, u""},
      {"down to the next line", two, 1, 1, 0xE028, false, u"", two, 6, 6, u""},
      {"up to the line before", two, 7, 7, 0xE026, false, u"", two, 2, 2, u""},
      {"up on the first line collapses onto the caret", two, 1, 3, 0xE026, false, u"", two, 1, 1, u""},
      {"down on the last line collapses onto the caret", two, 7, 5, 0xE028, false, u"", two, 7, 7, u""},
      {"shift down moves only the selection end", two, 1, 1, 0xE028, true, u"", two, 1, 6, u""},
      {"backspace", u"abc", 2, 2, 8, false, u"", u"ac", 1, 1, u""},
      {"backspace at 0", u"abc", 0, 0, 8, false, u"", u"abc", 0, 0, u""},
      {"backspace deletes a selection without copying", u"abcd", 1, 3, 8, false, u"x", u"ad", 1, 1, u"x"},
      {"delete", u"abc", 1, 1, 0xE02E, false, u"", u"ac", 1, 1, u""},
      {"delete at the end", u"abc", 3, 3, 0xE02E, false, u"", u"abc", 3, 3, u""},
      {"shift delete cuts a selection", u"abcd", 3, 1, 0xE02E, true, u"x", u"ad", 1, 1, u"bc"},
      {"shift delete without a selection keeps the clipboard", u"abc", 1, 1, 0xE02E, true, u"x", u"ac", 1, 1, u"x"},
      {"shift insert pastes over the selection", u"abcd", 1, 3, 0xE02D, true, u"XY", u"aXYd", 3, 3, u"XY"},
      {"shift insert before anything was cut inserts nothing", u"abc", 1, 1, 0xE02D, true, u"", u"abc", 1, 1, u""},
      {"insert without shift does nothing", u"abc", 1, 1, 0xE02D, false, u"XY", u"abc", 1, 1, u"XY"},
      {"tab inserts four spaces", u"ab", 1, 1, 9, false, u"", u"a    b", 5, 5, u""},
      {"enter inserts a line feed", u"ab", 1, 1, 13, false, u"", u"a\nb", 2, 2, u""},
      {"a typed character replaces the selection", u"abcd", 1, 3, 'x', false, u"", u"axd", 2, 2, u""},
      {"a character without a glyph is ignored", u"abc", 1, 1, 0x1234, false, u"", u"abc", 1, 1, u""},
      {"escape drops the caret", u"abc", 1, 2, 27, false, u"", u"abc", -1, -1, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HTMLBox* box = Box(c.text);
    box->caret = c.caret;
    box->selectionEnd = c.selectionEnd;
    // The clipboard is shared by all boxes, so it is set for each case; a leftover from an earlier
    // cut would change what a paste inserts.
    HTMLClipboard() = c.clipboard;
    shift = c.shift;
    box->HandleKey(c.key);
    EXPECT_EQ(box->Text(), c.wantText);
    EXPECT_EQ(box->caret, c.wantCaret);
    EXPECT_EQ(box->selectionEnd, c.wantEnd);
    EXPECT_EQ(HTMLClipboard(), c.wantClipboard);
    delete box;
  }
}

TEST_F(HtmlBoxTest, ReadOnlyAndSingleLineBoxesRefuseWhatTheyCannotTake) {
  HTMLBox* readOnly = Box(u"abc", kHtmlFrameless | kHtmlNoScrollBar | kHtmlReadOnly);
  // A caret is placed although the box is read-only, so that the refusal must come from the flag
  // and not from a missing caret.
  readOnly->caret = readOnly->selectionEnd = 1;
  for (int key : {int{'x'}, 8, 0xE02E, 13, 9}) readOnly->HandleKey(key);
  EXPECT_EQ(readOnly->Text(), u"abc");

  HTMLBox* single = Box(u"ab", kHtmlFrameless | kHtmlNoScrollBar | kHtmlSingleLine);
  single->caret = single->selectionEnd = 1;
  single->HandleKey(13);
  // There is no line below, so down leaves the caret at 1.
  single->HandleKey(0xE028);
  EXPECT_EQ(single->Text(), u"ab");
  EXPECT_EQ(single->caret, 1);

  // Typing stops once the text has passed 100 characters; a paste at 100 still goes in whole.
  HTMLBox* line = Box(std::u16string(99, u'a'), kHtmlFrameless | kHtmlNoScrollBar | kHtmlSingleLine);
  line->caret = line->selectionEnd = 99;
  // Of the five keys two are taken: at 99 and at 100 characters the limit is not yet passed, at
  // 101 it is, and the last three are dropped.
  for (int i = 0; i < 5; ++i) line->HandleKey('b');
  EXPECT_EQ(line->Text().size(), 101u);
  HTMLBox* paste = Box(std::u16string(100, u'a'), kHtmlFrameless | kHtmlNoScrollBar | kHtmlSingleLine);
  paste->caret = paste->selectionEnd = 100;
  HTMLClipboard() = u"0123456789";
  shift = true;
  paste->HandleKey(0xE02D);
  EXPECT_EQ(paste->Text().size(), 110u);
}

TEST_F(HtmlBoxTest, TabGoesToTheWindowWhenTheBoxSaysSo) {
  // The fourth argument is what differs from the boxes made by Box(), where tab inserts four
  // spaces. With true the window gets the key and the text stays as it was.
  auto* box = new HTMLBox(window, 1, kHtmlFrameless | kHtmlNoScrollBar, true, true);
  box->SetText(u"ab", 1);
  box->SetRect(0, 0, 100, 40);
  box->caret = box->selectionEnd = 1;
  box->HandleKey(9);
  EXPECT_EQ(window->Calls("tab"), std::vector<std::string>{"tab"});
  EXPECT_EQ(box->Text(), u"ab");
}

TEST_F(HtmlBoxTest, LinksGoToTheBrowserOrThePageServer) {
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::string> opened;
    std::vector<std::u16string> asked;
  };
  const std::vector<Case> cases = {
      {"a web link", u"<A HREF=\"https://kestra.example/news\">news</A>", {"https://kestra.example/news"}, {}},
      {"an internal link", u"<A INT HREF=\"help/start\">help</A>", {}, {u"help/start"}},
      // U+0122 narrowed to a byte would be '"'.
      {"a web link that is not ASCII", u"<A HREF=\"http://x/\u0122;rm\">bad</A>", {}, {}},
      {"an internal link with a line end", u"<A INT HREF=\"page\r\n/quit\">bad</A>", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    asked.clear();
    HTMLBox* box = Box(c.text, kHtmlFrameless | kHtmlNoScrollBar | kHtmlReadOnly);
    // The point lies on the first character, which in these texts belongs to the link.
    Click(box, 3, 5);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(asked, c.asked);
    // The box goes before the next one is put in the same place. It also means that the history
    // check after the loop finds an address whose box no longer exists, and finds it in capitals,
    // so case does not matter.
    delete box;
  }
  // The followed address is remembered; links are off in plain and link-less boxes.
  EXPECT_TRUE(PageHistory::Instance().Contains(u"HTTPS://KESTRA.EXAMPLE/NEWS"));
  opened.clear();
  HTMLBox* off = Box(u"<A HREF=\"https://kestra.example/\">x</A>", kHtmlFrameless | kHtmlNoScrollBar | kHtmlLinksOff);
  Click(off, 3, 5);
  EXPECT_TRUE(opened.empty());
}

TEST_F(HtmlBoxTest, AnAnchorLinkScrollsToItsName) {
  std::u16string text = u"<A HREF=\"#end\">to the end</A>";
  for (int i = 0; i < 20; ++i) text += u"<BR>line";
  text += u"<A NAME=\"end\">end</A>";
  auto* box = new HTMLBox(window, 1, kHtmlReadOnly, false, true);
  box->SetText(text, 0x7FFF);
  box->SetRect(10, 10, 200, 100);
  // Guards the test: without enough text to scroll, the position check below would say little.
  ASSERT_GT(box->range, 100);
  // This box has a frame, so its text starts 4 pixels in from each side; the other 5 reach into
  // the link.
  Click(box, 4 + 5, 4 + 5);
  // Twenty line breaks of 18 pixels put the name's line at 360, and the scroll position may not
  // pass the range.
  EXPECT_EQ(box->position, std::min(20 * 18, box->range));
  EXPECT_TRUE(opened.empty());
}

TEST_F(HtmlBoxTest, APressPlacesTheCaretEmptiesThePlaceholderAndTakesTheFocus) {
  HTMLBox* box = Box(u"Type here");
  box->placeholderShown = 1;
  // With letters 6 pixels wide, x 50 would be index 8 of the old text. A caret at 0 shows that the
  // text was emptied before the caret settled.
  Click(box, 50, 5);
  EXPECT_EQ(box->Text(), u"");
  EXPECT_EQ(box->placeholderShown, 0);
  EXPECT_EQ(box->caret, 0);
  EXPECT_EQ(CGumpManager::Focus(), box);
  h.Type("hi");
  EXPECT_EQ(box->Text(), u"hi");
  // The first letter covers x 0 to 5 and the second 6 to 11, so 7 gives index 1.
  Click(box, 7, 5);
  EXPECT_EQ(box->caret, 1) << "the character under the point";
  EXPECT_EQ(window->Calls("press").size(), 2u) << "the press goes on to the window";
}

TEST_F(HtmlBoxTest, ABoxThatReportsPressesGivesItsIdToTheWindow) {
  auto* row = new HTMLBox(window, 50, 0x337 | kHtmlFrameless, false, true);
  row->SetText(u"row", 1);
  row->SetRect(0, 0, 100, 18);
  Click(row, 3, 3);
  EXPECT_EQ(window->Calls("button"), std::vector<std::string>{"button 50"});
}

TEST_F(HtmlBoxTest, TheGmPageBoxMovesAndResizesButNotBelow30Pixels) {
  HTMLBox* box = Box(u"page");
  box->shiftResizeSwitch = 1;
  box->moveDragSwitch = 1;
  shift = true;
  // The press point is the origin for the size changes that follow.
  box->HandleLButtonDown(100, 90);
  ASSERT_EQ(box->resizing, 1);
  // The width would become 200 - 180 = 20, so the step is refused.
  box->HandleMouseDrag(100 - 180, 90);
  EXPECT_EQ(box->width, 200) << "a side below 30 pixels leaves the box as it is";
  EXPECT_TRUE(resized.empty());
  // Measured from the press at (100, 90) this adds 20 and 10, giving 220 x 110. The refused step
  // has not moved the origin; counted from -80 the width would have grown by 200.
  box->HandleMouseDrag(120, 100);
  EXPECT_EQ(box->width, 220);
  EXPECT_EQ(box->height, 110);
  EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{220, 110}}));
  shift = false;
  // The accepted resize did move the origin: only the 10 pixels from 120 to 130 count, taking x
  // from 10 to 20. From the press point it would have been 30.
  box->HandleMouseDrag(130, 100);  // shift let go: the drag moves the box
  EXPECT_EQ(box->moving, 1);
  EXPECT_EQ(box->x, 20);
  box->HandleLButtonUp(130, 100);
  // The whole move gives a single report, with the final place.
  EXPECT_EQ(moved, (std::vector<std::pair<int, int>>{{20, 10}}));
  EXPECT_EQ(box->moving, 0);
}

TEST_F(HtmlBoxTest, APressWhileTargetingTargetsThePagesCustomer) {
  HTMLBox* box = Box(u"x");
  // SetUp installs the answer false again for the next test of this fixture, so this override does
  // not carry over.
  gumpsvc::Get().targetingActive = [] { return true; };
  box->HandleLButtonDown(3, 3);
  EXPECT_EQ(targeted, 1);
}

TEST_F(HtmlBoxTest, TheFrameAndTheScrollBarTakeTheirPlaces) {
  auto* box = new HTMLBox(window, 1, 0, false, true);
  box->SetText(u"x", 0x7FFF);
  box->SetRect(0, 0, 120, 80);
  // The right side loses 4 pixels for the frame and 15 for the bar, so the content ends at 101;
  // the other sides lose only the frame.
  EXPECT_EQ(box->Content(), (ScreenRect{4, 4, 120 - 4 - 15, 80 - 4}));
  ASSERT_NE(box->ScrollBar(), nullptr);
  EXPECT_EQ(box->ScrollBar()->x, 120 - 15);
  EXPECT_EQ(FramePixel(box->CurrentBitmap(), 0, 0), 0x0842) << "the 3500 frame";
  EXPECT_EQ(box->range, 1) << "a short text has the least range";
  auto* small = new HTMLBox(window, 1, kHtmlSingleLine | kHtmlNoScrollBar, false, true);
  small->SetText(u"x", 0x7FFF);
  small->SetRect(0, 0, 60, 20);
  EXPECT_EQ(FramePixel(small->CurrentBitmap(), 0, 0), 0x0421) << "the 3000 frame";
  box->highlighted = 1;
  box->Redraw();
  // The point is far from the letter, so it shows the frame's fill, inverted within 15 bits:
  // 0x0842 becomes 0x77BD.
  EXPECT_EQ(FramePixel(box->CurrentBitmap(), 50, 50), static_cast<uint16_t>(~0x0842 & 0x7FFF));
}

TEST_F(HtmlBoxTest, TheHtmlYesNoBoxAsksOnceAndRunsTheCallbacks) {
  gumptest::Harness::SolidArt(CYesNoGump::kYesUp, 40, 20, 0x03E0);
  gumptest::Harness::SolidArt(CYesNoGump::kNoUp, 40, 20, 0x7C00);
  for (int i = 0; i < 19; ++i) gumptest::Harness::SolidArt(5054 + i, 8, 8, 0x2108);
  // The callbacks capture nothing, so the counters have to be static. They are zeroed on the next
  // line because statics keep their values if the test is repeated in one process.
  static int yes = 0, no = 0;
  yes = no = 0;
  // Each callback deletes the box it is given, so q must not be used once a button has been
  // clicked.
  CHTMLYesNoGump* q = ShowHTMLYesNoBox(u"Use <B>Shift</B>?", [](CGump* b) { ++yes; delete b; },
                                       [](CGump* b) { ++no; delete b; }, nullptr);
  EXPECT_EQ(q->width, 250);
  // Centred on a screen 640 wide: 320 - 125 = 195.
  EXPECT_EQ(q->x, 640 / 2 - 125);
  EXPECT_EQ(q->box->flags, 0x2082u);
  EXPECT_EQ(q->box->Document()->textColour, 1);
  EXPECT_EQ(q->box->x, 25);
  EXPECT_EQ(q->box->width, 200);
  EXPECT_EQ(q->yesButton->x, 75);
  // Both buttons stand 75 pixels from their side; with art 40 wide, No starts at 135.
  EXPECT_EQ(q->noButton->x, 250 - 40 - 75);
  EXPECT_EQ(q->yesButton->y, 250 - 20 - 10);
  EXPECT_EQ(CGumpManager::Modal(), nullptr) << "not modal";
  EXPECT_EQ(q->IsDisposable(), 0);
  CGumpManager::CloseDisposableGumps();
  ASSERT_EQ(CGumpManager::Head(), static_cast<CGump*>(q)) << "the close-all commands leave it";
  // The point is 5 pixels inside the Yes button, worked out while q is still alive.
  const auto [bx, by] = std::pair{q->x + 75 + 5, q->y + 250 - 20 - 10 + 5};
  h.Move(bx, by);
  h.Press(bx, by);
  h.Release(bx, by);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
}

}  // namespace
