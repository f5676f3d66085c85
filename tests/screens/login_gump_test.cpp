// The character selection: slots against list keys, removing a character from the middle, the
// one-slot flags, a sixth character, Play and the "Play as" password box, the keys, Escape, and
// the delete confirmation with the password field of its request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "gump/button_gump.h"
#include "gump/input_control_gump.h"
#include "gump/thumb_gump.h"
#include "gump/waiting_gump.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "screens/character_boxes.h"
#include "screens/login_screens.h"
#include "tests/screens/screen_fixture.h"

namespace {

using screentest::ScreenTest;

// Fixture in which each test starts from the main menu with an open connection; the tests build
// their own selection screen through Open.
class CharacterSelectionTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    OpenMainMenu();
    Connect();
  }
  // As the character-list handler builds it: every non-empty name with its index in the list.
  CLoginGump* Open(const std::vector<std::string>& names, uint32_t flags = 0) {
    // The flags go in before the screen exists, so whatever it works out from them while it is
    // built and filled uses the test's value.
    LoginState().featureFlags = flags;
    LoginInfo& info = TheLoginInfo();
    // Every table entry is written, not just the given ones, so a second Open in the same test
    // keeps no name from the first. Names beyond the table's size are ignored.
    for (int i = 0; i < kCharacterTableSlots; ++i)
      CopyLoginText(info.characters[i].name, i < static_cast<int>(names.size()) ? names[i].c_str() : "");
    auto* screen = new CLoginGump;
    // The key is the index in the list, and empty names are passed too: AddCharacter must skip
    // them without closing the gap in the keys.
    for (int i = 0; i < kCharacterTableSlots; ++i) screen->AddCharacter(info.characters[i].name, i);
    SetAccountLoginActive(false);
    ShowCharacterSelection(screen);
    return screen;
  }
  // A hidden slot reads "-" whatever text it still holds, so the comparison covers both the order
  // and the visibility.
  static std::vector<std::string> Names(const CLoginGump* s) {
    std::vector<std::string> out;
    for (int i = 0; i < CLoginGump::kSlots; ++i) out.push_back(s->slots[i]->visible ? s->slots[i]->Text() : "-");
    return out;
  }
  // The two pointers form an iterator range over the whole key array; a free slot holds -1.
  static std::vector<int> Keys(const CLoginGump* s) { return {s->keys, s->keys + CLoginGump::kSlots}; }
  // The cast is unchecked, so call this only where the login box is a waiting box.
  static CWaitingGump* Box() { return static_cast<CWaitingGump*>(CGumpManager::LoginBox()); }
  // The slot field's screen point.
  static int SlotX() { return 28 + 180 + 140; }
  // Rows are 40 pixels apart: position 1 gives 150 + 40 + 15 = 205.
  static int SlotY(int position) { return 150 + 40 * position + 15; }
};

TEST_F(CharacterSelectionTest, SlotsHoldTheCharactersInOrderWithTheirListKeys) {
  // The empty name makes position and key differ: Brenna stands at position 1 but keeps key 2, so
  // a mix-up of the two shows in the packet and the config below.
  CLoginGump* s = Open({"Aldric", "", "Brenna"});
  EXPECT_EQ(s->count, 2);
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Aldric", "Brenna", "-", "-", "-"}));
  EXPECT_EQ(Keys(s), (std::vector<int>{0, 2, -1, -1, -1}));
  Click(SlotX(), SlotY(1));
  EXPECT_EQ(s->selected, 1);
  s->Play();
  const std::vector<Bytes> sent = SentPackets();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0][0], 0x5D);
  // The name starts at byte 5 and is read up to its zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][5])), "Brenna");
  const std::size_t n = sent[0].size();  // ... u32 slot, u32 local address
  // Big-endian, in the four bytes before the last four: 0, 0, 0, 2 gives 2.
  const uint32_t slot = sent[0][n - 8] << 24 | sent[0][n - 7] << 16 | sent[0][n - 6] << 8 | sent[0][n - 5];
  EXPECT_EQ(slot, 2u) << "the list key goes out as the slot";
  EXPECT_NE(ReadConfig().find("DefaultChar=1"), std::string::npos) << "the position is remembered";
  EXPECT_NE(ReadConfig().find("PlayerName=Brenna"), std::string::npos);
  EXPECT_STREQ(Box()->Text(), "Entering Eldmere...");
  EXPECT_FALSE(s->visible);
}

TEST_F(CharacterSelectionTest, RemovingTheMiddleOfThreeMovesTheThirdUp) {
  CLoginGump* s = Open({"Aldric", "Brenna", "Corvin"});
  // The argument is a list key, not a position. Corvin moves to position 1 and takes its key 2
  // along, so later requests still name the right list entry.
  s->RemoveCharacter(1);
  EXPECT_EQ(s->count, 2);
  EXPECT_EQ(Names(s), (std::vector<std::string>{"Aldric", "Corvin", "-", "-", "-"}));
  EXPECT_EQ(Keys(s), (std::vector<int>{0, 2, -1, -1, -1}));
  EXPECT_EQ(s->slots[1]->tooltipId, 100022) << "a moved name keeps the filled slot's tooltip";
  s->RemoveCharacter(7);
  EXPECT_EQ(s->count, 2) << "an unknown key changes nothing";
}

TEST_F(CharacterSelectionTest, TheOneSlotFlagsHideNewOnceACharacterIsThere) {
  // Bit 0x04 limits the account to one slot only while bit 0x01 is clear; with both set the limit
  // is five again.
  const struct {
    uint32_t flags;
    bool oneSlot;
  } cases[] = {{0x04, true}, {0x05, false}, {0x00, false}, {0x01, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    CLoginGump* s = Open({"Aldric"}, c.flags);
    EXPECT_EQ(s->SlotLimit(), c.oneSlot ? 1 : 5);
    EXPECT_EQ(s->newButton->visible, c.oneSlot ? 0 : 1);
    // With no character left the count is below either limit, so New must return in all four
    // cases.
    s->RemoveCharacter(0);
    EXPECT_EQ(s->newButton->visible, 1);
    delete s;
  }
}

TEST_F(CharacterSelectionTest, ASixthCharacterIsIgnored) {
  CLoginGump* s = Open({"A", "B", "C", "D", "E"});
  EXPECT_FALSE(s->newButton->visible);
  // All kSlots entries are taken, so this character has no place in slots or keys and must be
  // dropped before anything is written.
  s->AddCharacter("F", 5);
  EXPECT_EQ(s->count, 5);
  EXPECT_EQ(Keys(s), (std::vector<int>{0, 1, 2, 3, 4}));
  // Called directly because the button is hidden: the method has to check the count itself.
  s->NewCharacter();
  EXPECT_STREQ(Box()->Text(), "You already have 5 characters.");
}

TEST_F(CharacterSelectionTest, AStoredCharacterPasswordOpensThePlayAsBox) {
  CopyLoginText(TheLoginInfo().characters[0].password, "stored");
  CLoginGump* s = Open({"Aldric"});
  // Set before and after Open, so the password is there both while the screen is filled and when
  // Play looks for it.
  CopyLoginText(TheLoginInfo().characters[0].password, "stored");
  s->Play();
  EXPECT_TRUE(SentPackets().empty());
  CPlayCharGump* box = nullptr;
  // The debug name is what identifies the box, and the cast relies on it.
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (std::string(g->debugName) == "PlayChar gump") box = static_cast<CPlayCharGump*>(g);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(CGumpManager::Focus(), box->passwordField);
  EXPECT_FALSE(s->visible);
  // The keys reach the password field because it holds the focus; Enter then sends the login.
  h.Type("typed");
  h.Key(13);
  const std::vector<Bytes> sent = SentPackets();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 73u);
  EXPECT_EQ(sent[0][0], 0x5D);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[0][5])), "Aldric");
  // The character login has no password field: the character-login record stands where a password
  // would, so neither password reaches the wire.
  const std::string wire(sent[0].begin(), sent[0].end());
  EXPECT_EQ(wire.find("typed"), std::string::npos);
  EXPECT_EQ(wire.find("stored"), std::string::npos);
  EXPECT_STREQ(TheLoginInfo().characterPassword, "typed");
  EXPECT_TRUE(s->visible) << "the box shows the selection again as it goes";
}

// With server-stored files the check box's state goes out in the character login, however the
// character is played: the Play button, Enter or a double click on its slot.
TEST_F(CharacterSelectionTest, EveryWayToPlaySendsTheServerFileChoice) {
  enum class Way { PlayButton, Enter, DoubleClick };
  for (const Way way : {Way::PlayButton, Way::Enter, Way::DoubleClick})
    for (const bool ticked : {true, false}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(way) << (ticked ? " ticked" : " unticked"));
      // Each of the six rounds drops the gumps of the round before and builds a fresh menu and
      // selection.
      CGumpManager::CloseAllGumps();
      OpenMainMenu();
      ServerFileManager::SetEnabled(1);
      // The stored choice starts as the opposite of the expected one, so the last check cannot
      // pass on a leftover value.
      ServerFileManager::SetUserChoice(!ticked);
      CLoginGump* s = Open({"Aldric"});
      ASSERT_NE(s->serverFileCheck, nullptr);
      // The box also starts opposite, and the click turns it: for ticked, 0 becomes 1.
      s->serverFileCheck->state = ticked ? 0 : 1;
      Click(205, 425);
      ASSERT_EQ(s->serverFileCheck->state, ticked ? 1 : 0);
      h.Tick();  // the screen takes the keys back
      // Reading the packets also empties the record, so the count below covers only what playing
      // sends.
      SentPackets();
      switch (way) {
        case Way::PlayButton: Click(615, 450); break;
        case Way::Enter: h.Key(13); break;
        case Way::DoubleClick: DoubleClick(SlotX(), SlotY(0)); break;
      }
      const std::vector<Bytes> sent = SentPackets();
      ASSERT_EQ(sent.size(), 1u);
      ASSERT_EQ(sent[0][0], 0x5D);
      // The record starts at byte 35, which puts this choice at byte 44 of the packet.
      EXPECT_EQ(sent[0][35 + 9], ticked ? 1 : 0) << "the record's server-file choice";
      EXPECT_EQ(ServerFileManager::GetUserChoice(), ticked);
    }
}

TEST_F(CharacterSelectionTest, TheKeysMoveTheMarkAndPlayIt) {
  CLoginGump* s = Open({"Aldric", "Brenna", "Corvin"});
  ASSERT_EQ(CGumpManager::Focus(), s);
  Click(SlotX(), SlotY(0));
  h.Tick();
  EXPECT_EQ(CGumpManager::Focus(), s) << "a click on a slot leaves the keys with the screen";
  // Down moves from 0 to 1, then 2, and the third press stays at 2; 0xE026 below is Up.
  h.Key(0xE028);
  h.Key(0xE028);
  h.Key(0xE028);
  EXPECT_EQ(s->selected, 2) << "not past the last character";
  h.Key(0xE026);
  EXPECT_EQ(s->selected, 1);
  EXPECT_EQ(s->slots[1]->active, 1);
  EXPECT_EQ(s->slots[2]->active, 0);
  h.Key(13);
  EXPECT_EQ(SentIds(), std::vector<int>{0x5D});
  EXPECT_STREQ(TheLoginInfo().characterName, "Brenna");
}

TEST_F(CharacterSelectionTest, PlayOnAnEmptySlotSaysSo) {
  CLoginGump* s = Open({"Aldric"});
  // An empty position can be selected, so Play cannot take a character for granted.
  s->SelectPosition(3);
  s->Play();
  EXPECT_STREQ(Box()->Text(), "No character to login with.");
  EXPECT_TRUE(SentPackets().empty());
}

TEST_F(CharacterSelectionTest, EscapeSendsTheLogoutBeforeTheConnectionCloses) {
  Open({"Aldric"});
  h.Key(27);
  EXPECT_EQ(SentIds(), std::vector<int>{0x01});
  // The logout is in the record although the connection is closed by now, which shows that it went
  // out first.
  EXPECT_FALSE(NetIsOpen());
  EXPECT_EQ(LoginScreens().characterSelection, nullptr);
  ASSERT_NE(LoginScreens().accountLogin, nullptr);
  EXPECT_TRUE(LoginScreens().accountLogin->visible);
}

TEST_F(CharacterSelectionTest, DeletingSendsTheStoredPasswordOrZerosNeverOtherBytes) {
  // The empty password must give thirty zeros; "pw" must give its two letters followed by 28
  // zeros.
  for (const char* stored : {"", "pw"}) {
    SCOPED_TRACE(stored);
    CGumpManager::CloseAllGumps();
    OpenMainMenu();
    CLoginGump* s = Open({"Aldric", "Brenna"});
    // Set after Open on entry 1, the one whose key the selected position holds.
    CopyLoginText(TheLoginInfo().characters[1].password, stored);
    s->SelectPosition(1);
    // This only hides the screen and asks; the request goes out with the confirmation's OK.
    OnLoginDelete(s);
    EXPECT_FALSE(s->visible);
    h.Key(13);  // the confirmation holds the focus: Enter is its OK
    const std::vector<Bytes> sent = SentPackets();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0][0], 0x83);
    ASSERT_EQ(sent[0].size(), 39u);
    Bytes password(sent[0].begin() + 1, sent[0].begin() + 31);
    Bytes expected(30, 0);
    for (std::size_t i = 0; stored[i]; ++i) expected[i] = static_cast<uint8_t>(stored[i]);
    EXPECT_EQ(password, expected);
    EXPECT_EQ(sent[0][34], 1) << "the list key";
    EXPECT_STREQ(Box()->Text(), "Deleting character... ");
    EXPECT_FALSE(Box()->button->visible);
    EXPECT_FALSE(s->visible);
  }
}

TEST_F(CharacterSelectionTest, DeleteOnAnEmptySlotSaysSo) {
  CLoginGump* s = Open({"Aldric"});
  s->SelectPosition(2);
  OnLoginDelete(s);
  EXPECT_STREQ(Box()->Text(), "No character to delete.");
  EXPECT_TRUE(SentPackets().empty());
}

}  // namespace
