// A damaged "fonts.mul" (random bytes, or the sample's file with bits flipped; and the sample's
// own as the control) in the started program: it goes on with the fonts it has (none, or a few),
// the password is typed, and the login screens lead into the test shard's world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/winmain.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "world/player_object.h"

namespace {

enum class Damage { None, Random, BitFlips };

class DamagedFontsTest : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    folder_ = shardplay::EnterFreshInstallation("fonts");
    ASSERT_NE(folder_, "");
    const std::string path = folder_ + "/fonts.mul";
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    std::mt19937 rng(34);
    if (GetParam() == Damage::None) {
    } else if (GetParam() == Damage::Random) {
      for (char& b : bytes) b = static_cast<char>(rng());
    } else {
      for (std::size_t i = 0; i < bytes.size(); i += 1 + rng() % 64) bytes[i] = static_cast<char>(bytes[i] ^ (1 << (rng() % 8)));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string folder_;
};

// In the child: the password typed into the account login's field, as the player's keys give it,
// and Enter; then the shard's list and the character, into the world.
[[noreturn]] void LogInWithTheFontsItHas() {
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::ListenForTheProgram(shard));
  CAcctLoginGump* login = LoginScreens().accountLogin;
  CHILD_EXPECT(login != nullptr);
  CGumpManager::Focus() = login->passwordField;
  for (char c : std::string("secret")) platform::headless::InjectMessage(platform::WM_CHAR, static_cast<unsigned char>(c));
  platform::headless::InjectMessage(platform::WM_CHAR, 13);
  CHILD_EXPECT(shardplay::Pump(shard, [] { return LoginScreens().serverList != nullptr; }));
  CHILD_EXPECT(std::string(login->passwordField->Text()) == "secret");
  LoginScreens().serverList->HandleAccept();
  CHILD_EXPECT(shardplay::Pump(shard, [] { return LoginScreens().characterSelection != nullptr; }));
  LoginScreens().characterSelection->HandleAccept();
  CHILD_EXPECT(shardplay::Pump(shard, [] { return InGame() && ThePlayer(); }));
  shardplay::EndChild(true);
}

TEST_P(DamagedFontsTest, TheLoginReachesTheWorld) {
  EXPECT_EXIT(LogInWithTheFontsItHas(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(FontsFile, DamagedFontsTest, ::testing::Values(Damage::None, Damage::Random, Damage::BitFlips));

}  // namespace
