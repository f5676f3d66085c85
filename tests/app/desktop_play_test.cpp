// The desktop and the macros as the program runs them, headless on the sample installation against
// the test shard: a first entry takes the default layout and the backpack comes beside the game
// view; the backpack is moved, a macro key saves the desktop, and after a logout and a new login
// the backpack is asked for again no sooner than 3 seconds after the entry and comes back where it
// was left, with the status bar. The sample's own macros say their word and open the backpack, and
// the target cursor the shard sends for that word is answered by the waiting macro.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/winmain.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/tick_source.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "gump/macro_list.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/key_names.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "windows/container_gump.h"
#include "windows/status_gump.h"
#include "world/container_obj.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using shardplay::EndChild;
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
bool PumpFor(testshard::Server& shard, int seconds, const std::function<bool()>& done) {
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end)
    if (Pump(shard, done)) return true;
  return false;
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

}  // namespace
