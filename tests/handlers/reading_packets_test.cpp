// The book, bulletin-board, map, tip, help, web and profile packets as a table of what each asks of
// the windows, on a recording window interface: texts cut to their limits, objects the client does
// not know asking nothing, and no shorter piece of a packet that opens a window opening anything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/reading_handlers.h"
#include "net/dispatch_table.h"
#include "net/packet_lengths.h"
#include "tests/handlers/packet_builder.h"
#include "tests/world/world_fixture.h"
#include "windows/reading_window_calls.h"

namespace {

using Bytes = std::vector<uint8_t>;
using worldtest::Item;

// One output character per UTF-16 unit, so lengths survive the conversion: a surrogate pair
// becomes two question marks. A zero unit is below 128 and is kept, so padding or a terminator
// left in a text makes the comparison with the expected line fail.
std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}
// Upper-case digits without prefix or leading zeros: 0x40000010 gives "40000010" and 0 gives "0".
// A 32-bit value needs at most eight digits and the terminating zero, so 16 bytes are enough.
std::string Hex(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%X", v);
  return b;
}
// The serial belongs to CDynamicObj, so the cast is made only after IsDynamic() has confirmed the
// type. A null pointer and an object that is not dynamic both read "none".
std::string SerialOf(const CObj* o) {
  return o && o->IsDynamic() ? Hex(static_cast<const CDynamicObj*>(o)->serial) : std::string("none");
}

// Stands in for the windows: each override flattens its arguments into one string, so a test can
// compare a handler's whole effect as a list of lines. Changing a format here means changing the
// expected strings in the table below.
class Recorder : public ReadingWindowCalls {
 public:
  // In order of arrival. The fixture's Dispatch empties it before each packet, so it holds the
  // calls of one packet.
  std::vector<std::string> calls;
  // The kind at the end tells which packet brought the header: the cases expect 1 for 0x93 and 2
  // for 0xD4.
  void BookHeaderArrived(CObj* book, const BookHeader& h) override {
    calls.push_back("BookHeader " + SerialOf(book) + " w" + std::to_string(h.writable) + " e" + std::to_string(h.editable) +
                    " pages " + std::to_string(h.pageCount) + " '" + Narrow(h.title) + "' '" + Narrow(h.author) +
                    "' kind " + std::to_string(h.headerKind));
  }
  // One line per call, however many pages it brings. Each page reads [number:lineCount 'line'
  // ...], with lineCount taken from its own field and not from the size of lines, so a
  // disagreement between the two would show. A page without lines reads "[2:0]".
  void BookPagesArrived(CObj* book, const std::vector<BookPageText>& pages) override {
    std::string line = "BookPages " + SerialOf(book);
    for (const BookPageText& p : pages) {
      line += " [" + std::to_string(p.page) + ":" + std::to_string(p.lineCount);
      for (const std::u16string& l : p.lines) line += " '" + Narrow(l) + "'";
      line += "]";
    }
    calls.push_back(line);
  }
  void BoardOpened(CObj* board, const std::u16string& name) override {
    calls.push_back("BoardOpened " + SerialOf(board) + " '" + Narrow(name) + "'");
  }
  // The parent appears twice: first as the object handed over, then as the raw serial in the
  // summary. A reply to kMessage gives "40000012 40000012", a message with parent 0 gives "none
  // 0".
  void BoardSummaryArrived(CObj* board, CObj* message, CObj* parent, const BoardSummary& s) override {
    calls.push_back("BoardSummary " + SerialOf(board) + " " + SerialOf(message) + " " + SerialOf(parent) + " " +
                    Hex(s.parent) + " '" + Narrow(s.author) + "' '" + Narrow(s.subject) + "' '" + Narrow(s.time) + "'");
  }
  // Records the number of body lines and the text of the first one only, which keeps the 80-line
  // case readable.
  void BoardMessageArrived(CObj* message, const BoardMessage& m) override {
    std::string line = "BoardMessage " + SerialOf(message) + " '" + Narrow(m.author) + "' '" + Narrow(m.subject) +
                       "' " + std::to_string(m.body.size());
    // front() on an empty vector is undefined, so a message without body lines ends at its count.
    if (!m.body.empty()) line += " '" + Narrow(m.body.front()) + "'";
    calls.push_back(line);
  }
  void MapDetailsArrived(CObj* map, const MapDetails& d) override {
    calls.push_back("MapDetails " + SerialOf(map) + " " + std::to_string(d.art) + " " + std::to_string(d.x1) + "," +
                    std::to_string(d.y1) + "-" + std::to_string(d.x2) + "," + std::to_string(d.y2) + " " +
                    std::to_string(d.width) + "x" + std::to_string(d.height));
  }
  // The coordinates are expected 24 and 31 above those in the packet: 10,20 becomes 34,51. The
  // case at 65535 expects 65559, so the sum must not wrap at 16 bits.
  void MapPlotArrived(CObj* map, const MapPlot& p) override {
    calls.push_back("MapPlot " + SerialOf(map) + " " + std::to_string(p.command) + " " + std::to_string(p.index) + " " +
                    std::to_string(p.x) + "," + std::to_string(p.y));
  }
  void TipArrived(uint8_t kind, uint32_t number, const std::vector<uint8_t>& text) override {
    calls.push_back("Tip " + std::to_string(kind) + " " + std::to_string(number) + " '" +
                    std::string(text.begin(), text.end()) + "'");
  }
  void ObjectHelpArrived(CObj* o, const std::u16string& text) override {
    calls.push_back("ObjectHelp " + SerialOf(o) + " '" + Narrow(text) + "'");
  }
  void OpenUrl(const std::string& address) override { calls.push_back("OpenUrl '" + address + "'"); }
  // The serial is printed as a plain number because no object comes with a profile; 0x55 in the
  // cases is not among the objects SetUp places. The body's length follows its text so that the
  // cut at 1023 can be read from the line.
  void ProfileArrived(const ProfileText& p) override {
    calls.push_back("Profile " + Hex(p.serial) + " '" + Narrow(p.title) + "' '" + Narrow(p.footer) + "' '" +
                    Narrow(p.body) + "' " + std::to_string(p.body.size()));
  }
};

using P = handlertest::PacketBuilder;

// Expected strings spell these out in hex, kBook as 40000010. SetUp places all of them except
// kUnknown, which serves the cases about objects missing from the world.
constexpr uint32_t kBook = Item(0x10), kBoard = Item(0x11), kMessage = Item(0x12), kReply = Item(0x13),
                   kMap = Item(0x14), kUnknown = Item(0x99);

class ReadingPackets : public worldtest::WorldTest {
 protected:
  // The base fixture comes first, as the world must be ready before objects are placed in it. The
  // board is placed before the two messages that go inside it.
  void SetUp() override {
    WorldTest::SetUp();
    SetReadingCallsForTests(&recorder);
    MakePlayer(worldtest::Mob(1), 1000, 1000);
    Move(kBook, worldtest::tile::kBook, 1001, 1000);
    Move(kBoard, worldtest::tile::kCrate, 1000, 1001);
    PutIn(kMessage, worldtest::tile::kBook, kBoard, 10, 10);
    PutIn(kReply, worldtest::tile::kBook, kBoard, 10, 20);
    Move(kMap, worldtest::tile::kMap, 999, 1000);
  }
  // The recorder is a member and dies with the fixture, so the pointer registered in SetUp is
  // withdrawn while it is still valid.
  void TearDown() override {
    SetReadingCallsForTests(nullptr);
    WorldTest::TearDown();
  }
  // Runs one packet straight through the handler registered for its first byte, with id and any
  // length bytes included. The packet must not be empty. The result is a copy, so the next
  // Dispatch does not alter it.
  std::vector<std::string> Dispatch(const Bytes& packet) {
    recorder.calls.clear();
    PacketHandler handler = PacketHandlerFor(packet[0]);
    EXPECT_NE(handler, nullptr) << "no handler for " << int(packet[0]);
    // EXPECT_NE records a failure but carries on, so this check prevents a call through a null
    // handler.
    if (handler) handler(PacketBytes(packet.data(), packet.size()));
    return recorder.calls;
  }
  Recorder recorder;
};

TEST_F(ReadingPackets, EachPacketAsksTheWindowsForWhatItCarries) {
  // Both exceed their limits of 59 and 29. The 0xD4 case announces 71 and 41, since its lengths
  // count the terminating zero.
  const std::string longTitle(70, 'T'), longAuthor(40, 'A');
  struct Case {
    const char* name;
    Bytes packet;
    // An empty list demands that the packet made no call at all.
    std::vector<std::string> calls;
  } cases[] = {
      {"0x93 header", P(0x93).u32(kBook).u8(1).u8(1).u16(4).fixed("Tales", 60).fixed("Ann", 30).done(),
       {"BookHeader 40000010 w1 e1 pages 4 'Tales' 'Ann' kind 1"}},
      {"0x93 unknown book", P(0x93).u32(kUnknown).u8(0).u8(0).u16(4).fixed("Tales", 60).fixed("Ann", 30).done(), {}},
      {"0xD4 cut to 59 and 29", P(0xD4).u32(kBook).u8(0).u8(0).u16(2).u16(71).z(longTitle).u16(41).z(longAuthor).done(),
       {"BookHeader 40000010 w0 e0 pages 2 '" + std::string(59, 'T') + "' '" + std::string(29, 'A') + "' kind 2"}},
      {"0x66 twenty lines kept of 22", [] {
         P p(0x66);
         p.u32(kBook).u16(1).u16(3).u16(22);
         // Writes l0 to l21; the last two must be missing from the recorded page.
         for (int i = 0; i < 22; ++i) p.z("l" + std::to_string(i));
         return p.done();
       }(),
       {"BookPages 40000010 [3:20 'l0' 'l1' 'l2' 'l3' 'l4' 'l5' 'l6' 'l7' 'l8' 'l9' 'l10' 'l11' 'l12' 'l13' 'l14' 'l15' "
        "'l16' 'l17' 'l18' 'l19']"}},
      {"0x66 two pages, a line cut to 79",
       P(0x66).u32(kBook).u16(2).u16(1).u16(1).z(std::string(90, 'x')).u16(2).u16(0).done(),
       {"BookPages 40000010 [1:1 '" + std::string(79, 'x') + "'] [2:0]"}},
      {"0x71 board", P(0x71).u8(0).u32(kBoard).fixed("Town board", 30).done(), {"BoardOpened 40000011 'Town board'"}},
      {"0x71 summary, a reply", P(0x71).u8(1).u32(kBoard).u32(kReply).u32(kMessage).pstr("Ann").pstr("Hello").pstr("today").done(),
       {"BoardSummary 40000011 40000013 40000012 40000012 'Ann' 'Hello' 'today'"}},
      {"0x71 summary, empty texts", P(0x71).u8(1).u32(kBoard).u32(kMessage).u32(0).u8(0).u8(0).u8(0).done(),
       {"BoardSummary 40000011 40000012 none 0 '' '' ''"}},
      {"0x71 summary cut", P(0x71).u8(1).u32(kBoard).u32(kMessage).u32(0).pstr(std::string(40, 'p')).pstr(std::string(90, 's')).pstr("t").done(),
       {"BoardSummary 40000011 40000012 none 0 '" + std::string(29, 'p') + "' '" + std::string(79, 's') + "' 't'"}},
      {"0x71 summary, unknown message", P(0x71).u8(1).u32(kBoard).u32(kUnknown).u32(0).u8(0).u8(0).u8(0).done(), {}},
      {"0x71 message", P(0x71).u8(2).u32(kBoard).u32(kMessage).pstr("Ann").pstr("Hi").pstr("now").u16(400).u16(2).u8(2)
                           .u32(1).u32(2).u8(2).pstr(std::string("first") + '\0').pstr(std::string("second") + '\0').done(),
       {"BoardMessage 40000012 'Ann' 'Hi' 2 'first'"}},
      {"0x71 message of 90 lines keeps 80", [] {
         P p(0x71);
         // The zero before the 90 is the count of four-byte entries, so none follow here; the case
         // above sends two.
         p.u8(2).u32(kBoard).u32(kMessage).pstr("a").pstr("s").pstr("t").u16(0).u16(0).u8(0).u8(90);
         // Each line takes 101 bytes, so the packet is 24 + 9090 = 9114 bytes (0x239A) and needs
         // both length bytes. The lines are also cut, from 100 characters to 80.
         for (int i = 0; i < 90; ++i) p.pstr(std::string(100, 'b'));
         return p.done();
       }(),
       {"BoardMessage 40000012 'a' 's' 80 '" + std::string(80, 'b') + "'"}},
      {"0x71 other subcommand", P(0x71).u8(5).u32(kBoard).u32(kMessage).done(), {}},
      {"0x90 map", P(0x90).u32(kMap).u16(5021).u16(100).u16(200).u16(300).u16(400).u16(200).u16(150).done(),
       {"MapDetails 40000014 5021 100,200-300,400 200x150"}},
      {"0x90 art 5020", P(0x90).u32(kMap).u16(5020).u16(0).u16(0).u16(10).u16(10).u16(200).u16(150).done(), {}},
      {"0x90 not a map", P(0x90).u32(kBook).u16(5021).u16(0).u16(0).u16(10).u16(10).u16(200).u16(150).done(), {}},
      {"0x90 width 0", P(0x90).u32(kMap).u16(5021).u16(0).u16(0).u16(10).u16(10).u16(0).u16(150).done(), {}},
      {"0x90 height 2049", P(0x90).u32(kMap).u16(5021).u16(0).u16(0).u16(10).u16(10).u16(10).u16(2049).done(), {}},
      {"0x90 2048 square", P(0x90).u32(kMap).u16(5021).u16(0).u16(0).u16(10).u16(10).u16(2048).u16(2048).done(),
       {"MapDetails 40000014 5021 0,0-10,10 2048x2048"}},
      {"0x56 plot", P(0x56).u32(kMap).u8(1).u8(0).u16(10).u16(20).done(), {"MapPlot 40000014 1 0 34,51"}},
      {"0x56 plot at 65535", P(0x56).u32(kMap).u8(3).u8(2).u16(0xFFFF).u16(0).done(), {"MapPlot 40000014 3 2 65559,31"}},
      {"0x56 not a map", P(0x56).u32(kBook).u8(1).u8(0).u16(10).u16(20).done(), {}},
      {"0xA6 tip", P(0xA6).u8(0).u32(12).u16(5).text("Hello").done(), {"Tip 0 12 'Hello'"}},
      {"0xA6 text shorter than its length", P(0xA6).u8(0).u32(12).u16(9).text("Hello").done(), {}},
      {"0xB7 help", P(0xB7).u32(kBook).wide(u"A book.").done(), {"ObjectHelp 40000010 'A book.'"}},
      {"0xB7 unknown", P(0xB7).u32(kUnknown).wide(u"A book.").done(), {}},
      {"0xA5 address", P(0xA5).z("https://example.org/").done(), {"OpenUrl 'https://example.org/'"}},
      {"0xA5 empty", P(0xA5).u8(0).done(), {}},
      {"0xB8 profile", P(0xB8).u32(0x55).z("Sir Ann").wide(u"foot").u16(0).wide(u"Body\rtext").u16(0).done(),
       {"Profile 55 'Sir Ann' 'foot' 'Body\rtext' 9"}},
      {"0xB8 body cut at 1023", P(0xB8).u32(0x55).u8(0).u16(0).wide(std::u16string(1500, u'b')).u16(0).done(),
       {"Profile 55 '' '' '" + std::string(1023, 'b') + "' 1023"}},
      {"0xB8 unterminated body", P(0xB8).u32(0x55).u8(0).u16(0).wide(u"never ends").done(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Dispatch(c.packet), c.calls);
  }
  // The address is bounded before it reaches the browser.
  const std::vector<std::string> calls = Dispatch(P(0xA5).text("http://" + std::string(3000, 'a')).done());
  // Stops the test here if there is no call, because the next line indexes the list.
  ASSERT_EQ(calls.size(), 1u);
  // The frame is 10 characters, so 1033 in all. The address sent has 3007 characters and no
  // terminating zero.
  EXPECT_EQ(calls[0].size(), std::string("OpenUrl ''").size() + 1023);
}

// A packet cut anywhere before its end opens no window.
TEST_F(ReadingPackets, NoShorterPieceOfAWindowPacketOpensAWindow) {
  // 0xA5 and 0xB7 are left out because a cut one can still be valid: an address without its zero
  // opens, as tested above, and the help text has neither count nor terminator.
  const Bytes packets[] = {
      P(0x93).u32(kBook).u8(1).u8(1).u16(4).fixed("Tales", 60).fixed("Ann", 30).done(),
      P(0xD4).u32(kBook).u8(0).u8(0).u16(2).u16(6).z("Tales").u16(4).z("Ann").done(),
      P(0x66).u32(kBook).u16(2).u16(1).u16(2).z("one").z("two").u16(2).u16(1).z("three").done(),
      P(0x71).u8(0).u32(kBoard).fixed("Town board", 30).done(),
      P(0x71).u8(1).u32(kBoard).u32(kReply).u32(kMessage).pstr("Ann").pstr("Hello").pstr("today").done(),
      P(0x71).u8(2).u32(kBoard).u32(kMessage).pstr("Ann").pstr("Hi").pstr("now").u16(400).u16(2).u8(1).u32(1).u8(2)
          .pstr("first").pstr("second").done(),
      P(0x90).u32(kMap).u16(5021).u16(100).u16(200).u16(300).u16(400).u16(200).u16(150).done(),
      P(0x56).u32(kMap).u8(1).u8(0).u16(10).u16(20).done(),
      P(0xA6).u8(0).u32(12).u16(5).text("Hello").done(),
      P(0xB8).u32(0x55).z("Sir Ann").wide(u"foot").u16(0).wide(u"Body").u16(0).done(),
  };
  for (const Bytes& whole : packets) {
    SCOPED_TRACE(testing::Message() << "packet 0x" << std::hex << int(whole[0]));
    // The whole packet must open its window first; otherwise the silence of its pieces would prove
    // nothing.
    ASSERT_EQ(Dispatch(whole).size(), 1u);
    // The shortest piece keeps the id, and for variable packets the two length bytes, which are
    // rewritten below and so must exist.
    const std::size_t header = PacketIsVariable(whole[0]) ? 3 : 1;
    for (std::size_t n = header; n < whole.size(); ++n) {
      Bytes piece(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
      // The length is made to match the piece, so the handler has to notice the missing field
      // itself and not merely a wrong length. A piece of 14 bytes gets 0 and 14.
      if (PacketIsVariable(piece[0])) {
        piece[1] = static_cast<uint8_t>(n >> 8);
        piece[2] = static_cast<uint8_t>(n);
      }
      EXPECT_TRUE(Dispatch(piece).empty()) << n << " bytes";
    }
  }
}

}  // namespace
