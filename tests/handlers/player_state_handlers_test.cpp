// The player's state, status and skill packets against a live world: the player update, the
// status record and its stat reports, hit points, mana and stamina, the skill lists of each kind
// with their bounds, the season, follow barks, war mode, game time and light.
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/config.h"
#include "core/game_clock.h"
#include "handlers/player_state_handlers.h"
#include "render/graphic_manager.h"
#include "scene/light_levels.h"
#include "tests/handlers/handler_fixture.h"
#include "windows/bark_gump.h"
#include "world/party.h"
#include "world/player_movement.h"
#include "world/seasons.h"
#include "world/skill_names.h"

namespace {

using worldtest::Item;
using worldtest::Mob;
namespace tile = sampledata::tile;

class PlayerStatePackets : public HandlerTest {};

Bytes PlayerUpdate(uint32_t serial, uint16_t x, uint16_t y, uint8_t flags) {
  return PacketWriter(0x20).U32(serial).U16(402).U8(0).U16(33).U8(flags).U16(x).U16(y).U16(0).U8(4).U8(7).Done();
}

TEST_F(PlayerStatePackets, ThePlayerUpdateMovesOnlyThePlayer) {
  CPlayerMobile* p = EnterPlayer();
  Move(Mob(3), 401, 1001, 1000);
  Dispatch(PlayerUpdate(Mob(3), 1005, 1005, 0));
  EXPECT_EQ(p->locX, 1000);
  EXPECT_TRUE(calls.empty());
  PlayerWalk().blocked = 1;
  PlayerWalk().resyncSent = 1;
  Dispatch(PlayerUpdate(p->serial, 1004, 1006, 0x40));
  EXPECT_EQ(p->locX, 1004);
  EXPECT_EQ(p->locY, 1006);
  EXPECT_EQ(p->z, 7);
  EXPECT_EQ(p->graphic, 402);
  EXPECT_EQ(p->direction, 4);
  EXPECT_EQ(p->hue, 33);
  EXPECT_EQ(MapManager::CenterX(), 1004);
  EXPECT_EQ(PlayerWalk().blocked, 0);
  EXPECT_EQ(PlayerWalk().resyncSent, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"closeContainerOnMove", "refreshStatusBars"}));
  ExpectWorldConsistent("player update");
}

// 0x11 with or without the detail part.
Bytes Status(uint32_t serial, const char* name, bool detail, uint16_t strength = 0, uint8_t rename = 0) {
  PacketWriter w(0x11, true);
  w.U32(serial).Text(name, 30).U16(40).U16(50).U8(rename).U8(detail ? 1 : 0);
  if (detail) w.U8(1).U16(strength).U16(20).U16(30).U16(11).U16(12).U16(13).U16(14).U32(0x12345).U16(5).U16(6);
  return w.Done();
}

TEST_F(PlayerStatePackets, TheStatusRecordReportsStatChangesOnlyOnceTheyAreKnown) {
  CPlayerMobile* p = EnterPlayer();
  Dispatch(Status(p->serial, "Tester", true, 40));
  EXPECT_TRUE(messages.empty());  // the first detailed status after login reports nothing
  EXPECT_EQ(p->strength, 40);
  EXPECT_EQ(lastRecord.gold, 0x12345u);
  EXPECT_EQ(calls.back(), "shopGold 74565");  // the whole 32-bit gold, not its low half
  Dispatch(Status(p->serial, "Tester", true, 45));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Your strength has changed by 5.  It is now 45.");
  EXPECT_EQ(messageHues[0], 368);
  // Without the detail flag the record's statistics are 0 and the player's stay.
  Dispatch(Status(p->serial, "Tester", false));
  EXPECT_EQ(lastRecord.strength, 0);
  EXPECT_EQ(lastRecord.maxHitPoints, 50);
  EXPECT_EQ(p->strength, 45);
  Config().statReport = false;
  Dispatch(Status(p->serial, "Tester", true, 50));
  EXPECT_EQ(messages.size(), 1u);
  Config().statReport = true;
}

TEST_F(PlayerStatePackets, TheStatusOfAnUnknownSerialClosesTheTargetBarsAndAPartyMemberKeepsItsName) {
  EnterPlayer();
  Dispatch(Status(Mob(44), "Nobody", false));
  EXPECT_EQ(calls, (std::vector<std::string>{"closeAllTargetBars"}));
  Move(Mob(45), 401, 1001, 1000);
  std::snprintf(Party().slots[2].name, sizeof Party().slots[2].name, "%s", "Friend");
  Party().slots[2].serial = Mob(45);
  calls.clear();
  Dispatch(Status(Mob(45), "Stranger", false, 0, 1));
  EXPECT_STREQ(lastRecord.name, "Friend");
  EXPECT_EQ(calls, (std::vector<std::string>{"targetBarHits 50/40", "statusRecord rename"}));
  // A member's slot without a name of its own, or "<Not Online>", takes the status's name.
  for (const char* before : {"", "<Not Online>"}) {
    std::snprintf(Party().slots[3].name, sizeof Party().slots[3].name, "%s", before);
    Party().slots[3].serial = Mob(45);
    Party().slots[2].serial = 0;
    Dispatch(Status(Mob(45), "Mirela", false));
    EXPECT_STREQ(Party().slots[3].name, "Mirela") << before;
    EXPECT_STREQ(lastRecord.name, "Mirela");
  }
  Party().slots[3].serial = 0;
  // A name that fills its 30 bytes is cut, never read past.
  Dispatch(Status(Mob(46), std::string(30, 'x').c_str(), false));
  EXPECT_EQ(std::string(LastStatusRecord().name).size(), 30u);
}

TEST_F(PlayerStatePackets, HitsManaAndStaminaGoToThePlayerAndEveryBar) {
  CPlayerMobile* p = EnterPlayer();
  Dispatch(PacketWriter(0x2D).U32(p->serial).U16(60).U16(55).U16(30).U16(25).U16(40).U16(35).Done());
  EXPECT_EQ(p->maxHitPoints, 60);
  EXPECT_EQ(p->hitPoints, 55);
  EXPECT_EQ(p->mana, 25);
  EXPECT_EQ(p->stamina, 35);
  EXPECT_TRUE(lastValues.attributes);
  struct Case {
    uint8_t id;
    int32_t CPlayerMobile::*current;
  } cases[] = {{0xA1, &CPlayerMobile::hitPoints}, {0xA2, &CPlayerMobile::mana}, {0xA3, &CPlayerMobile::stamina}};
  for (const Case& c : cases) {
    Dispatch(PacketWriter(c.id).U32(p->serial).U16(99).U16(77).Done());
    EXPECT_EQ(p->*c.current, 77) << int(c.id);
    EXPECT_FALSE(lastValues.attributes);
  }
  calls.clear();
  Dispatch(PacketWriter(0xA1).U32(Mob(99)).U16(10).U16(5).Done());  // unknown: nothing
  EXPECT_TRUE(calls.empty());
}

// 0x3A of a kind with entries {number, value, real, lock}, ended by a number 0.
Bytes Skills(uint8_t kind, const std::vector<uint16_t>& numbers, bool terminated = true) {
  PacketWriter w(0x3A, true);
  w.U8(kind);
  for (uint16_t n : numbers) w.U16(n).U16(static_cast<uint16_t>(n * 10)).U16(static_cast<uint16_t>(n * 11)).U8(1);
  if (terminated) w.U16(0);
  return w.Done();
}

TEST_F(PlayerStatePackets, SkillListsOfEachKindKeepTheirIndexesInTheTable) {
  Dispatch(Skills(0, {1, 50, 51, 0xFFFF, 7}));  // 51 and 65535 lie outside 1..50
  ASSERT_EQ(lastSkillKind, 0);
  ASSERT_EQ(lastSkills.size(), 3u);
  EXPECT_EQ(lastSkills[0].index, 0);
  EXPECT_EQ(lastSkills[1].index, 49);
  EXPECT_EQ(lastSkills[2].index, 6);
  EXPECT_EQ(ServerSkills().value[49], 500);
  EXPECT_EQ(ServerSkills().value[6], 70);
  EXPECT_TRUE(Logged("skill number 51"));

  Dispatch(Skills(0, {3, 0, 4}, false));  // a 0 ends the list
  ASSERT_EQ(lastSkills.size(), 1u);
  EXPECT_EQ(ServerSkills().value[49], 0);  // kind 0 cleared the tables first
  Dispatch(Skills(1, {5}));                // kind 1 fills a new window, not the tables
  EXPECT_EQ(lastSkillKind, 1);
  EXPECT_EQ(ServerSkills().value[4], 0);
  // Another kind still reaches the windows (a pending window opens), without its entries.
  Dispatch(Skills(2, {6}));
  EXPECT_EQ(lastSkillKind, 2);
  EXPECT_TRUE(lastSkills.empty());
  EXPECT_EQ(ServerSkills().value[5], 0);

  // Kind 255: one skill by its 0-based index.
  Dispatch(PacketWriter(0x3A, true).U8(255).U16(49).U16(300).U16(310).U8(2).Done());
  EXPECT_EQ(ServerSkills().value[49], 300);
  EXPECT_EQ(calls.back(), "reportSkillChange 49 300");
  Dispatch(PacketWriter(0x3A, true).U8(255).U16(50).U16(1).U16(1).U8(0).Done());
  EXPECT_TRUE(Logged("skill index 50"));

  // Kind 254: the skill names, at most 50 of them, each name at most 79 characters.
  PacketWriter names(0x3A, true);
  names.U8(254).U16(300);
  for (int i = 0; i < 60; ++i) names.U8(1).U8(90).Raw(Bytes(90, static_cast<uint8_t>('a' + i % 26)));
  Dispatch(names.Done());
  EXPECT_EQ(SkillCount(), kSkillSlots);
  EXPECT_EQ(GetSkillName(0)->name.size(), 79u);
  EXPECT_TRUE(Logged("skill names announced"));
}

TEST_F(PlayerStatePackets, TheSeasonRebuildsTheWorldAndDesolationNeedsItsSetting) {
  CPlayerMobile* p = EnterPlayer();
  Move(Item(5), tile::kBook, 1001, 1000);
  SetCurrentSeason(1);
  struct Case {
    int current;
    uint8_t asked, sound;
    bool desolation;
    int after;
  } cases[] = {
      {1, 2, 1, true, 2}, {2, 2, 1, true, 2}, {2, 7, 1, true, 0}, {0, 4, 1, false, 0},
      {0, 4, 1, true, 4},  {4, 1, 0, true, 4}, {4, 1, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " asked " + std::to_string(c.asked));
    SetCurrentSeason(c.current);
    Config().desolation = c.desolation;
    Dispatch(PacketWriter(0xBC).U8(c.asked).U8(c.sound).Done());
    EXPECT_EQ(CurrentSeason(), c.after);
    EXPECT_FALSE(p->outOfWorld);
    EXPECT_NE(GetObjectBySerial(Item(5)), nullptr);  // server items stay through the rebuild
  }
  Config().desolation = true;
  ExpectWorldConsistent("seasons");
}

TEST_F(PlayerStatePackets, FollowBarksByTheSerialPair) {
  CPlayerMobile* p = EnterPlayer();
  Move(Mob(6), 401, 1001, 1000);
  CObj* other = GetObjectBySerial(Mob(6));
  Dispatch(PacketWriter(0x15).U32(0).U32(Mob(6)).Done());
  ASSERT_NE(p->barks, nullptr);
  EXPECT_EQ(p->barks->text, "No longer following.");
  ASSERT_NE(other->barks, nullptr);
  EXPECT_EQ(other->barks->text, "Now following.");
  EXPECT_EQ(p->following, 1);
  EXPECT_EQ(TheBarkJournalPrefix().mode, 2);
  EXPECT_EQ(TheBarkJournalPrefix().name, "???");
  Dispatch(PacketWriter(0x15).U32(Mob(6)).U32(0).Done());
  EXPECT_EQ(p->following, 0);
  EXPECT_EQ(TheBarkJournalPrefix().name, "YOU");
}

// While the server's 0x15 has the player following, a step the player asks for is shown only once
// the server acknowledged it; the server's end of the following, or a walk of the player's own,
// shows steps at once again.
TEST_F(PlayerStatePackets, TheServersFollowingShowsOnlyAcknowledgedSteps) {
  CPlayerMobile* p = EnterPlayer();
  Move(Mob(6), 401, 1005, 1000);
  Dispatch(PacketWriter(0x15).U32(p->serial).U32(Mob(6)).Done());
  ASSERT_EQ(p->following, 1);
  MovementHooks().gameConnected = [] { return true; };
  auto shownAfterTicks = [] {
    for (int i = 0; i < 12; ++i) UpdatePlayerStep();
    return PlayerWalk().shown;
  };
  // Turns: the one step the queue takes without a map to check.
  auto turn = [p] { return RequestWalkStep(((p->direction & 7) + 2) % 8 + 1, 0, false); };
  ASSERT_TRUE(turn());
  EXPECT_EQ(shownAfterTicks(), 0) << "waiting for the server";
  EXPECT_EQ(PlayerWalk().length, 1);
  Dispatch(PacketWriter(0x22).U8(PlayerWalk().queue[0].sequence).U8(1).Done());
  shownAfterTicks();
  EXPECT_EQ(PlayerWalk().length, 0) << "acknowledged, shown and done";

  Dispatch(PacketWriter(0x15).U32(p->serial).U32(0).Done());
  ASSERT_TRUE(turn());
  EXPECT_EQ(shownAfterTicks(), 1) << "shown before its acknowledgement";
  ResetWalkState();

  Dispatch(PacketWriter(0x15).U32(p->serial).U32(Mob(6)).Done());
  WalkByKey(((p->direction & 7) + 2) % 8 + 1, 0);
  EXPECT_EQ(p->following, 0) << "the player's own walk ends the following";
  EXPECT_EQ(shownAfterTicks(), 1);
  ResetWalkState();
}

TEST_F(PlayerStatePackets, WarModeTimeAndLightTakeTheirValues) {
  EnterPlayer();
  Dispatch(PacketWriter(0x72).U8(1).U8(7).U8(8).U8(9).Done());
  EXPECT_EQ(calls.back(), "applyWarMode 1");
  EXPECT_EQ(CApp::Instance().fightingStyle[2], 9);
  Dispatch(PacketWriter(0x5B).U8(21).U8(30).U8(4).Done());
  EXPECT_EQ(TheGameClock().hour, 21);
  EXPECT_EQ(TheGameClock().minute, 30);
  Dispatch(PacketWriter(0x4F).U8(12).Done());
  EXPECT_EQ(GlobalLightLevel(), 12);
  Move(Mob(8), 401, 1001, 1000);
  Dispatch(PacketWriter(0xAA).U32(Mob(8)).Done());
  EXPECT_EQ(CombatantHighlightSerial(), Mob(8));
  EXPECT_EQ(calls.back(), "openCombatantGump");
  Dispatch(PacketWriter(0xAA).U32(0).Done());
  EXPECT_EQ(CombatantHighlightSerial(), 0u);
}

TEST_F(PlayerStatePackets, DeathFadesAndAsksForPeace) {
  CPlayerMobile* p = EnterPlayer();
  p->warMode = 1;
  Dispatch(PacketWriter(0x2C).U8(0).Done());
  EXPECT_EQ(DeathFadeCounter(), 1);
  EXPECT_EQ(calls.back(), "requestWarMode 0");
  DeathFadeCounter() = 0;
  calls.clear();
  Dispatch(PacketWriter(0x2C).U8(1).Done());  // back to life: no fade
  EXPECT_EQ(DeathFadeCounter(), 0);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
