// The container, shop, trade, menu, dialog, targeting and quest-arrow packets as tables of what
// each asks of the windows, on a recording window interface; every shorter piece of each packet
// asks nothing. And the server's target requests and their answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "handlers/item_window_handlers.h"
#include "handlers/target_handlers.h"
#include "net/dispatch_table.h"
#include "net/network.h"
#include "tests/handlers/packet_builder.h"
#include "tests/net/net_fixture.h"
#include "tests/world/world_fixture.h"
#include "windows/input_window.h"
#include "windows/packet_window_calls.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "world/container_obj.h"
#include "world/placement_preview.h"

namespace {

using Bytes = std::vector<uint8_t>;
using worldtest::Item;
using worldtest::Mob;

// Eight upper-case digits with leading zeros, so 0x20 is written "00000020" and the expected lines
// of the table can be compared as plain text.
std::string Hex32(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%08X", v);
  return b;
}
// A null object and one without a serial are both written "none". The dynamic check must come
// before the cast, because only a dynamic object has the serial field.
std::string Serial(const CObj* o) {
  return o && o->IsDynamic() ? Hex32(static_cast<const CDynamicObj*>(o)->serial) : std::string("none");
}

// Every call, written as a line.
class Recorder : public PacketWindowCalls {
 public:
  std::vector<std::string> calls;
  void OpenGump(CObj* o, int id, bool c) override {
    calls.push_back("OpenGump " + Serial(o) + " " + std::to_string(id) + (c ? " container" : ""));
  }
  void OpenSpellbook(CObj* o) override { calls.push_back("OpenSpellbook " + Serial(o)); }
  void Radar(int id, bool open) override { calls.push_back("Radar " + std::to_string(id) + (open ? " open" : " close")); }
  void OpenPaperdoll(CMobile* m, const std::string& title, uint8_t flags) override {
    calls.push_back("OpenPaperdoll " + Serial(m) + " '" + title + "' " + std::to_string(flags));
  }
  void OpenSign(const SignRequest& s, CObj* o) override {
    calls.push_back("OpenSign " + Serial(o) + " " + std::to_string(s.art) + " '" + s.first + "' '" + s.second + "'");
  }
  void OpenSellWindow(CMobile* v, std::vector<SellRecord> r) override {
    std::string line = "OpenSellWindow " + Serial(v);
    // One bracketed group per record, in the order received; an empty list would leave the vendor
    // alone on the line, so the number of groups also checks the number of entries read.
    for (const SellRecord& s : r)
      line += " [" + Hex32(s.serial) + " " + std::to_string(s.graphic) + " " + std::to_string(s.amount) + " " +
              std::to_string(s.price) + " '" + s.name + "']";
    calls.push_back(line);
  }
  void CloseShop(uint32_t v, uint8_t f) override { calls.push_back("CloseShop " + Hex32(v) + " " + std::to_string(f)); }
  void OpenTrade(CMobile* p, uint32_t a, uint32_t b, const std::string& n) override {
    calls.push_back("OpenTrade " + Serial(p) + " " + Hex32(a) + " " + Hex32(b) + " '" + n + "'");
  }
  void CloseTrade(uint32_t c) override { calls.push_back("CloseTrade " + Hex32(c)); }
  // The two states are bools, so each is written 0 or 1: the update row sends the words 0 and 7
  // and expects "0 1", which shows that a nonzero word counts as accepted.
  void TradeAcceptStates(uint32_t c, bool a, bool b) override {
    calls.push_back("TradeAcceptStates " + Hex32(c) + " " + std::to_string(a) + " " + std::to_string(b));
  }
  void ItemMenu(const ItemMenuRequest& m) override {
    std::string line = "ItemMenu " + Hex32(m.serial) + " " + std::to_string(m.menuId) + " '" + m.question + "'";
    for (const ItemMenuEntry& e : m.entries) line += " [" + std::to_string(e.graphic) + " '" + e.text + "']";
    calls.push_back(line);
  }
  void DyeWindow(const DyeRequest& d) override {
    calls.push_back("DyeWindow " + Hex32(d.serial) + " " + std::to_string(d.replyWord) + " " + std::to_string(d.graphic));
  }
  void StringQuery(const StringQueryRequest& q) override {
    calls.push_back("StringQuery " + Hex32(q.serial) + " " + std::to_string(q.queryId) + " '" + q.caption + "' " +
                    std::to_string(q.buttons) + " " + std::to_string(q.style) + " " + std::to_string(q.maxLength) +
                    " '" + q.description + "'");
  }
  void GenericGump(const GenericGumpRequest& g) override {
    std::string line = "GenericGump " + Hex32(g.serial) + " " + Hex32(g.typeId) + " " + std::to_string(g.x) + " " +
                       std::to_string(g.y) + " '" + g.layout + "'";
    // Each 16-bit unit is narrowed to one char, which keeps the text only while the table's lines
    // are plain ASCII.
    for (const std::u16string& l : g.lines) line += " [" + std::string(l.begin(), l.end()) + "]";
    calls.push_back(line);
  }
  void NameArrived(uint32_t s, const std::string& n) override { calls.push_back("NameArrived " + Hex32(s) + " '" + n + "'"); }
  void QuestArrow(int x, int y, bool show) override {
    calls.push_back("QuestArrow " + std::to_string(x) + " " + std::to_string(y) + (show ? " show" : " hide"));
  }
  // Only the number of entries is recorded, so the rows for this call prove the count and the
  // serial but not the entries' contents. ItemProperties below does the same with its lines.
  void PopupMenuArrived(uint32_t s, std::vector<PopupMenuEntry> e) override {
    calls.push_back("PopupMenu " + Hex32(s) + " " + std::to_string(e.size()));
  }
  void ItemProperties(const ItemPropertyList& l) override {
    calls.push_back("ItemProperties " + Hex32(l.serial) + " " + std::to_string(l.lines.size()));
  }
};

using P = handlertest::PacketBuilder;

// Item() and Mob() give serials from separate ranges: Item(0x10) prints as 40000010 and Mob(0x20)
// as 00000020 in the expected lines.
constexpr uint32_t kBag = Item(0x10), kVendor = Mob(0x20), kPartner = Mob(0x21);

// Runs the handlers against a small world with the recorder in place of the windows, so a test
// sees what a packet asks for without a window being opened.
class ItemWindowPackets : public worldtest::WorldTest {
 protected:
  // The base fixture comes first because the moves need its world. The bag has a container's
  // graphic and item 0x11 has not, which is what the two container rows of the table tell apart;
  // the vendor and the partner stand beside the player for the mobile rows and the target test.
  void SetUp() override {
    WorldTest::SetUp();
    SetWindowCallsForTests(&recorder);
    MakePlayer(Mob(1), 1000, 1000);
    Move(kBag, 3701, 1001, 1000);
    Move(kVendor, 400, 1001, 1001);
    Move(kPartner, 400, 999, 1000);
    Move(Item(0x11), 0x0FEF, 1000, 1001);
  }
  // The recorder is a member of this fixture, so the window interface must let go of it before the
  // fixture is destroyed. The prompt flag and the targeting state are global and would carry over
  // into the next test; the base fixture is taken down last.
  void TearDown() override {
    SetWindowCallsForTests(nullptr);
    ServerPromptPending() = false;
    targeting_state::ResetForTests();
    CApp::Instance().targeting = false;
    WorldTest::TearDown();
  }
  // Finds the handler by the packet's first byte, so the packet may not be empty. The handler gets
  // the vector's real size, which is how a cut packet is seen as short. A missing handler ends
  // this function only, not the test that called it.
  void Dispatch(const Bytes& packet) {
    PacketHandler handler = PacketHandlerFor(packet[0]);
    ASSERT_NE(handler, nullptr) << "no handler for " << int(packet[0]);
    handler(PacketBytes(packet.data(), packet.size()));
  }
  Recorder recorder;
};

// One packet and the exact calls it must cause, in order; an empty list means that the packet asks
// for nothing. Rows that clear the last field are tested only as whole packets.
struct Row {
  const char* name;
  Bytes packet;
  std::vector<std::string> calls;
  bool prefixesAskNothing = true;
};

// Sends each row whole, then cut at every length, and compares the recorded lines.
TEST_F(ItemWindowPackets, PacketsToCalls) {
  // Rows for the same id differ in one respect each. For 0x24, serial 0xFFFFFFFF still opens a
  // gump with no object while the unknown Item(0x99) opens none, and for ids 5010 and 5011 the
  // serial field is a switch, 1 to open and 0 to close. The title of 70 letters fills its 60-byte
  // field with no terminator, so the reader has to stop at the field's end.
  const std::vector<Row> rows = {
      {"0x24 a container", P(0x24).u32(kBag).u16(60).done(), {"OpenGump 40000010 60 container"}},
      {"0x24 a shop", P(0x24).u32(kVendor).u16(48).done(), {"OpenGump 00000020 48"}},
      {"0x24 a paperdoll", P(0x24).u32(kVendor).u16(10).done(), {"OpenGump 00000020 10"}},
      {"0x24 no object", P(0x24).u32(0xFFFFFFFF).u16(7).done(), {"OpenGump none 7"}},
      {"0x24 an unknown serial", P(0x24).u32(Item(0x99)).u16(60).done(), {}},
      {"0x24 not a container", P(0x24).u32(Item(0x11)).u16(60).done(), {}},
      {"0x24 a spellbook", P(0x24).u32(kBag).u16(0xFFFF).done(), {"OpenSpellbook 40000010"}},
      {"0x24 the radar opens", P(0x24).u32(1).u16(5010).done(), {"Radar 5010 open"}},
      {"0x24 the radar closes", P(0x24).u32(0).u16(5011).done(), {"Radar 5011 close"}},
      {"0x88 a paperdoll", P(0x88).u32(kVendor).fixed("the Merchant", 60).u8(2).done(),
       {"OpenPaperdoll 00000020 'the Merchant' 2"}},
      {"0x88 a full title is cut at its field", P(0x88).u32(kVendor).fixed(std::string(70, 'T'), 60).u8(0).done(),
       {"OpenPaperdoll 00000020 '" + std::string(60, 'T') + "' 0"}},
      {"0x88 an item", P(0x88).u32(kBag).fixed("", 60).u8(0).done(), {}},
      {"0x8B a sign", P(0x8B).u32(Item(0x11)).u16(100).u16(3).text("Inn").u16(4).text("Open").done(),
       {"OpenSign 40000011 100 'Inn' 'Open'"}},
      {"0x9E a sell list",
       P(0x9E).u32(kVendor).u16(2).u32(Item(0x50)).u16(200).u16(0).u16(5).u16(3).u16(5).text("bread")
           .u32(Item(0x51)).u16(3821).u16(0).u16(9).u16(1).u16(0).done(),
       {"OpenSellWindow 00000020 [40000050 200 5 3 'bread'] [40000051 3821 9 1 '']"}},
      {"0x9E a count past the entries", P(0x9E).u32(kVendor).u16(3).u32(Item(0x50)).u16(200).u16(0).u16(5).u16(3)
                                            .u16(0).done(), {}, false},
      {"0x9E an unknown vendor", P(0x9E).u32(Mob(0x77)).u16(1).u32(Item(0x50)).u16(200).u16(0).u16(5).u16(3).u16(0)
                                     .done(), {}},
      {"0x3B close", P(0x3B).u32(kVendor).u8(0).done(), {"CloseShop 00000020 0"}},
      {"0x6F open", P(0x6F).u8(0).u32(kPartner).u32(Item(0x60)).u32(Item(0x61)).u8(1).fixed("Mirela", 30).done(),
       {"OpenTrade 00000021 40000060 40000061 'Mirela'"}},
      {"0x6F open without a name", P(0x6F).u8(0).u32(kPartner).u32(Item(0x60)).u32(Item(0x61)).u8(0).done(),
       {"OpenTrade 00000021 40000060 40000061 ''"}},
      {"0x6F open from an item", P(0x6F).u8(0).u32(kBag).u32(Item(0x60)).u32(Item(0x61)).u8(0).done(), {}},
      {"0x6F close", P(0x6F).u8(1).u32(Item(0x60)).u32(0).u32(0).u8(0).done(), {"CloseTrade 40000060"}},
      {"0x6F update", P(0x6F).u8(2).u32(Item(0x60)).u32(0).u32(7).u8(0).done(),
       {"TradeAcceptStates 40000060 0 1"}},
      {"0x6F another action", P(0x6F).u8(5).u32(Item(0x60)).u32(0).u32(7).u8(0).done(), {}},
      {"0x7C an item menu",
       P(0x7C).u32(kBag).u16(9).u8(4).text("Pick").u8(2).u16(3821).u16(0).u8(4).text("gold").u16(0).u16(0).u8(0)
           .done(),
       {"ItemMenu 40000010 9 'Pick' [3821 'gold'] [0 '']"}},
      {"0x95 the dye tub", P(0x95).u32(kBag).u16(0x1234).u16(0x0FAB).done(), {"DyeWindow 40000010 4660 4011"}},
      {"0xAB a string query",
       P(0xAB).u32(kBag).u16(3).u16(4).text("Name").u8(1).u8(2).u32(30).u16(5).text("Hello").done(),
       {"StringQuery 40000010 3 'Name' 1 2 30 'Hello'"}},
      {"0xB0 a generic gump",
       P(0xB0).u32(7).u32(8).u32(50).u32(60).u16(5).text("{ x }").u16(2).u16(2).u16('h').u16('i').u16(0).done(),
       {"GenericGump 00000007 00000008 50 60 '{ x }' [hi] []"}},
      {"0xB0 a line longer than the packet", P(0xB0).u32(7).u32(8).u32(50).u32(60).u16(0).u16(1).u16(40).u16('h')
                                                 .done(), {}},
      {"0x98 a name", P(0x98).u32(kVendor).fixed("Merchant", 30).done(), {"NameArrived 00000020 'Merchant'"}},
      {"0xBA the arrow shown", P(0xBA).u8(1).u16(1200).u16(900).done(), {"QuestArrow 1200 900 show"}},
      {"0xBA the arrow hidden", P(0xBA).u8(0).u16(1200).u16(900).done(), {"QuestArrow 1200 900 hide"}},
      {"0xBF a menu", P(0xBF).u16(0x14).u16(0).u32(kVendor).u8(1).u16(1).u16(100).u16(0).done(),
       {"PopupMenu 00000020 1"}, false},
      {"0xBF item properties", P(0xBF).u16(0x10).u32(kBag).u32(1020000).u32(1060400).u16(1).u32(0xFFFFFFFF).done(),
       {"ItemProperties 40000010 1"}, false},
      {"0xBF another sub-command", P(0xBF).u16(0x06).u8(1).done(), {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The recorder only appends, so what the previous row left must go before this packet is sent.
    recorder.calls.clear();
    Dispatch(row.packet);
    EXPECT_EQ(recorder.calls, row.calls);
    if (!row.prefixesAskNothing) continue;
    // Starts at 1 because Dispatch reads the first byte, and stops one short of the full size. A
    // 0x24 packet has 1 + 4 + 2 = 7 bytes, so it is tried with 1 to 6 of them.
    for (std::size_t n = 1; n < row.packet.size(); ++n) {
      recorder.calls.clear();
      // A new vector of exactly n bytes, so the handler is not handed a longer buffer with the
      // rest of the packet still in it.
      Bytes part(row.packet.begin(), row.packet.begin() + static_cast<std::ptrdiff_t>(n));
      Dispatch(part);
      // The message is built only when the expectation fails, and then there is at least one call,
      // so front() has an element to return.
      EXPECT_TRUE(recorder.calls.empty()) << "the first " << n << " bytes asked " << recorder.calls.front();
    }
  }
}

// A server target request shows the cursor; the pick answers with its id; a new mobile picked opens
// its last-target bar; a pick of nothing and the server's own cancel are answered with the
// cancelling 0x6C, carrying the previous request's id and flags.
TEST_F(ItemWindowPackets, TargetRequestsAndAnswers) {
  // The cancelling answers leave through the main connection, so a paired socket takes its place
  // and the test reads them at the other end.
  PairedSock wire(false, false);
  NetSetMainConnection(wire.sock);
  // Output is queued until it is flushed, so the flush has to come before the read. Each read
  // takes what has arrived, so a later comparison sees only the packets sent since.
  auto onTheWire = [&] {
    wire.sock->Flush();
    return wire.ReadPeer();
  };
  // A cancel has serial 0 and 0xFFFF for both coordinates. Its type byte is 0 even when the
  // request had 1, as the 0x2222 request below shows.
  auto cancelOf = [](uint32_t id, uint8_t flags) {
    return P(0x6C).u8(0).u32(id).u8(flags).u32(0).u16(0xFFFF).u16(0xFFFF).u16(0).u16(0).done();
  };

  // The twelve filler bytes bring the request to 19 bytes, the same length as the answer.
  Dispatch(P(0x6C).u8(0).u32(0x1111).u8(0).fixed("", 12).done());
  EXPECT_TRUE(CApp::Instance().targeting);
  EXPECT_EQ(Targeting().cursorId, 0x1111u);
  CDynamicObj* vendor = GetObjectBySerial(kVendor);
  PickTarget(vendor);
  EXPECT_FALSE(CApp::Instance().targeting);
  // The request's id and flags come back, followed by the picked mobile's serial, its place 1001,
  // 1001, 0 and its graphic 400, all as SetUp placed it.
  const Bytes answer = P(0x6C).u8(0).u32(0x1111).u8(0).u32(kVendor).u16(1001).u16(1001).u16(0).u16(400).done();
  // The answer to a pick is looked for in the base fixture's collected packets, whereas the
  // cancels are read from the paired socket.
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_.back(), answer);
  EXPECT_EQ(LastTarget().serial, kVendor);
  EXPECT_EQ(LastTarget().kind, 1);
  EXPECT_TRUE(IsTargetGumpShown(kVendor)) << "the new last target's bar";
  onTheWire();  // the bar's status request

  // A click that picks nothing: the cancel, and the cursor goes down.
  Dispatch(P(0x6C).u8(0).u32(0x1212).u8(2).fixed("", 12).done());
  // The answer must repeat both values of the open request, 0x1212 and 2; afterwards the stored
  // flags are back to 0.
  PickTarget(nullptr);
  EXPECT_EQ(onTheWire(), cancelOf(0x1212, 2));
  EXPECT_FALSE(CApp::Instance().targeting);
  EXPECT_EQ(Targeting().cursorFlags, 0u);

  // The server's cancel: answered with the request before it, not the cancelling packet's id.
  Dispatch(P(0x6C).u8(1).u32(0x2222).u8(1).fixed("", 12).done());
  // Flags of 3 mark the server's cancel. Its id 0x3333 differs from the open request's 0x2222 so
  // that the answer shows which of the two was used.
  Dispatch(P(0x6C).u8(0).u32(0x3333).u8(3).fixed("", 12).done());
  EXPECT_EQ(onTheWire(), cancelOf(0x2222, 1));
  EXPECT_FALSE(CApp::Instance().targeting);
  EXPECT_EQ(Targeting().cursorId, 0x2222u) << "the cancelling packet's id is not kept";
  // The paired socket is local to this test, so the main connection must be cleared before it goes
  // out of scope. The bar opened by the first pick is closed too, so that it does not stay for the
  // next test.
  NetSetMainConnection(nullptr);
  CloseAllTargetBars();
}

// The preview's entries, placed relative to the packet's three values; a count past the entries
// present takes only those.
TEST_F(ItemWindowPackets, TheTargetPreviewHandsOverOnlyTheEntriesPresent) {
  CPlacementPreview preview;
  // The count says 50 but only two entries follow, each of five words: graphic, a second word, x,
  // y and z. The base values are 1, 2 and 3.
  Dispatch(P(0xB4).u8(0).u32(0x4444).u16(1).u16(2).u16(3).u16(50)
               .u16(3821).u16(0).u16(11).u16(12).u16(5)
               .u16(200).u16(9).u16(4).u16(5).u16(0xFFFF).done());
  EXPECT_TRUE(CApp::Instance().targeting);
  EXPECT_EQ(Targeting().cursorId, 0x4444u);
  ASSERT_NE(preview.List(), nullptr);
  const std::vector<PlacementEntry>& list = *preview.List();
  // Stops the test on a wrong size, because the checks below index both entries.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].graphic, 3821u);
  EXPECT_EQ(list[0].dx, 10);
  EXPECT_EQ(list[0].dy, 10);
  // The height is 5 - 3 = 2, as the offsets above are 11 - 1 and 12 - 2. In the second entry
  // 0xFFFF is read as -1, which gives -1 - 3 = -4, so the height word is signed.
  EXPECT_EQ(list[0].dz, 2);
  EXPECT_EQ(list[1].graphic, 200u);
  EXPECT_EQ(list[1].dx, 3);
  EXPECT_EQ(list[1].dy, 3);
  EXPECT_EQ(list[1].dz, -4);
  HideTargetCursor();
}

}  // namespace
