// Server-described windows: what the layout makes (a dump of the control tree for every keyword
// and each bound), and timelines of presses, keys and commands with the exact 0xB1 they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/html_box.h"
#include "gump/mouse_manager.h"
#include "tests/windows/server_window_fixture.h"
#include "windows/generic_gump.h"
#include "windows/packet_window_calls.h"

namespace {

using servertest::GumpReply;

// One line a control: kind, rectangle, page, sub-page of a group, group, arts, value, flags, param,
// state and text, children indented below their group.
void Dump(const std::vector<std::unique_ptr<GumpNode>>& list, int depth, std::string& out) {
  // The index is the integer value of the node's kind, so this order must match GumpNodeKind entry
  // for entry; a kind added in the middle of the enum would rename everything after it in the
  // dumps.
  static const char* kKinds[] = {"group", "gumppic", "tilepic", "resizepic", "text", "button", "checkbox",
                                 "radio", "textentry", "croppedtext", "html", "checkertrans", "gumppictiled"};
  for (const std::unique_ptr<GumpNode>& n : list) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + kKinds[static_cast<int>(n->kind)];
    char b[160];
    // A group prints its page and group number and nothing else, so its current sub-page does not
    // show in a dump.
    if (n->kind == GumpNodeKind::Group) {
      std::snprintf(b, sizeof b, " p%d g%d", n->page, n->group);
    } else {
      std::snprintf(b, sizeof b, " %d,%d %dx%d p%d g%d a%d/%d v%d f%d q%d s%d", n->x, n->y, n->w, n->h, n->page,
                    n->group, n->art1, n->art2, n->value, n->flags, n->param, n->state);
    }
    out += b;
    // Each UTF-16 unit is narrowed to one char, which keeps the expected strings readable but
    // holds for plain ASCII texts alone.
    if (!n->text.empty()) out += " \"" + std::string(n->text.begin(), n->text.end()) + "\"";
    out += "\n";
    // Children follow their parent at once, two spaces deeper, so the dump reads in the order of
    // the layout.
    Dump(n->children, depth + 1, out);
  }
}

class GenericGumpTest : public servertest::ServerWindowTest {
 protected:
  // The sizes here are the source of the numbers expected below: picture 100 makes every gumppic
  // 20x10, buttons come out 16x16 and boxes 12x12. Changing one of them changes the dumps, the
  // frame sizes and the click points.
  void SetUp() override {
    ServerWindowTest::SetUp();
    PutGump(100, 20, 10, 0x1000);  // a picture
    PutGump(200, 16, 16, 0x2000);  // button up
    PutGump(201, 16, 16, 0x2001);  // button down
    PutGump(210, 12, 12, 0x3000);  // box off
    PutGump(211, 12, 12, 0x3001);  // box on
    // The nine pieces of a resizepic, 300 to 308.
    for (int i = 0; i < 9; ++i) PutGump(300 + i, 4, 4, 0x4000);
    // Tile art sits 0x4000 above its graphic, so this is what {tilepic 3 4 16} shows: 8x6, hence
    // 48 pixels.
    gumptest::PutArt(0x4010, 8, 6, std::vector<uint16_t>(48, 0x5000));
  }
  // Sends the request the way a server packet would and takes the new window from the front of the
  // window list. The result is null when the front window is not a generic gump. The default place
  // (50, 40) matters to tests that open two windows, which pass another x to keep them apart.
  GenericGump* Open(const std::string& layout, std::vector<std::u16string> lines = {}, uint32_t serial = 0x40000055,
                    uint32_t type = 0x77, int x = 50, int y = 40) {
    GenericGumpRequest r;
    r.serial = serial;
    r.typeId = type;
    r.x = static_cast<uint32_t>(x);
    r.y = static_cast<uint32_t>(y);
    r.layout = layout;
    r.lines = std::move(lines);
    WindowCalls().GenericGump(r);
    CGump* g = CGumpManager::Head();
    return g && g->IsGenericGump() ? static_cast<GenericGump*>(g) : nullptr;
  }
  static std::string DumpOf(const GenericGump* g) {
    std::string out;
    Dump(g->Controls(), 0, out);
    return out;
  }
  // Compares addresses and never reads through g, so it may be asked about a window that has
  // already been deleted.
  bool Open(GenericGump* g) const {
    for (CGump* c = CGumpManager::Head(); c; c = c->next)
      if (c == g) return true;
    return false;
  }
  // Takes window coordinates. The window's place is read before the click is sent, so the click
  // may delete g.
  void ClickAt(GenericGump* g, int x, int y) { Click(g->x + x, g->y + y); }
};

// Each dump pins down how a command's numbers are spread over a node. For a button the fifth
// number picks the action: {button 1 2 200 201 1 0 7} gives flags 1 and value 7, while {button 1 2
// 200 201 0 3 8} gives flags 2 and target page 3 in param.
TEST_F(GenericGumpTest, TheLayoutMakesOneControlPerCommand) {
  struct Case {
    const char* name;
    std::string layout;
    std::vector<std::u16string> lines;
    const char* dump;
  };
  // Text boxes come out 2 wider than their content: "Hi" is 2 letters of 6 pixels, so 14, and a
  // croppedtext of 30x16 becomes 32x18. A line index outside the list, 5 or -1, still makes the
  // control, with an empty text 2 wide. A tab after the keyword does not separate it from its
  // numbers, so that command makes nothing, while an unclosed last command is still read.
  const std::vector<Case> cases = {
      {"every picture keyword",
       "{gumppic 1 2 100}{tilepic 3 4 16}{resizepic 5 6 300 40 30}{checkertrans 7 8 9 10}{gumppictiled 1 1 50 60 100}",
       {},
       "gumppic 1,2 20x10 p0 g0 a100/0 v0 f0 q0 s0\n"
       "tilepic 3,4 8x6 p0 g0 a16/0 v0 f0 q0 s0\n"
       "resizepic 5,6 40x30 p0 g0 a300/0 v0 f0 q0 s0\n"
       "checkertrans 7,8 9x10 p0 g0 a0/0 v0 f0 q0 s0\n"
       "gumppictiled 1,1 50x60 p0 g0 a100/0 v0 f0 q0 s0\n"},
      {"buttons, boxes and radios",
       "{button 1 2 200 201 1 0 7}{button 1 2 200 201 0 3 8}{checkbox 5 5 210 211 1 20}{radio 9 9 210 211 0 21}",
       {},
       "button 1,2 16x16 p0 g0 a200/201 v7 f1 q0 s0\n"
       "button 1,2 16x16 p0 g0 a200/201 v8 f2 q3 s0\n"
       "checkbox 5,5 12x12 p0 g0 a210/211 v20 f0 q1 s1\n"
       "radio 9,9 12x12 p0 g0 a210/211 v21 f0 q0 s0\n"},
      {"texts: measured, sized by the command, or missing",
       "{text 10 20 5 0}{croppedtext 1 2 30 16 6 1}{textentry 3 4 100 20 7 9 1}{text 0 0 1 5}{text 0 0 1 -1}",
       {u"Hi", u"Cropped"},
       "text 10,20 14x20 p0 g0 a5/0 v0 f0 q0 s0 \"Hi\"\n"
       "croppedtext 1,2 32x18 p0 g0 a6/0 v0 f0 q0 s0 \"Cropped\"\n"
       "textentry 3,4 102x22 p0 g0 a7/0 v9 f0 q0 s0 \"Cropped\"\n"
       "text 0,0 2x20 p0 g0 a1/0 v0 f0 q0 s0\n"
       "text 0,0 2x20 p0 g0 a1/0 v0 f0 q0 s0\n"},
      {"capitals, blanks in braces and stray text",
       "stray { GUMPPIC 1 2 100 }more stray{  Gumppic\t3 4 100\t}{gumppic 5 6 100 extra}",
       {},
       "gumppic 1,2 20x10 p0 g0 a100/0 v0 f0 q0 s0\n"
       "gumppic 5,6 20x10 p0 g0 a100/0 v0 f0 q0 s0\n"},
      {"unknown keywords, short commands and an unclosed brace",
       "{unknown 1 2 3}{gumppic 1 2}{button 1 2 3}{gumppic 1x 2 100}{gumppic 7 8 100",
       {},
       "gumppic 7,8 20x10 p0 g0 a100/0 v0 f0 q0 s0\n"},
      {"pages and groups: a group hangs under the group before it, group 0 too",
       "{gumppic 0 0 100}{page 1}{group 1}{gumppic 1 1 100}{group 2}{gumppic 2 2 100}{page 2}{gumppic 3 3 100}"
       "{group 0}{gumppic 4 4 100}",
       {},
       "gumppic 0,0 20x10 p0 g0 a100/0 v0 f0 q0 s0\n"
       "group p1 g1\n"
       "  gumppic 1,1 20x10 p1 g1 a100/0 v0 f0 q0 s0\n"
       "  group p1 g2\n"
       "    gumppic 2,2 20x10 p1 g2 a100/0 v0 f0 q0 s0\n"
       "    gumppic 3,3 20x10 p2 g2 a100/0 v0 f0 q0 s0\n"
       "    group p2 g0\n"
       "gumppic 4,4 20x10 p2 g0 a100/0 v0 f0 q0 s0\n"},
      {"numbers are kept within 32 bits and coordinates within the frame's reach",
       "{checkertrans 99999999999 -99999999999 99999999999 5}{button 0 0 200 201 1 0 99999999999}",
       {},
       "checkertrans 8192,-8192 8192x5 p0 g0 a0/0 v0 f0 q0 s0\n"
       "button 0,0 16x16 p0 g0 a200/201 v2147483647 f1 q0 s0\n"},
      {"a command over 1,023 bytes is left out", "{gumppic 1 1 100" + std::string(1100, ' ') + "1}{gumppic 2 2 100}", {},
       "gumppic 2,2 20x10 p0 g0 a100/0 v0 f0 q0 s0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GenericGump* g = Open(c.layout, c.lines);
    // An assertion and not an expectation, because the next line reads through the pointer.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(DumpOf(g), c.dump);
    // Deleted before the next case, so that the front of the list is again the window just opened.
    delete g;
  }
}

// Each part asks for more than the limit allows and checks that the surplus is dropped while the
// window still opens.
TEST_F(GenericGumpTest, LimitsOfControlsHtmlBoxesAndGroupDepth) {
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "{checkertrans 0 0 1 1}";
  GenericGump* g = Open(many);
  EXPECT_EQ(g->ControlCount(), GenericGump::kMaxControls);
  delete g;

  std::string html;
  for (int i = 0; i < 70; ++i) html += "{htmlgump 0 0 10 10 0 0 0}";
  g = Open(html, {u"x"});
  int boxes = 0;
  // The html boxes are child windows of the gump besides being nodes, so they are counted along
  // the child list; IsChatControl adds one for each.
  for (CGump* c = g->firstChild; c; c = c->next) boxes += c->IsChatControl();
  EXPECT_EQ(boxes, GenericGump::kMaxHtmlControls);
  delete g;

  std::string deep;
  // No {group 0} stands between them, so every group nests in the one before: 100 levels are asked
  // for.
  for (int i = 1; i <= 100; ++i) deep += "{group " + std::to_string(i) + "}{gumppic 0 0 100}";
  g = Open(deep);
  int depth = 0;
  // The last child of a group is the next group, as its picture was added first, so following the
  // last child walks the whole chain down.
  for (const GumpNode* n = g->Controls().front().get(); n; n = n->children.empty() ? nullptr : n->children.back().get())
    ++depth;
  EXPECT_EQ(depth, GenericGump::kMaxGroupDepth);
  // The sum fits 64 groups and 63 pictures, the innermost group being left without one.
  EXPECT_EQ(g->ControlCount(), 64 + 63) << "the controls of the groups that could not be made are dropped";
  delete g;
}

// The page command makes no node, so the button is Controls()[1], right after the background.
TEST_F(GenericGumpTest, AReplyButtonAnswersAndClosesOnlyWhenReleasedInside) {
  GenericGump* g = Open("{resizepic 0 0 300 100 60}{page 1}{button 10 10 200 201 1 0 42}");
  h.Move(g->x + 12, g->y + 12);
  h.Press(g->x + 12, g->y + 12);
  EXPECT_EQ(g->Controls()[1]->state, 1);
  // The point (90, 50) is still on the 100x60 background but off the button, which covers 10 to 26
  // both ways.
  h.Release(g->x + 90, g->y + 50);
  EXPECT_TRUE(Open(g)) << "released outside: it only shows its up art again";
  EXPECT_EQ(g->Controls()[1]->state, 0);
  EXPECT_TRUE(Sent(0xB1).empty());
  ClickAt(g, 12, 12);
  EXPECT_FALSE(Open(g));
  // The arguments are serial, type, the button's value, the switches that are on and the text
  // entries.
  EXPECT_EQ(Sent(0xB1), std::vector<servertest::Bytes>{GumpReply(0x40000055, 0x77, 42, {}, {})});
  // The press captured the mouse for a window that is now gone, so the capture must not outlive
  // it.
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

// The nodes at top level are the background, the far picture, the page button and then the group,
// which makes the group Controls()[3]. The last picture is at top level again but still on page 2,
// since {group 0} ends the group and not the page.
TEST_F(GenericGumpTest, PageButtonsChangeThePageOrTheirGroupsSubPage) {
  // Page 0: a resize background; page 1: a picture at the far right and a page button; page 2: a
  // picture further down. A group on page 1 with its own page button and two sub-pages.
  GenericGump* g = Open(
      "{resizepic 0 0 300 100 50}{page 1}{gumppic 180 0 100}{button 0 0 200 201 0 2 0}"
      "{group 5}{button 30 0 200 201 0 2 0}{page 2}{gumppic 60 0 100}"
      "{group 0}{gumppic 0 90 100}");
  // The picture starts at 180 and is 20 wide. The background gives 100 and the height of 50.
  EXPECT_EQ(g->width, 200) << "page 1: up to the far picture";
  EXPECT_EQ(g->height, 50);
  ClickAt(g, 31, 1);
  EXPECT_EQ(g->CurrentPage(), 1) << "the group's button changes only its group's page";
  EXPECT_EQ(g->Controls()[3]->subPage, 2);
  // The sub-page's picture ends at 60 + 20 = 80, so it cannot widen the frame.
  EXPECT_EQ(g->width, 200);
  ClickAt(g, 1, 1);
  EXPECT_EQ(g->CurrentPage(), 2);
  // The background, on page 0, is shown on every page and sets the width; the lower picture ends
  // at 90 + 10 and sets the height.
  EXPECT_EQ(g->width, 100) << "page 2: the frame shrinks to the shown controls";
  EXPECT_EQ(g->height, 100);
  // The far picture covered this point on page 1, so its pixels must not stay behind after the
  // page change.
  EXPECT_EQ(FramePixel(g->CurrentBitmap(), 185, 5), 0);
  EXPECT_TRUE(Sent(0xB1).empty());
}

TEST_F(GenericGumpTest, RadiosAndCheckBoxesAnswerWithTheSwitchesThatAreOnInPostOrder) {
  // Two radios at top level, two radios in each of two groups, a box on, a box on a hidden page,
  // and a reply button.
  GenericGump* g = Open(
      "{radio 0 0 210 211 1 1}{radio 20 0 210 211 0 2}"
      "{group 1}{radio 0 20 210 211 0 11}{radio 20 20 210 211 1 12}"
      "{group 0}{group 2}{radio 0 40 210 211 1 21}{radio 20 40 210 211 0 22}"
      "{group 0}{checkbox 40 0 210 211 1 30}{page 9}{checkbox 40 20 210 211 1 31}"
      "{page 0}{button 60 60 200 201 1 0 5}");
  ClickAt(g, 21, 1);   // the second top-level radio: the first goes off
  ClickAt(g, 21, 1);   // choosing it again changes nothing
  ClickAt(g, 1, 21);   // group 1's first: group 1's second goes off, group 2 untouched
  ClickAt(g, 41, 1);   // the box goes off
  // The button is on page 0 and therefore shown. Switch 30 was turned off above and is missing
  // from the answer, and 21 is there because a radio acts on its own group alone.
  ClickAt(g, 61, 61);
  // Reply order: each subtree's controls before the group itself; the hidden page's box counts.
  EXPECT_EQ(Sent(0xB1), std::vector<servertest::Bytes>{GumpReply(0x40000055, 0x77, 5, {2, 11, 21, 31}, {})});
}

// The sixth number of a textentry is the id sent back and the seventh the index of its starting
// line, so the two entries answer as 3 and 4.
TEST_F(GenericGumpTest, TextEntriesTakeTypedCharactersUpTo239) {
  GenericGump* g = Open("{textentry 0 0 200 20 0 3 0}{textentry 0 30 200 20 0 4 1}{button 0 60 200 201 1 0 9}",
                        {std::u16string(238, u'a'), u""});
  ClickAt(g, 5, 5);
  EXPECT_EQ(CGumpManager::Focus(), g);
  EXPECT_EQ(g->FocusedEntry(), g->Controls()[0].get());
  // The entry starts with 238 characters, so there is room for "x" and the other two are dropped.
  h.Type("xyz");
  EXPECT_EQ(g->Controls()[0]->text.size(), 239u) << "a text entry of 239 characters takes no more";
  ClickAt(g, 5, 35);
  // For a text entry, state tells whether it holds the caret; for a button the same field means
  // pressed, and for a box or radio that it is on.
  EXPECT_EQ(g->Controls()[0]->state, 0) << "the first entry lost its caret";
  h.Key(8);  // backspace on an empty entry does nothing
  h.Type("hi");
  h.Key(0x1234);  // no glyph: ignored
  h.Key(13);
  EXPECT_EQ(g->Controls()[1]->state, 0) << "Enter drops the caret";
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
  // The caret is already gone, yet both entries are sent: a reply carries the text of every entry,
  // not of the focused one.
  ClickAt(g, 5, 65);
  EXPECT_EQ(Sent(0xB1), std::vector<servertest::Bytes>{GumpReply(
                            0x40000055, 0x77, 9, {}, {{3, std::u16string(238, u'a') + u"x"}, {4, u"hi"}})});
}

// The two windows lie side by side, at x 50 and x 300 and 100 wide, so neither takes the other's
// mouse input.
TEST_F(GenericGumpTest, RightClickDragAndTheCloseAllCommandsFollowTheLayoutsSwitches) {
  GenericGump* plain = Open("{resizepic 0 0 300 100 100}", {}, 1, 0x10);
  GenericGump* fixed = Open("{nomove}{noclose}{nodispose}{resizepic 0 0 300 100 100}", {}, 2, 0x11, 300, 40);
  // Dragging: the plain one moves, the fixed one stays.
  for (GenericGump* g : {plain, fixed}) {
    const int x0 = g->x;
    h.Move(g->x + 5, g->y + 5);
    h.Press(g->x + 5, g->y + 5);
    h.Move(g->x + 25, g->y + 5);
    // The pointer went from 5 to 25 inside the window, hence the move by 20 below.
    g->HandleMouseDrag(25, 5);
    // g->x is read again here: once the window has followed the drag, its new x + 5 is where the
    // pointer already is.
    h.Release(g->x + 5, g->y + 5);
    EXPECT_EQ(g->x - x0, g == plain ? 20 : 0);
  }
  // A right click on the fixed one only releases the capture; on the plain one it answers 0.
  h.RPress(fixed->x + 5, fixed->y + 5);
  h.RRelease(fixed->x + 5, fixed->y + 5);
  EXPECT_TRUE(Open(fixed));
  EXPECT_TRUE(Sent(0xB1).empty());
  CGumpManager::CloseDisposableGumps();
  EXPECT_FALSE(Open(plain)) << "closed without an answer";
  EXPECT_TRUE(Open(fixed));
  EXPECT_TRUE(Sent(0xB1).empty());
  // Opens at the default place, which the plain window has just left free, to try the right click
  // on a window without switches.
  GenericGump* another = Open("{resizepic 0 0 300 100 100}", {}, 3, 0x12);
  h.RPress(another->x + 5, another->y + 5);
  h.RRelease(another->x + 5, another->y + 5);
  EXPECT_EQ(Sent(0xB1), std::vector<servertest::Bytes>{GumpReply(3, 0x12, 0, {}, {})});
}

// Newest first, the list is c, b, the plain 0x0202 window, a, before. The search has to step over
// windows of another type and over windows that are not generic gumps, and must go on after it has
// deleted one.
TEST_F(GenericGumpTest, TheCloseCommandAnswersEveryWindowOfItsTypeAndNoOther) {
  CGump* before = gumptest::NewWindow(0, 0, 10, 10, 0x0101);
  GenericGump* a = Open("{checkbox 0 0 210 211 1 7}", {}, 1, 0x20);
  gumptest::NewWindow(0, 0, 10, 10, 0x0202);
  GenericGump* b = Open("{resizepic 0 0 300 10 10}", {}, 2, 0x21);
  GenericGump* c = Open("{resizepic 0 0 300 10 10}", {}, 3, 0x20);
  CGumpManager::CloseGenericGump(0x99, 4);
  EXPECT_TRUE(Sent(0xB1).empty()) << "no window of that type: nothing";
  CGumpManager::CloseGenericGump(0x20, 4);
  // The answers run from the front of the list to the back, so serial 3 comes before serial 1.
  // Both carry the button number given in the command, and the box that was on is still reported.
  EXPECT_EQ(Sent(0xB1),
            (std::vector<servertest::Bytes>{GumpReply(3, 0x20, 4, {}, {}), GumpReply(1, 0x20, 4, {7}, {})}));
  EXPECT_FALSE(Open(a));
  EXPECT_FALSE(Open(c));
  EXPECT_TRUE(Open(b));
  int left = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) ++left;
  // The two plain windows and b.
  EXPECT_EQ(left, 3);
  EXPECT_EQ(CGumpManager::Tail(), before);
}

// The picture covers 320 to 340 across and 10 to 20 down; everything left of it must let the mouse
// through.
TEST_F(GenericGumpTest, TheWindowIsSolidOnlyWhereAShownControlIs) {
  GenericGump* g = Open("{gumppic 320 10 100}");
  EXPECT_EQ(g->width, 340) << "wider than 300 with the left part empty";
  EXPECT_EQ(g->HitTest(10, 10), 0);
  EXPECT_EQ(g->HitTest(325, 12), 1);
  EXPECT_EQ(FramePixel(g->CurrentBitmap(), 10, 10), 0);
  EXPECT_EQ(FramePixel(g->CurrentBitmap(), 325, 12), 0x1000);
  // A frame never passes 2,048 pixels, whatever the controls' places.
  GenericGump* big = Open("{checkertrans 5000 5000 10 10}{gumppic 2040 2040 100}");
  // The controls would need 2060 and more both ways, so both sides are cut to the limit.
  EXPECT_EQ(big->width, GenericGump::kMaxFrame);
  EXPECT_EQ(big->height, GenericGump::kMaxFrame);
}

// A sixth letter would not fit: 36 + 9 = 45 is over 40. The second text has 100 pixels for its 60
// and stays whole.
TEST_F(GenericGumpTest, ACroppedTextEndsInDotsOnlyWhenItIsTooWide) {
  GenericGump* g = Open("{croppedtext 0 0 40 16 0 0}{croppedtext 0 30 100 16 0 0}", {u"abcdefghij"});
  // 10 letters are 60 pixels: in 40 they are cut to "abcde..." (30 + 9 < 40), drawn from x 1.
  const FrameBitmap* b = g->CurrentBitmap();
  // Counts the drawn pixels of columns from up to but not including to, over the 18 rows of one
  // text box. The values 0 and 1 count as empty.
  auto inked = [&](int y0, int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x)
      for (int y = y0; y < y0 + 18; ++y) n += FramePixel(b, x, y) > 1;
    return n;
  };
  // Each letter inks 5 x 10 pixels and advances by 6, so five of them fill columns 1 to 30.
  EXPECT_EQ(inked(0, 1, 31), 5 * 5 * 10) << "five letters";
  EXPECT_EQ(inked(0, 31, 42), 3 * 2 * 2) << "three dots of 2 x 2 after them";
  // Columns 55 to 60 hold the tenth letter, which starts at 1 + 9 x 6.
  EXPECT_GT(inked(30, 55, 61), 0) << "a text that fits is drawn whole";
}

TEST_F(GenericGumpTest, HtmlControlsShowTheirBoxOnlyOnTheirPage) {
  GenericGump* g = Open("{page 1}{htmlgump 0 0 100 40 0 1 0}{button 0 50 200 201 0 2 0}{page 2}"
                        "{xmfhtmlgump 0 0 100 40 500000 0 1}{xmfhtmlgumpcolor 0 0 100 40 500001 0 0 31}",
                        {u"<B>first</B>"});
  std::vector<HTMLBox*> boxes;
  // Looks at the top level alone, which is enough since the layout has no groups.
  for (const auto& n : g->Controls())
    if (n->box) boxes.push_back(n->box);
  // The lines below index the list, so a wrong count has to stop the test here.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0]->flags, 0x2002u | kHtmlNoScrollBar) << "background on, no scroll bar";
  EXPECT_EQ(boxes[0]->Document()->textColour, 1);
  EXPECT_EQ(boxes[1]->flags, 0x2082u);
  EXPECT_EQ(boxes[1]->Document()->textColour, 0x7BDE) << "a scroll bar without background: light grey";
  EXPECT_EQ(boxes[2]->Document()->textColour, 31);
  EXPECT_EQ((std::vector<int>{boxes[0]->visible, boxes[1]->visible, boxes[2]->visible}), (std::vector<int>{1, 0, 0}));
  ClickAt(g, 1, 51);
  EXPECT_EQ((std::vector<int>{boxes[0]->visible, boxes[1]->visible, boxes[2]->visible}), (std::vector<int>{0, 1, 1}));
}

// With 23 bytes of header, 65,512 are left for entries: 135 of 482 bytes make 65,070, and a 136th
// no longer fits. The reply is 65,093 bytes long.
TEST_F(GenericGumpTest, ReplyEntriesPastThePacketsSizeAreLeftOut) {
  // 200 full entries (482 bytes each) pass the 7,768 of a fixed buffer and the packet's 65,535.
  std::string layout;
  for (int i = 0; i < 200; ++i) layout += "{textentry 0 0 10 10 0 " + std::to_string(i) + " 0}";
  // The button comes last and lies over the entries, so the click at (1, 1) must reach it and not
  // a text entry.
  layout += "{button 0 0 200 201 1 0 1}";
  GenericGump* g = Open(layout, {std::u16string(300, u'z')});
  ClickAt(g, 1, 1);
  const std::vector<servertest::Bytes> sent = Sent(0xB1);
  ASSERT_EQ(sent.size(), 1u);
  const servertest::Bytes& p = sent[0];
  // The packet's length field is big-endian and must agree with the bytes really sent.
  const std::size_t length = static_cast<std::size_t>(p[1]) << 8 | p[2];
  EXPECT_EQ(length, p.size());
  EXPECT_GT(length, 7768u);
  // The entry count follows the count of switches, which is zero here; with a switch on, it would
  // sit further along.
  const uint32_t entries = static_cast<uint32_t>(p[19]) << 24 | p[20] << 16 | p[21] << 8 | p[22];
  EXPECT_EQ(entries, (65535u - 23u) / (4u + 2u * 239u)) << "only the entries that fit, counted";
  EXPECT_EQ(p.size(), 23u + entries * (4u + 2u * 239u));
}

// The window is opened with serial 0, and the reply button still closes it.
TEST_F(GenericGumpTest, NoSerialOrNoConnectionSendsNothingButStillCloses) {
  GenericGump* g = Open("{button 0 0 200 201 1 0 1}", {}, 0);
  ClickAt(g, 1, 1);
  EXPECT_FALSE(Open(g));
  EXPECT_TRUE(Sent(0xB1).empty());
}

}  // namespace
