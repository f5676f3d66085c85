// Running macros in the world of the item windows, everything sent read off the game connection:
// what each action sends or asks of the other windows in and out of the world, the step timeline
// (Delay, WaitForTarg, a key during them, the failure budget) and Arm/Disarm.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/game_clock.h"
#include "core/system_message.h"
#include "core/view_state.h"
#include "gump/desktop_state.h"
#include "core/app.h"
#include "gump/macro_list.h"
#include "gump/macro_text.h"
#include "windows/container_gump.h"
#include "net/network.h"
#include "net/session_records.h"
#include "tests/net/net_fixture.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/macro_calls.h"
#include "windows/macro_run.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "world/container_obj.h"
#include "world/world_actions.h"

namespace {

using itemtest::kBackpack;
using itemtest::kPlayer;

class MacroRunTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    network::ResetForTests();
    server_ = std::make_unique<PairedSock>(false, false);
    CGameSock* client = server_->sock;
    server_->sock = nullptr;  // the network owns it from here on
    NetSetMainConnection(client);
    CurrentSession() = NewSessionRecord(client);
    // Every packet goes out on the connection, whichever way it is sent.
    WorldActions().sendPacket = &SendPacketBytes;
    Macros().clear();
    macro_run::ResetForTests();
    ArmDisarmWait() = 0;
    InGame() = true;
    MacroCallTable& m = MacroCalls();
    m.toggleWarMode = [this] { calls.push_back("warMode"); };
    m.pasteClipboard = [this] { calls.push_back("paste"); };
    m.quitGame = [this](CGump*) { calls.push_back("quit"); };
    m.lastSkillUsed = [] { return 7; };
    m.lastSpellCast = [] { return 3; };
    m.requestSkillsWindow = [this] { calls.push_back("skills"); };
    m.requestOpenChat = [this] { calls.push_back("chat"); };
    m.openMessageList = [this] { calls.push_back("mail"); };
    m.openPartyGump = [this] { calls.push_back("party"); };
    m.openPartyChat = [this] { calls.push_back("partyChat"); };
    m.sendWrestleDisarm = [this] { calls.push_back("wrestleDisarm"); };
    m.sendWrestleStun = [this] { calls.push_back("wrestleStun"); };
    SystemMessageShow().show = [this](int32_t, int32_t, const char* text) { h.systemMessages.push_back(text); };
    h.systemMessages.clear();
  }
  void TearDown() override {
    MacroCalls().ResetForTests();
    Macros().clear();
    macro_run::ResetForTests();
    DesktopState::ResetForTests();
    InGame() = false;
    NetSetMainConnection(nullptr);
    network::ResetForTests();
    server_.reset();
    ItemWindowTest::TearDown();
  }
  // The ids of what was sent since the last call.
  std::vector<Bytes> Sent() {
    if (CGameSock* c = NetMainConnection()) c->Flush();
    return SplitPackets(server_->ReadPeer());
  }
  std::vector<int> SentIds() {
    std::vector<int> ids;
    for (const Bytes& p : Sent()) ids.push_back(p[0]);
    return ids;
  }
  // One macro of the actions, bound to F1, started.
  void Run(std::vector<MacroAction> actions) {
    MacroRecord m = MacroForScanCode(0x3B, false, false, false);
    m.actions = std::move(actions);
    Macros() = {m};
    StartMacro(0);
  }
  // Steps until the macro stops (at most n steps); the steps taken.
  int StepUntilStopped(int n = 500) {
    int steps = 0;
    while (MacroRun().running && steps < n) {
      StepMacro();
      ++steps;
    }
    return steps;
  }

  std::unique_ptr<PairedSock> server_;
  std::vector<std::string> calls;
};

TEST_F(MacroRunTest, EachActionSendsOrAsksWhatItShouldInAndOutOfTheWorld) {
  struct Case {
    MacroAction action;
    std::vector<int> inWorld;  // packet ids sent in the world
    std::vector<std::string> calls;
    bool outside;  // acts out of the world too
  } cases[] = {
      {{kMacroSay, 0, u"hi"}, {0xAD}, {}, false},
      {{kMacroEmote, 0, u"waves"}, {0xAD}, {}, false},
      {{kMacroWalk, 2, u""}, {0x02}, {}, false},
      {{kMacroWarPeace, 0, u""}, {}, {"warMode"}, false},
      {{kMacroPaste, 0, u""}, {}, {"paste"}, true},
      {{kMacroOpen, kMacroBackpack, u""}, {0x06}, {}, false},
      {{kMacroOpen, kMacroPaperdoll, u""}, {0x06}, {}, false},
      {{kMacroOpen, kMacroStatus, u""}, {0x34}, {}, false},
      {{kMacroOpen, kMacroSkills, u""}, {}, {"skills"}, false},
      {{kMacroOpen, kMacroSpellbook, u""}, {0x12}, {}, false},
      {{kMacroOpen, kMacroChat, u""}, {}, {"chat"}, false},
      {{kMacroOpen, kMacroMail, u""}, {}, {"mail"}, false},
      {{kMacroOpen, kMacroPartyManifest, u""}, {}, {"party"}, false},
      {{kMacroOpen, kMacroPartyChat, u""}, {}, {"partyChat"}, false},
      {{kMacroOpenDoor, 0, u""}, {0x12}, {}, false},
      {{kMacroUseSkill, 4, u""}, {0x12}, {}, false},
      {{kMacroLastSkill, 0, u""}, {0x12}, {}, false},
      {{kMacroCastSpell, 2, u""}, {0x12}, {}, false},
      {{kMacroLastSpell, 0, u""}, {0x12}, {}, false},
      {{kMacroBow, 0, u""}, {0x12}, {}, false},
      {{kMacroTargetSelf, 0, u""}, {}, {}, false},  // no target cursor: nothing
      {{kMacroAttackLast, 0, u""}, {}, {}, true},    // no last target: a message
      {{kMacroCommand, 0, u""}, {}, {}, true},
      {{kMacroWresDisarm, 0, u""}, {}, {"wrestleDisarm"}, true},
      {{kMacroWresStun, 0, u""}, {}, {"wrestleStun"}, true},
  };
  for (bool inWorld : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(MacroActionNames[c.action.type]) + (inWorld ? " in the world" : " outside"));
      InGame() = inWorld;
      calls.clear();
      macro_run::ResetForTests();
      Run({c.action});
      StepUntilStopped();
      const bool acts = inWorld || c.outside;
      EXPECT_EQ(SentIds(), acts ? c.inWorld : std::vector<int>{});
      EXPECT_EQ(calls, acts ? c.calls : std::vector<std::string>{});
      CGumpManager::CloseAllGumps();  // a status bar says goodbye as it closes
      Sent();
    }
  }
}

TEST_F(MacroRunTest, TheTextCommandsCarryTheSkillTheSpellAndTheGesture) {
  struct Case {
    MacroAction action;
    uint8_t type;
    std::string text;
  } cases[] = {
      {{kMacroUseSkill, 4, u""}, 0x24, "4 0"}, {{kMacroLastSkill, 0, u""}, 0x24, "7 0"},
      {{kMacroCastSpell, 2, u""}, 0x56, "3"},  {{kMacroLastSpell, 0, u""}, 0x56, "4"},
      {{kMacroBow, 0, u""}, 0xC7, "bow"},      {{kMacroSalute, 0, u""}, 0xC7, "salute"},
      {{kMacroOpenDoor, 0, u""}, 0x58, ""},    {{kMacroOpen, kMacroSpellbook, u""}, 0x43, ""},
  };
  for (const Case& c : cases) {
    Run({c.action});
    StepUntilStopped();
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u) << MacroActionNames[c.action.type];
    EXPECT_EQ(sent[0][3], c.type);
    EXPECT_EQ(std::string(sent[0].begin() + 4, sent[0].end() - 1), c.text);
  }
}

TEST_F(MacroRunTest, StepTimelineOfDelaysWaitsKeysAndTheFailureBudget) {
  // Delay 5 keeps the macro idle for 6 steps: the Say after it goes in the 8th step.
  Run({{kMacroDelay, 0, u"5"}, {kMacroSay, 0, u"after"}});
  for (int step = 1; step <= 7; ++step) {
    StepMacro();
    EXPECT_TRUE(SentIds().empty()) << step;
  }
  StepMacro();
  EXPECT_EQ(SentIds(), (std::vector<int>{0xAD}));
  EXPECT_FALSE(MacroRun().running);

  // The macro's key pressed again during the delay cancels the rest of it.
  Run({{kMacroDelay, 0, u"50"}, {kMacroSay, 0, u"soon"}});
  StepMacro();
  StepMacro();
  StartMacro(0);
  StepMacro();
  EXPECT_EQ(SentIds(), (std::vector<int>{0xAD}));

  // WaitForTarg then LastTarget: waits until a target cursor comes, then answers it.
  LastTarget() = LastTargetMemory{1, 0x40000777, 1, 2, 3, 0x0EED};
  Run({{kMacroWaitForTarg, 0, u""}, {kMacroLastTarget, 0, u""}});
  for (int step = 0; step < 20; ++step) StepMacro();
  EXPECT_TRUE(SentIds().empty());
  ShowTargetCursor();
  Targeting().callback = [](CDrawItem*) {};
  Targeting().cursorId = 0x55;
  StepMacro();  // the waiting step sees the cursor
  StepMacro();  // LastTarget answers
  const std::vector<Bytes> answer = Sent();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0][0], 0x6C);
  EXPECT_EQ(answer[0][6], 0x00);  // an object
  EXPECT_EQ(answer[0][7], 0x40);  // its serial
  EXPECT_FALSE(CApp::Instance().targeting);

  // Without a cursor the wait ends after 100 steps, 101 with the WaitForTarg's own; LastTarget then
  // fails on every step and the macro stops on its 11th failure.
  Run({{kMacroWaitForTarg, 0, u""}, {kMacroLastTarget, 0, u""}});
  macro_run::ResetForTests();
  StartMacro(0);
  int steps = 0;
  while (MacroRun().running && MacroRun().failedAttempts == 0 && steps < 500) {
    StepMacro();
    ++steps;
  }
  EXPECT_EQ(steps, 101 + 1);  // the first failure is in the step after the wait
  EXPECT_EQ(StepUntilStopped(), 10);
  EXPECT_EQ(MacroRun().failedAttempts, 0);
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(MacroRunTest, ArmDisarmPutsTheWeaponAwayAndBringsItBackWithAWaitBetween) {
  CDynamicObj* sword = Move(itemtest::Item(0x300), 0x0F5E, 1000, 1001);
  ASSERT_NE(sword, nullptr);
  sword->EquipOn(player, 1);  // the right hand
  const std::vector<Bytes> none = Sent();
  ArmDisarmWeapon(kMacroRightHand);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{PickUpBytes(sword->serial, 0), DropBytes(sword->serial, 0xFFFF, 0xFFFF, 0, kBackpack)}));
  EXPECT_EQ(ArmDisarmWait(), 22);
  ArmDisarmWeapon(kMacroRightHand);  // too soon
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(h.systemMessages.back(), "You must wait to perform another action.");
  // The server put the sword in the backpack; after the wait the macro arms it again.
  sword->PutInContainer(Backpack(), 10, 10, 0);
  ArmDisarmWait() = 0;
  ArmDisarmWeapon(kMacroRightHand);
  EXPECT_EQ(Sent(), (std::vector<Bytes>{PickUpBytes(sword->serial, 0), EquipBytes(sword->serial, 1, kPlayer)}));
  EXPECT_EQ(CObjectManager::DraggedItem().graphic, 0x0F5E);
  // The left hand was never disarmed; a hand that is neither says so.
  ArmDisarmWait() = 0;
  ArmDisarmWeapon(kMacroLeftHand);
  EXPECT_EQ(h.systemMessages.back(), "You must first disarm a weapon in order to arm one.");
  ArmDisarmWait() = 0;
  ArmDisarmWeapon(3);
  EXPECT_EQ(h.systemMessages.back(), "You must select the right or left arm in the macro options.");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MacroRunTest, WindowsAreFoundClosedMinimisedAndTheDesktopSavedOrItsQueueCancelled) {
  CContainerGump* pack = OpenWindow(Backpack());
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(FindMacroGump(kMacroBackpack), static_cast<CGump*>(pack));
  Run({{kMacroMinimize, kMacroBackpack, u""}});
  StepUntilStopped();
  EXPECT_EQ(pack->minimised, 1);
  Run({{kMacroMaximize, kMacroBackpack, u""}, {kMacroClose, kMacroBackpack, u""}});
  StepUntilStopped();
  EXPECT_EQ(FindMacroGump(kMacroBackpack), nullptr);
  DesktopState::Instance().QueueContainer(kBackpack);
  Run({{kMacroKillGumpOpen, 0, u""}, {kMacroAlwaysRun, 0, u""}});
  const bool run = Config().alwaysRun;
  StepUntilStopped();
  EXPECT_TRUE(DesktopState::Instance().queueIdle);
  EXPECT_NE(Config().alwaysRun, run);
  ASSERT_GE(h.systemMessages.size(), 2u);
  EXPECT_EQ(h.systemMessages[h.systemMessages.size() - 2], "Cancelled opening containers.");
  // TargetNext: no mobile on screen but the player.
  Run({{kMacroTargetNext, 0, u""}});
  StepUntilStopped();
  EXPECT_EQ(h.systemMessages.back(), "There are no mobiles on screen to select.");
}

}  // namespace
