// Bulletin boards on a live world: threads of summaries (a reply hidden under its message until its
// box is opened), the only reply of a thread removed, the summary asked for each message put in an
// open board, one message request at a time, the read window's reply (its subject and the thread's
// top message as parent), the post's bytes, and a closed board forgetting its messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "tests/windows/window_fixture.h"
#include "windows/bb_gump.h"
#include "windows/bb_msg_gump.h"
#include "world/container_obj.h"

namespace {

using wintest::Bytes;
using worldtest::Item;
namespace tile = worldtest::tile;

constexpr uint32_t kBoard = Item(0x500), kFirst = Item(0x501), kReply = Item(0x502), kThird = Item(0x503);

Bytes U32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
Bytes Request(uint8_t sub, uint32_t board, uint32_t message) {
  Bytes b{0x71, 0, 12, sub};
  for (uint32_t v : {board, message})
    for (uint8_t x : U32(v)) b.push_back(x);
  return b;
}

class BulletinBoardTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    h.SolidArt(2170, 400, 350, 0x2108);
    h.SolidArt(5401, 12, 12, 0x7C00);
    h.SolidArt(5411, 14, 14, 0x03E0);
    h.SolidArt(55, 12, 12, 0x001F);
    h.SolidArt(56, 12, 12, 0x03FF);
    for (int id : {2080, 2081, 2082, 2083}) h.SolidArt(id, 270, 60, 0x2108);
    for (int id : {2088, 2094, 2095, 2084, 2085, 2180, 2182}) h.SolidArt(id, 16, 12, 0x1084);
    PendingBoardRequest() = BoardRequest{};
    MakePlayer(worldtest::Mob(1), 1000, 1000);
    Move(kBoard, tile::kCrate, 1001, 1000);
    board = GetObjectBySerial(kBoard);
    BoardOpened(board, u"Town board");
    window = BoardWindowOf(board);
    ASSERT_NE(window, nullptr);
    TakeSent();
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    PendingBoardRequest() = BoardRequest{};
    WindowTest::TearDown();
  }
  // A message item put in the board and its summary.
  void Summary(uint32_t serial, uint32_t parent, const std::u16string& subject) {
    PutIn(serial, tile::kBook, kBoard, 10, 10);
    BoardSummaryArrived(board, GetObjectBySerial(serial), parent ? GetObjectBySerial(parent) : nullptr, u"Ann", subject,
                        u"today");
  }
  CBBLineGump* LineOf(uint32_t serial) {
    for (CBBLineGump* l : window->Lines())
      if (l->serial == serial) return l;
    return nullptr;
  }
  void DoubleClick(CBBLineGump* line) {
    int sx = 40, sy = 5;
    line->GumpToScreenCoords(sx, sy);
    h.Click(sx, sy);
    h.Click(sx, sy);
  }
  CDynamicObj* board = nullptr;
  CBBGump* window = nullptr;
};

TEST_F(BulletinBoardTest, ARepliesHideUnderTheirMessageUntilTheBoxOpens) {
  Summary(kFirst, 0, u"First");
  Summary(kReply, kFirst, u"RE: First");
  Summary(kThird, 0, u"Third");
  // Each message put in the open board asked for its summary.
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Request(4, kBoard, kFirst), Request(4, kBoard, kReply),
                                            Request(4, kBoard, kThird)}));
  CBBLineGump *first = LineOf(kFirst), *reply = LineOf(kReply), *third = LineOf(kThird);
  ASSERT_TRUE(first && reply && third);
  EXPECT_EQ(window->Lines(), (std::vector<CBBLineGump*>{first, reply, third}));
  EXPECT_EQ(first->expandState, 0);
  EXPECT_TRUE(first->visible && third->visible);
  EXPECT_FALSE(reply->visible);
  EXPECT_EQ(third->y, CBBGump::kListTop + 18);
  EXPECT_EQ(reply->x, CBBGump::kListLeft + 20);
  // A click on the box shows the reply and moves the third line down a line.
  first->ToggleExpand(3, 3);
  EXPECT_EQ(first->expandState, 1);
  EXPECT_TRUE(reply->visible);
  EXPECT_EQ(third->y, CBBGump::kListTop + 36);
  // The only reply going clears its thread's box.
  GetObjectBySerial(kReply)->Release();
  EXPECT_EQ(LineOf(kReply), nullptr);
  EXPECT_EQ(first->expandState, -1);
  EXPECT_EQ(third->y, CBBGump::kListTop + 18);
  EXPECT_EQ(window->lineCount, 2);
  // A second board packet only raises the window.
  BoardOpened(board, u"Town board");
  EXPECT_EQ(BoardWindowOf(board), window);
  int boards = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) boards += g->IsBBGump();
  EXPECT_EQ(boards, 1);
}

TEST_F(BulletinBoardTest, OneMessageRequestAtATimeAndTheReplyKeepsTheThreadsTopMessage) {
  Summary(kFirst, 0, u"First");
  Summary(kReply, kFirst, u"RE: First");
  LineOf(kFirst)->ToggleExpand(3, 3);
  TakeSent();
  DoubleClick(LineOf(kReply));
  DoubleClick(LineOf(kFirst));  // still waiting: nothing goes out
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Request(3, kBoard, kReply)});
  EXPECT_TRUE(PendingBoardRequest().pending);
  // The message arrives: read window; the request is no longer pending.
  BoardMessageArrived(GetObjectBySerial(kReply), u"Ann", u"RE: First", u"today", {u"a line"});
  EXPECT_FALSE(PendingBoardRequest().pending);
  auto* read = dynamic_cast<CBBMsgGump*>(CGumpManager::Head());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->compose, 0);
  EXPECT_EQ(read->parentSerial, kFirst);
  EXPECT_EQ(read->body, std::vector<std::u16string>{u"a line"});
  read->Reply();
  auto* compose = dynamic_cast<CBBMsgGump*>(CGumpManager::Head());
  ASSERT_NE(compose, nullptr);
  ASSERT_NE(compose, read);
  EXPECT_EQ(compose->compose, 1);
  EXPECT_EQ(compose->parentSerial, kFirst);  // a reply to a reply answers the thread's message
  EXPECT_EQ(compose->SubjectText(), u"RE: RE: First");
  EXPECT_EQ(compose->object, board);
  // A reply to the top message answers it.
  DoubleClick(LineOf(kFirst));
  BoardMessageArrived(GetObjectBySerial(kFirst), u"Ann", u"First", u"today", {});
  auto* top = dynamic_cast<CBBMsgGump*>(CGumpManager::Head());
  top->Reply();
  EXPECT_EQ(dynamic_cast<CBBMsgGump*>(CGumpManager::Head())->parentSerial, kFirst);
}

TEST_F(BulletinBoardTest, APostCarriesTheSubjectAndTheBodyLines) {
  window->OpenMessage(0, u"");
  auto* compose = dynamic_cast<CBBMsgGump*>(CGumpManager::Head());
  ASSERT_NE(compose, nullptr);
  CGumpManager::SetFocus(compose);
  h.Type("Hello");
  h.Key(13);
  h.Type("there");
  TakeSent();
  compose->Post();
  // An empty subject is the one byte 0; each line its length with the zero, then the bytes.
  Bytes expected{0x71, 0, 0, 5};
  for (uint8_t x : U32(kBoard)) expected.push_back(x);
  for (uint8_t x : U32(0)) expected.push_back(x);
  expected.push_back(0);
  expected.push_back(2);
  for (const std::string& line : {std::string("Hello"), std::string("there")}) {
    expected.push_back(static_cast<uint8_t>(line.size() + 1));
    expected.insert(expected.end(), line.begin(), line.end());
    expected.push_back(0);
  }
  expected[2] = static_cast<uint8_t>(expected.size());
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{expected});
  EXPECT_EQ(CGumpManager::Head(), window);
}

// The message window's resize button, as a player uses it: a click shows the outline, the mouse
// pulls it down (the width stays, the height stops at the board's minimum of 260) and the next
// press and release give the window that height.
TEST_F(BulletinBoardTest, TheResizeButtonPullsAnOutlineAndTheMessageTakesItsHeight) {
  struct Case {
    int dragHeight, height;
  } cases[] = {{380, 380}, {120, 260}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragHeight);
    window->OpenMessage(0, u"");
    auto* message = dynamic_cast<CBBMsgGump*>(CGumpManager::Head());
    ASSERT_NE(message, nullptr);
    const int width = message->width;
    int left = 0, top = 0;
    message->GumpToScreenCoords(left, top);
    h.Click(left + 139 + 8, top + message->height - 12 - 3 + 6);
    CGump* outline = CGumpManager::Head();
    ASSERT_NE(outline, message) << "the resize button shows no outline";
    h.Move(left + width, top + c.dragHeight);
    h.Tick();
    h.Press(left + width, top + c.dragHeight);
    h.Release(left + width, top + c.dragHeight);
    EXPECT_EQ(CGumpManager::Head(), message) << "the outline is gone";
    EXPECT_EQ(message->width, width);
    EXPECT_EQ(message->height, c.height);
    delete message;
  }
}

TEST_F(BulletinBoardTest, ComposingWrapsAtTheBodysWidthAndStopsAt79Lines) {
  window->OpenMessage(0, u"Subject");
  auto* compose = dynamic_cast<CBBMsgGump*>(CGumpManager::Head());
  CGumpManager::SetFocus(compose);
  // 213 pixels of 6-pixel glyphs take 35 characters.
  h.Type("aaaa bbbb cccc dddd eeee ffff gggg hhhh");
  ASSERT_EQ(compose->body.size(), 2u);
  EXPECT_EQ(compose->body[0], u"aaaa bbbb cccc dddd eeee ffff gggg");
  EXPECT_EQ(compose->body[1], u"hhhh");
  EXPECT_EQ(compose->caretLine, 1);
  EXPECT_EQ(compose->caretColumn, 4);
  for (int i = 0; i < 100; ++i) h.Key(13);
  EXPECT_EQ(compose->body.size(), 79u);
  h.Key(8);
  EXPECT_EQ(compose->body.size(), 78u);
}

TEST_F(BulletinBoardTest, AClosedBoardForgetsItsMessagesAndItsRequest) {
  Summary(kFirst, 0, u"First");
  DoubleClick(LineOf(kFirst));
  ASSERT_TRUE(PendingBoardRequest().pending);
  delete window;
  EXPECT_FALSE(PendingBoardRequest().pending);
  EXPECT_EQ(GetObjectBySerial(kFirst), nullptr);
  EXPECT_EQ(static_cast<CContainerObj*>(board)->containerGump, nullptr);
  ExpectWorldConsistent("after the board closed");
}

}  // namespace
