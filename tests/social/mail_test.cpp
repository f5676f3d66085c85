// The mail windows over a recording messenger link, fed by the link's own messages: the exact
// cards a new message, a reply (quoted or not) and a forward send, deleting three of five messages
// and a range picked backwards, the buttons' enable rules, selections and picked recipients that
// survive a new list, the messenger windows' button places and mailbag, and the home page's back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/wire_parts.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/page_history.h"
#include "net/gms_socket.h"
#include "net/login_info.h"
#include "net/message_store.h"
#include "net/messenger_services.h"
#include "social/address_list_view.h"
#include "social/mail_windows.h"
#include "social/message_list_view.h"
#include "social/messenger_dialogs.h"
#include "social/messenger_home_gump.h"
#include "social/window_openers.h"
#include "tests/net/messenger_sent.h"
#include "tests/windows/window_fixture.h"

namespace {

// Widens char by char, which is right for the ASCII text used here but does not decode UTF-8.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One message as it stands in the link's list: the id on its own line, then the headers, each
// ended by CR LF. Blocks can be joined with + to make a longer list. Leaving out the last argument
// writes "Read: 0", an unread message.
std::u16string Block(uint32_t id, const std::string& from, const std::string& fromAddress, const std::string& date,
                     const std::string& subject, int read = 0) {
  return W(std::to_string(id) + "\r\nTo: \"Tester\" <7@messenger.kestra> ()\r\nFrom: \"" + from + "\" <" + fromAddress +
           "> ()\r\nDate: " + date + "\r\nSubject: " + subject + "\r\nRead: " + std::to_string(read) + "\r\n");
}

// The address list as the link sends it: the "/b" line, one entry per line, and a lone dot at the
// end. The cards the tests expect repeat an entry's address, name and bracketed note exactly, so a
// change here has to be made there too.
const std::u16string kAddresses = u"/b\r\n<2@m> \"Mirela\" (friend)\r\n<3@m> \"Bram\" ()\r\n<1@m> \"Support\" (\u0002x)\r\n.\r\n";

// Each test starts with five messages, three addresses and an open message list. Input comes in as
// messenger messages, and results are read back as the lines sent over the link.
class MailTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    message_store::ResetForTests();
    messenger_services::ResetForTests();
    PageHistory::ResetForTests();
    WireSocial();  // the link reaches the social windows again after the reset
    gms_link::ResetForTests();
    g_GMSSock = new CGMSSock;
    MessengerId() = 7;
    std::snprintf(TheLoginInfo().characterName, sizeof TheLoginInfo().characterName, "%s", "Tester");
    TheLoginInfo().serverName = "Test Shard";
    for (int art = 2600; art <= 2608; ++art) gumptest::Harness::SolidArt(art, 10, 10, 0x0C63);
    for (int art = 3000; art <= 3008; ++art) gumptest::Harness::SolidArt(art, 4, 4, 0x0C63);
    for (int art = 3500; art <= 3508; ++art) gumptest::Harness::SolidArt(art, 6, 6, 0x0C63);
    for (int art = 4002; art <= 4031; ++art) gumptest::Harness::SolidArt(art, 56, 20, 0x1234);
    for (int art : {2700, 2701, 250, 251, 252, 253, 254, 256, 2703, 2708, 2709, 2710, 2711, 210, 211})
      gumptest::Harness::SolidArt(art, 12, 12, 0x2108);
    // Two plain colours tell the mailbag pictures apart by one pixel: 0x7C00 is seen while unread
    // mail waits and 0x001F when there is none.
    gumptest::Harness::SolidArt(4000, 40, 36, 0x7C00);
    gumptest::Harness::SolidArt(4001, 40, 36, 0x001F);
    GMMessengerHandleMessage(kAddresses);
    // Message 1 is the one left unread, so marking it read is enough to leave no unread mail. The
    // dates rise with the ids, which gives the table order 1 to 5 that the range tests rely on.
    Mail(Block(1, "Mirela", "2@m", "Mon, Jan 5 10:00:00 2026 GMT", "One") +
         Block(2, "Mirela", "2@m", "Tue, Jan 6 10:00:00 2026 GMT", "Two", 1) +
         Block(3, "Bram", "3@m", "Wed, Jan 7 10:00:00 2026 GMT", "Three", 1) +
         Block(4, "Mirela", "2@m", "Thu, Jan 8 10:00:00 2026 GMT", "Four", 1) +
         Block(5, "Bram", "3@m", "Fri, Jan 9 10:00:00 2026 GMT", "Five", 1));
    OpenMessageList();
    list = TheMessageList();
    // Moves the mark past whatever opening the list sent, so a test's first Sent() starts empty.
    Sent();
  }
  // The windows close first, while the link and the stores they use are still there; those are
  // reset afterwards.
  void TearDown() override {
    CGumpManager::CloseAllGumps();
    gms_link::ResetForTests();
    message_store::ResetForTests();
    messenger_services::ResetForTests();
    PageHistory::ResetForTests();
    WindowTest::TearDown();
  }
  void Mail(const std::u16string& blocks) { GMMessengerHandleMessage(u"/s\r\n" + blocks); }
  // Returns the lines added since the last call. The recorder keeps the whole history and seen_
  // counts the part already handed out: with five lines recorded and three seen, the last two come
  // back.
  std::vector<std::u16string> Sent() {
    std::vector<std::u16string> lines = SentMessengerLines();
    std::vector<std::u16string> out(lines.begin() + static_cast<std::ptrdiff_t>(seen_), lines.end());
    seen_ = lines.size();
    return out;
  }
  // The front question box, answered yes.
  void Yes() {
    // The question box is looked for as the list window's first child, so this helper does not
    // answer a question asked by the composer. A failed ASSERT here leaves this helper but not the
    // test that called it.
    CGump* front = list ? list->firstChild : nullptr;
    auto* box = dynamic_cast<MessengerQueryBox*>(front);
    ASSERT_TRUE(box);
    box->HandleButtonPress(3);
  }
  // The placeholder is cleared before the text goes in, so that the box holds the typed words
  // alone and the body counts as written.
  static void Type(HTMLBox* box, const std::u16string& text) {
    box->ClearPlaceholder();
    box->InsertText(text);
  }
  MessageListGump* list = nullptr;
  std::size_t seen_ = 0;
};

TEST_F(MailTest, StandardButtonsStandAtTheirPositionCodes) {
  auto* g = new HTMLGump(0, 0, 450, 300);
  g->AddGump(nullptr);
  // The buttons are 56 wide in a window of 450. Codes 1 and 5 leave 15 at either side (379 + 56 =
  // 435), codes 2 and 0 are centred at (450 - 56) / 2 = 197, and codes 6 to 9 stand 73 apart.
  const std::pair<int, int> cases[] = {{1, 15}, {2, 197}, {3, 136}, {4, 258}, {5, 379},
                                       {6, 87}, {7, 160}, {8, 233}, {9, 306}, {0, 197}};
  // A slot gives a button once, so each case takes a fresh one, from 3 up to 12.
  int slot = 3;
  for (const auto& [position, x] : cases) {
    CButtonGump* b = g->AddStandardButton(slot, position);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x, x) << "position " << position;
    EXPECT_EQ(b->y, 300 - 10);
    ++slot;
  }
  EXPECT_EQ(g->AddStandardButton(3, 1), nullptr) << "a slot's button is made once";
  EXPECT_EQ(g->AddStandardButton(15, 1), nullptr);
  EXPECT_EQ(g->AddStandardButton(-1, 1), nullptr);
}

// A question box keeps the size it is given when its frame leaves room, and grows when the frame's
// sides are wide: both answers stand apart between the sides and the text ends above them.
TEST_F(MailTest, AQuestionBoxShowsBothAnswersWhateverItsFramesSides) {
  // Two answers of 56 need 112. With sides of 10 that makes 132 and fits the given 150, but sides
  // of 44 bring it to 200, so the box has to grow.
  struct Case {
    int corner;
    bool keepsItsSize;
  } cases[] = {{10, true}, {44, false}};
  for (const Case& c : cases) {
    for (int art = 2600; art <= 2608; ++art) gumptest::Harness::SolidArt(art, c.corner, c.corner, 0x0C63);
    auto* box = new MessengerQueryBox(nullptr, 0, 0, 150, 100, kGMChatRequestCode, u"A GM is requesting a chat session.");
    const CButtonGump* yes = box->Button(3);
    const CButtonGump* no = box->Button(4);
    ASSERT_TRUE(yes && no);
    EXPECT_EQ(box->width == 150 && box->height == 100, c.keepsItsSize) << "corner " << c.corner;
    EXPECT_GE(yes->x, c.corner) << "corner " << c.corner;
    EXPECT_LT(yes->x + yes->width, no->x) << "corner " << c.corner;
    EXPECT_LE(no->x + no->width, box->width - c.corner) << "corner " << c.corner;
    // The wrapped height depends on the chosen font, so font 0 is selected while measuring. The
    // text may use the width between the two sides and is measured from 40 down.
    const gumpsvc::UnicodeTextScope font(0);
    const int textBottom = 40 + gumpsvc::Get().unicodeWrapHeight(box->messageText.c_str(), box->width - 2 * c.corner);
    EXPECT_LE(textBottom, yes->y) << "corner " << c.corner;
    delete box;
  }
}

TEST_F(MailTest, TheMinimisedMailbagShowsUnreadMailWithoutAnyOtherEvent) {
  ASSERT_TRUE(list);
  // This leaves no unread mail, so the first picture must be the read one. After the new message
  // nothing but a frame runs before the second look.
  MarkMessageRead(1);
  list->Minimize();
  h.Frame();
  EXPECT_EQ(FramePixel(list->FrameAt(1), 5, 5), 0x001F);
  Mail(Block(9, "Wren", "9@m", "x", "New"));
  h.Frame();
  EXPECT_EQ(FramePixel(list->FrameAt(1), 5, 5), 0x7C00);
}

TEST_F(MailTest, ANewReplyAndForwardSendTheirExactCards) {
  list->HandleButtonPress(12);
  ComposeMessageGump* c = TheComposer();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->CanSend()) << "no recipient, untouched body";
  // The dereference relies on the address list from SetUp; an address missing there would be a
  // null pointer here.
  c->SetRecipient(*FindAddress(u"2@m"));
  EXPECT_FALSE(c->CanSend()) << "the body is still the placeholder";
  Type(c->subjectBox, u"Hello");
  Type(c->bodyBox, u"Line one\nLine two");
  c->HandleButtonPress(6);
  EXPECT_FALSE(TheComposer());
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/x\r\nTo: <2@m> \"Mirela\" (friend)\r\nFrom: <7@messenger.kestra> "
                                                u"\"Tester of Test Shard\"\r\nSubject: Hello\r\n\r\nLine one\nLine two\r\n"});

  // Stores the body of message 2 beforehand, so the reply opens its composer at once instead of
  // asking the link for the body with "/r".
  ParseMessageBody(u"2\r\nFrom: x\r\n\r\nEarlier words\r\n.\r\n");
  list->view->Select(2, 2);
  list->HandleButtonPress(7);
  c = TheComposer();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title, u"Reply To Message");
  EXPECT_EQ(c->headers[HTMLGump::kTo].value, u"Mirela (friend)");
  EXPECT_EQ(c->subjectBox->Text(), u"Re: Two");
  Type(c->bodyBox, u"Thanks");
  c->HandleButtonPress(6);
  // The reply sends "/j 2 1" before its card. The quote holds the stored body without its headers
  // and closing dot, its line end turned into a plain \n, wrapped in <BQ> after the new text.
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/j 2 1\r\n", u"/x\r\nTo: <2@m> \"Mirela\" (friend)\r\nFrom: <7@messenger.kestra> "
                                                u"\"Tester of Test Shard\"\r\nSubject: Re: Two\r\n\r\nThanks<BQ>Earlier "
                                                u"words\n</BQ>\r\n"}));

  // Message 2 is still selected and its body still stored, so the forward opens at once too. With
  // the check box pressed, the card must carry no <BQ> part.
  list->HandleButtonPress(10);
  c = TheComposer();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title, u"Forward Message");
  c->HandleButtonPress(HTMLGump::kCheckBox);
  EXPECT_FALSE(c->quote) << "the check box takes the quote out";
  c->SetRecipient(*FindAddress(u"3@m"));
  Type(c->bodyBox, u"See below");
  c->HandleButtonPress(6);
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/j 2 1\r\n", u"/x\r\nTo: <3@m> \"Bram\" ()\r\nFrom: <7@messenger.kestra> "
                                                 u"\"Tester of Test Shard\"\r\nSubject: Fwd: Two\r\n\r\nSee below\r\n"}));
}

TEST_F(MailTest, AReplyToAStrangerCannotBeSentAndABodyIsFetchedFirst) {
  // The address 6@m is not in the address list, so the reply finds no recipient to fill in, and
  // the body of message 6 has not been fetched yet.
  Mail(Block(6, "Stranger", "6@m", "x", "Who?") + Block(1, "Mirela", "2@m", "x", "One"));
  list->view->Select(6, 6);
  list->HandleButtonPress(7);
  EXPECT_FALSE(TheComposer()) << "the body is asked for first";
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/r 6\r\n"});
  GMMessengerHandleMessage(u"/r\r\n6\r\nFrom: x\r\n\r\nhi\r\n.\r\n");
  ComposeMessageGump* c = TheComposer();
  ASSERT_TRUE(c) << "the body's arrival opens the composer";
  EXPECT_EQ(c->headers[HTMLGump::kTo].value, u"[Click here to select recipient.]");
  Type(c->bodyBox, u"text");
  EXPECT_FALSE(c->CanSend());
  // Discarding asks first. The question belongs to the composer, not to the list window, so it is
  // reached through the composer's first child; the drain before the answer shows that discarding
  // itself sends nothing.
  c->HandleButtonPress(4);
  Sent();
  dynamic_cast<MessengerQueryBox*>(c->firstChild)->HandleButtonPress(3);
  EXPECT_FALSE(TheComposer()) << "discarded";
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MailTest, DeletingARangeSendsOneRequestPerMessageFromTheFirstSelected) {
  // Table order: 1, 2, 3, 4, 5 (one recipient, by date).
  list->view->Select(2, 4);
  EXPECT_EQ(list->view->SelectedIds(), (std::vector<uint32_t>{2, 3, 4}));
  list->HandleButtonPress(8);
  Yes();
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/o 2\r\n", u"/o 3\r\n", u"/o 4\r\n"}));
  // The messages leave the store as soon as the requests go out: no answer from the link is fed in
  // before this check.
  EXPECT_TRUE(FindMessage(1) && FindMessage(5));
  EXPECT_EQ(MessageCount(), 2u);

  Mail(Block(1, "Mirela", "2@m", "Mon, Jan 5 10:00:00 2026 GMT", "One") +
       Block(2, "Mirela", "2@m", "Tue, Jan 6 10:00:00 2026 GMT", "Two") +
       Block(3, "Bram", "3@m", "Wed, Jan 7 10:00:00 2026 GMT", "Three"));
  // The range runs from row 3 back to row 1, and the requests keep that direction: 3, 2, 1.
  list->view->Select(3, 1);
  list->HandleButtonPress(8);
  Yes();
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/o 3\r\n", u"/o 2\r\n", u"/o 1\r\n"})) << "a range picked backwards";

  Mail(Block(1, "Mirela", "2@m", "x", "One") + Block(3, "Bram", "3@m", "x", "Three"));
  list->view->Select(3, 3);
  // Button 9 acts on the sender of the selected message. Bram's card goes out with "/v", a fresh
  // list is asked for, and his address is gone from the address list without waiting for a reply.
  list->HandleButtonPress(9);
  Yes();
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/v <3@m> \"Bram\" ()\r\n", u"/s \r\n"})) << "a card, then the list";
  EXPECT_FALSE(FindAddress(u"3@m"));
}

TEST_F(MailTest, ButtonsFollowTheSelectionAndTheComposer) {
  // Reads the flag as it stands, so every change below is followed by a frame before the buttons
  // are looked at.
  auto enabled = [&](int slot) { return list->Button(slot)->disabled == 0; };
  h.Frame();
  EXPECT_FALSE(enabled(7));
  EXPECT_FALSE(enabled(8));
  EXPECT_TRUE(enabled(12));
  list->view->Select(1, 1);
  h.Frame();
  EXPECT_TRUE(enabled(7) && enabled(10) && enabled(8) && enabled(9));
  list->HandleButtonPress(12);
  h.Frame();
  EXPECT_FALSE(enabled(7)) << "one composer at a time";
  EXPECT_FALSE(enabled(12));
  EXPECT_TRUE(enabled(8));
  delete TheComposer();
  h.Frame();
  EXPECT_TRUE(enabled(12));
}

TEST_F(MailTest, SelectionsAndPickedRecipientsSurviveANewList) {
  list->view->Select(4, 4);
  list->HandleButtonPress(12);
  ComposeMessageGump* c = TheComposer();
  // Opens the address picker for the recipient. The choice is made with the picker's own view and
  // accepted with its button 3, which also closes it.
  c->HandleButtonPress(50);
  AddressPickerGump* picker = ThePicker();
  ASSERT_TRUE(picker);
  picker->view->Select(*FindAddress(u"3@m"));
  picker->HandleButtonPress(3);
  EXPECT_FALSE(ThePicker());
  // A new address list sorts a new name first, and a new message list puts message 4 elsewhere.
  GMMessengerHandleMessage(u"/b\r\n<0@m> \"Aaron\" ()\r\n<2@m> \"Mirela\" (friend)\r\n<3@m> \"Bram\" ()\r\n.\r\n");
  // The new list gives message 4 an earlier date and a new neighbour, so a selection remembered by
  // row number could point at the wrong message.
  Mail(Block(4, "Mirela", "2@m", "Sat, Jan 3 10:00:00 2026 GMT", "Four") + Block(8, "Mirela", "2@m", "x", "Eight"));
  Type(c->bodyBox, u"body");
  Sent();
  c->HandleButtonPress(6);
  const std::vector<std::u16string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // rfind with start 0 can match at the front alone, which makes this a "starts with" test and
  // leaves the rest of the card unchecked.
  EXPECT_EQ(sent[0].rfind(u"/x\r\nTo: <3@m> \"Bram\" ()\r\n", 0), 0u) << "the picked recipient";
  list->HandleButtonPress(8);
  Yes();
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/o 4\r\n"}) << "the selected message, wherever it went";
}

TEST_F(MailTest, TheHomePageBackButtonAlternatesBetweenTheLatestPages) {
  OpenMessengerHome();
  MessengerHomeGump* home = TheMessengerHome();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->title, u"LOADING");
  EXPECT_EQ(Sent(), std::vector<std::u16string>{u"/g http://messenger.kestra/home.html\r\n"});
  GMMessengerHandleMessage(u"/h\r\n<TITLE>Home</TITLE><BODY>hi</BODY>");
  EXPECT_EQ(home->title, u"Home");
  // The page is added to the history directly, so no request goes out for it. From "news", Back
  // asks for home, then news, then home again, instead of stopping at the oldest page.
  PageHistory::Instance().Add(u"news");  // a followed link
  home->HandleButtonPress(MessengerHomeGump::kBack);
  home->HandleButtonPress(MessengerHomeGump::kBack);
  home->HandleButtonPress(MessengerHomeGump::kBack);
  EXPECT_EQ(Sent(), (std::vector<std::u16string>{u"/g http://messenger.kestra/home.html\r\n", u"/g news\r\n",
                                                 u"/g http://messenger.kestra/home.html\r\n"}));
  GMMessengerHandleMessage(u"/f\r\n");
  EXPECT_EQ(home->bodyBox->Text(), u"Cannot load the requested page.");
}

}  // namespace
