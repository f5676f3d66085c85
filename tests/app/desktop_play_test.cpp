// The desktop and the macros as the program runs them, headless on the sample installation against
// the test shard: a first entry takes the default layout and the backpack comes beside the game
// view; the backpack is moved, a macro key saves the desktop, and after a logout and a new login
// the backpack is asked for again no sooner than 3 seconds after the entry and comes back where it
// was left, with the status bar. The sample's own macros say their word and open the backpack, and
// the target cursor the shard sends for that word is answered by the waiting macro. The windows
// whose contents come from the server or the messenger come back too: a spellbook turned to a page
// and left at x -20, the chat window with its columns changed, and the GM chat, messenger home and
// message list windows moved and sized, saved by the paperdoll's Log Out, return as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/winmain.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/tick_source.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_file.h"
#include "gump/desktop_files.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "gump/macro_list.h"
#include "gump/yes_no_gump.h"
#include "net/gms_socket.h"
#include "net/message_store.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/key_names.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "social/chat_dialog.h"
#include "social/chat_gump.h"
#include "social/gm_chat_gump.h"
#include "social/mail_windows.h"
#include "social/messenger_dialogs.h"
#include "social/messenger_home_gump.h"
#include "social/window_openers.h"
#include "tests/app/shard_play.h"
#include "tests/app/social_shard.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/reading_play.h"
#include "tools/testshard/lib/shard.h"
#include "windows/container_gump.h"
#include "windows/paperdoll_gump.h"
#include "windows/spellbook_gump.h"
#include "windows/status_gump.h"
#include "world/container_obj.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using shardplay::EndChild;
using shardplay::KeepFrame;
using shardplay::Pump;
using Clock = std::chrono::steady_clock;

class DesktopPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("desktop-play"), "");
  }
};

CGump* BackpackWindow() {
  CObj* pack = GetObjectBySerial(testshard::items::kPackSerial);
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsContainerGump() && pack && g->object == pack) return g;
  return nullptr;
}

CGump* PlayerStatusBar() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsStatusGump() && g->object == static_cast<CObj*>(ThePlayer())) return g;
  return nullptr;
}

// A key as the window procedure gets it (the message of the key's virtual key and scan code).
void PressKey(int scanCode) {
  platform::KeyEvent e;
  e.vk = platform::KeyOfScanCode(scanCode);
  e.scanCode = scanCode;
  for (const platform::Message& m : platform::TranslateKey(e)) platform::PostMessage(m);
}

std::size_t UsesOf(testshard::Server& shard, uint32_t serial) {
  std::size_t n = 0;
  for (const testshard::Server::Received& r : shard.ReceivedPackets())
    if (r.packet.size() >= 5 && r.packet[0] == 0x06 &&
        (uint32_t{r.packet[1]} << 24 | uint32_t{r.packet[2]} << 16 | uint32_t{r.packet[3]} << 8 | r.packet[4]) == serial)
      ++n;
  return n;
}

// In the world with the backpack worn.
bool InTheWorld() { return InGame() && ThePlayer() && ThePlayer()->Equipment(21); }

// Pumps for up to `seconds`, until the condition holds.
bool PumpFor(const shardplay::Steps& steps, int seconds, const std::function<bool()>& done) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end)
    if (Pump(steps, done)) return true;
  return false;
}

bool PumpFor(testshard::Server& shard, int seconds, const std::function<bool()>& done) {
  return PumpFor([&] { shard.Step(); }, seconds, done);
}

[[noreturn]] void SaveAndComeBack() {
  constexpr uint32_t kPack = testshard::items::kPackSerial;
  testshard::Server shard(shardplay::StartProgramForTheShard());

  // The first entry: the sample's default layout asks for the backpack and puts it beside the view.
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, InTheWorld));
  CHILD_EXPECT(DesktopState::Instance().defaultLayout);
  CHILD_EXPECT(PumpFor(shard, 8 * testenv::kSlowBuildFactor, [] { return BackpackWindow() != nullptr; }));
  CHILD_EXPECT(BackpackWindow()->x >= 640);

  // The sample's macros: F5 says the shard's word, F6 opens the backpack (asked again).
  const std::size_t uses = UsesOf(shard, kPack);
  PressKey(0x40);
  CHILD_EXPECT(Pump(shard, [&] { return UsesOf(shard, kPack) > uses; }));
  const std::size_t spoken = shard.CountReceived(0xAD);
  PressKey(0x3F);
  CHILD_EXPECT(Pump(shard, [&] { return shard.CountReceived(0xAD) > spoken; }));
  // F7 waits for the cursor the word brings (2 s later) and answers it.
  PressKey(0x41);
  CHILD_EXPECT(PumpFor(shard, 6 * testenv::kSlowBuildFactor, [&] { return shard.CountReceived(0x6C) > 0; }));

  // Moved, and saved by a macro key of the player's own.
  CGump* pack = BackpackWindow();
  pack->x = 123;
  pack->y = 234;
  MacroRecord save = MacroForScanCode(0x43, false, false, false);  // F9
  save.actions = {{kMacroSaveDesktop, 0, u""}};
  Macros().push_back(save);
  const std::optional<std::string> own = PerCharacterFileName("desktop.kss");
  CHILD_EXPECT(own.has_value());
  PressKey(0x43);
  CHILD_EXPECT(Pump(shard, [&] { return std::filesystem::exists(platform::NativePath(*own)); }));

  // Out to the login screens and in again. The shard keeps the client's files: the logout sends
  // them with its confirmation and ends at the server's answer.
  LogoutToLoginScreen();
  CHILD_EXPECT(Pump(shard, [&] { return shard.CountReceived(0xD1) > 0; }));
  CHILD_EXPECT(Pump(shard, [] { return !InGame() && LoginScreens().accountLogin != nullptr; }));
  // When the entry loads the desktop (its status bar is made then) and when the backpack is asked for.
  uint32_t entered = 0, asked = 0;
  DesktopCallTable& calls = DesktopCalls();
  const auto makeBar = calls.openPlayerStatusBar.function();
  calls.openPlayerStatusBar = [&entered, makeBar](bool small) {
    entered = TickSource();
    return makeBar(small);
  };
  const auto use = calls.sendUseRequest.function();
  calls.sendUseRequest = [&asked, use](uint32_t serial) {
    if (!asked) asked = TickSource();
    use(serial);
  };
  const std::size_t before = UsesOf(shard, kPack);
  CHILD_EXPECT(shardplay::LogIn([&] { shard.Step(); }, InTheWorld));
  CHILD_EXPECT(!DesktopState::Instance().defaultLayout);
  CHILD_EXPECT(PumpFor(shard, 8 * testenv::kSlowBuildFactor, [&] { return UsesOf(shard, kPack) > before; }));
  CHILD_EXPECT(entered != 0 && asked - entered >= 3000);
  CHILD_EXPECT(Pump(shard, [] { return BackpackWindow() != nullptr; }));
  CHILD_EXPECT(BackpackWindow()->x == 123 && BackpackWindow()->y == 234);
  CHILD_EXPECT(PlayerStatusBar() != nullptr);
  EndChild(true);
}

TEST_F(DesktopPlayTest, AMovedBackpackComesBackWhereItWasAtTheNextLogin) {
  EXPECT_EXIT(SaveAndComeBack(), ::testing::ExitedWithCode(0), "");
}

using shardplay::SocialShard;

template <class T>
T* Front() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* t = dynamic_cast<T*>(g)) return t;
  return nullptr;
}

CSpellbookGump* SpellbookWindow() {
  CGump* g = Front<CSpellbookGump>();
  return g && g->object == GetObjectBySerial(testshard::reading::kSpellbook) ? static_cast<CSpellbookGump*>(g) : nullptr;
}

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect&) const = default;
};
Rect RectOf(const CGump* g) { return {g->x, g->y, g->width, g->height}; }

// The player's own paperdoll's Log Out, and yes to its question.
bool LogOutThroughThePaperdoll() {
  CPaperdollGump* doll = Front<CPaperdollGump>();
  if (!doll || !doll->IsOwn()) return false;
  doll->BringToFront();
  shardplay::ClickAt(doll->x + 190, doll->y + 103);
  auto* question = dynamic_cast<CYesNoGump*>(CGumpManager::Modal());
  if (!question || !question->yesButton) return false;
  int qx = 4, qy = 4;
  question->yesButton->GumpToScreenCoords(qx, qy);
  shardplay::ClickAt(qx, qy);
  return true;
}

// A GM asks for a private chat and the player accepts it.
bool AcceptAGMChat(SocialShard& w) {
  std::vector<std::u16string> push;
  if (!w.mailbox.Word("gmchat", push)) return false;
  w.messenger.Send(push);
  if (!Pump(w.StepsOf(), [] { return Front<MessengerQueryBox>() != nullptr; })) return false;
  Front<MessengerQueryBox>()->HandleButtonPress(3);
  return Pump(w.StepsOf(), [] { return TheGMChatGump() != nullptr; });
}

bool LinkUp() { return g_GMSSock && g_GMSSock->IsOpen() && MessageCount() > 0; }

[[noreturn]] void SaveTheServersWindowsAndComeBack() {
  namespace reading = testshard::reading;
  SocialShard w(shardplay::StartProgramForTheShard());
  // No gaming-room session: the login after one takes another road, which the shard does not answer.
  w.periphery.confirmIgrSession = false;
  CHILD_EXPECT(w.Listen());
  const shardplay::Steps steps = w.StepsOf();
  CHILD_EXPECT(shardplay::LogIn(steps, [] { return InTheWorld() && LinkUp(); }, 10000));
  shardplay::AnswerTheStartUpQuestion();
  CHILD_EXPECT(PumpFor(steps, 8 * testenv::kSlowBuildFactor, [] { return BackpackWindow() != nullptr; }));

  // The spellbook, put in the backpack, opened, turned to its first spells and left half off the
  // screen's left edge.
  CHILD_EXPECT(w.shard.Request("pocket"));
  CObj* pack = GetObjectBySerial(testshard::items::kPackSerial);
  CHILD_EXPECT(Pump(steps, [&] {
    CObj* book = GetObjectBySerial(reading::kSpellbook);
    return book && book->IsInside(ThePlayer()) && static_cast<CDynamicObj*>(book)->container == pack;
  }));
  UseObject(GetObjectBySerial(reading::kSpellbook));
  CHILD_EXPECT(Pump(steps, [] { return SpellbookWindow() && SpellbookWindow()->Spells().size() == 4; }));
  CSpellbookGump* book = SpellbookWindow();
  for (int turn = 0; turn < 4; ++turn) book->NextPage();
  CHILD_EXPECT(book->leftPage == 9 && book->PageSpell(true) == 0);
  book->x = -20;
  book->y = 300;

  // The chat window, opened from the paperdoll, moved, sized and its columns pulled.
  CHILD_EXPECT(w.shard.Request("doll"));
  CHILD_EXPECT(Pump(steps, [] { return Front<CPaperdollGump>() != nullptr; }));
  OnPaperdollChat(Front<CPaperdollGump>());
  CHILD_EXPECT(Pump(steps, [] { return Front<ChatDialog>() != nullptr; }));
  Front<ChatDialog>()->firstField->SetEditText(u"Tester");
  Front<ChatDialog>()->HandleButtonPress(ChatDialog::kOk);
  CHILD_EXPECT(Pump(steps, [] { return TheChatGump() && TheChatGump()->Box(ChatGump::kUserList)->LineCount() == 2; }));
  ChatGump* chat = TheChatGump();
  chat->x = 40;
  chat->y = 420;
  chat->Resize(480, 330, 0);
  chat->Resize(480 - 150, 330 - 80, 1);  // the split grip: a right column of 150, an input area of 80
  CHILD_EXPECT(chat->rightColumnWidth == 150 && chat->inputAreaHeight == 80);
  const Rect chatRect = RectOf(chat);

  // The messenger's windows: a GM chat accepted, the home page and the message list, each moved
  // and sized.
  CHILD_EXPECT(AcceptAGMChat(w));
  GMChatGump* gm = TheGMChatGump();
  gm->x = 600, gm->y = 10;
  gm->Resize(300, 200, 0);
  OpenMessengerHome();
  CHILD_EXPECT(TheMessengerHome() != nullptr);
  MessengerHomeGump* home = TheMessengerHome();
  home->x = 150, home->y = 60;
  home->Resize(420, 300, 0);
  OpenMessageList();
  CHILD_EXPECT(Pump(steps, [] { return TheMessageList() && MessengerLinkState() == kMessengerListReceived; }));
  MessageListGump* list = TheMessageList();
  list->x = 500, list->y = 380;
  list->Resize(380, 340, 0);
  const Rect gmRect = RectOf(gm), homeRect = RectOf(home), listRect = RectOf(list);
  KeepFrame(steps, "desktop-play-frames", "1-before-logout");

  // Log Out saves the desktop; the file holds each window as it was.
  const std::optional<std::string> own = PerCharacterFileName("desktop.kss");
  CHILD_EXPECT(own.has_value());
  CHILD_EXPECT(LogOutThroughThePaperdoll());
  CHILD_EXPECT(Pump(steps, [&] { return w.shard.CountReceived(0xD1) > 0; }));
  CHILD_EXPECT(Pump(steps, [] { return !InGame() && LoginScreens().accountLogin != nullptr; }));
  const std::optional<std::vector<uint8_t>> bytes = ReadDesktopFile(*own);
  CHILD_EXPECT(bytes.has_value());
  const std::optional<DesktopFile> file = ParseDesktopFile(*bytes);
  CHILD_EXPECT(file.has_value());
  auto recordOf = [&](uint8_t type) -> const DesktopRecord* {
    for (const DesktopRecord& r : file->records)
      if (r.type == type) return &r;
    return nullptr;
  };
  const DesktopRecord* savedBook = recordOf(kDskSpellbook);
  CHILD_EXPECT(savedBook && savedBook->serial == reading::kSpellbook && savedBook->leftPage == 9 && savedBook->x == -20);
  const DesktopRecord* savedChat = recordOf(kDskChat);
  CHILD_EXPECT(savedChat && savedChat->open && savedChat->rightColumnWidth == 150 && savedChat->inputAreaHeight == 80);
  for (uint8_t type : {kDskGMChat, kDskMsgHome, kDskMsgList}) CHILD_EXPECT(recordOf(type) && recordOf(type)->open);

  // In again: the backpack, then the spellbook, asked for and placed; the chat asked for and laid
  // out as it was.
  CHILD_EXPECT(shardplay::LogIn(steps, InTheWorld));
  CHILD_EXPECT(!DesktopState::Instance().defaultLayout);
  CHILD_EXPECT(PumpFor(steps, 15 * testenv::kSlowBuildFactor, [] {
    return SpellbookWindow() && SpellbookWindow()->Spells().size() == 4 && TheChatGump();
  }));
  book = SpellbookWindow();
  CHILD_EXPECT(book->x == -20 && book->y == 300);
  CHILD_EXPECT(book->leftPage == 9 && book->PageSpell(true) == 0);
  chat = TheChatGump();
  CHILD_EXPECT(RectOf(chat) == chatRect);
  CHILD_EXPECT(chat->rightColumnWidth == 150 && chat->inputAreaHeight == 80 && chat->LeftColumnWidth() == 330);

  // The messenger link comes up after the entry (the desktop opens its windows only on a link that
  // is up when it loads): opened again, they take the places they were left at.
  CHILD_EXPECT(Pump(steps, LinkUp, 10000));
  OpenMessengerHome();
  CHILD_EXPECT(TheMessengerHome() && RectOf(TheMessengerHome()) == homeRect);
  OpenMessageList();
  CHILD_EXPECT(TheMessageList() && RectOf(TheMessageList()) == listRect);
  CHILD_EXPECT(AcceptAGMChat(w));
  CHILD_EXPECT(RectOf(TheGMChatGump()) == gmRect);
  KeepFrame(steps, "desktop-play-frames", "2-after-login");
  EndChild(true);
}

TEST_F(DesktopPlayTest, TheSpellbookChatAndMessengerWindowsComeBackAsTheyWereLeft) {
  EXPECT_EXIT(SaveTheServersWindowsAndComeBack(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
