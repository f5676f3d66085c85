// The social windows as the program runs them, headless on the sample installation against the
// local test shard and its messenger service: a conference with the shard's partner opened from
// the paperdoll's chat button, a party formed by target with lines both ways, a GM page answered
// and escalated from the page box, a GM chat accepted, and a greeting card read, answered and
// deleted. Frames of the way are kept in the scratch folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/button_gump.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "gump/html_box.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/gm_page_record.h"
#include "net/gms_socket.h"
#include "net/message_store.h"
#include "core/app.h"
#include "platform/headless/headless.h"
#include "platform/present.h"
#include "platform/settings_store.h"
#include "screens/login_screens.h"
#include "social/chat_dialog.h"
#include "social/chat_gump.h"
#include "social/escalate_gump.h"
#include "social/gm_chat_gump.h"
#include "social/gm_page_box.h"
#include "social/mail_windows.h"
#include "social/message_list_view.h"
#include "social/messenger_dialogs.h"
#include "social/party_chat_gump.h"
#include "social/party_gump.h"
#include "social/window_openers.h"
#include "tests/app/shard_play.h"
#include "tests/app/social_shard.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/messenger_mailbox.h"
#include "tools/testshard/lib/messenger_service.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"
#include "windows/input_window.h"
#include "windows/paperdoll_gump.h"
#include "windows/targeting_state.h"
#include "world/object_manager.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

class SocialPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("social-play"), "");
  }
};

using World = shardplay::SocialShard;

shardplay::Steps StepsOf(World& w) { return w.StepsOf(); }

bool Pump(World& w, const std::function<bool()>& done, int ms = 5000) {
  return shardplay::Pump(StepsOf(w), done, ms);
}

void KeepFrame(World& w, const std::string& name) { shardplay::KeepFrame(StepsOf(w), "social-play-frames", name); }

bool LogIn(World& w) {
  return shardplay::LogIn(
      StepsOf(w), [] { return InGame() && ThePlayer() && g_GMSSock && g_GMSSock->IsOpen() && MessageCount() > 0; }, 10000);
}

template <class T>
T* Front() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* t = dynamic_cast<T*>(g)) return t;
  return nullptr;
}

bool TextAreaHas(ChatTextBox* box, const std::u16string& text) {
  for (const ChatLine& l : box->Lines())
    if (l.text == text) return true;
  return false;
}

void Type(ChatTextBox* box, const std::u16string& line) {
  box->SetEditText(line.c_str());
  box->HandleKey(13);
}

[[noreturn]] void PlaySocially() {
  World w(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(w.Listen());
  CHILD_EXPECT(LogIn(w));
  shardplay::AnswerTheStartUpQuestion();

  // Chat: the paperdoll's chat button; the server asks for a chat name, then opens the window in
  // the General conference with Mirela, who answers what is said.
  CHILD_EXPECT(w.shard.Request("doll"));
  CHILD_EXPECT(Pump(w, [] { return Front<CPaperdollGump>() != nullptr; }));
  OnPaperdollChat(Front<CPaperdollGump>());
  CHILD_EXPECT(Pump(w, [] { return Front<ChatDialog>() != nullptr; }));
  ChatDialog* name = Front<ChatDialog>();
  name->firstField->SetEditText(u"Tester");
  name->HandleButtonPress(ChatDialog::kOk);
  CHILD_EXPECT(Pump(w, [] { return TheChatGump() && TheChatGump()->Box(ChatGump::kUserList)->LineCount() == 2; }));
  ChatGump* chat = TheChatGump();
  Type(chat->Box(ChatGump::kInputArea), u"Hello, Mirela!");
  CHILD_EXPECT(Pump(w, [&] { return TextAreaHas(chat->Box(ChatGump::kTextArea), u"Mirela: You said: Hello, Mirela!"); }));
  Type(chat->Box(ChatGump::kInputArea), u"/join \"Tavern\" ale");
  CHILD_EXPECT(Pump(w, [&] { return w.shard.Social().Chat().conference == u"Tavern"; }));
  KeepFrame(w, "1-chat");
  delete chat;
  CHILD_EXPECT(Pump(w, [&] { return w.shard.Social().Chat().left; }));

  // Party: the manifest's add button asks the server for a target; Mirela targeted joins; a party
  // line goes out through the speech line and her answer comes into the party chat.
  PartyGump* manifest = static_cast<PartyGump*>(OpenPartyGump());
  CHILD_EXPECT(manifest != nullptr);
  manifest->HandleButtonPress(PartyGump::kAddMember);
  CHILD_EXPECT(Pump(w, [] { return CApp::Instance().targeting; }));
  PickTarget(GetObjectBySerial(testshard::items::kPartner));
  CHILD_EXPECT(Pump(w, [] { return IsPartyMember(Party(), testshard::items::kPartner) != 0; }));
  CHILD_EXPECT(Party().isLeader == 1);
  CGump* partyChat = OpenPartyChat();
  CHILD_EXPECT(partyChat != nullptr);
  manifest->HandleButtonPress(PartyGump::kMessageParty);
  CHILD_EXPECT(g_InputWindow && g_InputWindow->Mode() == CInputWindow::kParty);
  for (char c : std::string("Shall we go?")) g_InputWindow->HandleChar(c);
  g_InputWindow->HandleChar(13);
  CHILD_EXPECT(Pump(w, [&] {
    for (const ChatLine& l : static_cast<PartyChatGump*>(partyChat)->Box()->Lines())
      if (l.text.find(u"Agreed:") != std::u16string::npos) return true;
    return false;
  }));
  KeepFrame(w, "2-party");
  delete ThePartyGump();

  // A GM page: the queue's count and a page; the staff member finds the player, then escalates the
  // page with a note; the shard hears both.
  CHILD_EXPECT(w.shard.Request("pages"));
  CHILD_EXPECT(Pump(w, [] { return GMPageBox() != nullptr; }));
  KeepFrame(w, "3-page");
  RunPageMenuChoice(20);
  RunPageMenuChoice(37);
  CEscalateGump* escalate = Front<CEscalateGump>();
  CHILD_EXPECT(escalate != nullptr);
  for (char c : std::string("Needs a GM")) escalate->HandleKey(c);
  escalate->HandleButtonPress(CEscalateGump::kOk);
  CHILD_EXPECT(Pump(w, [&] {
    for (const std::string& l : w.shard.Social().Log())
      if (l == "page escalate 14 Needs a GM") return true;
    return false;
  }));
  CHILD_EXPECT(GMPageBox() == nullptr);

  // A GM chat: the GM asks, the player accepts, a line goes and the GM answers.
  std::vector<std::u16string> push;
  CHILD_EXPECT(w.mailbox.Word("gmchat", push));
  w.messenger.Send(push);
  CHILD_EXPECT(Pump(w, [] { return Front<MessengerQueryBox>() != nullptr; }));
  Front<MessengerQueryBox>()->HandleButtonPress(3);
  CHILD_EXPECT(Pump(w, [] { return TheGMChatGump() != nullptr; }));
  GMChatGump* gm = TheGMChatGump();
  Type(gm->Box(GMChatGump::kInputArea), u"My horse is stuck");
  CHILD_EXPECT(Pump(w, [&] { return TextAreaHas(gm->Box(GMChatGump::kTextArea), u"Ardent: I see. Noted: My horse is stuck"); }));
  KeepFrame(w, "4-gm-chat");
  delete gm;
  CHILD_EXPECT(Pump(w, [&] { return !w.mailbox.GMChatOpen(); }));

  // Mail: a double click on the mailbag of the own paperdoll (its picture says mail waits) opens the
  // message list; the first card opened (its body fetched), answered, and deleted.
  CPaperdollGump* doll = Front<CPaperdollGump>();
  CHILD_EXPECT(doll && doll->IsOwn() && CountUnreadMessages() > 0);
  doll->BringToFront();
  for (int click = 0; click < 2; ++click) shardplay::ClickAt(doll->x + 100, doll->y + 26);
  CHILD_EXPECT(Pump(w, [] { return TheMessageList() && MessengerLinkState() == kMessengerListReceived; }));
  MessageListGump* list = TheMessageList();
  list->view->Select(1, 1);
  list->HandleButtonPress(kOpenMessageButton);
  CHILD_EXPECT(Pump(w, [] { return TheReader() != nullptr; }));
  KeepFrame(w, "5-reading");
  TheReader()->HandleButtonPress(7);
  CHILD_EXPECT(TheComposer() != nullptr);
  ComposeMessageGump* reply = TheComposer();
  reply->bodyBox->ClearPlaceholder();
  reply->bodyBox->InsertText(u"See you at the bridge.");
  CHILD_EXPECT(reply->CanSend());
  reply->HandleButtonPress(6);
  CHILD_EXPECT(Pump(w, [&] { return !w.mailbox.Sent().empty() && MessageCount() == 4; }));
  KeepFrame(w, "6-answered");
  list->view->Select(1, 1);
  list->HandleButtonPress(8);
  CHILD_EXPECT(Front<MessengerQueryBox>() != nullptr || list->firstChild != nullptr);
  dynamic_cast<MessengerQueryBox*>(list->firstChild)->HandleButtonPress(3);
  CHILD_EXPECT(Pump(w, [&] { return !w.mailbox.Deleted().empty() && w.mailbox.Deleted()[0] == 1; }));
  CHILD_EXPECT(!FindMessage(1));
  KeepFrame(w, "7-deleted");
  shardplay::EndChild(true);
}

TEST_F(SocialPlayTest, ChatPartyPagesGMChatAndMailAgainstTheTestShard) {
  EXPECT_EXIT(PlaySocially(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
