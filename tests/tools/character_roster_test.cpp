// The test shard's own reading of the creation request: packets the client's builder makes are
// checked field by field, a good one takes its slot and shows in the next character list.
#include <gtest/gtest.h>

#include <string>

#include "net/login_packets.h"
#include "tools/testshard/lib/character_roster.h"

namespace {

// The builder gets an empty login record, and its whole buffer is copied, so the roster reads the
// very bytes the client's code lays out.
testshard::Packet Built(const NewCharacter& c) {
  PacketBuffer p;
  BuildCreateCharacter(p, c, CharacterLoginRecord{});
  return testshard::Packet(p.data(), p.data() + p.size());
}

// Passes every rule with no room to spare in the sums: 45 + 25 + 10 = 80 for the statistics, 40 +
// 30 + 30 = 100 for the skill values. Slot 1 is free because the roster's first character sits in
// slot 0.
NewCharacter Good() {
  NewCharacter c;
  c.name = "Mirela";
  c.strength = 45;
  c.dexterity = 25;
  c.intelligence = 10;
  c.skill[0] = 40;
  c.skill[1] = 27;
  c.skill[2] = 5;
  c.skillValue[0] = 40;
  c.skillValue[1] = 30;
  c.skillValue[2] = 30;
  c.startLocation = 3;
  c.slot = 1;
  c.female = true;
  c.skinHue = 1003;
  return c;
}

TEST(CharacterRosterTest, EachBrokenRuleIsNamedAndAGoodRequestTakesItsSlot) {
  struct Case {
    const char* what;
    void (*change)(NewCharacter&);
    const char* problem;
  };
  // Where one value breaks a rule of its own, a second is moved to keep the total right, so that
  // only the named problem remains: 9 + 25 + 46 = 80 and 60 + 10 + 30 = 100.
  const Case cases[] = {
      {"a statistic below 10", [](NewCharacter& c) { c.strength = 9, c.intelligence = 46; }, "statistics (below 10)"},
      {"statistics over 80", [](NewCharacter& c) { c.strength = 46; }, "statistics (total 81)"},
      {"a skill twice", [](NewCharacter& c) { c.skill[2] = 40; }, "skills (not three different)"},
      {"a skill beyond the table", [](NewCharacter& c) { c.skill[2] = 49; }, "skills (id 49)"},
      {"a skill value above 50", [](NewCharacter& c) { c.skillValue[0] = 60, c.skillValue[1] = 10; },
       "skill values (above 50)"},
      {"skill values under 100", [](NewCharacter& c) { c.skillValue[2] = 20; }, "skill values (total 90)"},
      {"a taken slot", [](NewCharacter& c) { c.slot = 0; }, "slot 0"},
      {"a slot beyond five", [](NewCharacter& c) { c.slot = 5; }, "slot 5"},
      {"a city never sent", [](NewCharacter& c) { c.startLocation = 9; }, "city 9"},
      {"the name of a character", [](NewCharacter& c) { c.name = "Tester"; }, "name (taken)"},
      {"no name", [](NewCharacter& c) { c.name = ""; }, "name"},
  };
  for (const Case& c : cases) {
    // A new roster for each case keeps a request accepted by mistake from changing the next
    // result.
    testshard::CharacterRoster roster("Tester");
    NewCharacter n = Good();
    c.change(n);
    EXPECT_EQ(roster.Create(Built(n)), c.problem) << c.what;
    // A refused request must leave the requested slot 1 empty.
    EXPECT_EQ(roster.slots[1], "");
  }
  testshard::CharacterRoster roster("Tester");
  // The last byte is cut from an otherwise good packet, so its length is the sole problem. The
  // same roster then takes the full packet.
  testshard::Packet shortPacket = Built(Good());
  shortPacket.pop_back();
  EXPECT_EQ(roster.Create(shortPacket), "size");
  EXPECT_EQ(roster.Create(Built(Good())), "");
  EXPECT_EQ(roster.slots[1], "Mirela");
  testshard::CreationRequest r;
  ASSERT_TRUE(testshard::DecodeCreationRequest(Built(Good()), r));
  EXPECT_TRUE(r.female);
  EXPECT_EQ(r.skinHue, 1003);
  EXPECT_EQ(r.beardStyle, 0) << "a female figure's facial hair goes out as none";
}

TEST(CharacterRosterTest, WithoutCitiesOnlyCity255IsTakenAndTheListCarriesTheSlots) {
  testshard::CharacterRoster roster("Tester");
  roster.cities.clear();
  NewCharacter n = Good();
  EXPECT_EQ(roster.Create(Built(n)), "city 3");
  n.startLocation = 255;
  EXPECT_EQ(roster.Create(Built(n)), "");
  const testshard::Packet list = roster.List(0x0A);
  // Five entries of 60 bytes follow a 4-byte head, each opening with a 30-byte name. Slot 1
  // therefore starts at 64, and the city count sits at 304.
  EXPECT_EQ(testshard::GetText(list, 4 + 60, 30), "Mirela") << "slot 1";
  EXPECT_EQ(list[4 + 5 * 60], 0) << "no cities";
  EXPECT_EQ(testshard::Get16(list, 1), list.size());
  EXPECT_EQ(testshard::NineStartingCities().size(), 9u);
}

}  // namespace
