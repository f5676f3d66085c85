// The sound and music code asks the player's mobile where it stands and whether it fights.
#include "media/audio_world.h"

#include <gtest/gtest.h>

#include "app/wiring.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

// Compares what the audio code is told about the world with the player's mobile itself: no player
// before one is created, its place and war mode while it stands, and no player again once it is
// destroyed.
TEST(AudioWorld, TheProgramAsksThePlayersMobileUnlessATestInstallsAView) {
  InstallProgramWiring();
  CObjectManager::ResetForTests();
  EXPECT_FALSE(CurrentAudioWorld().playerExists);
  auto* player = new CPlayerMobile(0x10, 400, 0);
  ASSERT_EQ(ThePlayer(), player);
  player->locX = 120;
  player->locY = 130;
  player->warMode = 1;
  AudioWorldView w = CurrentAudioWorld();
  EXPECT_TRUE(w.playerExists);
  EXPECT_EQ(w.x, 120);
  EXPECT_EQ(w.y, 130);
  EXPECT_TRUE(w.warMode);
  AudioWorld().view = [] { return AudioWorldView{}; };
  EXPECT_FALSE(CurrentAudioWorld().playerExists);
  // Puts the program's own view back. Under the lambda above the last check would hold even with
  // the player still alive.
  InstallProgramWiring();
  player->Destroy(1);
  EXPECT_EQ(ThePlayer(), nullptr);
  EXPECT_FALSE(CurrentAudioWorld().playerExists);
  CObjectManager::ResetForTests();
}

}  // namespace
