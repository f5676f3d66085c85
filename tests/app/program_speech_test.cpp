// The started program against the test shard, headless, logged in through its own login road: a
// line typed into the speech line goes out
// as 0xAD, comes back as the player's 0xAE and stands over the player; a line with a keyword is
// answered by the shard's banker with a localized message whose arguments are filled in; the
// shard's words bring system lines of every kind, and the ignored speaker's lines show nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/main_loop.h"
#include "core/config.h"
#include "core/view_state.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "screens/login_screens.h"
#include "tests/app/program_child.h"
#include "tests/app/shard_play.h"
#include "tools/testshard/lib/shard.h"
#include "windows/bark_gump.h"
#include "gump/input_control_gump.h"
#include "windows/map_gump.h"
#include "windows/status_gump.h"
#include "world/world_actions.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;

using ProgramSpeechTest = programtest::StartedProgramTest;

constexpr uint32_t kLoopback = 0x7F000001u;

using shardplay::InJournal;

// Main loop passes and shard steps until the condition holds (5 s of real time at most).
bool RunUntil(testshard::Server& shard, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    MainLoopPass(&code);
    shard.Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return false;
}

// In the child: the program logs in through its own login road (the account login, the shard
// list, the character) and enters the shard's world; answers the player.
CPlayerMobile* LoggedInToTheShard(testshard::Server& shard, ChildChecks& check) {
  if (!check.Expect(shard.Listen(0), "the shard listens")) check.End();
  Config().loginServers = {ServerAddress{"", kLoopback, shard.Port(), true}};
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!check.Expect(login != nullptr, "the account login is open")) check.End();
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!check.Expect(RunUntil(shard, [] { return LoginScreens().serverList != nullptr; }), "the shard list came"))
    check.End();
  LoginScreens().serverList->HandleAccept();
  if (!check.Expect(RunUntil(shard, [] { return LoginScreens().characterSelection != nullptr; }),
                    "the character list came"))
    check.End();
  LoginScreens().characterSelection->HandleAccept();
  const uint32_t banker = shard.Speech().Cast().banker;
  const bool entered = RunUntil(shard, [banker] {
    CPlayerMobile* p = ThePlayer();
    return InGame() && p && p->serial == testshard::kTestPlayerSerial && GetObjectBySerial(banker) &&
           GetObjectBySerial(testshard::StatusScript::kPet);
  });
  if (!check.Expect(entered, "the player entered the world with the banker and the pet beside")) check.End();
  check.Expect(GameView() && GameView()->visible, "the game view shows");
  return ThePlayer();
}

// The keys of the line and Enter, as the window receives them.
void Type(const std::u16string& text) {
  for (char16_t c : text) platform::headless::InjectMessage(platform::WM_CHAR, c);
  platform::headless::InjectMessage(platform::WM_CHAR, 13);
}

// How many status requests for the serial the shard received.
std::size_t StatusRequestsFor(const testshard::Server& shard, uint32_t serial) {
  std::size_t n = 0;
  for (const auto& r : shard.ReceivedPackets()) {
    const testshard::Packet& p = r.packet;
    if (p.size() >= 10 && p[0] == 0x34 && p[5] == 4 &&
        static_cast<uint32_t>(p[6] << 24 | p[7] << 16 | p[8] << 8 | p[9]) == serial)
      ++n;
  }
  return n;
}

testshard::ShardSettings TheAccount() {
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  return settings;
}

// In the child: the program logged in and in the shard's world.
[[noreturn]] void SpeechGoesToTheShardAndComesBack() {
  StartTheProgram();
  ChildChecks check;
  testshard::Server shard(TheAccount());
  CPlayerMobile* player = LoggedInToTheShard(shard, check);

  Type(u"hello there");
  check.Expect(RunUntil(shard, [] { return InJournal("Tester: hello there"); }), "the typed line came back");
  check.Expect(player->barks && player->barks->wideText == u"hello there", "it stands over the player");
  const std::vector<testshard::SpokenLine>& heard = shard.Speech().Heard();
  check.Expect(!heard.empty() && heard.back().text == u"hello there" && !heard.back().keywordForm,
               "the shard heard the plain form");

  Type(u"Where is the BANK?");
  check.Expect(RunUntil(shard, [] { return InJournal("Banker: Banker says: Your gold is safe with me."); }),
               "the keyword was answered over the banker with the message's arguments filled in");
  check.Expect(!heard.empty() && heard.back().keywordForm && !heard.back().keywords.empty(),
               "the keyword line went in the keyword form");

  Type(u"kinds");
  check.Expect(RunUntil(shard, [] { return InJournal("[System]: kind 1 alone"); }), "a system kind without a speaker");
  check.Expect(InJournal("kind 0 alone"), "an unknown speaker's line is a system line");
  check.Expect(!InJournal("kind 5 alone"), "kind 5 shows nothing");
  Type(u"pete");
  RunUntil(shard, [] { return InJournal("Tester: pete"); });
  check.Expect(!InJournal("Pesky Pete: Buy my junk!") && !InJournal("Buy my junk!"),
               "the ignored speaker shows nothing");
  check.End();
}

// In the child: the pet dragged out of the world gets its bar, which the shard's status fills and
// its hit-point updates drain and fill again.
[[noreturn]] void ADraggedOutBarFillsAndDrains() {
  StartTheProgram();
  ChildChecks check;
  testshard::Server shard(TheAccount());
  LoggedInToTheShard(shard, check);
  auto* pet = static_cast<CMobile*>(GetObjectBySerial(testshard::StatusScript::kPet));
  if (!check.Expect(pet != nullptr, "the pet is in the world")) check.End();
  // The picking of the world drawing is another part's: here the pet is under every point.
  WorldActions().pickDrawItem = [pet](int, int, int) -> CDrawItem* { return pet; };

  GameView()->OnDragStart(100, 100);
  CStatusGump* bar = FindStatusBar(pet);
  if (!check.Expect(bar != nullptr, "the pet's bar is out")) check.End();
  check.Expect(RunUntil(shard, [bar] { return bar->record.maxHitPoints == 100; }), "the status filled the bar");
  check.Expect(std::string(bar->record.name).empty() && bar->renameField && std::string(bar->renameField->Text()) == "Rover",
               "the pet's status opened the rename field with its name");
  check.Expect(StatusRequestsFor(shard, testshard::StatusScript::kPet) == 1, "one status request for the pet");
  for (uint16_t hits : {80, 60, 40, 20}) {
    shard.Status().StepNow();
    check.Expect(RunUntil(shard, [bar, hits] { return bar->record.hitPoints == hits; }),
                 "0xA1 drained the bar to " + std::to_string(hits));
  }
  shard.Status().StepNow();  // at the lowest it turns: 0x2D from now on
  check.Expect(RunUntil(shard, [bar] { return bar->record.hitPoints == 40 && bar->record.mana == 30; }),
               "0x2D filled it again");
  check.End();
}

TEST_F(ProgramSpeechTest, ADraggedOutBarFillsFromTheStatusAndFollowsTheHitPoints) {
  EXPECT_EXIT(ADraggedOutBarFillsAndDrains(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ProgramSpeechTest, ATypedLineComesBackAKeywordIsAnsweredAndTheKindsShow) {
  EXPECT_EXIT(SpeechGoesToTheShardAndComesBack(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
