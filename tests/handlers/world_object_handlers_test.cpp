// The world object packets against a live world model: what each packet leaves in the world, for
// known and unknown serials and for the player's own, with every list invariant checked after.
#include <gtest/gtest.h>

#include "core/config.h"
#include "handlers/world_object_handlers.h"
#include "net/wire_bytes.h"
#include "tests/handlers/handler_fixture.h"
#include "windows/bark_gump.h"
#include "world/container_obj.h"
#include "world/party.h"
#include "world/player_movement.h"

namespace {

using worldtest::Item;
using worldtest::Mob;
namespace tile = sampledata::tile;

// Raw packets go through Dispatch and the tests then look at the objects the handlers leave
// behind. A test usually enters a player at 1000,1000 with body 400, places what it needs with
// Move, builds the bytes with PacketWriter and finds the results again by serial, because a
// handler may have released or replaced an object. Effects outside the world are read from what
// the fixture records: calls, messages, sent packet ids and the session record. Most tests end in
// ExpectWorldConsistent, which also covers packets that have no check of their own.
class WorldObjectPackets : public HandlerTest {};

// 0x1A: serial, graphic, [offset], [amount], x, [direction], y, z, [hue], [flags] by marker bits.
Bytes WorldItem(uint32_t serial, uint16_t graphic, uint16_t x, uint16_t y, int8_t z, const Bytes& optional = {}) {
  // The true argument adds a two-byte length after the id. The optional bytes go between graphic
  // and x, which suits an offset or an amount; a direction follows x, and hue and flags follow z,
  // so packets with those are written out in full. A negative z travels as its two's complement
  // byte.
  return PacketWriter(0x1A, true).U32(serial).U16(graphic).Raw(optional).U16(x).U16(y).U8(static_cast<uint8_t>(z)).Done();
}

// The markers are the top bits of fields that are sent anyway: bit 31 of the serial announces the
// amount, bit 15 of the graphic the offset, bit 15 of x the direction, and the top two bits of y
// the hue and flags. Without its marker a field takes a default: 1 for the amount, 0 for the
// others.
TEST_F(WorldObjectPackets, WorldItemReadsEachOptionalFieldOnlyWithItsMarker) {
  struct Case {
    const char* what;
    Bytes packet;
    uint16_t graphic, amount, hue;
    int8_t offset;
    uint8_t direction, flags;
  } cases[] = {
      {"bare", WorldItem(Item(1), tile::kBook, 1001, 1002, 3), tile::kBook, 1, 0, 0, 0, 0},
      {"amount", PacketWriter(0x1A, true).U32(Item(2) | 0x80000000u).U16(tile::kCoins).U16(250).U16(1001).U16(1002).U8(0).Done(),
       tile::kCoins, 250, 0, 0, 0, 0},
      {"offset", PacketWriter(0x1A, true).U32(Item(3)).U16(tile::kBook | 0x8000).U8(2).U16(1001).U16(1002).U8(0).Done(),
       tile::kBook, 1, 0, 2, 0, 0},
      {"direction", PacketWriter(0x1A, true).U32(Item(4)).U16(tile::kBook).U16(1001 | 0x8000).U16(1002).U8(5).U8(0).Done(),
       tile::kBook, 1, 0, 0, 5, 0},
      {"hue and flags", PacketWriter(0x1A, true).U32(Item(5)).U16(tile::kBook).U16(1001).U16(1002 | 0xC000).U8(0).U16(33).U8(0x20).Done(),
       tile::kBook, 1, 33, 0, 0, 0x20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dispatch(c.packet);
    // The serial starts at byte 3, after the id and the length. The mask removes the amount
    // marker, so 0x80000000 | Item(2) is looked up as Item(2).
    const uint32_t serial = ReadBE32(c.packet.data() + 3) & 0x7FFFFFFFu;
    CDynamicObj* o = GetObjectBySerial(serial);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->graphic, c.graphic);
    EXPECT_EQ(o->amount, c.amount);
    EXPECT_EQ(o->hue, c.hue);
    EXPECT_EQ(o->graphicOffset, c.offset);
    EXPECT_EQ(o->direction, c.direction);
    EXPECT_EQ(o->statusFlags, c.flags);
    // The position must come out with the markers removed: the direction case sends x as 1001 |
    // 0x8000 and the last case y as 1002 | 0xC000.
    EXPECT_EQ(o->locX, 1001);
    EXPECT_EQ(o->locY, 1002);
  }
  // Id 1, length 2, serial 4, graphic 2, x 2, y 2 and z 1 make 14 bytes, which proves that the
  // bare packet holds no optional field.
  EXPECT_EQ(WorldItem(Item(1), tile::kBook, 1001, 1002, 3).size(), 14u);
  ExpectWorldConsistent("after the items");
}

TEST_F(WorldObjectPackets, WorldItemForThePlayersSerialChangesNothing) {
  CPlayerMobile* p = EnterPlayer();
  // The packet differs from the player in both place and graphic, so taking either one from it
  // would show below.
  Dispatch(WorldItem(p->serial, tile::kBook, 1005, 1005, 0));
  EXPECT_EQ(p->locX, 1000);
  EXPECT_EQ(p->graphic, 400);
  ExpectWorldConsistent("player");
}

TEST_F(WorldObjectPackets, DeleteObjectReleasesKnownObjectsOnlyAndKeepsPartyMembersOutOfView) {
  CPlayerMobile* p = EnterPlayer();
  Move(Item(1), tile::kBook, 1001, 1000);
  Move(Mob(7), 401, 1002, 1000);
  Dispatch(PacketWriter(0x1D).U32(Item(99)).Done());  // unknown
  Dispatch(PacketWriter(0x1D).U32(p->serial).Done());  // the player
  // The pointer is tested for being live before anything reads through it, since it would dangle
  // if the handler had released the player.
  EXPECT_TRUE(IsLiveObject(p));
  Dispatch(PacketWriter(0x1D).U32(Item(1)).Done());
  EXPECT_EQ(GetObjectBySerial(Item(1)), nullptr);

  // The slot has to be filled before the delete arrives: membership is what turns a release into
  // hiding. Item(1) above, in no slot, was removed outright.
  Party().slots[0].serial = Mob(7);
  Dispatch(PacketWriter(0x1D).U32(Mob(7)).Done());
  CDynamicObj* member = GetObjectBySerial(Mob(7));
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->visible, 0);
  EXPECT_EQ(member->outOfWorld, 1);
  // A later 0x77 shows it again, back in the world at its cell.
  Dispatch(PacketWriter(0x77).U32(Mob(7)).U16(401).U16(1002).U16(1000).U8(0).U8(2).U16(0).U8(0).U8(1).Done());
  EXPECT_EQ(member->visible, 1);
  EXPECT_EQ(member->outOfWorld, 0);
  ExpectWorldConsistent("after the deletes");
}

Bytes MobileMoving(uint32_t serial, uint16_t body, uint16_t x, uint16_t y, uint8_t flags, uint8_t notoriety) {
  // A fixed-size packet, so there is no length field. Height 0, direction 2 and hue 0 are the same
  // for every caller; the tests vary the rest.
  return PacketWriter(0x77).U32(serial).U16(body).U16(x).U16(y).U8(0).U8(2).U16(0).U8(flags).U8(notoriety).Done();
}

TEST_F(WorldObjectPackets, MobileMovingNeverMakesAMobileAndOnlyFlagsThePlayer) {
  CPlayerMobile* p = EnterPlayer();
  Dispatch(MobileMoving(Mob(5), 401, 1001, 1001, 0, 1));
  EXPECT_EQ(GetObjectBySerial(Mob(5)), nullptr);

  Move(Mob(5), 401, 1001, 1001);
  Dispatch(MobileMoving(Mob(5), 401, 1002, 1001, 0, 3));
  // The cast leaves a null pointer null, so the assertion after it still catches a missing mobile
  // before it is read.
  CMobile* m = static_cast<CMobile*>(GetObjectBySerial(Mob(5)));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->notoriety, 3);
  // The move from x 1001 to 1002 is one cell and gives one queue entry.
  EXPECT_EQ(m->stepQueueCount, 1);  // the step is queued for the movement pass

  // Body 401 and cell 1010,1010 both differ from the player's own, but of this packet only the
  // flags may reach the player.
  Dispatch(MobileMoving(p->serial, 401, 1010, 1010, 0x40, 1));
  EXPECT_EQ(p->locX, 1000);
  EXPECT_EQ(p->statusFlags, 0x40);
  // Calling back() on an empty list is undefined, so this must stop the test first.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "refreshStatusBars");
  ExpectWorldConsistent("moving");
}

// 0x78 with an equipment list of {serial, graphic (bit 15: a hue follows), layer, [hue]}.
Bytes MobileIncoming(uint32_t serial, uint16_t body, const Bytes& equipment) {
  // The zero serial ends the equipment list, so callers pass their entries without a terminator.
  return PacketWriter(0x78, true).U32(serial).U16(body).U16(1001).U16(1001).U8(0).U8(2).U16(0).U8(0).U8(1)
      .Raw(equipment).U32(0).Done();
}

TEST_F(WorldObjectPackets, MobileIncomingWearsItsEquipmentAndDropsLayersOutsideTheTable) {
  EnterPlayer();
  // The writer serves here as a plain byte builder. Its id byte, 0, still leads the result, which
  // is why the call below starts at begin() + 1.
  const Bytes equipment = PacketWriter(0).U32(Item(10)).U16(tile::kBook | 0x8000).U8(1).U16(55)  // hued
                              .U32(Item(11)).U16(tile::kBackpack).U8(21)                          // container
                              .U32(Item(12)).U16(tile::kBook).U8(30)                              // no layer 30
                              .U32(Item(13)).U16(tile::kBook).U8(200).bytes;
  Dispatch(MobileIncoming(Mob(20), 401, Bytes(equipment.begin() + 1, equipment.end())));
  CMobile* m = static_cast<CMobile*>(GetObjectBySerial(Mob(20)));
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->Equipment(1), nullptr);
  EXPECT_EQ(m->Equipment(1)->hue, 55);
  ASSERT_NE(m->Equipment(21), nullptr);
  EXPECT_TRUE(m->Equipment(21)->IsContainer());
  // An entry with a bad layer must not leave a loose item in the world, and must not cost the
  // mobile the good entries before it.
  EXPECT_EQ(GetObjectBySerial(Item(12)), nullptr);
  EXPECT_EQ(GetObjectBySerial(Item(13)), nullptr);
  EXPECT_TRUE(Logged("outside the equipment table"));
  // A new mobile's name is asked for with a single click.
  ASSERT_FALSE(SentIds().empty());
  EXPECT_EQ(SentIds().back(), 0x09);
  ExpectWorldConsistent("incoming");
}

TEST_F(WorldObjectPackets, MobileIncomingForThePlayerTakesOnlyTheFlagsAndTheEquipment) {
  CPlayerMobile* p = EnterPlayer();
  const Bytes equipment = PacketWriter(0).U32(Item(30)).U16(tile::kBackpack).U8(21).bytes;
  // Written out because MobileIncoming fixes the flags at 0 and the cell at 1001,1001. This packet
  // needs flags 0x40 and a cell, 1009,1009, that would show if the player were moved.
  Bytes packet = PacketWriter(0x78, true).U32(p->serial).U16(401).U16(1009).U16(1009).U8(0).U8(2).U16(0).U8(0x40).U8(1)
                     .Raw(Bytes(equipment.begin() + 1, equipment.end())).U32(0).Done();
  Dispatch(packet);
  EXPECT_EQ(p->locX, 1000);
  EXPECT_EQ(p->graphic, 400);
  EXPECT_EQ(p->statusFlags, 0x40);
  ASSERT_NE(p->Equipment(21), nullptr);
  EXPECT_EQ(p->Equipment(21)->serial, Item(30));
  EXPECT_TRUE(SentIds().empty());  // no name request for the player
  ExpectWorldConsistent("player incoming");
}

TEST_F(WorldObjectPackets, WearItemNeedsAKnownMobileAndALayerOfTheTable) {
  CPlayerMobile* p = EnterPlayer();
  auto wear = [](uint32_t item, uint16_t graphic, uint8_t layer, uint32_t mobile) {
    return PacketWriter(0x2E).U32(item).U16(graphic).U8(0).U8(layer).U32(mobile).U16(0).Done();
  };
  // Refusal is checked through the item: with an unknown wearer, or with layer 31 below, no object
  // may be made for its serial.
  Dispatch(wear(Item(40), tile::kBook, 1, Mob(99)));
  EXPECT_EQ(GetObjectBySerial(Item(40)), nullptr);
  Dispatch(wear(Item(41), tile::kBook, 31, p->serial));
  EXPECT_EQ(GetObjectBySerial(Item(41)), nullptr);
  Dispatch(wear(Item(42), tile::kBook, 2, p->serial));
  ASSERT_NE(p->Equipment(2), nullptr);
  // The player's item takes the new graphic; another mobile's keeps its own.
  Dispatch(wear(Item(42), tile::kCoins, 2, p->serial));
  EXPECT_EQ(p->Equipment(2)->graphic, tile::kCoins);
  Move(Mob(8), 401, 1001, 1000);
  Dispatch(wear(Item(43), tile::kBook, 2, Mob(8)));
  Dispatch(wear(Item(43), tile::kCoins, 2, Mob(8)));
  EXPECT_EQ(static_cast<CMobile*>(GetObjectBySerial(Mob(8)))->Equipment(2)->graphic, tile::kBook);
  // A packet that would put a mobile onto itself is dropped.
  Dispatch(wear(Mob(8), tile::kBook, 3, Mob(8)));
  // The packet naming Mob(8) as both item and wearer has no assertion of its own; this check is
  // what covers it.
  ExpectWorldConsistent("worn");
}

// A 0x25 packet; without its id byte it is a record of 0x3C.
Bytes ContainerRecord(uint32_t serial, uint16_t graphic, uint16_t x, uint16_t y, uint32_t container) {
  // The full packet is 20 bytes, so a record inside 0x3C is the 19 after the id. With no length to
  // fill in, the bytes can be dispatched as they are.
  return PacketWriter(0x25).U32(serial).U16(graphic).U8(0).U16(1).U16(x).U16(y).U32(container).U16(0).bytes;
}

TEST_F(WorldObjectPackets, ContainerContentsReplaceWhatTheContainerHeldAndFlagTheLoading) {
  EnterPlayer();
  Move(Item(50), tile::kBackpack, 1001, 1000);
  Dispatch(ContainerRecord(Item(51), tile::kBook, 10, 10, Item(50)));  // 0x25 puts one item in
  Dispatch(ContainerRecord(Item(49), tile::kBook, 10, 10, Item(98)));  // into an unknown container: dropped
  ASSERT_NE(GetObjectBySerial(Item(51)), nullptr);
  EXPECT_EQ(GetObjectBySerial(Item(51))->container, GetObjectBySerial(Item(50)));
  EXPECT_EQ(GetObjectBySerial(Item(49)), nullptr);
  PacketWriter w(0x3C, true);
  w.U16(2);
  for (uint32_t s : {Item(52), Item(53)}) {
    Bytes r = ContainerRecord(s, tile::kBook, 20, 20, Item(50));
    w.Raw(Bytes(r.begin() + 1, r.end()));
  }
  Dispatch(w.Done());
  // Item(51) came in by 0x25 and is not among the new records, so the list replaces the contents
  // and does not add to them.
  EXPECT_EQ(GetObjectBySerial(Item(51)), nullptr);
  EXPECT_NE(GetObjectBySerial(Item(52)), nullptr);
  EXPECT_NE(GetObjectBySerial(Item(53)), nullptr);
  // The loading flag must be down again by the time the dispatch returns, with the arrival notice
  // as the last call made.
  EXPECT_FALSE(ContentsLoadingFlag());
  EXPECT_EQ(calls.back(), "containerContentsArrived");

  // A first record naming an unknown container still lets every record through (each dropped when
  // its own container is missing).
  PacketWriter u(0x3C, true);
  u.U16(2);
  // Record a names the unknown Item(77) and record b the known Item(50). If the first record
  // decided for the whole packet, Item(55) would be lost.
  Bytes a = ContainerRecord(Item(54), tile::kBook, 1, 1, Item(77)), b = ContainerRecord(Item(55), tile::kBook, 1, 1, Item(50));
  u.Raw(Bytes(a.begin() + 1, a.end())).Raw(Bytes(b.begin() + 1, b.end()));
  Dispatch(u.Done());
  EXPECT_EQ(GetObjectBySerial(Item(54)), nullptr);
  EXPECT_NE(GetObjectBySerial(Item(55)), nullptr);
  // The count says more than the packet holds: the loop ends at the packet's end.
  Dispatch(PacketWriter(0x3C, true).U16(60000).Done());
  ExpectWorldConsistent("contents");
}

TEST_F(WorldObjectPackets, CorpseEquipmentFillsLayersUpTo25AndStopsAtLayer0OrAfter40Pairs) {
  EnterPlayer();
  Move(Item(60), tile::kCorpse, 1001, 1000);
  auto* corpse = static_cast<CCorpse*>(GetObjectBySerial(Item(60)));
  // The cast above is unchecked, so the type is confirmed here before wornSerials is read.
  ASSERT_TRUE(corpse && corpse->IsCorpse());
  // Each pair is a layer, then a serial. Layer 26 comes before 25 to show that a layer out of
  // range is skipped without ending the list. The closing 0 has no serial after it; the pair
  // behind it would fill slot 2 if reading went on.
  Dispatch(PacketWriter(0x89, true).U32(Item(60)).U8(1).U32(Item(61)).U8(26).U32(Item(62)).U8(25).U32(Item(63))
               .U8(0).U8(2).U32(Item(64)).Done());
  EXPECT_EQ(corpse->wornSerials[1], Item(61));
  EXPECT_EQ(corpse->wornSerials[25], Item(63));
  EXPECT_EQ(corpse->wornSerials[2], 0u);  // after the ending layer 0
  PacketWriter many(0x89, true);
  many.U32(Item(60));
  // Pairs 1 to 40 all name layer 3, with Item(100) to Item(139), and the last one wins. Pair 41
  // names layer 4, so an empty slot 4 proves that reading stopped at 40.
  for (int i = 0; i < 41; ++i) many.U8(static_cast<uint8_t>(i < 40 ? 3 : 4)).U32(Item(100 + i));
  Dispatch(many.Done());
  EXPECT_EQ(corpse->wornSerials[3], Item(139));
  EXPECT_EQ(corpse->wornSerials[4], 0u);
  // For a serial that is no corpse the pairs are read and dropped.
  Dispatch(PacketWriter(0x89, true).U32(Item(999)).U8(1).U32(Item(1)).Done());
  ExpectWorldConsistent("corpse");
}

TEST_F(WorldObjectPackets, ObjectMarksAreKeptPerSessionAndClearedAllAtOnce) {
  EnterPlayer();
  Move(Item(70), tile::kBook, 1001, 1000);
  Move(Item(71), tile::kBook, 1002, 1000);
  Dispatch(PacketWriter(0xC4).U32(Item(70)).U8(1).Done());
  Dispatch(PacketWriter(0xC4).U32(Item(71)).U8(1).Done());
  Dispatch(PacketWriter(0xC4).U32(Item(99)).U8(1).Done());  // unknown: not marked
  EXPECT_EQ(record->serialSet.size(), 2u);
  Dispatch(PacketWriter(0xC4).U32(Item(70)).U8(0).Done());
  EXPECT_EQ(record->serialSet.count(Item(70)), 0u);
  // Item(71) is still marked at this point, so an empty set afterwards can only come from the
  // all-ones serial.
  Dispatch(PacketWriter(0xC4).U32(0xFFFFFFFFu).U8(0).Done());
  EXPECT_TRUE(record->serialSet.empty());
}

TEST_F(WorldObjectPackets, APickUpRejectionRestoresTheItemWhereItCameFromExceptForReason5) {
  CPlayerMobile* p = EnterPlayer();
  struct Case {
    uint8_t reason;
    const char* message;  // null: none
    bool restored;
  } cases[] = {
      {0, "You can not pick that up.", true},
      {1, "That is too far away.", true},
      {2, "That is out of sight.", true},
      {3, "That item does not belong to you.  You'll have to steal it.", true},
      {4, "You are already holding an item.", true},
      {5, nullptr, false},
      {9, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    CDynamicObj* book = Move(Item(80), tile::kBook, 1001, 1000);
    ASSERT_NE(book, nullptr);
    // Lifting the book removes it from the serial lookup and starts a drag, the state a rejection
    // has to undo. From here the test finds the item by serial and leaves the old pointer alone.
    CObjectManager::GetObject(book, 0);
    ASSERT_EQ(GetObjectBySerial(Item(80)), nullptr);
    ASSERT_TRUE(CObjectManager::DragInProgress());
    messages.clear();
    Dispatch(PacketWriter(0x27).U8(c.reason).Done());
    // The drag ends for every reason in the table, even 5, where the item does not come back.
    // Reason 9 has no text but still restores it.
    EXPECT_FALSE(CObjectManager::DragInProgress());
    CDynamicObj* again = GetObjectBySerial(Item(80));
    EXPECT_EQ(again != nullptr, c.restored);
    if (again) {
      EXPECT_EQ(again->locX, 1001);
      // Released so that the next case starts with no object under this serial.
      again->Release();
    }
    if (c.message)
      EXPECT_EQ(messages, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(messages.empty());
  }
  (void)p;
  ExpectWorldConsistent("rejections");
}

TEST_F(WorldObjectPackets, GroupStatusBarksByTheSerialPair) {
  CPlayerMobile* p = EnterPlayer();
  // The mobile must exist before the table is built, because the third case stores its pointer.
  Move(Mob(9), 401, 1001, 1000);
  struct Case {
    uint32_t first, second;
    CObj* over;
    const char* bark;
  } cases[] = {
      {0, 0, p, "Illegal group."},
      {0, 1, p, "Removed from group."},
      {p->serial, Mob(9), GetObjectBySerial(Mob(9)), "Now grouped."},
      {p->serial, Mob(123), nullptr, nullptr},
      {Mob(9), Mob(9), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bark ? c.bark : "none");
    // Old barks are cleared so that one from an earlier case can neither satisfy nor spoil this
    // one.
    p->DeleteAllBarks();
    GetObjectBySerial(Mob(9))->DeleteAllBarks();
    Dispatch(PacketWriter(0x39).U32(c.first).U32(c.second).Done());
    if (c.over) {
      ASSERT_NE(c.over->barks, nullptr);
      EXPECT_EQ(c.over->barks->text, c.bark);
    } else {
      // A pair that means nothing must stay silent over both: here an unknown second serial, or a
      // first serial that is not the player's.
      EXPECT_EQ(p->barks, nullptr);
      EXPECT_EQ(GetObjectBySerial(Mob(9))->barks, nullptr);
    }
  }
}

TEST_F(WorldObjectPackets, AttackPacketsSetAndClearThePlayersCombatant) {
  CPlayerMobile* p = EnterPlayer();
  Move(Mob(11), 401, 1001, 1000);
  Dispatch(PacketWriter(0x30).U32(Mob(11)).Done());
  EXPECT_EQ(p->combatant, GetObjectBySerial(Mob(11)));
  // An unknown serial clears the combatant; the earlier one is not kept.
  Dispatch(PacketWriter(0x30).U32(Mob(12)).Done());
  EXPECT_EQ(p->combatant, nullptr);
  // Set again so that 0x31 has something to clear; the unknown serial above had already left it
  // null.
  Dispatch(PacketWriter(0x30).U32(Mob(11)).Done());
  Dispatch(PacketWriter(0x31).Done());
  EXPECT_EQ(p->combatant, nullptr);
  Dispatch(PacketWriter(0x2F).U8(0).U32(Mob(11)).U32(Mob(12)).Done());
  // The second serial of 0x2F is the one remembered, even though Mob(12) is not in the world.
  EXPECT_EQ(PlayerWalk().lastFightSerial, Mob(12));
}

}  // namespace
