// The party manifest, clicked as a player would: the leader's buttons alone and in a party, kicking
// a member, telling a member and messaging the party through the speech line, leaving, and the
// "can loot me" toggle sent by OK only when it changed inside a party.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gump/thumb_gump.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "core/config.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "social/party_chat_gump.h"
#include "social/party_gump.h"
#include "social/window_openers.h"
#include "tests/windows/window_fixture.h"
#include "windows/input_window.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

using wintest::Bytes;

// The serial of the fixture's player; the leave command below carries its bytes 0F 00.
constexpr uint32_t kMe = 0x00000F00u;

// 0xBF 6: the party command and its fields.
Bytes PartyPacket(uint8_t command, const std::vector<uint8_t>& fields) {
  // The header takes six bytes with the command, and the length is kept in the low byte alone.
  // PartyPacket(2, {0, 0, 0, 0x50}) is 10 bytes long: BF 00 0A 00 06 02 00 00 00 50.
  Bytes p;
  for (uint8_t b : {uint8_t{0xBF}, uint8_t{0}, uint8_t{0}, uint8_t{0}, uint8_t{6}, command}) p.push_back(b);
  for (uint8_t b : fields) p.push_back(b);
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}
Bytes Serial(uint32_t s) { return {static_cast<uint8_t>(s >> 24), static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s)}; }

// Works the manifest through the mouse and the packet handler, so button places, handlers and the
// party table are tested together.
class PartyGumpTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (int id : {4029, 4030, 4031, 4017, 4018, 4019, 4014, 4015, 4016, 4008, 4009, 4010, 4002, 249, 248, 247, 243, 241})
      gumptest::Harness::SolidArt(id, 20, 16, 0x1234);
    gumptest::Harness::SolidArt(1141, 200, 20, 0x0421);
    for (int id = 2600; id <= 2608; ++id) gumptest::Harness::SolidArt(id, 10, 10, 0x2108);
    PlayerAt(ScreenRect{0, 0, 1, 1});
    if (!g_InputWindow) g_InputWindow = new CInputWindow;
    // Set whether or not the window was made here, so TearDown deletes it either way and the next
    // test begins with a fresh speech line.
    ownInput_ = true;
  }
  void TearDown() override {
    if (ownInput_) {
      delete g_InputWindow;
      g_InputWindow = nullptr;
    }
    WindowTest::TearDown();
  }
  PartyGump* Open() { return static_cast<PartyGump*>(OpenPartyGump()); }
  // A click in the middle of a button of the open manifest.
  void Press(int bx, int by) {
    PartyGump* g = ThePartyGump();
    ASSERT_TRUE(g);
    // The offset of 5 lands inside the 20 by 16 art that SetUp gives the buttons. Much smaller art
    // would make these clicks miss.
    const int x = g->x + bx + 5, y = g->y + by + 5;
    h.Move(x, y);
    h.Click(x, y);
  }
  // Feeds in a member list: the count, then four bytes per serial, high byte first. Serials fill
  // the slots in order and the first one leads, so the order of the arguments decides who is
  // leader.
  void Members(std::initializer_list<uint32_t> serials) {
    std::vector<uint8_t> f = {static_cast<uint8_t>(serials.size())};
    for (uint32_t s : serials)
      for (uint8_t b : Serial(s)) f.push_back(b);
    const Bytes p = PartyPacket(1, f);
    NetMainConnection()->HandlePacket(PacketBytes(p.data(), p.size()));
  }
  std::vector<Bytes> PartySent() { return wintest::OfId(TakeSent(), 0xBF); }
  bool ownInput_ = false;
};

TEST_F(PartyGumpTest, AloneThePlayerLeadsAndCannotLeave) {
  PartyGump* g = Open();
  ASSERT_TRUE(g);
  EXPECT_EQ(Open(), g) << "one manifest, raised";
  EXPECT_TRUE(g->kickButtons[0] && g->kickButtons[9]);
  EXPECT_TRUE(g->addButton);
  Press(70, 360);
  EXPECT_EQ(Journal().back(), "You are not in a party.");
  Press(70, 310);
  EXPECT_EQ(Journal().back(), "You are not in a party.");
  // Rows start at 50 and are 25 apart, so this is slot 3. The tell buttons stand at x 35 and the
  // kick buttons at 80.
  Press(35, 50 + 25 * 3);
  EXPECT_EQ(Journal().back(), "There is no one in that party slot.");
  Press(70, 385);
  EXPECT_EQ(PartySent(), (std::vector<Bytes>{PartyPacket(1, {0, 0, 0, 0})})) << "add: the server asks for a target";
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(PartyGumpTest, TheLeaderKicksAndTellsMembersAndLeadershipMovesTheButtons) {
  PartyGump* g = Open();
  // Serial 0x50 is listed twice on purpose: one kick must clear slots 1 and 3 and leave 0x60 in
  // slot 2. The table changes before any answer from the server.
  Members({kMe, 0x50, 0x60, 0x50});
  TakeSent();
  Press(80, 50 + 25 * 1);
  EXPECT_EQ(PartySent(), (std::vector<Bytes>{PartyPacket(2, {0, 0, 0, 0x50})}));
  EXPECT_EQ(Party().slots[1].serial, 0u);
  EXPECT_EQ(Party().slots[3].serial, 0u) << "every slot holding the serial, at once";
  EXPECT_EQ(Party().slots[2].serial, 0x60u);

  Press(35, 50 + 25 * 2);
  // Slots count from 0 but the speech line names them from 1, so slot 2 puts "3 " there. Messaging
  // the whole party leaves out the number.
  EXPECT_EQ(g_InputWindow->Line(), u"3 ");
  EXPECT_EQ(g_InputWindow->Mode(), CInputWindow::kParty);
  Press(70, 310);
  EXPECT_EQ(g_InputWindow->Line(), u" ");

  Members({0x60, kMe});
  EXPECT_FALSE(g->kickButtons[0]) << "someone else leads";
  EXPECT_FALSE(g->addButton);
  // The kick button is gone by now, so the handler is called directly to reach its own check for
  // the leader.
  g->HandleButtonPress(PartyGump::kKickFirst);
  EXPECT_EQ(Journal().back(), "You are not the party leader. You shouldn't have this button.");
  TakeSent();
  Press(70, 360);
  EXPECT_EQ(PartySent(), (std::vector<Bytes>{PartyPacket(2, {0, 0, 0x0F, 0x00})})) << "leaving names the player";
  Members({kMe, 0x60});
  EXPECT_TRUE(g->kickButtons[0] && g->addButton);
}

TEST_F(PartyGumpTest, OkSendsTheLootSettingOnlyWhenItChangedInsideAParty) {
  EXPECT_EQ(Party().canLoot, 1);
  PartyGump* g = Open();
  Press(70, 335);  // the toggle
  EXPECT_EQ(g->lootToggle->state, 0);
  // Worked out from the 20-pixel art width set in SetUp, as is the close button's place further
  // down; a new art size would move both.
  const int okX = (PartyGump::kFrameWidth - 20) / 2 - 20;
  Press(okX, 430);
  EXPECT_FALSE(ThePartyGump());
  EXPECT_TRUE(PartySent().empty()) << "outside a party nothing is sent";
  EXPECT_EQ(Party().canLoot, 0) << "but the table keeps the value";

  // The table already holds 0 and the reopened toggle starts from it, so OK finds no change. One
  // press then makes it 1, and that value is what command 6 carries.
  Members({0x60, kMe});
  Open();
  Press(okX, 430);
  EXPECT_TRUE(PartySent().empty()) << "unchanged";
  Open();
  Press(70, 335);
  Press(okX, 430);
  EXPECT_EQ(PartySent(), (std::vector<Bytes>{PartyPacket(6, {1})}));

  Open();
  Press(70, 335);
  Press(425 - 3 * 20, 430);  // close
  EXPECT_FALSE(ThePartyGump());
  EXPECT_TRUE(PartySent().empty()) << "only OK sends";
  EXPECT_EQ(Party().canLoot, 1);
}

TEST_F(PartyGumpTest, PartyChatOpensOnlyInAPartyAndTakesTheMembersLines) {
  for (int art : {2700, 2701, 250, 251, 252, 253, 254, 256, 2703}) gumptest::Harness::SolidArt(art, 8, 8, 0x2108);
  EXPECT_FALSE(OpenPartyChat()) << "no party: no window";
  Members({kMe, 0x60});
  // The member list carries serials without names, so the name shown in the chat line has to be
  // put into the slot by hand.
  std::snprintf(Party().slots[1].name, sizeof Party().slots[1].name, "%s", "Mirela");
  CGump* chat = OpenPartyChat();
  ASSERT_TRUE(chat);
  EXPECT_EQ(OpenPartyChat(), chat) << "raised, not made again";
  EXPECT_EQ(chat->x, 1);
  EXPECT_EQ(chat->width, 200);
  // Command 4 with the sender's serial, then 16-bit characters, high byte first, and a zero.
  // PartyPacket set the length before the text was added, so it is written again: 10 + 5 * 2 + 2 =
  // 22.
  Bytes line = PartyPacket(4, {0, 0, 0, 0x60});
  for (char16_t c : std::u16string(u"Hello")) {
    line.push_back(0);
    line.push_back(static_cast<uint8_t>(c));
  }
  line.push_back(0);
  line.push_back(0);
  line[2] = static_cast<uint8_t>(line.size());
  NetMainConnection()->HandlePacket(PacketBytes(line.data(), line.size()));
  const auto& lines = static_cast<PartyChatGump*>(chat)->Box()->Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, u"Party Chat");
  EXPECT_EQ(lines[1].text, u"[Mirela]: Hello");
  EXPECT_EQ(lines[1].colour, Config().partyMessageColor);
  h.RPress(chat->x + 3, chat->y + 3);
  h.RRelease(chat->x + 3, chat->y + 3);
  EXPECT_FALSE(CGumpManager::PartyChatGump()) << "a right click closes it";
}

}  // namespace
