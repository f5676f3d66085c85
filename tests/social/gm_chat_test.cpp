// The GM chat on a recording messenger link, driven by the link's own message handler: a GM's
// request asks the player (and is ignored while a chat is open), OK opens the window with one
// request 10, lines go both ways, and however the window closes it sends request 11 once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/wire_parts.h"
#include "core/view_state.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "net/gms_socket.h"
#include "net/messenger_services.h"
#include "social/gm_chat_gump.h"
#include "social/messenger_dialogs.h"
#include "tests/net/messenger_sent.h"
#include "tests/windows/window_fixture.h"

namespace {

// Messages enter through GMMessengerHandleMessage() as if the link had received them, and replies
// are read from the record of sent messenger lines. Accepting a request opens the chat, and
// closing that chat sends its end request, so the link must stay in place for as long as a window
// is open.
class GMChatTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    messenger_services::ResetForTests();
    WireSocial();  // the link reaches the social windows again after the reset
    // The link's state is reset before the new socket is set, so the test runs on this socket and
    // not on one left from earlier.
    gms_link::ResetForTests();
    g_GMSSock = new CGMSSock;
    for (int art : {2700, 2701, 250, 251, 252, 253, 254, 256, 2703, 2708, 2709, 2710, 2711, 2642, 4001, 4020, 4021,
                    4022, 4023, 4024, 4025})
      gumptest::Harness::SolidArt(art, 12, 12, 0x2108);
    for (int art = 2600; art <= 2608; ++art) gumptest::Harness::SolidArt(art, 8, 8, 0x0C63);
  }
  // The windows go before the link is reset, because closing an open chat sends a last line
  // through it.
  void TearDown() override {
    CGumpManager::CloseAllGumps();
    gms_link::ResetForTests();
    messenger_services::ResetForTests();
    WindowTest::TearDown();
  }
  // The question box at the front, answered yes.
  void AnswerYes() {
    // A failed ASSERT leaves this helper but not the test that called it.
    auto* box = dynamic_cast<MessengerQueryBox*>(CGumpManager::Head());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText, u"A GM is requesting a chat session.");
    // Button 3 accepts here, and button 4 refuses in the test below.
    box->HandleButtonPress(3);
  }
  // The record holds all lines sent so far, so seen_ marks where the last call stopped. After one
  // line has been returned and two more are sent, the next call returns those two. The record must
  // not shrink during a test, or the start would lie past its end.
  std::vector<std::u16string> Sent() {
    std::vector<std::u16string> lines = SentMessengerLines();
    std::vector<std::u16string> out(lines.begin() + static_cast<std::ptrdiff_t>(seen_), lines.end());
    seen_ = lines.size();
    return out;
  }
  // Starts at 0 for each test, because googletest builds a new fixture object for each one.
  std::size_t seen_ = 0;
};

TEST_F(GMChatTest, ARequestAskedAndAcceptedOpensTheChatOnce) {
  // Incoming messages put the command on a line of its own, then the session number and the GM's
  // name. Outgoing ones put everything on one line, as the reply below shows.
  GMMessengerHandleMessage(u"/i\r\n77 Ardent");
  EXPECT_FALSE(TheGMChatGump()) << "the player is asked first";
  AnswerYes();
  GMChatGump* chat = TheGMChatGump();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->SessionId(), 77u);
  EXPECT_EQ(chat->GMName(), u"Ardent");
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/i 77 Ardent\r\n"}) << "request 10, once";

  GMMessengerHandleMessage(u"/i\r\n88 Other");
  EXPECT_FALSE(dynamic_cast<MessengerQueryBox*>(CGumpManager::Head())) << "ignored while a chat is open";
  EXPECT_EQ(TheGMChatGump(), chat);

  GMMessengerHandleMessage(u"/m\r\n77 Ardent Hello, how can I help?");
  EXPECT_EQ(chat->Box(GMChatGump::kTextArea)->Lines().back().text, u"Ardent: Hello, how can I help?");
  ChatTextBox* input = chat->Box(GMChatGump::kInputArea);
  input->SetEditText(u"I am stuck");
  input->HandleKey(13);
  // The first Enter cleared the input, so this one sends an empty text. The space after the name
  // stays.
  input->HandleKey(13);
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/m 77 Ardent I am stuck\r\n", u"/m 77 Ardent \r\n"}))
      << "request 12, even for an empty line";

  // Closes the chat without its own buttons, to show that the end request doesn't depend on how it
  // was closed.
  CGumpManager::CloseDisposableGumps();
  EXPECT_FALSE(TheGMChatGump());
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/e 77 Ardent\r\n"}) << "request 11, once";
}

TEST_F(GMChatTest, TheGMEndingTheChatShowsANoticeAndClosesTheWindow) {
  // With no chat open, neither a line nor an end may bring up a window.
  GMMessengerHandleMessage(u"/m\r\n77 Ardent nobody listens");
  GMMessengerHandleMessage(u"/e\r\n77");
  EXPECT_FALSE(CGumpManager::Head() && dynamic_cast<MessengerNoticeBox*>(CGumpManager::Head()))
      << "no window: ignored";
  GMMessengerHandleMessage(u"/i\r\n77 Ardent");
  AnswerYes();
  // Throws away the acceptance line, so the later check sees just what the ending sends.
  Sent();
  GMMessengerHandleMessage(u"/e\r\n77");
  EXPECT_FALSE(TheGMChatGump());
  auto* notice = dynamic_cast<MessengerNoticeBox*>(CGumpManager::Head());
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->messageText, u"The GM has ended this chat session.");
  // The window sends its end request even when the GM ended the chat first.
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/e 77 Ardent\r\n"});
  notice->HandleButtonPress(3);
  EXPECT_FALSE(dynamic_cast<MessengerNoticeBox*>(CGumpManager::Head()));

  GMMessengerHandleMessage(u"/i\r\n5 Ardent");
  // A refusal closes the question and sends nothing to the GM.
  dynamic_cast<MessengerQueryBox*>(CGumpManager::Head())->HandleButtonPress(4);
  EXPECT_FALSE(TheGMChatGump()) << "no: nothing opens";
  EXPECT_TRUE(Sent().empty());
}

// The request stands centred on the screen and the end's notice on the chat it ends, each for the
// size its box took: the sample's message frame has wide sides, which make both boxes grow.
TEST_F(GMChatTest, TheRequestAndTheEndNoticeStandCentredForTheSizeTheirBoxesTook) {
  // With 8-pixel corners the boxes stay within 150 by 100, and with 44-pixel ones they outgrow it.
  // Running both catches a box that is centred for its starting size and then grows.
  for (int corner : {8, 44}) {
    // The frame is redrawn before the request arrives, because the box takes its size from this
    // art.
    for (int art = 2600; art <= 2608; ++art) gumptest::Harness::SolidArt(art, corner, corner, 0x0C63);
    GMMessengerHandleMessage(u"/i\r\n77 Ardent");
    auto* box = dynamic_cast<MessengerQueryBox*>(CGumpManager::Head());
    ASSERT_TRUE(box) << "corner " << corner;
    EXPECT_EQ(box->width > 150 || box->height > 100, corner == 44) << "corner " << corner;
    EXPECT_EQ(box->x, (GetScreenWidth() - box->width) / 2) << "corner " << corner;
    EXPECT_EQ(box->y, (GetScreenHeight() - box->height) / 2) << "corner " << corner;
    AnswerYes();
    GMChatGump* chat = TheGMChatGump();
    ASSERT_TRUE(chat);
    // Moves the chat to a known place of its own, so the notice's expected position follows from
    // the chat and not from the screen.
    chat->x = 100;
    chat->y = 60;
    // The sizes are copied now because the end message destroys the chat they belong to.
    const int chatWidth = chat->width, chatHeight = chat->height;
    GMMessengerHandleMessage(u"/e\r\n77");
    auto* notice = dynamic_cast<MessengerNoticeBox*>(CGumpManager::Head());
    ASSERT_TRUE(notice) << "corner " << corner;
    EXPECT_EQ(notice->width > 150 || notice->height > 100, corner == 44) << "corner " << corner;
    EXPECT_EQ(notice->x, 100 + (chatWidth - notice->width) / 2) << "corner " << corner;
    EXPECT_EQ(notice->y, 60 + (chatHeight - notice->height) / 2) << "corner " << corner;
    // Dismisses the notice, so the next round finds its own question box in front.
    notice->HandleButtonPress(3);
    EXPECT_FALSE(CGumpManager::Head() && dynamic_cast<MessengerNoticeBox*>(CGumpManager::Head()));
  }
}

}  // namespace
