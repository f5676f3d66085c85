// The server's item menus and text queries: which window a menu opens, what each way of closing
// it answers (exactly one 0x7D each), the object picker's clicks and slides, the string picker's
// ticks, and the string query's fields and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "gump/waiting_gump.h"
#include "tests/windows/server_window_fixture.h"
#include "windows/obj_picker_gump.h"
#include "windows/packet_window_calls.h"
#include "windows/string_picker_gump.h"
#include "windows/string_query_gump.h"
#include "world/def_tables.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"

namespace {

using servertest::Bytes;

// Builds the 13 bytes expected for a menu answer, each number high byte first. The index counts
// from one, so entry 1 of the vector is sent as 2. Index 0 with graphic 0 and hue 0 is the answer
// of a menu closed without a choice.
Bytes MenuChoice(uint32_t serial, uint16_t menu, uint16_t index, uint16_t graphic, uint16_t hue) {
  return {0x7D,
          static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16), static_cast<uint8_t>(serial >> 8),
          static_cast<uint8_t>(serial), static_cast<uint8_t>(menu >> 8), static_cast<uint8_t>(menu),
          static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index), static_cast<uint8_t>(graphic >> 8),
          static_cast<uint8_t>(graphic), static_cast<uint8_t>(hue >> 8), static_cast<uint8_t>(hue)};
}

// Builds the expected answer to a string query. The text is sent with a closing zero, and its own
// length counts that zero: for "42" the text length is 3 and the whole packet is 10 + 2 + 3 = 15
// bytes.
Bytes QueryReply(uint32_t serial, uint16_t id, bool accepted, const std::string& text) {
  Bytes b{0xAC, 0, 0, static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16),
          static_cast<uint8_t>(serial >> 8), static_cast<uint8_t>(serial), static_cast<uint8_t>(id >> 8),
          static_cast<uint8_t>(id), static_cast<uint8_t>(accepted ? 1 : 0)};
  const std::size_t n = text.size() + 1;
  b.push_back(static_cast<uint8_t>(n >> 8));
  b.push_back(static_cast<uint8_t>(n));
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
  // The packet length can only be filled in here, once the text and its zero are in place; until
  // then bytes 1 and 2 hold zeros.
  b[1] = static_cast<uint8_t>(b.size() >> 8);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}

// Fixture for the three windows. It supplies the art they are laid out and hit-tested with, a menu
// with a fixed serial and id that the expected answers repeat, and typed access to the front
// window.
class PickerTest : public servertest::ServerWindowTest {
 protected:
  void SetUp() override {
    ServerWindowTest::SetUp();
    PutGump(CObjPickerGump::kBackgroundArt, 300, 130, 0x1234);
    for (int i = 0; i < 9; ++i) PutGump(CStringPickerGump::kFrameArt + i, 8, 8, 0x2345);
    PutGump(CStringPickerGump::kTickOff, 16, 16, 0x0100);
    PutGump(CStringPickerGump::kTickOn, 16, 16, 0x0200);
    for (int art : {5200, 5201, 5042, 5043}) PutGump(art, 60, 24, 0x0300);
    PutGump(CStringQueryGump::kArt, 400, 260, 0x0400);
    for (int art = 1141; art <= 1149; ++art) PutGump(art, 70, 24, 0x0500);
    // Item pictures of 44, 9 and 8 pixels, and 0x4000 for the graphics without art.
    gumptest::PutArt(0x4000 + 0x100, 44, 30, std::vector<uint16_t>(44 * 30, 0x0111));
    // The narrow widths matter to the slide test, which scrolls past pictures of each size as well
    // as past a graphic that has none here.
    gumptest::PutArt(0x4000 + 0x101, 9, 30, std::vector<uint16_t>(9 * 30, 0x0222));
    gumptest::PutArt(0x4000 + 0x102, 8, 30, std::vector<uint16_t>(8 * 30, 0x0333));
  }
  static ItemMenuRequest Menu(std::vector<ItemMenuEntry> entries, const std::string& question = "Which one?") {
    ItemMenuRequest m;
    m.serial = 0x40000077;
    m.menuId = 12;
    m.question = question;
    m.entries = std::move(entries);
    return m;
  }
  // Gives null when the front window is of another type or there is no window, so a test for the
  // right window is a plain null check.
  template <typename T>
  static T* Front() {
    return dynamic_cast<T*>(CGumpManager::Head());
  }
  // Screen point of an item row point.
  static std::pair<int, int> Row(CObjPickerGump* p, int x) { return {p->x + x, p->y + 60}; }
};

TEST_F(PickerTest, AMenuOpensTheObjectPickerOnlyWhenItsFirstEntryHasAGraphic) {
  WindowCalls().ItemMenu(Menu({{0x100, 0, "axe"}, {0x101, 0, ""}}));
  EXPECT_NE(Front<CObjPickerGump>(), nullptr);
  EXPECT_EQ(CGumpManager::Modal(), nullptr) << "the object picker is not modal";
  delete CGumpManager::Head();
  WindowCalls().ItemMenu(Menu({{0, 0, "first"}, {0x100, 0, "second"}}));
  EXPECT_NE(Front<CStringPickerGump>(), nullptr) << "a first entry without graphic: the string picker";
  EXPECT_EQ(CGumpManager::Modal(), CGumpManager::Head());
  delete CGumpManager::Head();
  WindowCalls().ItemMenu(Menu({}));
  EXPECT_NE(Front<CStringPickerGump>(), nullptr) << "no entries: the string picker";
  delete CGumpManager::Head();
  // Three windows were deleted but one answer is expected: deleting the object picker sends its
  // cancel answer, deleting a string picker sends nothing.
  EXPECT_EQ(Sent(0x7D).size(), 1u) << "the object picker answers as it goes; a string picker only from its buttons";
}

// Covers a choice and two ways of closing without one. Comparing against a one-element list also
// catches a second answer sent while the window goes away.
TEST_F(PickerTest, TheObjectPickerChoosesOnADoubleClickAndAnswersOncePerClose) {
  WindowCalls().ItemMenu(Menu({{0x100, 7, "axe"}, {0x101, 0, ""}, {0x102, 0, "x"}}, std::string(100, 'q')));
  CObjPickerGump* p = Front<CObjPickerGump>();
  ASSERT_NE(p, nullptr);
  // The point passes the 40 pixels before the row and the 44-pixel first picture, then goes 3
  // pixels on, into the 9-pixel second one. That is entry 1, counted from zero.
  EXPECT_EQ(p->question.size(), 79u) << "the question is kept to 79 bytes";
  // A single click chooses nothing; the name under the mouse shows in the name line.
  auto [x, y] = Row(p, 40 + 44 + 3);
  h.Move(x, y);
  h.Tick();
  EXPECT_EQ(p->hovered, 1);
  h.Press(x, y);
  h.Release(x, y);
  // Waits long enough for the click to stand as a single one; without the pause the next press
  // could pair with it as a double click.
  h.Tick(600);
  EXPECT_TRUE(Sent(0x7D).empty());
  h.Press(x, y);
  h.Release(x, y);
  h.Press(x, y);
  h.Release(x, y);
  // Hovered entry 1 goes out as index 2, with that entry's own graphic and hue.
  EXPECT_EQ(Sent(0x7D), std::vector<Bytes>{MenuChoice(0x40000077, 12, 2, 0x101, 0)});
  EXPECT_EQ(CGumpManager::Head(), nullptr);

  for (int way = 0; way < 2; ++way) {
    WindowCalls().ItemMenu(Menu({{0x100, 7, "axe"}}));
    CObjPickerGump* q = Front<CObjPickerGump>();
    if (way == 0) {
      h.RPress(q->x + 5, q->y + 5);
      h.RRelease(q->x + 5, q->y + 5);
    } else {
      CGumpManager::CloseAllGumps();
    }
    // The entry's graphic 0x100 and hue 7 must not leak into the answer: a close sends zeros for
    // both, whichever way it happened.
    EXPECT_EQ(Sent(0x7D), std::vector<Bytes>{MenuChoice(0x40000077, 12, 0, 0, 0)}) << "way " << way;
  }
}

TEST_F(PickerTest, TheReplyCarriesTheGraphicAndHueAsReceivedNotTheirAlias) {
  // "art.def" shows item 0x100 as item 0x102 in hue 5.
  const std::string folder = testenv::UseFreshProgramFolder("picker-alias");
  // The table is keyed by art number, which for items is 0x4000 plus the graphic: 16640 is 0x4100
  // and 16642 is 0x4102. The other tables are written empty so that only this alias applies.
  for (int k = 0; k < kDefTableCount; ++k)
    ASSERT_TRUE(sampledata::WriteText(folder, DefTableSet::FileName(static_cast<DefKind>(k)),
                                      static_cast<DefKind>(k) == DefKind::Art ? "16640 {16642} 5\r\n" : ""));
  ASSERT_EQ(DefTableSet::LoadAll(), 1);
  WindowCalls().ItemMenu(Menu({{0x100, 0, "axe"}}));
  CObjPickerGump* p = Front<CObjPickerGump>();
  // Only 5 pixels into the row, because the picture shown is that of 0x102 and just 8 pixels wide.
  auto [x, y] = Row(p, 41 + 5);
  h.Move(x, y);
  h.Press(x, y);
  h.Release(x, y);
  h.Press(x, y);
  h.Release(x, y);
  EXPECT_EQ(Sent(0x7D), std::vector<Bytes>{MenuChoice(0x40000077, 12, 1, 0x100, 0)});
  // The tables are shared by the whole program, so the alias would otherwise reach later tests.
  DefTableSet::ResetForTests();
}

// Runs a slide in both directions for each picture width, driving Update directly and counting the
// calls.
TEST_F(PickerTest, SlidesEndForNarrowWideAndMissingPictures) {
  struct Case {
    const char* name;
    uint16_t graphic;
  };
  for (Case c : {Case{"44 pixels", 0x100}, Case{"9 pixels", 0x101}, Case{"8 pixels", 0x102}, Case{"no art", 0x200}}) {
    SCOPED_TRACE(c.name);
    WindowCalls().ItemMenu(Menu({{c.graphic, 0, "a"}, {c.graphic, 0, "b"}, {c.graphic, 0, "c"}}));
    CObjPickerGump* p = Front<CObjPickerGump>();
    p->ScrollRight();
    // Had this second call counted, the first visible entry would end at 2 instead of 1.
    p->ScrollRight();  // sliding: ignored
    int ticks = 0;
    // The cap of 1000 turns a slide that never ends into a failed check instead of a hanging test.
    while (p->scrolling && ticks < 1000) {
      p->Update();
      ++ticks;
    }
    EXPECT_LT(ticks, 100) << "the slide ends";
    EXPECT_EQ(p->firstVisible, 1);
    p->ScrollLeft();
    ticks = 0;
    while (p->scrolling && ticks < 1000) {
      p->Update();
      ++ticks;
    }
    EXPECT_LT(ticks, 100);
    EXPECT_EQ(p->firstVisible, 0);
    EXPECT_EQ(p->EntryAt(p->kRow.left + 2, p->kRow.top + 5), 0) << "the arrows and the choice work after it";
    // Set directly to the last of the three entries, which saves two slides.
    p->firstVisible = 2;
    p->ScrollRight();
    EXPECT_EQ(p->scrolling, 0) << "the right arrow does nothing when the last entry is first";
    delete p;
    // Drops the cancel answer that deleting the picker has just sent, so the next case starts with
    // nothing recorded.
    TakeSent();
  }
}

// The ticks act as one group: ticking an answer clears the other, and clicking the ticked one does
// not clear it. OK sends an answer only once something is ticked.
TEST_F(PickerTest, TheStringPickerKeepsOneAnswerTickedAndAsksForOne) {
  WindowCalls().ItemMenu(Menu({{0, 0, "first"}, {0x55, 0, "second"}}));
  CStringPickerGump* p = Front<CStringPickerGump>();
  ASSERT_EQ(p->ticks.size(), 2u);
  EXPECT_EQ(p->width, CStringPickerGump::kWidth);
  p->Ok();
  EXPECT_TRUE(Sent(0x7D).empty()) << "none ticked: nothing sent";
  ASSERT_NE(dynamic_cast<CWaitingGump*>(CGumpManager::Head()), nullptr) << "the message box asks for one";
  delete CGumpManager::Head();
  // The message box was deleted directly, so the test makes the picker modal again itself before
  // clicking on it.
  CGumpManager::Modal() = p;
  // Clicks just inside the control's own screen rectangle, so the test does not depend on where
  // the picker places its ticks.
  auto click = [&](CToggleControlGump* t) {
    const ScreenRect r = t->ScreenRectOf();
    Click(r.left + 2, r.top + 2);
  };
  click(p->ticks[0]);
  EXPECT_EQ(p->ticks[0]->state, 1);
  click(p->ticks[0]);
  EXPECT_EQ(p->ticks[0]->state, 1) << "the ticked answer stays ticked";
  click(p->ticks[1]);
  EXPECT_EQ(p->ticks[0]->state, 0);
  EXPECT_EQ(p->ticks[1]->state, 1);
  p->Ok();
  // The second entry's graphic 0x55 is sent back although this window was opened for a first entry
  // without one.
  EXPECT_EQ(Sent(0x7D), std::vector<Bytes>{MenuChoice(0x40000077, 12, 2, 0x55, 0)});
  EXPECT_EQ(CGumpManager::Modal(), nullptr);

  WindowCalls().ItemMenu(Menu({{0, 0, "first"}}));
  CStringPickerGump* q = Front<CStringPickerGump>();
  h.RPress(q->x + 5, q->y + 5);
  h.RRelease(q->x + 5, q->y + 5);
  EXPECT_EQ(Sent(0x7D), std::vector<Bytes>{MenuChoice(0x40000077, 12, 0, 0, 0)});
}

TEST_F(PickerTest, TheStringQuery) {
  struct Case {
    const char* name;
    uint8_t cancel, style;
    // Its meaning follows the style: the highest value for a number field (style 2), the number of
    // characters for a text field (style 1). With 100, typing "425" stops at 42, as 425 would
    // exceed it; with 5, "abcdefg" stops at "abcde".
    uint32_t maximum;
    std::string typed;
    int key;  // 13 OK by Enter, 27 Escape, 1 the OK button, 2 the Cancel button
    // Empty when the key must do nothing, in which case the window is still open at the end of the
    // case.
    std::vector<Bytes> want;
  };
  const std::vector<Case> cases = {
      {"a number field", 0, 2, 100, "42", 13, {QueryReply(9, 3, true, "42")}},
      {"a number field takes no value past its maximum", 0, 2, 100, "425", 13, {QueryReply(9, 3, true, "42")}},
      {"a text field", 1, 1, 5, "abcdefg", 1, {QueryReply(9, 3, true, "abcde")}},
      {"cancel sends the text too", 1, 1, 30, "abc", 2, {QueryReply(9, 3, false, "abc")}},
      {"escape cancels when the server allows it", 1, 1, 30, "x", 27, {QueryReply(9, 3, false, "x")}},
      {"escape does nothing without cancel", 0, 1, 30, "x", 27, {}},
      {"no field: an empty text", 0, 7, 30, "", 1, {QueryReply(9, 3, true, "")}},
      {"the server's maximum is kept to the field", 0, 1, 0xFFFFFFFFu, std::string(200, 'm'), 13,
       {QueryReply(9, 3, true, std::string(183, 'm'))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringQueryRequest q;
    q.serial = 9;
    q.queryId = 3;
    q.caption = "What is it?";
    q.buttons = c.cancel;
    q.style = c.style;
    q.maxLength = c.maximum;
    q.description = "Tell me";
    WindowCalls().StringQuery(q);
    CStringQueryGump* g = Front<CStringQueryGump>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->x, 121);
    EXPECT_EQ(CGumpManager::Modal(), g);
    int buttons = 0;
    for (CGump* b = g->firstChild; b; b = b->next) buttons += b->IsButtonGump();
    EXPECT_EQ(buttons, c.cancel ? 2 : 1);
    // Typed without clicking first, so the field has to take the keyboard as soon as the window
    // opens.
    h.Type(c.typed);
    if (c.key == 1 || c.key == 2) {
      // OK sits at 238 beside Cancel at 325, but at 282 when it is the only button.
      const int screenX = c.cancel ? (c.key == 1 ? 238 : 325) : 282;
      Click(screenX + 5, 292 + 5);
    } else {
      h.Key(c.key);
    }
    EXPECT_EQ(Sent(0xAC), c.want);
    // An answered query has already closed itself, and deleting it again would free it twice. Only
    // the ignored Escape leaves it in front, to be removed before the next case.
    if (CGumpManager::Head() == g) delete g;
  }
}

}  // namespace
