// The GM page box as the queue's pages reach it through the dispatcher: made at the saved place and
// refilled in place, its menu's choices as exact speech lines and 0x12 commands, the escalation
// window's note and 0xEF, and the customer's highlight kept or cleared by each way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/gump_manager.h"
#include "gump/html_box.h"
#include "gump/html_document.h"
#include "net/game_sock.h"
#include "net/gm_page_record.h"
#include "net/network.h"
#include "social/escalate_gump.h"
#include "social/gm_page_box.h"
#include "tests/windows/window_fixture.h"
#include "tools/testshard/lib/social_script.h"

namespace {

using wintest::Bytes;

// Builds an expected command byte for byte, so a test compares whole packets. The length goes into
// the low byte alone, which suits commands shorter than 256 bytes. TextCommand(0xDB, "2") gives 12
// 00 06 DB 32 00: four header bytes, one digit and the NUL.
Bytes TextCommand(uint8_t type, const std::string& text, const Bytes& after = {}) {
  Bytes b;
  for (uint8_t v : {uint8_t{0x12}, uint8_t{0}, uint8_t{0}, type}) b.push_back(v);
  for (char c : text) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (uint8_t v : after) b.push_back(v);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}

class GMPageBoxTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    gm_page_record::ResetForTests();
    for (int art = 3000; art <= 3008; ++art) gumptest::Harness::SolidArt(art, 4, 4, 0x0C63);
    for (int art : {250, 251, 252, 253, 254, 256, 2080, 2093, 2094, 2095, 2516, 2071, 2072, 2073, 2074, 2075, 2076,
                    31, 92, 93, 94})
      gumptest::Harness::SolidArt(art, 16, 16, 0x2108);
    PlayerAt(ScreenRect{0, 0, 1, 1});
    // Drops what the setup itself sent, so the first Take of a test holds that test's packets and
    // nothing older.
    TakeSent();
  }
  // The bytes enter through the connection's packet handler, so a test covers the parsing and the
  // dispatch as well as the box.
  void Page(testshard::ShardPage p) {
    const Bytes bytes = testshard::MakePage(p);
    NetMainConnection()->HandlePacket(PacketBytes(bytes.data(), bytes.size()));
  }
  // The speech lines sent, and the 0x12 commands, since the last call.
  void Take(std::vector<std::string>& speech, std::vector<Bytes>& commands) {
    // Both lists are emptied first and filled from a single drain, so packets with other ids are
    // lost here. Order is kept inside each list, not between speech and commands.
    speech.clear();
    commands.clear();
    for (const Bytes& p : TakeSent()) {
      if (p[0] == 0x12) commands.push_back(p);
      if (p[0] != 0xAD) continue;
      std::string s;
      // The text of a 0xAD packet starts after 12 header bytes, as 16-bit units with the high byte
      // first. Keeping the low byte is enough for ASCII commands, and the zero test drops the
      // terminator.
      for (std::size_t i = 12; i + 1 < p.size(); i += 2)
        if (p[i + 1]) s.push_back(static_cast<char>(p[i + 1]));
      speech.push_back(s);
    }
  }
  testshard::ShardPage Mine() {
    testshard::ShardPage p;
    // 0x50 is 80 in decimal, the "#80" that the speech lines of these tests name.
    p.serial = 0x50;
    p.shardFlag = 1;
    return p;
  }
  std::vector<std::string> speech;
  std::vector<Bytes> commands;
};

TEST_F(GMPageBoxTest, APageOpensTheBoxAtTheSavedPlaceAndTheNextOneRefillsItInPlace) {
  Page(Mine());
  auto* box = static_cast<HTMLBox*>(GMPageBox());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->x, 10);
  EXPECT_EQ(box->y, 10);
  EXPECT_EQ(box->width, 300);
  EXPECT_EQ(box->height, 170);
  EXPECT_TRUE(box->moveDragSwitch && box->shiftResizeSwitch && box->pageMenuSwitch);
  EXPECT_EQ(PageCustomerSerial(), 0x50u);
  // These values are set on the window itself, without reporting a move, so they survive or change
  // purely by what the second page does to the box.
  box->x = 200;
  box->position = 40;
  testshard::ShardPage second = Mine();
  second.id = 2;
  second.text = u"A second call";
  Page(second);
  EXPECT_EQ(GMPageBox(), box) << "refilled, not made again";
  EXPECT_EQ(box->x, 200) << "it stays where it is";
  EXPECT_EQ(box->position, 0) << "its scroll goes back to the top";
  std::u16string shown;
  // The document splits its text into runs, and the phrase may cross from one to the next, so they
  // are joined before the search.
  for (const HtmlRun& run : box->Document()->runs) shown += run.text;
  EXPECT_NE(shown.find(u"[ENU] A second call"), std::u16string::npos);

  // The reported place differs from the box's own x of 200, so the reopened box below shows which
  // of the two was saved.
  GMPageBoxMoved(50, 60);
  GMPageBoxResized(320, 200);
  RunPageMenuChoice(1);  // Close
  EXPECT_FALSE(GMPageBox());
  EXPECT_EQ(PageCustomerSerial(), 0x50u) << "closing keeps the highlight";
  Page(Mine());
  box = static_cast<HTMLBox*>(GMPageBox());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->x, 50);
  EXPECT_EQ(box->y, 60);
  EXPECT_EQ(box->width, 320);
  EXPECT_EQ(box->height, 200);
}

TEST_F(GMPageBoxTest, MenuChoicesSpeakCommandsAndOutcomesCloseThePage) {
  Page(Mine());
  TakeSent();
  RunPageMenuChoice(20);
  RunPageMenuChoice(39);
  Take(speech, commands);
  EXPECT_EQ(speech, (std::vector<std::string>{"=go #80", "=fl #80"}));
  EXPECT_TRUE(commands.empty());

  // Choice 25 is outcome 25 - 23 = 2, the text of the 0xDB command. The 3840 in the speech line is
  // 0xF00, the player's own serial: following oneself ends following the customer.
  RunPageMenuChoice(25);  // Stuck In Map
  Take(speech, commands);
  EXPECT_EQ(speech, std::vector<std::string>{"=fl #3840"}) << "stop following first";
  EXPECT_EQ(commands, (std::vector<Bytes>{TextCommand(0x6B, "vislist 0"), TextCommand(0xDB, "2")}));
  EXPECT_FALSE(GMPageBox());
  EXPECT_EQ(PageCustomerSerial(), kNoPageCustomer);
}

TEST_F(GMPageBoxTest, EscalatingKeepsThePageUntilTheNoteGoesAndCancelSendsNothing) {
  Page(Mine());
  TakeSent();
  RunPageMenuChoice(37);
  Take(speech, commands);
  EXPECT_EQ(speech, std::vector<std::string>{"=fl #3840"});
  EXPECT_TRUE(commands.empty());
  auto* escalate = dynamic_cast<CEscalateGump*>(CGumpManager::Head());
  ASSERT_TRUE(escalate);
  EXPECT_TRUE(GMPageBox()) << "the box stays open";
  EXPECT_EQ(PageCustomerSerial(), 0x50u) << "and the customer highlighted";
  escalate->HandleButtonPress(CEscalateGump::kCancel);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(GMPageBox());

  // Cancelling left the page open, so it can be escalated again. The new window has to be looked
  // up afresh, since the old pointer belongs to the cancelled one.
  RunPageMenuChoice(37);
  TakeSent();
  escalate = dynamic_cast<CEscalateGump*>(CGumpManager::Head());
  ASSERT_TRUE(escalate);
  for (int key : {int{'H'}, int{'i'}, 13, int{'x'}}) escalate->HandleKey(key);
  escalate->HandleKey(8);  // backspace takes the x
  EXPECT_EQ(escalate->Note(), u"Hi\r");
  escalate->HandleButtonPress(CEscalateGump::kOk);
  Take(speech, commands);
  // The note "Hi\r" is three 16-bit units, so the count is 6 bytes, written high byte first, while
  // the units themselves go low byte first. Return stays in the note as character 13.
  EXPECT_EQ(commands, std::vector<Bytes>{TextCommand(0xEF, "14", {0, 6, 'H', 0, 'i', 0, 13, 0})});
  EXPECT_FALSE(GMPageBox()) << "the escalated page closes";

  Page(Mine());
  RunPageMenuChoice(37);
  // The pointer is taken before the box closes, because the escalation window must outlive the box
  // and still send its command with an empty note, count 0.
  escalate = dynamic_cast<CEscalateGump*>(CGumpManager::Head());
  RunPageMenuChoice(1);  // the box closes meanwhile
  TakeSent();
  escalate->HandleButtonPress(CEscalateGump::kOk);
  Take(speech, commands);
  EXPECT_EQ(commands, std::vector<Bytes>{TextCommand(0xEF, "14", {0, 0})}) << "sent, closing nothing";
}

TEST_F(GMPageBoxTest, TheEscalationNoteHoldsAtMost255CharactersAndEditsAtItsCaret) {
  Page(Mine());
  RunPageMenuChoice(37);
  auto* escalate = dynamic_cast<CEscalateGump*>(CGumpManager::Head());
  ASSERT_TRUE(escalate);
  for (int i = 0; i < 300; ++i) escalate->HandleKey('z');
  EXPECT_EQ(escalate->Note().size(), CEscalateGump::kMaxNote);
  // The note is full at 255, so Delete has to make room before the 'a' can go in. Home puts the
  // caret at 0, Delete leaves 254 characters, and typing brings back 255 with the caret at 1.
  escalate->HandleKey(0xE024);  // Home
  escalate->HandleKey(0xE02E);  // Delete
  escalate->HandleKey('a');
  EXPECT_EQ(escalate->Note()[0], u'a');
  EXPECT_EQ(escalate->Caret(), 1);
  escalate->HandleKey(0xE023);  // End
  EXPECT_EQ(escalate->Caret(), 255);
  h.RPress(escalate->x + 5, escalate->y + 5);
  h.RRelease(escalate->x + 5, escalate->y + 5);
  EXPECT_EQ(CGumpManager::Head(), escalate) << "a right click does not close it";
}

}  // namespace
