// War-mode requests and the mode the server confirms, with the player in the world.
#include <gtest/gtest.h>

#include <vector>

#include "app/war_mode.h"
#include "core/app.h"
#include "tests/world/world_fixture.h"

namespace {

std::vector<int> g_requests;

class WarModeTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CApp::ResetForTests();
    g_requests.clear();
    SetWarModeRequestObserverForTests([](int mode) { g_requests.push_back(mode); });
  }
  void TearDown() override {
    SetWarModeRequestObserverForTests(nullptr);
    WorldTest::TearDown();
  }
};

TEST_F(WarModeTest, ToggleAsksForTheOppositeAndTheServersReplyClearsThePendingMode) {
  CPlayerMobile* p = MakePlayer(worldtest::Mob(1), 1000, 1000);
  RequestWarMode(-1);
  EXPECT_EQ(g_requests, std::vector<int>{1});
  EXPECT_EQ(CApp::Instance().pendingWarMode, 1);
  EXPECT_EQ(WantedWarMode(), 1);
  EXPECT_EQ(p->warMode, 0);  // nothing changes before the server answers

  ApplyWarMode(1);
  EXPECT_EQ(CApp::Instance().pendingWarMode, -1);
  EXPECT_EQ(p->warMode, 1);
  EXPECT_NE(p->inList, 0);  // back in its cell after the change
  ExpectWorldConsistent("after the war-mode change");

  RequestWarMode(-1);
  EXPECT_EQ(g_requests, (std::vector<int>{1, 0}));
  // A reply that is not the mode asked for leaves the request pending.
  ApplyWarMode(1);
  EXPECT_EQ(CApp::Instance().pendingWarMode, 0);
}

TEST_F(WarModeTest, WithoutAPlayerTheToggleAsksForWar) {
  RequestWarMode(-1);
  EXPECT_EQ(g_requests, std::vector<int>{1});
  ApplyWarMode(1);
  EXPECT_EQ(CApp::Instance().pendingWarMode, -1);
}

}  // namespace
