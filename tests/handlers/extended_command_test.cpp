// The extended command 0xBF: every sub-command read whole into one call of a recorder, any cut
// packet changing nothing; the program's answers on the main and a secondary connection (walk keys,
// the facet), the windows closed by kind, and the party: table, bars, leadership and lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "gump/gump_manager.h"
#include "handlers/extended_command.h"
#include "net/extended_senders.h"
#include "net/network.h"
#include "net/session_records.h"
#include "tests/handlers/handler_fixture.h"
#include "windows/status_gump.h"
#include "windows/system_message_sink.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

using worldtest::Mob;

// Writes every call as one line.
class Recorder : public ExtendedCommandCalls {
 public:
  // Calls in the order they came. ExtendedCommandTest::Take empties it, so each check sees only
  // the calls since the last one.
  std::vector<std::string> lines;
  void SetWalkKeys(SessionRecord* s, const std::array<uint32_t, 5>& k) override {
    Add(Conn(s) + " keys " + Join(std::vector<uint32_t>(k.begin(), k.end())));
  }
  void PushWalkKey(SessionRecord* s, uint32_t key) override { Add(Conn(s) + " key " + std::to_string(key)); }
  void OpenHelpMail(const HelpMailTemplate& m) override {
    Add("help " + m.to + "|" + m.from + "|" + m.subject + "|" + m.body);
  }
  void CloseGenericGump(uint32_t t, uint32_t b) override { Add("closeGump " + std::to_string(t) + " " + std::to_string(b)); }
  // Prints every field whatever the command, so a field the reader leaves unset shows as 0 or as
  // nothing, and a value left over from elsewhere would fail the comparison.
  void Party(const PartyCommandRecord& c) override {
    Add("party " + std::to_string(c.command) + " [" + Join(c.serials) + "] removed " + std::to_string(c.removed) +
        " serial " + std::to_string(c.serial) + " text " + std::string(c.text.begin(), c.text.end()));
  }
  void SetFacet(SessionRecord* s, int f) override { Add(Conn(s) + " facet " + std::to_string(f)); }
  void ItemProperties(const ItemPropertyList& l) override { Add("properties " + std::to_string(l.serial)); }
  void ReloadDifferenceLists() override { Add("reload"); }
  // Only the number of entries is written, not their contents.
  void PopupMenu(uint32_t serial, std::vector<PopupMenuEntry> e) override {
    Add("menu " + std::to_string(serial) + " " + std::to_string(e.size()));
  }
  void CloseWindows(uint32_t kind, uint32_t serial) override {
    Add("close " + std::to_string(kind) + " " + std::to_string(serial));
  }

 private:
  void Add(const std::string& s) { lines.push_back(s); }
  // A null record stands for the main connection; only secondary ones are passed with their
  // session record.
  static std::string Conn(SessionRecord* s) { return s ? "secondary" : "main"; }
  // Values come out in decimal, so 0xF00 in a packet is 3840 in the expected lines.
  static std::string Join(const std::vector<uint32_t>& v) {
    std::string out;
    for (uint32_t x : v) out += (out.empty() ? "" : ",") + std::to_string(x);
    return out;
  }
};

// Starts a variable packet with its sub-command and returns the writer, so that fields can be
// chained on. Ext(8).U8(2).Done() is BF 00 06 00 08 02: six bytes, the length counting the whole
// packet.
PacketWriter Ext(uint16_t sub) {
  PacketWriter w(0xBF, true);
  w.U16(sub);
  return w;
}

// Writes each unit high byte first. With terminated false the text runs to the end of the packet,
// which must then bound the reading.
Bytes Unicode(const std::u16string& text, bool terminated = true) {
  Bytes b;
  for (char16_t c : text) b.insert(b.end(), {static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  if (terminated) b.insert(b.end(), {0, 0});
  return b;
}

// A cut of a packet to n bytes, its length field saying n.
Bytes Cut(const Bytes& p, std::size_t n) {
  Bytes b(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n));
  // Below three bytes there is no length field to rewrite. Above that it is made to agree with the
  // cut, so framing accepts the packet and it is the sub-command's own bounds checks that are
  // tried.
  if (n >= 3) {
    b[1] = static_cast<uint8_t>(n >> 8);
    b[2] = static_cast<uint8_t>(n);
  }
  return b;
}

class ExtendedCommandTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // Installed after the base set-up, so from here on the sub-commands end in the recorder
    // instead of changing the program.
    SetExtendedCallsForTests(&recorder);
  }
  void TearDown() override {
    // The recorder is a member of this fixture, so the handlers must let go of its address before
    // the fixture is destroyed.
    SetExtendedCallsForTests(nullptr);
    HandlerTest::TearDown();
  }
  // The swap hands over the lines and leaves the recorder empty in one step.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(recorder.lines);
    return out;
  }
  Recorder recorder;
};

struct SubCase {
  const char* name;
  Bytes packet;
  std::string call;  // empty: nothing
};

// One well-formed packet for each sub-command, with the line it must produce; numbers are decimal
// there, so 0x1234 appears as 4660 and 0x40000001 as 1073741825. In the help mail the first and
// last texts fill their 32 and 128 bytes with no NUL, so the reader must stop at the field's
// width. Both cut and whole packets are tested from this table, so a new fixed-size entry is
// covered by both tests.
std::vector<SubCase> SubCases() {
  return {
      {"walk keys", Ext(1).U32(1).U32(2).U32(3).U32(4).U32(5).Done(), "main keys 1,2,3,4,5"},
      {"one walk key", Ext(2).U32(77).Done(), "main key 77"},
      {"help mail without NULs", Ext(3).Text(std::string(32, 't'), 32).Text("from", 32).Text("Stuck", 32)
                                      .Text(std::string(128, 'b'), 128).Done(),
       "help " + std::string(32, 't') + "|from|Stuck|" + std::string(128, 'b')},
      {"close a server gump", Ext(4).U32(0x1234).U32(2).Done(), "closeGump 4660 2"},
      {"party members", Ext(6).U8(1).U8(2).U32(0xF00).U32(0x50).Done(), "party 1 [3840,80] removed 0 serial 0 text "},
      {"party line", Ext(6).U8(4).U32(0x50).Raw(Unicode(u"hi all")).Done(), "party 4 [] removed 0 serial 80 text hi all"},
      {"invitation", Ext(6).U8(7).U32(0x50).Done(), "party 7 [] removed 0 serial 80 text "},
      {"an unknown party command", Ext(6).U8(9).U32(0x50).Done(), ""},
      {"facet", Ext(8).U8(2).Done(), "main facet 2"},
      {"item properties", Ext(0x10).U32(0x40000001).U32(1050045).U32(0xFFFFFFFF).Done(), "properties 1073741825"},
      {"reload the difference lists", Ext(0x11).U32(1).U32(2).U32(3).U32(4).Done(), "reload"},
      {"context menu", Ext(0x14).U16(1).U32(0x40000001).U8(1).U16(1).U16(10).U16(0).Done(), "menu 1073741825 1"},
      {"close windows of a kind", Ext(0x16).U32(2).U32(0x50).Done(), "close 2 80"},
      {"an unknown sub-command", Ext(0x30).U32(1).Done(), ""},
  };
}

TEST_F(ExtendedCommandTest, EverySubCommandBecomesOneCall) {
  for (const SubCase& c : SubCases()) {
    SCOPED_TRACE(c.name);
    Dispatch(c.packet);
    const std::vector<std::string> got = Take();
    // Comparing the whole list, not just its first line, also catches a sub-command that makes two
    // calls.
    if (c.call.empty())
      EXPECT_TRUE(got.empty());
    else
      EXPECT_EQ(got, std::vector<std::string>{c.call});
  }
}

// A sub-command cut before the end of its fixed fields changes nothing; the variable ones (party
// lists and lines, item properties, context menus) act on their whole fields only.
TEST_F(ExtendedCommandTest, ACutSubCommandChangesNothing) {
  for (const SubCase& c : SubCases()) {
    // rfind with position 0 can match only at the start, so this is a prefix test on the expected
    // line. It skips the cases that do nothing even when whole and the variable ones.
    if (c.call.empty() || c.call.rfind("party", 0) == 0 || c.call.rfind("properties", 0) == 0 ||
        c.call.rfind("menu", 0) == 0)
      continue;
    SCOPED_TRACE(c.name);
    // Runs from the bare id and length up to one byte short of the whole packet. The facet packet,
    // six bytes long, is tried at 3, 4 and 5.
    for (std::size_t n = 3; n < c.packet.size(); ++n) {
      Dispatch(Cut(c.packet, n));
      EXPECT_TRUE(Take().empty()) << "cut to " << n;
    }
  }
  // The count says five but three serials follow. The command is at offset 5, the count at 6 and
  // the serials at 7, 11 and 15, which makes 19 bytes; a serial counts only when all four bytes
  // are there, so 10 bytes give none and 11 give one.
  const Bytes members = Ext(6).U8(1).U8(5).U32(0xF00).U32(0x50).U32(0x51).Done();
  struct Prefix {
    std::size_t length;
    std::string call;
  } prefixes[] = {
      {5, ""},  // the party command byte missing
      {6, ""},  // the count missing
      {7, "party 1 [] removed 0 serial 0 text "},
      {10, "party 1 [] removed 0 serial 0 text "},
      {11, "party 1 [3840] removed 0 serial 0 text "},
      {14, "party 1 [3840] removed 0 serial 0 text "},
      {19, "party 1 [3840,80,81] removed 0 serial 0 text "},
  };
  for (const Prefix& p : prefixes) {
    Dispatch(Cut(members, p.length));
    const std::vector<std::string> got = Take();
    EXPECT_EQ(got, p.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{p.call}) << p.length;
  }
  // The sender takes offsets 6 to 9 and the text starts at 10. A cut to 9 loses the sender's last
  // byte and drops the line; a cut to 13 leaves the "a" and the first byte of the "b".
  const Bytes line = Ext(6).U8(3).U32(0x50).Raw(Unicode(u"abc")).Done();
  Dispatch(Cut(line, 9));
  EXPECT_TRUE(Take().empty()) << "the sender cut";
  Dispatch(Cut(line, 13));
  EXPECT_EQ(Take(), std::vector<std::string>{"party 3 [] removed 0 serial 80 text a"}) << "a half unit is left out";
}

TEST_F(ExtendedCommandTest, TheWrestlingMovesGoAsSubCommands9And10) {
  SendWrestleDisarm();
  SendWrestleStun();
  // Neither move has fields, so each packet is just the id, the length and the sub-command.
  EXPECT_EQ(Sent(), (std::vector<Bytes>{Ext(9).Done(), Ext(10).Done()}));
}

// Calls the reader directly, without connection or dispatch. One record serves all three reads, so
// serials left from the read before would show in the next comparison.
TEST(PartyCommandReader, AtMostTenMembersAndLinesUpTo2047Units) {
  PacketWriter w = Ext(6);
  // Twelve are announced and twelve are present; the first ten are kept, so the last one kept is
  // serial 10.
  w.U8(1).U8(12);
  for (uint32_t i = 1; i <= 12; ++i) w.U32(i);
  const Bytes twelve = w.Done();
  PartyCommandRecord r;
  ASSERT_TRUE(ReadPartyCommand(PacketBytes(twelve.data(), twelve.size()), r));
  EXPECT_EQ(r.serials.size(), 10u);
  EXPECT_EQ(r.serials.back(), 10u);

  // The count byte comes before the removed serial and does not govern it: 7 is the one removed,
  // and 8 is the single remaining member present out of the 200 announced.
  const Bytes removal = Ext(6).U8(2).U8(200).U32(7).U32(8).Done();
  ASSERT_TRUE(ReadPartyCommand(PacketBytes(removal.data(), removal.size()), r));
  EXPECT_EQ(r.removed, 7u);
  EXPECT_EQ(r.serials, std::vector<uint32_t>{8}) << "a count past the packet takes the serials present";

  // The text is 3000 units with no terminator, so only the limit kPartyLineUnits can end it.
  const Bytes long_line = Ext(6).U8(5).U32(9).Raw(Unicode(std::u16string(3000, u'x'), false)).Done();
  ASSERT_TRUE(ReadPartyCommand(PacketBytes(long_line.data(), long_line.size()), r));
  EXPECT_EQ(r.text.size(), kPartyLineUnits);
}

// The program's answers: walk keys and the facet go to the player and the current facet on the
// main connection, to the session record on a secondary one.
TEST_F(ExtendedCommandTest, WalkKeysAndTheFacetBelongToTheConnectionTheyCameOn) {
  // Passing null takes the recorder out, so the packets now reach the program's own answers.
  SetExtendedCallsForTests(nullptr);
  CPlayerMobile* player = EnterPlayer();
  Dispatch(Ext(1).U32(11).U32(12).U32(13).U32(14).U32(15).Done());
  EXPECT_EQ(player->walkKeys[0], 11u);
  EXPECT_EQ(player->walkKeys[4], 15u);

  auto* other = new CGameSock;
  SessionRecord* second = NewSessionRecord(other);
  // The session must be chosen before the packet is handled, because it decides whose keys or
  // facet change. HandlerTest::Dispatch does the same for the main connection.
  auto dispatchOn = [&](SessionRecord* s, const Bytes& p) {
    CurrentSession() = s;
    other->HandlePacket(PacketBytes(p.data(), p.size()));
  };
  // The third key is sent as 0 on purpose: zero marks an empty place, and the next packet must
  // fill exactly that one.
  dispatchOn(second, Ext(1).U32(21).U32(22).U32(0).U32(24).U32(25).Done());
  EXPECT_EQ(second->walkKeys[1], 22u);
  EXPECT_EQ(player->walkKeys[1], 12u) << "the player's keys stay";
  dispatchOn(second, Ext(2).U32(99).Done());
  EXPECT_EQ(second->walkKeys[2], 99u) << "into the first empty key";
  // With all five keys set there is no empty place, so 100 is dropped and no older key is
  // overwritten.
  dispatchOn(second, Ext(2).U32(100).Done());
  EXPECT_EQ((std::vector<uint32_t>(second->walkKeys, second->walkKeys + 5)),
            (std::vector<uint32_t>{21, 22, 99, 24, 25})) << "all set: nothing stored";

  // A known starting value, so that a facet sent on the second connection would be noticed if it
  // leaked into the program's current one.
  CApp::Instance().currentFacet = 0;
  dispatchOn(second, Ext(8).U8(2).Done());
  EXPECT_EQ(second->facet, 2);
  EXPECT_EQ(CApp::Instance().currentFacet, 0);
  Dispatch(Ext(8).U8(2).Done());
  EXPECT_EQ(CApp::Instance().currentFacet, 2);
  EXPECT_NE(MapManager::Geometry().mapWidth, 6144) << "the small map of facet 2";

  // The record leaves the list before it is freed, and the socket goes after it. CurrentSession
  // still points at the freed record until it is set back to the main one.
  RemoveSessionRecord(second);
  FreeSessionRecord(second);
  delete other;
  CurrentSession() = record;
  // The facet is program-wide state, so it is put back to 0.
  Dispatch(Ext(8).U8(0).Done());
}

TEST_F(ExtendedCommandTest, WindowsOfAKindCloseForAnySerialOrOnlyForTheirMobile) {
  SetExtendedCallsForTests(nullptr);
  EnterPlayer();
  auto* a = static_cast<CMobile*>(Move(Mob(0x50), 400, 1001, 1000));
  auto* b = static_cast<CMobile*>(Move(Mob(0x51), 400, 1002, 1000));
  // Walks the whole gump list and counts the status gumps; each true result adds 1.
  auto bars = [] {
    int n = 0;
    for (CGump* g = CGumpManager::Head(); g; g = g->next) n += g->IsStatusGump();
    return n;
  };
  (new CStatusGump(a, true))->AddGump(nullptr);
  (new CStatusGump(b, true))->AddGump(nullptr);
  (new CStatusGump(b, true))->AddGump(nullptr);
  Dispatch(Ext(0x16).U32(1).U32(0).Done());
  EXPECT_EQ(bars(), 3) << "kind 1 is the paperdoll";
  // Of the three bars, one belongs to a and two to b. Naming b's serial must close both of its
  // bars, not just the first one found, which leaves 1.
  Dispatch(Ext(0x16).U32(2).U32(0x51).Done());
  EXPECT_EQ(bars(), 1);
  EXPECT_TRUE(FindStatusBar(a));
  // Serial 0 matches any mobile, so the last bar goes too.
  Dispatch(Ext(0x16).U32(2).U32(0).Done());
  EXPECT_EQ(bars(), 0);
}

// Runs party packets through the program's own answers rather than the recorder, and checks the
// party table, the status bars, the requests sent and the lines shown. The packet builders below
// go through Dispatch, so reading, framing and handling are tested together.
class PartyHandlerTest : public ExtendedCommandTest {
 protected:
  void SetUp() override {
    ExtendedCommandTest::SetUp();
    // The base set-up has just installed the recorder; it has to come out again or the party table
    // would never change.
    SetExtendedCallsForTests(nullptr);
    ResetPartyState();
    player = EnterPlayer(kMe);
    // Party lines arrive through the Unicode sink, not the plain one that the base fixture
    // records, so text and hue are kept here, index for index.
    SystemMessages().deliverUnicode = [this](int hue, int, const char16_t* t, const char*) {
      lines.emplace_back(t);
      hues.push_back(hue);
    };
  }
  void Members(std::initializer_list<uint32_t> serials) {
    PacketWriter w = Ext(6);
    w.U8(1).U8(static_cast<uint8_t>(serials.size()));
    for (uint32_t s : serials) w.U32(s);
    Dispatch(w.Done());
  }
  // The count covers the members that remain, not the one removed, whose serial stands between the
  // count and the list.
  void Removal(uint32_t removed, std::initializer_list<uint32_t> rest) {
    PacketWriter w = Ext(6);
    w.U8(2).U8(static_cast<uint8_t>(rest.size())).U32(removed);
    for (uint32_t s : rest) w.U32(s);
    Dispatch(w.Done());
  }
  // Returns every slot, empty ones as 0, so a comparison also proves that the unused places were
  // cleared.
  std::vector<uint32_t> Slots() const {
    std::vector<uint32_t> v;
    for (const auto& s : Party().slots) v.push_back(s.serial);
    return v;
  }
  int StatusRequests() const {
    int n = 0;
    for (const Bytes& p : sent_) n += !p.empty() && p[0] == 0x34;
    return n;
  }
  static constexpr uint32_t kMe = 0xF00;
  CPlayerMobile* player = nullptr;
  std::vector<std::u16string> lines;
  std::vector<int> hues;
};

TEST_F(PartyHandlerTest, TheMemberListFillsTheTableBarsAndLeadership) {
  // Only 0x50 has a mobile in the world. 0x77 has none, so it keeps its slot under a placeholder
  // name, and a status request still goes out for it: three members, three requests.
  CMobile* friendMob = static_cast<CMobile*>(Move(Mob(0x50), 400, 1001, 1000));
  Members({kMe, 0x50, 0x77});
  EXPECT_EQ(Slots(), (std::vector<uint32_t>{kMe, 0x50, 0x77, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Party().isLeader, 1) << "the player is first";
  EXPECT_STREQ(Party().slots[2].name, "<Not Online>");
  EXPECT_EQ(StatusRequests(), 3);
  CStatusGump* bar = FindStatusBar(friendMob);
  ASSERT_TRUE(bar) << "a party bar for a known member";
  EXPECT_TRUE(bar->IsPartyBar());
  EXPECT_TRUE(FindStatusBar(player));

  // Leadership follows the first serial in the list, so the same two people in another order take
  // it from the player.
  Members({0x50, kMe});
  EXPECT_EQ(Party().isLeader, 0) << "someone else leads";
  EXPECT_EQ(FindStatusBar(friendMob), bar) << "an open bar is kept";

  // Serials 0x100 to 0x10B are sent; the ten slots end at 0x109, so 0x10A is the first one left
  // out.
  std::vector<uint32_t> twelve;
  for (uint32_t i = 0; i < 12; ++i) twelve.push_back(0x100 + i);
  PacketWriter w = Ext(6);
  w.U8(1).U8(12);
  for (uint32_t s : twelve) w.U32(s);
  Dispatch(w.Done());
  EXPECT_EQ(Slots().back(), 0x109u) << "ten slots";
  EXPECT_FALSE(IsPartyMember(Party(), 0x10A));
  // 0 is the mark of an empty slot, so it must not count as a member.
  EXPECT_EQ(IsPartyMember(Party(), 0), 0);
}

TEST_F(PartyHandlerTest, ARemovalKeepsTheRestOrEndsThePartyForTheLeaderOrThePlayer) {
  CMobile* a = static_cast<CMobile*>(Move(Mob(0x50), 400, 1001, 1000));
  CMobile* b = static_cast<CMobile*>(Move(Mob(0x51), 400, 1002, 1000));
  struct Case {
    const char* name;
    uint32_t removed;
    std::vector<uint32_t> slots;
    // Expected isLeader afterwards. Once the party has ended it is 1 even though the table is
    // empty, so it cannot be read as proof that a party exists.
    uint8_t leads;
    bool aBar, bBar;
  } cases[] = {
      {"a member leaves", 0x51, {0x50, kMe}, 0, true, false},
      {"the leader leaves", 0x50, {}, 1, false, false},
      {"the player leaves", kMe, {}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Members({0x50, kMe, 0x51});
    ASSERT_TRUE(FindStatusBar(a) && FindStatusBar(b));
    // For the leader and the player the list still names everyone, including the one removed. The
    // party must therefore end because of who was removed, not because the list is empty.
    if (c.removed == 0x51)
      Removal(0x51, {0x50, kMe});
    else
      Removal(c.removed, {0x50, kMe, 0x51});
    std::vector<uint32_t> want = c.slots;
    // Pads with zeros to the ten slots, so an ended party means ten empty places.
    want.resize(10, 0);
    EXPECT_EQ(Slots(), want);
    EXPECT_EQ(Party().isLeader, c.leads);
    EXPECT_EQ(FindStatusBar(a) != nullptr, c.aBar);
    EXPECT_EQ(FindStatusBar(b) != nullptr, c.bBar);
    // Bars left open would be kept by the next member list, so each case starts without them.
    CGumpManager::CloseAllGumps();
  }
}

TEST_F(PartyHandlerTest, LinesOfMembersShowWithTheirNameAndAnInvitationWaits) {
  Members({kMe, 0x50});
  // Slot 1 is 0x50, since the player came first. The name is written straight into the table,
  // because it is the table's name that goes in the brackets.
  std::snprintf(Party().slots[1].name, sizeof Party().slots[1].name, "%s", "Mirela");
  CApp::Instance().partyMessageHue = 77;
  Dispatch(Ext(6).U8(4).U32(0x50).Raw(Unicode(u"Over here!")).Done());
  // 0x99 is in no slot, so this line must not show; only the member's line is expected below.
  Dispatch(Ext(6).U8(3).U32(0x99).Raw(Unicode(u"from a stranger")).Done());
  EXPECT_EQ(lines, std::vector<std::u16string>{u"[Mirela]: Over here!"});
  EXPECT_EQ(hues, std::vector<int>{77});

  // An invitation stores who sent it and raises the flag.
  Dispatch(Ext(6).U8(7).U32(0x60).Done());
  EXPECT_EQ(Party().leaderSerial, 0x60u);
  EXPECT_EQ(Party().invited, 1);
}

}  // namespace
