// The player chat as the server drives it through the program's dispatcher: every 0xB2 command's
// effect on the lines, the user list, the conference menu and the header (and the faults: empty
// names, unknown numbers, a window not open), the minimised picture of a private message, typed
// lines and menu choices as exact 0xB3 packets, and the dialogs for a chat name and a conference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/config.h"
#include "core/file_manager.h"
#include "core/language_manager.h"
#include "core/view_state.h"
#include "gump/chat_pane.h"
#include "gump/chat_text_box.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "net/chat_packets.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "social/chat_dialog.h"
#include "social/chat_gump.h"
#include "social/chat_text.h"
#include "tests/support/test_env.h"
#include "tests/windows/window_fixture.h"

namespace {

using wintest::Bytes;

// High byte first, and the two closing zero bytes are written even for an empty string, so a
// reader finds an end to each one.
Bytes Units(const std::u16string& s) {
  Bytes b;
  for (char16_t c : s) {
    b.push_back(static_cast<uint8_t>(c >> 8));
    b.push_back(static_cast<uint8_t>(c));
  }
  b.push_back(0);
  b.push_back(0);
  return b;
}

// The second string is sent even when the caller gives none, as a bare terminator. Command(1004,
// u"") is therefore 9 + 2 + 2 = 13 bytes, and the length patched into bytes 1 and 2 counts them
// all.
Bytes Command(uint16_t n, const std::u16string& first, const std::u16string& second = u"") {
  Bytes p;
  for (uint8_t v : {uint8_t{0xB2}, uint8_t{0}, uint8_t{0}, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n),
                    uint8_t{'E'}, uint8_t{'N'}, uint8_t{'U'}, uint8_t{0}})
    p.push_back(v);
  for (uint8_t v : Units(first)) p.push_back(v);
  for (uint8_t v : Units(second)) p.push_back(v);
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
  return p;
}

// The expected bytes come from the program's own builder with the current language code.
// Comparisons against it prove the letter, the text and the number of packets, while the byte
// layout is whatever the builder makes.
Bytes Action(char16_t letter, const std::u16string& text) {
  PacketBuffer p;
  BuildChatAction(p, LanguageManager::getUserLanguageCodeString(), letter, text);
  return Bytes(p.data(), p.data() + p.size());
}

std::vector<std::u16string> Lines(const ChatTextBox* box) {
  std::vector<std::u16string> out;
  for (const ChatLine& l : box->Lines()) out.push_back(l.text);
  return out;
}

// Tests push packets in with Server() and look at the window straight afterwards. What the client
// sends is collected until ChatSent() or TakeSent() empties it, so an expectation covers just the
// packets since the last call.
class ChatWindowTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // One sample installation for the process (its "chat" section holds the window's texts).
    static const std::string sample = testenv::MakeSampleInstallation("chat-window");
    // The variable and the working directory both point at the sample before the language manager
    // starts, so the texts it loads are the sample's and not those of an earlier test's setup.
    setenv("KESTRA_PROGRAM_DIR", sample.c_str(), 1);
    FileManager::ResetForTests();
    ASSERT_EQ(chdir(sample.c_str()), 0);
    LanguageManager::ResetForTests();
    LanguageManager::startup();
    // The 12 by 12 size matters: the grip positions in the resize test are worked out from it.
    for (int art : {2700, 2701, 250, 251, 252, 253, 254, 256, 2703, 2708, 2709, 2710, 2711, 2714, 2715})
      gumptest::Harness::SolidArt(art, 12, 12, 0x2108);
    // The two minimised pictures get different colours, so one pixel tells which of them is shown.
    gumptest::Harness::SolidArt(2642, 80, 28, 0x1111);
    gumptest::Harness::SolidArt(2643, 80, 28, 0x2222);
    // Drops whatever the setup itself sent, so each test starts with nothing collected.
    TakeSent();
  }
  // Windows close first, while the texts and desktop state they were opened with still exist.
  // Resetting the desktop state then keeps a layout set by one test from reaching the next.
  void TearDown() override {
    CGumpManager::CloseAllGumps();
    DesktopState::ResetForTests();
    LanguageManager::ResetForTests();
    WindowTest::TearDown();
  }
  void Server(const Bytes& p) { NetMainConnection()->HandlePacket(PacketBytes(p.data(), p.size())); }
  // The name matters beyond opening: lines from "Tester" count as the player's own and take the
  // self colours. If a window is already open, that same window is returned.
  ChatGump* Open(const std::u16string& name = u"Tester") {
    Server(Command(1005, name));
    return TheChatGump();
  }
  // Empties the whole collection and keeps the 0xB3 packets, so packets of other kinds sent in the
  // meantime are lost to later checks.
  std::vector<Bytes> ChatSent() { return wintest::OfId(TakeSent(), 0xB3); }
  // Key 13 is Enter, which submits the line as a player would.
  void Type(ChatGump* chat, const std::u16string& line) {
    ChatTextBox* input = chat->Box(ChatGump::kInputArea);
    input->SetEditText(line.c_str());
    input->HandleKey(13);
  }
};

TEST_F(ChatWindowTest, OnlyAChatNameQuestionAndTheWindowComeWithoutAWindow) {
  // With no window, a user update, a message and a close must all pass without opening one.
  Server(Command(1006, u"1Mirela"));
  Server(Command(37, u"1Mirela", u"hello"));
  Server(Command(1004, u""));
  EXPECT_FALSE(TheChatGump());
  Server(Command(1003, u""));
  CGump* dialog = CGumpManager::Head();
  ASSERT_TRUE(dialog && dynamic_cast<ChatDialog*>(dialog));
  static_cast<ChatDialog*>(dialog)->firstField->SetEditText(u"Tester");
  static_cast<ChatDialog*>(dialog)->HandleButtonPress(ChatDialog::kOk);
  // The accepted name goes out in a packet of its own kind, 0xB5, rather than as a chat action.
  PacketBuffer open;
  BuildOpenChat(open, u"Tester");
  EXPECT_EQ(wintest::OfId(TakeSent(), 0xB5), std::vector<Bytes>{Bytes(open.data(), open.data() + open.size())});

  // The cancelled case checks all packets, not just 0xB5.
  Server(Command(1003, u""));
  static_cast<ChatDialog*>(CGumpManager::Head())->HandleButtonPress(ChatDialog::kCancel);
  EXPECT_TRUE(TakeSent().empty()) << "a cancelled name sends nothing";

  ChatGump* chat = Open();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->x, 0);
  EXPECT_EQ(chat->width, 640);
  EXPECT_EQ(chat->height, 480);
  // Until a conference is joined, the header shows text entry 1.
  EXPECT_EQ(Lines(chat->Box(ChatGump::kConferenceHeader)), std::vector<std::u16string>{ChatEntry(1)});
  Server(Command(1005, u"Other"));
  EXPECT_EQ(TheChatGump(), chat) << "one window";
  Server(Command(1004, u""));
  EXPECT_FALSE(TheChatGump());
}

TEST_F(ChatWindowTest, TheWindowOpensAtTheLayoutTheDesktopKept) {
  // x, y, width, height, right column, input area, minimised.
  DesktopState::Instance().chat = {30, 40, 420, 300, 150, 80, true};
  ChatGump* chat = Open();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->width, 420);
  EXPECT_EQ(chat->height, 300);
  EXPECT_EQ(chat->rightColumnWidth, 150);
  EXPECT_EQ(chat->inputAreaHeight, 80);
  // The columns and areas share the window's size: 420 - 150 leaves 270 for the left column, and
  // 300 - 80 puts the text area's bottom at 220.
  EXPECT_EQ(chat->LeftColumnWidth(), 270);
  EXPECT_EQ(chat->TextAreaBottom(), 220);
  EXPECT_EQ(chat->minimised, 1);
  // The kept position is checked after restoring, since the window opened minimised.
  chat->Restore();
  EXPECT_EQ(chat->x, 30);
  EXPECT_EQ(chat->y, 40);
  // Without this, the next open command would return the existing window and its layout.
  delete chat;

  // A layout of a file that never had split values keeps the window's own.
  DesktopState::Instance().chat = {30, 40, 420, 300, 0, 0, false};
  // Zero split values are replaced by 200 and 120, while the rest of the layout still applies.
  chat = Open();
  EXPECT_EQ(chat->rightColumnWidth, 200);
  EXPECT_EQ(chat->inputAreaHeight, 120);
  EXPECT_EQ(chat->minimised, 0);
}

TEST_F(ChatWindowTest, TheGripsPullAnOutlineAndTheWindowTakesItsSizeOrItsSplit) {
  // Art of 12 x 12: the window grip's corner at (640 - 24, 480 - 24), the split grip's at
  // (440 - 12, 360 - 12). The outline follows the mouse from the grip's release to the next.
  struct Case {
    const char* what;
    int gripX, gripY, toX, toY;
    int width, height, rightColumn, inputArea;
  } cases[] = {
      {"the window grip", 620, 460, 500, 400, 500, 400, 200, 120},
      {"the window grip below its minimum", 620, 460, 20, 20, 94, 98, 200, 120},
      {"the split grip", 432, 352, 300, 380, 640, 480, 340, 100},
      {"the split grip past the window's right and bottom", 432, 352, 900, 900, 640, 480, 60, 8},
  };
  // The window starts at the origin, so dragging its grip to (500, 400) gives that size. The split
  // is measured from the far edges: a drop at (300, 380) leaves 640 - 300 = 340 for the right
  // column and 480 - 380 = 100 for the input area. The other rows stop at the minimums, 94 by 98
  // for the window and 60 and 8 for the split.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChatGump* chat = Open();
    ASSERT_TRUE(chat);
    h.Click(c.gripX, c.gripY);
    // One full click on a grip puts the outline in front of the chat, and it stays there with no
    // button held.
    ASSERT_NE(CGumpManager::Head(), chat) << "no outline";
    h.Move(c.toX, c.toY);
    h.Tick();
    // A second press and release ends the pull and applies the size.
    h.Press(c.toX, c.toY);
    h.Release(c.toX, c.toY);
    EXPECT_EQ(CGumpManager::Head(), chat) << "the outline is gone";
    EXPECT_EQ(chat->width, c.width);
    EXPECT_EQ(chat->height, c.height);
    EXPECT_EQ(chat->rightColumnWidth, c.rightColumn);
    EXPECT_EQ(chat->inputAreaHeight, c.inputArea);
    // The next row needs a fresh window of 640 by 480, since the split rows expect that size
    // unchanged.
    delete chat;
  }
}

// A leading digit on a user's name is its class and is stripped before display: 0 gives the plain
// colours, 1 the ops colours and 2 the muted ones. The player's own name overrides it, so
// "1Tester" takes the self colours.
TEST_F(ChatWindowTest, CommandsFillTheLinesTheUsersAndTheHeader) {
  ChatGump* chat = Open();
  const ConfigSettings& c = Config();
  struct Case {
    Bytes packet;
    std::u16string line;  // empty: no new line
    // Here name is the highlight's colour, not a text. Start and end are inclusive, and both are
    // -1 when the line marks no name.
    int32_t colour, name, start, end;
  } cases[] = {
      {Command(1, u"Tester"), u"You are known in the chat as Tester.", c.chatColorSystemMessage,
       c.chatColorSystemMessage, -1, -1},
      {Command(0, u""), u"Error", c.chatColorText, c.chatColorName, -1, -1},
      {Command(999, u"x"), u"Error", c.chatColorText, c.chatColorName, -1, -1},
      {Command(1234, u"x"), u"Error", c.chatColorText, c.chatColorName, -1, -1},
      {Command(37, u"1Mirela", u"hi there"), u"Mirela: hi there", c.chatColorOpsText, c.chatColorOpsName, 0, 5},
      {Command(37, u"2Mute", u"quiet"), u"Mute: quiet", c.chatColorMutedText, c.chatColorMutedName, 0, 3},
      {Command(37, u"1Tester", u"me"), u"Tester: me", c.chatColorSelfText, c.chatColorSelfName, 0, 5},
      {Command(38, u"0Bram", u"waves"), u"Bram waves", c.chatColorText, c.chatColorName, 0, 3},
      {Command(37, u"", u"nobody"), u"", 0, 0, 0, 0},
      {Command(1009, u"General"), u"You have joined the conference General.", c.chatColorSystemMessage,
       c.chatColorSystemMessage, -1, -1},
  };
  ChatTextBox* text = chat->Box(ChatGump::kTextArea);
  for (const Case& k : cases) {
    // All rows write to one window, so growth is measured against the count just before each
    // packet.
    const std::size_t before = text->Lines().size();
    Server(k.packet);
    // A message with an empty user name must add nothing, not even an error line.
    if (k.line.empty()) {
      EXPECT_EQ(text->Lines().size(), before);
      continue;
    }
    ASSERT_EQ(text->Lines().size(), before + 1);
    const ChatLine& l = text->Lines().back();
    EXPECT_EQ(l.text, k.line);
    EXPECT_EQ(l.colour, k.colour);
    EXPECT_EQ(l.highlightColour, k.name);
    EXPECT_EQ(l.highlightStart, k.start);
    EXPECT_EQ(l.highlightEnd, k.end);
  }
  // This relies on the table's last row, which joined General.
  EXPECT_EQ(Lines(chat->Box(ChatGump::kConferenceHeader)), std::vector<std::u16string>{u"General"});

  ChatTextBox* users = chat->Box(ChatGump::kUserList);
  Server(Command(1006, u"1Mirela"));
  Server(Command(1006, u"0Bram"));
  // The digit isn't part of a user's identity: "2Mirela" recolours the row that "1Mirela" made and
  // keeps its place. The empty name after it adds no row.
  Server(Command(1006, u"2Mirela"));
  Server(Command(1006, u""));
  EXPECT_EQ(Lines(users), (std::vector<std::u16string>{u"Mirela", u"Bram"}));
  EXPECT_EQ(users->Lines().front().colour, c.chatColorMutedName) << "updated in place";
  // Command 3 both writes a line and drops the user, and its name comes without a class digit.
  // Command 1007 below is checked for the removal.
  Server(Command(3, u"Bram"));
  EXPECT_EQ(text->Lines().back().text, u"Bram has left the conference.");
  EXPECT_EQ(Lines(users), std::vector<std::u16string>{u"Mirela"});
  Server(Command(1007, u"Mirela"));
  EXPECT_TRUE(users->Lines().empty());
  Server(Command(1006, u"1Mirela"));
  // Leaving a conference empties the user list and puts the header back to entry 1.
  Server(Command(1008, u""));
  EXPECT_TRUE(users->Lines().empty());
  EXPECT_EQ(Lines(chat->Box(ChatGump::kConferenceHeader)), std::vector<std::u16string>{ChatEntry(1)});

  Server(Command(1000, u"General", u"0"));
  Server(Command(1000, u"Tavern", u"1"));
  // Item 0 is the new-conference choice, so two conferences make three items. A mark of "0" ends
  // the join command in $, which sends it at once, and "1" ends it in a space, which leaves room
  // for a password.
  ASSERT_EQ(chat->Conferences().size(), 3u);
  EXPECT_EQ(chat->Conferences()[1].command, u"/join \"General\"$");
  EXPECT_EQ(chat->Conferences()[2].command, u"/join \"Tavern\" ");
  Server(Command(1000, u"General", u"1"));
  ASSERT_EQ(chat->Conferences().size(), 3u) << "a known name only changes its password mark";
  EXPECT_EQ(chat->Conferences()[1].command, u"/join \"General\" ");
  // Removing an unknown name changes nothing.
  Server(Command(1001, u"Nowhere"));
  EXPECT_EQ(chat->Conferences().size(), 3u);
  Server(Command(1001, u"General"));
  Server(Command(1001, u"Tavern"));
  ASSERT_EQ(chat->Conferences().size(), 1u);
  // Even a removal that carries item 0's own text must not take it away.
  Server(Command(1001, ChatEntry(0)));
  EXPECT_EQ(chat->Conferences().size(), 1u) << "the new-conference item stays";
}

TEST_F(ChatWindowTest, APrivateMessageMarksTheMinimisedPictureOnceUntilRestored) {
  ChatGump* chat = Open();
  chat->Minimize();
  // A public message (37) leaves the picture alone, while a private one (39) changes it, and a
  // second private one keeps it changed.
  Server(Command(37, u"1Mirela", u"public"));
  EXPECT_FALSE(chat->NewMessageShown());
  Server(Command(39, u"1Mirela", u"psst"));
  EXPECT_TRUE(chat->NewMessageShown());
  EXPECT_EQ(FramePixel(chat->FrameAt(1), 10, 10), 0x2222);
  Server(Command(39, u"1Mirela", u"again"));
  EXPECT_TRUE(chat->NewMessageShown());
  // The position is read after minimising, so the clicks land on the small picture wherever it
  // stands. Two clicks close together restore the window.
  const int x = chat->x + 10, y = chat->y + 10;
  h.Move(x, y);
  h.Click(x, y);
  h.Tick(10);
  h.Click(x, y);
  EXPECT_FALSE(chat->minimised);
  EXPECT_FALSE(chat->NewMessageShown());
  // Restoring also puts the ordinary picture back, ready for the next time the window is
  // minimised.
  EXPECT_EQ(FramePixel(chat->FrameAt(1), 10, 10), 0x1111);
}

TEST_F(ChatWindowTest, TypedLinesGoAsCommandLettersAndLeavingSendsX) {
  ChatGump* chat = Open();
  Type(chat, u"hello all");
  Type(chat, u"/JOIN \"Tavern\" ale");
  Type(chat, u"/msg Mirela psst");
  Type(chat, u"/who");
  // The packets must come in typing order. "/who" takes no argument, so its text is empty.
  EXPECT_EQ(ChatSent(), (std::vector<Bytes>{Action(u'a', u"hello all"), Action(u'b', u"\"Tavern\" ale"),
                                            Action(u'e', u"Mirela psst"), Action(u'i', u"")}));
  EXPECT_EQ(chat->Box(ChatGump::kInputArea)->GetEditText(), std::u16string(u"")) << "the line is cleared";
  // Deleting the window sends the leave action X while in the world. ChatSent() empties the
  // collection afterwards, so the second half can show that nothing is sent outside it.
  InGame() = true;
  delete chat;
  EXPECT_EQ(ChatSent(), std::vector<Bytes>{Action(u'X', u"")});
  Open();
  InGame() = false;
  delete TheChatGump();
  EXPECT_TRUE(ChatSent().empty()) << "out of the world nothing is sent";
}

TEST_F(ChatWindowTest, MenusJoinAtOnceOrAskAndTheUserListAddresses) {
  ChatGump* chat = Open();
  Server(Command(1000, u"General", u"0"));
  // Button 0 opens the conference menu and button 1 the command menu. OnInputSubmit() tells the
  // sources apart by its second argument, so the same kind of call serves both menus and the user
  // list.
  chat->HandleButtonPress(0);
  ASSERT_TRUE(chat->ConferenceMenu());
  chat->OnInputSubmit(u"General", chat->ConferenceMenu());
  EXPECT_FALSE(chat->ConferenceMenu()) << "a choice closes the menu";
  // General has no password, so its command ends in $ and goes at once. The $ itself isn't sent.
  EXPECT_EQ(ChatSent(), std::vector<Bytes>{Action(u'b', u"\"General\"")});

  chat->HandleButtonPress(0);
  chat->OnInputSubmit(ChatEntry(0).c_str(), chat->ConferenceMenu());
  // This dialog is looked up as the chat's child, unlike the chat-name dialog, which is found at
  // the head of the window list.
  auto* dialog = dynamic_cast<ChatDialog*>(chat->firstChild);
  ASSERT_TRUE(dialog) << "the new-conference dialog";
  ASSERT_TRUE(dialog->secondField);
  dialog->firstField->SetEditText(u"Hall");
  dialog->secondField->SetEditText(u"pw");
  dialog->HandleButtonPress(ChatDialog::kOk);
  // A password travels in braces after the conference's name, so "Hall" and "pw" make "Hall{pw}".
  EXPECT_EQ(ChatSent(), std::vector<Bytes>{Action(u'c', u"Hall{pw}")});

  chat->HandleButtonPress(1);
  ASSERT_TRUE(chat->CommandMenu());
  chat->OnInputSubmit(ChatEntry(5).c_str(), chat->CommandMenu());
  EXPECT_EQ(ChatSent(), std::vector<Bytes>{Action(u'u', u"")}) << "a command ending in $ goes at once";

  chat->HandleButtonPress(1);
  chat->OnInputSubmit(ChatEntry(3).c_str(), chat->CommandMenu());
  dialog = dynamic_cast<ChatDialog*>(chat->firstChild);
  ASSERT_TRUE(dialog);
  dialog->firstField->SetEditText(u"Mirela");
  // Enter in the field accepts the dialog as OK does. For a private message this only starts the
  // line, leaving "/msg Mirela " for the player to finish.
  dialog->firstField->HandleKey(13);
  EXPECT_TRUE(ChatSent().empty()) << "the private message waits for its text";
  EXPECT_EQ(chat->Box(ChatGump::kInputArea)->GetEditText(), std::u16string(u"/msg Mirela "));

  chat->HandleButtonPress(1);
  chat->OnInputSubmit(ChatEntry(12).c_str(), chat->CommandMenu());
  dialog = dynamic_cast<ChatDialog*>(chat->firstChild);
  ASSERT_TRUE(dialog);
  dialog->firstField->SetEditText(u"Bram");
  dialog->HandleButtonPress(ChatDialog::kOk);
  EXPECT_EQ(ChatSent(), std::vector<Bytes>{Action(u'm', u"Bram")}) << "other commands go at once";

  // Clears the line, because a user picked from the list is handled by what the input already
  // holds: an empty line becomes "/msg Mirela ", while a line with text gets just the name added
  // at its end.
  chat->Box(ChatGump::kInputArea)->SetEditText(u"");
  chat->OnInputSubmit(u"Mirela", chat->Box(ChatGump::kUserList));
  EXPECT_EQ(chat->Box(ChatGump::kInputArea)->GetEditText(), std::u16string(u"/msg Mirela "));
  chat->OnInputSubmit(u"Bram", chat->Box(ChatGump::kUserList));
  EXPECT_EQ(chat->Box(ChatGump::kInputArea)->GetEditText(), std::u16string(u"/msg Mirela Bram"));
}

TEST_F(ChatWindowTest, ServerLinesShowInTheirClassColours) {
  Bytes line = {0xB3, 0, 0, 'E', 'N', 'U', 0, 0, 4};
  for (uint8_t b : Units(u"a line")) line.push_back(b);
  // One length byte is enough here: 9 header bytes and 14 for the text make 23, so byte 1 stays 0.
  line[2] = static_cast<uint8_t>(line.size());
  // This copy arrives before any window exists and must not turn up when one opens, so the later
  // count is 1.
  Server(line);
  ChatGump* chat = Open();
  Server(line);
  const ChatLine& l = chat->Box(ChatGump::kTextArea)->Lines().back();
  EXPECT_EQ(l.text, u"a line");
  // Class 4 takes the self text colour.
  EXPECT_EQ(l.colour, Config().chatColorSelfText);
  EXPECT_EQ(chat->Box(ChatGump::kTextArea)->Lines().size(), 1u) << "the line before the window was dropped";
}

}  // namespace
