// Every client packet built from a table of field values and compared byte for byte with its
// layout, assembled here field by field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "net/chat_packets.h"
#include "net/client_packets.h"
#include "net/packet_lengths.h"
#include "tests/net/net_fixture.h"

namespace {

// One field of an expected layout.
struct F {
  // Bytes exactly as they go on the wire. Layout joins them unchanged, so byte order, padding and
  // terminators are settled by the helper that makes the field.
  Bytes bytes;
};
// Keeps the low 8 bits only; a larger value is cut without notice.
F U8(uint32_t v) { return {{static_cast<uint8_t>(v)}}; }
// High byte first: 0x0102 becomes 01 02. The order is written out by hand so that the expected
// bytes don't depend on the code under test.
F U16(uint32_t v) { return {{static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)}}; }
// High byte first as well. A negative value has to be given in its two's complement form, such as
// 0xFFFFFFC4 for -60.
F U32(uint32_t v) { return {{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                             static_cast<uint8_t>(v)}}; }
// A fixed text field: the text cut to the width, NUL-padded.
F Text(const std::string& s, std::size_t width) {
  // The zeros are laid down first and the text is copied over them. A text as long as the field or
  // longer leaves no NUL: the 39 characters of longName fill all 30 bytes.
  Bytes b(width, 0);
  for (std::size_t i = 0; i < s.size() && i < width; ++i) b[i] = static_cast<uint8_t>(s[i]);
  return {b};
}
// A text and its NUL.
F Str(const std::string& s) {
  // Has no fixed width, and an empty text still takes one byte, its NUL.
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return {b};
}
F Raw(Bytes b) { return {std::move(b)}; }
F Zeros(std::size_t n) { return {Bytes(n, 0)}; }

// Assembles a whole expected packet: the id, two length bytes if the id is of variable size, then
// the fields in the order given.
Bytes Layout(uint8_t id, std::initializer_list<F> fields) {
  Bytes p{id};
  bool variable = PacketIsVariable(id);
  // Room for the length is made before the fields, since the total is known only after they are
  // appended.
  if (variable) p.insert(p.end(), {0, 0});
  for (const F& f : fields) p.insert(p.end(), f.bytes.begin(), f.bytes.end());
  if (variable) {
    // The length counts the whole packet, with the id and the length bytes themselves. 0xBF with
    // one U16 is 1 + 2 + 2 = 5 bytes: BF 00 05 00 13.
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
  }
  return p;
}

// Pairs a call to one builder with the bytes it must give. build is run later, against a buffer
// that the test owns.
struct Case {
  const char* name;
  std::function<void(PacketBuffer&)> build;
  Bytes expected;
};

// The 30-byte record inside the 0x5D and 0x00 packets: the choice at byte 9, the counter high byte
// first at 10 to 13, the profession at 14. Bytes 0 to 8 and 15 to 29 stay zero.
Bytes LoginRecord(uint8_t choice, uint32_t counter, uint8_t profession) {
  Bytes r(30, 0);
  r[9] = choice;
  r[10] = static_cast<uint8_t>(counter >> 24);
  r[11] = static_cast<uint8_t>(counter >> 16);
  r[12] = static_cast<uint8_t>(counter >> 8);
  r[13] = static_cast<uint8_t>(counter);
  r[14] = profession;
  return r;
}

std::vector<Case> Cases() {
  // 39 characters, so it overruns the 30-byte name fields and shows that the cut leaves no
  // terminator.
  const std::string longName = "a name that is longer than thirty bytes";
  // The same record goes into two packets with different results: creating a character sends the
  // profession as 3, while selecting one sends 0 in its place.
  CharacterLoginRecord rec{3, 0x01020304u, ProfessionCode(18)};
  NewCharacter nc;
  nc.name = "Aster";
  // A female character sends 0 for the facial hair style even though one is set below. The facial
  // hair hue is still sent as given.
  nc.female = true;
  nc.strength = 45;
  nc.dexterity = 35;
  nc.intelligence = 10;
  nc.skill[0] = 1; nc.skillValue[0] = 50;
  nc.skill[1] = 2; nc.skillValue[1] = 30;
  nc.skill[2] = 3; nc.skillValue[2] = 20;
  nc.skinHue = 0x83EA; nc.hairStyle = 0x203B; nc.hairHue = 0x044E;
  nc.facialHairStyle = 0x2040; nc.facialHairHue = 0x0455;
  // slot travels as four bytes, while serverIndex and startLocation take one byte each, so 255 is
  // the largest start location the field can carry.
  nc.serverIndex = 2; nc.startLocation = 255; nc.slot = 1; nc.localAddress = 0xC0A80001u;
  nc.shirtHue = 0x0010; nc.pantsHue = 0x0021;
  HardwareProfileRecord hw;
  hw.processorType = 6; hw.processorClock = 3000; hw.nProcessors = 8;
  // The second description is longer than its 32-byte field and must be cut; the first is shorter
  // and must be padded.
  hw.szVideoCardDescrip1 = "Video one"; hw.szVideoCardDescrip2 = "a video card description longer than 32 bytes";
  hw.szModemManufacturer = "none"; hw.szModemDescrip = "";
  // 0xFFFF is the largest value the 16-bit partition field can hold. The bias of -60 is sent as a
  // signed 32-bit number, FF FF FF C4. The two zero words that end the expected packet have no
  // value set here.
  hw.totalRAMInMB = 16384; hw.largestPartitionInMB = 0xFFFF; hw.timeZoneBias = -60;
  const uint8_t style[3] = {1, 2, 3};
  // A static array is not captured by the lambda that uses it but read in place, so it must
  // outlive this function. Its bytes count up from 0 to 195, which makes a shifted or shortened
  // copy visible.
  static uint8_t block[196];
  for (int i = 0; i < 196; ++i) block[i] = static_cast<uint8_t>(i);
  const Bytes blockBytes(block, block + 196);
  // Each bought item takes 7 bytes: one byte, a 32-bit id and a 16-bit amount. The number of items
  // before them is a single byte, so a buy packet can't announce more than 255.
  const std::vector<BuyItem> buys = {{0x1A, 0x40000001u, 5}, {0x1B, 0x40000002u, 1}};
  // Sold items have no leading byte, so each takes 6 bytes, and their number is sent in 16 bits.
  // Three entries against two above keep the two counts apart.
  const std::vector<SellItem> sells = {{0x40000003u, 2}, {0x40000004u, 7}, {0x40000005u, 1}};
  // Five bytes in UTF-8, as the last letter becomes C3 A9. With the NUL the length byte of the
  // board post is 6, not the 4 units of the string.
  const std::u16string subject = u"Hi \u00e9";
  // One plain line, one empty and one of three UTF-8 bytes. On a board each length byte includes
  // the NUL: 4, 1 and 4. An empty line thus still sends 1 and a NUL, whereas an empty subject
  // sends a bare 0. A book page sends the same texts with their NULs but without length bytes.
  const std::vector<std::u16string> lines = {u"one", u"", u"\u20ac"};

  // The lambdas run after this function has returned, so they capture locals by copy; a reference
  // would dangle. Similar packets differ in ways worth keeping: 0xC2 sends its UTF-16 low byte
  // first (AC 20), but 0xB3, 0xB5 and 0xB8 send the high byte first. A map pin at 124, 131 is sent
  // as 100, 100, with 24 and 31 taken off. For 0x66 a request ends in 0xFFFF, an empty page in 0,
  // and a missing window sends no line count at all.
  return {
      {"0x80 account login", [](PacketBuffer& p) { BuildAccountLogin(p, "account", "password", 9); },
       Layout(0x80, {Text("account", 30), Text("password", 30), U8(9)})},
      {"0x80 cuts long texts", [=](PacketBuffer& p) { BuildAccountLogin(p, longName.c_str(), "", 0); },
       Layout(0x80, {Text(longName, 30), Zeros(30), U8(0)})},
      {"0xCF gaming-room login", [](PacketBuffer& p) { BuildIgrAccountLogin(p, "acc", "pw", 1, "IGR-0123456789AB"); },
       Layout(0xCF, {Text("acc", 30), Text("pw", 30), U8(1), Text("IGR-0123456789AB", 16)})},
      {"0xA0 select server", [](PacketBuffer& p) { BuildSelectServer(p, 0x0102); }, Layout(0xA0, {U16(0x0102)})},
      {"0x91 game login", [](PacketBuffer& p) { BuildGameLogin(p, 0xDEADBEEFu, "acc", "pw"); },
       Layout(0x91, {U32(0xDEADBEEFu), Text("acc", 30), Text("pw", 30)})},
      {"0x5D select character", [=](PacketBuffer& p) { BuildSelectCharacter(p, "Aster", rec, 4, 0x7F000001u); },
       Layout(0x5D, {U32(0xEDEDEDEDu), Text("Aster", 30), Raw(LoginRecord(3, 0x01020304u, 0)), U32(4),
                     U32(0x7F000001u)})},
      {"0x00 create character", [=](PacketBuffer& p) { BuildCreateCharacter(p, nc, rec); },
       Layout(0x00, {U32(0xEDEDEDEDu), U16(0xFFFF), U16(0xFFFF), U8(0), Text("Aster", 30),
                     Raw(LoginRecord(3, 0x01020304u, 3)), U8(1), U8(45), U8(35), U8(10), U8(1), U8(50), U8(2), U8(30),
                     U8(3), U8(20), U16(0x83EA), U16(0x203B), U16(0x044E), U16(0) /* female: no facial hair */,
                     U16(0x0455), U8(2), U8(255), U32(1), U32(0xC0A80001u), U16(0x0010), U16(0x0021)})},
      {"0x83 delete character", [](PacketBuffer& p) { BuildDeleteCharacter(p, "pw", 2, 0x0A000001u); },
       Layout(0x83, {Text("pw", 30), U32(2), U32(0x0A000001u)})},
      {"0x01 logout request", [](PacketBuffer& p) { BuildLogoutRequest(p); }, Layout(0x01, {U32(0xFFFFFFFFu)})},
      {"0xA4 hardware profile", [=](PacketBuffer& p) { BuildHardwareProfile(p, hw); },
       Layout(0xA4, {U8(6), U16(3000), U8(8), Text("Video one", 32),
                     Text("a video card description longer than 32 bytes", 32), Text("none", 32), Zeros(32),
                     U16(16384), U16(0xFFFF), U32(0xFFFFFFC4u), U32(0), U32(0)})},
      {"0xD0 config file", [](PacketBuffer& p) { const uint8_t z[3] = {9, 8, 7}; BuildConfigFile(p, true, 4, z, 3); },
       Layout(0xD0, {U8(4), Raw({9, 8, 7})})},
      {"0xD1 logout ok", [](PacketBuffer& p) { BuildLogoutOk(p, true); }, Layout(0xD1, {U8(1)})},

      {"0x02 walk request", [](PacketBuffer& p) { BuildWalkRequest(p, 0x82, 17, 0x01020304u); },
       Layout(0x02, {U8(0x82), U8(17), U32(0x01020304u)})},
      {"0x22 resync", [](PacketBuffer& p) { BuildResyncRequest(p); }, Layout(0x22, {U8(0), U8(0)})},
      {"0x05 attack", [](PacketBuffer& p) { BuildAttackRequest(p, 0x00001234u); }, Layout(0x05, {U32(0x1234)})},
      {"0x06 double click", [](PacketBuffer& p) { BuildDoubleClick(p, 0x80000F00u); }, Layout(0x06, {U32(0x80000F00u)})},
      {"0x09 single click", [](PacketBuffer& p) { BuildSingleClick(p, 0x40000001u); }, Layout(0x09, {U32(0x40000001u)})},
      {"0x07 pick up", [](PacketBuffer& p) { BuildPickUpItem(p, 0x40000002u, 300); },
       Layout(0x07, {U32(0x40000002u), U16(300)})},
      {"0x08 drop on the ground", [](PacketBuffer& p) { BuildDropItemOnGround(p, 0x40000002u, 1000, 2000, 0xF6); },
       Layout(0x08, {U32(0x40000002u), U16(1000), U16(2000), U8(0xF6), U32(0xFFFFFFFFu)})},
      {"0x08 drop on an object", [](PacketBuffer& p) { BuildDropItemOnObject(p, 0x40000002u, 0x40000009u); },
       Layout(0x08, {U32(0x40000002u), U16(0xFFFF), U16(0xFFFF), U8(0), U32(0x40000009u)})},
      {"0x13 equip", [](PacketBuffer& p) { BuildEquipRequest(p, 0x40000002u, 0x15, 0x00000F00u); },
       Layout(0x13, {U32(0x40000002u), U8(0x15), U32(0xF00)})},
      {"0x34 status request", [](PacketBuffer& p) { BuildStatusRequest(p, kStatusRequestSkills, 0xF00); },
       Layout(0x34, {U32(0xEDEDEDEDu), U8(5), U32(0xF00)})},
      {"0x75 rename", [](PacketBuffer& p) { BuildRenameMobile(p, 0x123, "Rex"); }, Layout(0x75, {U32(0x123), Text("Rex", 30)})},
      {"0x98 name request", [](PacketBuffer& p) { BuildNameRequest(p, 0x123); }, Layout(0x98, {U32(0x123)})},
      {"0xC5 map block report", [=](PacketBuffer& p) { BuildMapBlockReport(p, 0x00012345u, block); },
       Layout(0xC5, {U32(0x12345), U16(0), Raw(blockBytes)})},
      {"0xB6 object help", [](PacketBuffer& p) { BuildObjectHelpRequest(p, 0x40000001u, 0, "ENU"); },
       Layout(0xB6, {U32(0x40000001u), U8(0), Raw({'E', 'N', 'U'})})},

      {"0x12 text command", [](PacketBuffer& p) { BuildTextCommand(p, 0xC7, "bow"); }, Layout(0x12, {U8(0xC7), Str("bow")})},
      {"0x12 empty text", [](PacketBuffer& p) { BuildTextCommand(p, 0x43, ""); }, Layout(0x12, {U8(0x43), Str("")})},
      {"0x2C death choice", [](PacketBuffer& p) { BuildDeathChoice(p, 2); }, Layout(0x2C, {U8(2)})},
      {"0x72 war mode", [=](PacketBuffer& p) { BuildWarMode(p, 1, style); }, Layout(0x72, {U8(1), U8(1), U8(2), U8(3)})},
      {"0x73 ping", [](PacketBuffer& p) { BuildPing(p, 0x42); }, Layout(0x73, {U8(0x42)})},
      {"0x3A skill lock", [](PacketBuffer& p) { BuildSkillLock(p, 40, 2); }, Layout(0x3A, {U16(40), U8(2)})},
      {"0x9B help request", [](PacketBuffer& p) { BuildHelpRequest(p, 3, "stuck"); }, Layout(0x9B, {U8(3), Text("stuck", 256)})},
      {"0xA7 tip request", [](PacketBuffer& p) { BuildTipRequest(p, 12, 1); }, Layout(0xA7, {U16(12), U8(1)})},
      {"0xB8 profile request", [](PacketBuffer& p) { BuildProfileRequest(p, 0x55); }, Layout(0xB8, {U8(0), U32(0x55)})},
      {"0xB8 profile update", [](PacketBuffer& p) { BuildProfileUpdate(p, 0x55, u"Hi\r"); },
       Layout(0xB8, {U8(1), U32(0x55), U16(1), U16(3), U16('H'), U16('i'), U16(13)})},
      {"0xBB messenger id", [](PacketBuffer& p) { BuildMessengerId(p, 0xF00); }, Layout(0xBB, {U32(0xF00), U32(0xF00)})},
      {"0xC8 update range", [](PacketBuffer& p) { BuildUpdateRange(p, 18); }, Layout(0xC8, {U8(18)})},
      {"0xBD client version", [](PacketBuffer& p) { BuildClientVersion(p, "1.0.0a"); }, Layout(0xBD, {Str("1.0.0a")})},
      {"0xBE assist version", [](PacketBuffer& p) { BuildAssistVersion(p, 0xA1B2C3D4u, "1.0.0a"); },
       Layout(0xBE, {U32(0xA1B2C3D4u), Str("1.0.0a")})},

      {"0x6C target response", [](PacketBuffer& p) { BuildTargetResponse(p, 1, 0x11223344u, 2, 0, 100, 200, 0xFFF6, 0x0EED); },
       Layout(0x6C, {U8(1), U32(0x11223344u), U8(2), U32(0), U16(100), U16(200), U16(0xFFF6), U16(0x0EED)})},
      {"0x7D menu choice", [](PacketBuffer& p) { BuildMenuChoice(p, 0x40000001u, 7, 3, 0x0E75, 0x0021); },
       Layout(0x7D, {U32(0x40000001u), U16(7), U16(3), U16(0x0E75), U16(0x0021)})},
      {"0x95 dye choice", [](PacketBuffer& p) { BuildDyeChoice(p, 0x40000001u, 0x0FAB, 0x0480); },
       Layout(0x95, {U32(0x40000001u), U16(0x0FAB), U16(0x0480)})},
      {"0x9A ascii prompt reply", [](PacketBuffer& p) { BuildAsciiPromptReply(p, 1, 2, 1, "yes"); },
       Layout(0x9A, {U32(1), U32(2), U32(1), Str("yes")})},
      {"0xC2 unicode prompt reply", [](PacketBuffer& p) { BuildUnicodePromptReply(p, 1, 2, 1, "ENU", u"ab\u20ac", 3); },
       Layout(0xC2, {U32(1), U32(2), U32(1), Raw({'E', 'N', 'U', 0}), Raw({'a', 0, 'b', 0, 0xAC, 0x20})})},
      {"0xAC string query reply", [](PacketBuffer& p) { BuildStringQueryReply(p, 0x40000001u, 9, true, "text"); },
       Layout(0xAC, {U32(0x40000001u), U16(9), U8(1), U16(5), Str("text")})},
      {"0x3B buy items", [=](PacketBuffer& p) { BuildBuyItems(p, 0x00000ABCu, buys); },
       Layout(0x3B, {U32(0xABC), U8(2), U8(0x1A), U32(0x40000001u), U16(5), U8(0x1B), U32(0x40000002u), U16(1)})},
      {"0x9F sell items", [=](PacketBuffer& p) { BuildSellItems(p, 0x00000ABCu, sells); },
       Layout(0x9F, {U32(0xABC), U16(3), U32(0x40000003u), U16(2), U32(0x40000004u), U16(7), U32(0x40000005u), U16(1)})},
      {"0x6F secure trade", [](PacketBuffer& p) { BuildSecureTrade(p, 2, 0x40000010u, 1, 0); },
       Layout(0x6F, {U8(2), U32(0x40000010u), U32(1), U32(0), U8(0)})},
      {"0x56 map plot", [](PacketBuffer& p) { BuildMapPlot(p, 0x40000011u, kPlotAddPin, 3, 124, 131); },
       Layout(0x56, {U32(0x40000011u), U8(1), U8(3), U16(100), U16(100)})},
      {"0x71 board request", [](PacketBuffer& p) { BuildBulletinBoardRequest(p, 3, 0x40000020u, 0x40000021u); },
       Layout(0x71, {U8(3), U32(0x40000020u), U32(0x40000021u)})},
      {"0x71 board post", [=](PacketBuffer& p) { BuildBulletinBoardPost(p, 5, 0x40000020u, 0, subject, lines); },
       Layout(0x71, {U8(5), U32(0x40000020u), U32(0), U8(6), Raw({'H', 'i', ' ', 0xC3, 0xA9, 0}), U8(3), U8(4), Str("one"),
                     U8(1), Str(""), U8(4), Raw({0xE2, 0x82, 0xAC, 0})})},
      {"0x71 board post with an empty subject", [](PacketBuffer& p) { BuildBulletinBoardPost(p, 5, 0, 0, u"", {}); },
       Layout(0x71, {U8(5), U32(0), U32(0), U8(0), U8(0)})},
      {"0x93 book header", [](PacketBuffer& p) { BuildBookHeader(p, 0x40000030u, "Title", "Author"); },
       Layout(0x93, {U32(0x40000030u), U8(0), U8(0), U16(0), Text("Title", 60), Text("Author", 30)})},
      {"0xD4 book header ex", [](PacketBuffer& p) { BuildBookHeaderEx(p, 0x40000030u, "Title", ""); },
       Layout(0xD4, {U32(0x40000030u), U8(0), U8(0), U16(0), U16(6), Str("Title"), U16(1), Str("")})},
      {"0x66 page request", [](PacketBuffer& p) { BuildBookPageRequest(p, 0x40000030u, 4); },
       Layout(0x66, {U32(0x40000030u), U16(1), U16(4), U16(0xFFFF)})},
      {"0x66 written page", [=](PacketBuffer& p) { BuildBookPage(p, 0x40000030u, 4, &lines); },
       Layout(0x66, {U32(0x40000030u), U16(1), U16(4), U16(3), Str("one"), Str(""), Raw({0xE2, 0x82, 0xAC, 0})})},
      {"0x66 empty page", [](PacketBuffer& p) { std::vector<std::u16string> none; BuildBookPage(p, 0x40000030u, 4, &none); },
       Layout(0x66, {U32(0x40000030u), U16(1), U16(4), U16(0)})},
      {"0x66 page of a missing window", [](PacketBuffer& p) { BuildBookPage(p, 0x40000030u, 4, nullptr); },
       Layout(0x66, {U32(0x40000030u), U16(1), U16(4)})},
      {"0xBF extended command", [](PacketBuffer& p) { BuildExtendedCommand(p, 0x13); }, Layout(0xBF, {U16(0x13)})},
      {"0xB5 open chat, no name", [](PacketBuffer& p) { BuildOpenChat(p, u""); }, Layout(0xB5, {U8(0), Zeros(62)})},
      {"0xB5 open chat, a name cut at 30 units",
       [](PacketBuffer& p) { BuildOpenChat(p, u"Ab\u20ac" + std::u16string(40, u'x')); },
       Layout(0xB5, {U8(0), Raw({0, 'A', 0, 'b', 0x20, 0xAC}), Raw([] { Bytes b; for (int i = 0; i < 27; ++i) b.insert(b.end(), {0, 'x'}); return b; }()),
                     Zeros(2)})},
      {"0xB3 chat action", [](PacketBuffer& p) { BuildChatAction(p, "ENU", u'c', u"Hall{pw}"); },
       Layout(0xB3, {Raw({'E', 'N', 'U', 0}), U16('c'), Raw({0, 'H', 0, 'a', 0, 'l', 0, 'l', 0, '{', 0, 'p', 0, 'w', 0, '}'}),
                     U16(0)})},
      {"0xB3 leaving the chat", [](PacketBuffer& p) { BuildChatAction(p, "DEUX", u'X', u""); },
       Layout(0xB3, {Raw({'D', 'E', 'U', 'X'}), U16('X'), U16(0)})},
  };
}

// Two independent checks meet here: the builder against the layout written by hand, and for fixed
// packets that layout against the length table the rest of the program frames by.
TEST(ClientPackets, EveryBuilderMatchesItsLayout) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new buffer for each case, so that the bytes or the overflow flag of one packet can't reach
    // the next.
    PacketBuffer p;
    c.build(p);
    // Asked apart from the comparison, so that a packet too big for the buffer is reported as such
    // and not just as differing bytes.
    EXPECT_FALSE(p.overflowed());
    EXPECT_EQ(Bytes(p.data(), p.data() + p.size()), c.expected);
    // Safe to index because Layout puts the id in first, even for a packet without fields.
    uint8_t id = c.expected[0];
    // A variable packet carries its own length, which the byte comparison has already covered. For
    // a fixed one, a field forgotten in both the builder and the layout would still show up here
    // as a wrong size.
    if (!PacketIsVariable(id)) {
      EXPECT_EQ(c.expected.size(), PacketTableLength(id));
    }
  }
}

// With the flag off these builders return false and leave the buffer empty, so a caller can tell
// from either that there is nothing to send.
TEST(ClientPackets, ServerFilePacketsNeedTheFilesEnabled) {
  PacketBuffer p;
  const uint8_t b = 1;
  EXPECT_FALSE(BuildConfigFile(p, false, 0, &b, 1));
  EXPECT_FALSE(BuildLogoutOk(p, false));
  EXPECT_TRUE(p.empty());
}

TEST(ClientPackets, LongTextsStayInsideTheirFields) {
  // A board line far over 255 bytes of UTF-8 keeps its length byte true to the bytes that follow.
  std::u16string longLine(400, u'\u20ac');
  PacketBuffer p;
  BuildBulletinBoardPost(p, 5, 1, 2, longLine, {longLine});
  // Counted from behind the 3-byte header: one byte of action and two 32-bit ids put the length
  // byte of the subject at 9, which is byte 12 of the packet.
  uint32_t off = 9;
  uint8_t len = 0;
  ASSERT_TRUE(PacketGet8(p.bytes(), off, len));
  // Each euro sign takes 3 bytes, so 84 of them make 252 and the NUL makes 253. An 85th would
  // bring it to 256, more than a length byte can hold.
  EXPECT_EQ(len, 253);  // 84 euro signs and the NUL
  // The read moved off on to 10, so the text starts at byte 13 and its last byte is 3 + 10 + 253 -
  // 1 = 265. A NUL there shows that the length byte and the text agree.
  EXPECT_EQ(p.data()[3 + off + len - 1], 0);
  // A book line is cut to its 80 units and 239 bytes at a character boundary.
  std::vector<std::u16string> page = {std::u16string(100, u'\u20ac')};
  // The same buffer is used again without clearing; the exact size below holds only because a
  // builder starts its packet afresh instead of appending.
  BuildBookPage(p, 1, 1, &page);
  // 13 bytes come before the text: id, length, book id, and three 16-bit numbers. 80 euro signs
  // would need 240 bytes, one over the limit, so a whole character is dropped: 79 * 3 = 237, plus
  // the NUL, 251 in all.
  EXPECT_EQ(p.size(), 13u + 80 * 3 - 3 + 1);
  // 0xA4 stays 149 bytes whatever the texts hold.
  HardwareProfileRecord hw;
  std::string big(500, 'x');
  hw.szModemDescrip = big.c_str();
  // The packet has a fixed size, so an overlong text must be cut to its 32 bytes. If it ran on,
  // every later field would move and the receiver would lose the start of the next packet.
  BuildHardwareProfile(p, hw);
  EXPECT_EQ(p.size(), 149u);
}

}  // namespace
