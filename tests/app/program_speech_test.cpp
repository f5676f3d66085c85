// The started program against the test shard, headless: a line typed into the speech line goes out
// as 0xAD, comes back as the player's 0xAE and stands over the player; a line with a keyword is
// answered by the shard's banker with a localized message whose arguments are filled in; the
// shard's words bring system lines of every kind, and the ignored speaker's lines show nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/main_loop.h"
#include "core/view_state.h"
#include "gump/input_window.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "tests/app/program_child.h"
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

bool InJournal(const std::string& line) {
  for (const TextLine& l : TextManager::Lines()) {
    std::string narrow = l.text;
    if (l.unicode) {
      narrow.clear();
      for (char16_t c : l.wide) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    if (narrow == line) return true;
  }
  return false;
}

// Main loop passes and shard steps until the condition holds (2 s of real time at most).
bool RunUntil(testshard::Server& shard, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    MainLoopPass(&code);
    shard.Step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return false;
}

// In the child: the player (with the shard's player serial) in the world and on the shard's game
// side, connected as a relay leaves it, with the game view shown.
CPlayerMobile* ConnectedInTheWorld(testshard::Server& shard, ChildChecks& check) {
  if (!check.Expect(shard.Listen(0), "the shard listens")) check.End();
  CPlayerMobile* player = programtest::PlayerInTheWorld(check);
  player->SetSerial(shard.Speech().Cast().player);
  SeedWord() = shard.IssueRelayKey();
  auto* game = new CGameSock;
  game->keyVariant = 1;
  game->SetGameMode(1);
  NetSetMainConnection(game);
  NewSessionRecord(game);
  if (!check.Expect(game->Connect(kLoopback, shard.Port()) == 1, "the game connection opens")) check.End();
  InGame() = true;
  ShowGameView(true);
  return player;
}

// Mobiles of these serials beside the player (the mobile packets are another part's).
void MobilesBeside(std::initializer_list<uint32_t> serials) {
  for (uint32_t serial : serials) {
    ObjectUpdate u;
    u.serial = serial;
    u.graphic = 400;
    u.x = 61;
    u.y = 61;
    CObjectManager::HandleMove(u);
  }
}

void Type(const std::u16string& text) {
  for (char16_t c : text) g_InputWindow->HandleChar(c);
  g_InputWindow->HandleChar(13);
}

// In the child: the program connected to the shard's game side as a relay leaves it, in the world.
[[noreturn]] void SpeechGoesToTheShardAndComesBack() {
  StartTheProgram();
  ChildChecks check;
  testshard::Server shard;
  CPlayerMobile* player = ConnectedInTheWorld(shard, check);
  MobilesBeside({shard.Speech().Cast().banker, shard.Speech().Cast().ignored});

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
  testshard::Server shard;
  ConnectedInTheWorld(shard, check);
  MobilesBeside({testshard::StatusScript::kPet});
  auto* pet = static_cast<CMobile*>(GetObjectBySerial(testshard::StatusScript::kPet));
  if (!check.Expect(pet != nullptr, "the pet is in the world")) check.End();
  // The picking of the world drawing is another part's: here the pet is under every point.
  WorldActions().pickDrawItem = [pet](int, int) -> CDrawItem* { return pet; };

  GameView()->OnDragStart(100, 100);
  CStatusGump* bar = FindStatusBar(pet);
  if (!check.Expect(bar != nullptr, "the pet's bar is out")) check.End();
  check.Expect(RunUntil(shard, [bar] { return bar->record.maxHitPoints == 100; }), "the status filled the bar");
  check.Expect(std::string(bar->record.name).empty() && bar->renameField && std::string(bar->renameField->Text()) == "Rover",
               "the pet's status opened the rename field with its name");
  check.Expect(shard.CountReceived(0x34) == 1, "one status request");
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
