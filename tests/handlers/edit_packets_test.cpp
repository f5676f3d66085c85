// The edit server's packets on copies of the sample files: tile-data groups of either part
// converted from the wire and written whole, art removed, multi and skill entries stored, nothing
// changed outside edit mode or by a short or misplaced packet, the map-block check switched on,
// and an edit-mode login that takes no seed and no cipher.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "core/file_manager.h"
#include "handlers/edit_packets.h"
#include "net/client_packets.h"
#include "net/dispatch_table.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/wire_bytes.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "tests/net/net_fixture.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "world/data_cache.h"
#include "world/data_file_table.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001u;

void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v >> 16));
  Put16(b, static_cast<uint16_t>(v));
}
// The name field is always 20 bytes: shorter names are padded with zeros and longer ones are cut,
// leaving a name of 20 or more characters without a terminator.
void PutName(Bytes& b, const std::string& name) {
  for (std::size_t i = 0; i < 20; ++i) b.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}
// The length field counts the whole packet, that is the id byte and the two length bytes as well
// as the body, hence the 3. It has 16 bits, so a body may hold at most 65532 bytes.
Bytes Variable(uint8_t id, const Bytes& body) {
  Bytes p;
  p.push_back(id);
  Put16(p, static_cast<uint16_t>(body.size() + 3));
  for (uint8_t b : body) p.push_back(b);
  return p;
}

// A tile-data group on the wire: group number, header and 32 records, all big-endian.
Bytes TileDataPacket(uint32_t group, bool items) {
  // An item record takes 37 bytes and a land record 26, so the whole packet is 3 + 8 + 32 * 37 =
  // 1195 bytes for items and 843 for land. Most fields depend on k, so a record stored in the
  // wrong place, or a field read at the wrong offset, shows up as a wrong number.
  Bytes body;
  Put32(body, group);
  Put32(body, 0xA1B2C3D4u);
  for (uint32_t k = 0; k < 32; ++k) {
    Put32(body, 0x01000000u + k);
    if (items) {
      body.push_back(static_cast<uint8_t>(k));      // weight
      body.push_back(static_cast<uint8_t>(k + 1));  // quality
      Put32(body, 1000 + k);                        // value
      Put16(body, 0x0102);                          // extra1
      Put16(body, static_cast<uint16_t>(300 + k));  // hue
      Put16(body, 0x0304);                          // extra
      body.push_back(static_cast<uint8_t>(k + 2));  // height
      PutName(body, "item " + std::to_string(k));
    } else {
      Put16(body, static_cast<uint16_t>(0x0200 + k));
      PutName(body, "land " + std::to_string(k));
    }
  }
  return Variable(0x41, body);
}

class EditPacketsTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    folder_ = testenv::MakeSampleInstallation("edit");
    // The copy becomes the current directory before the managers start, so that files opened by a
    // relative name are the copy's and each edit lands there.
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    FileManager::startup();
    CDHDCache::ResetForTests();
    CDHDCache::startup();
    CDHDCache::Init();
    CObjectManager::startup();
    MapManager::ResetForTests();
  }
  void TearDown() override {
    // Edit mode is shared by the whole test program. It is switched off here so that a later test
    // does not start with it on.
    SetEditServerForTests(false);
    MapManager::ResetForTests();
    CDHDCache::ResetForTests();
    FileManager::ResetForTests();
    NetTest::TearDown();
  }
  // Reads the file from disk, not through the cache, so a test sees what was really written. A
  // file that cannot be read counts as empty.
  std::string File(const char* name) { return platform::ReadWholeFile(folder_ + "/" + name, false).value_or(""); }
  // Joins the contents of all the files an edit may touch, so that one comparison shows whether
  // any of them changed.
  std::string AllEditedFiles() {
    return File("tiledata.mul") + File("artidx.mul") + File("art.mul") + File("multi.idx") + File("multi.mul") +
           File("skills.idx") + File("skills.mul");
  }
  // Calls the handler straight from the table, without a connection. The packet is passed whole,
  // id included, and must not be empty because its first byte selects the handler.
  void Dispatch(const Bytes& p) { PacketHandlerFor(p[0])(PacketBytes(p.data(), p.size())); }
  // Returns a copy of the entry's bytes, or an empty vector when the cache has no such entry, so a
  // removed entry can be tested with empty().
  Bytes Entry(int indexRow, int dataRow, int32_t id) {
    int32_t length = 0, extra = 0;
    const uint8_t* b = CDHDCache::GetCacheItem(indexRow, dataRow, id, &length, &extra);
    return b ? Bytes(b, b + length) : Bytes{};
  }
  std::string folder_;
};

TEST_F(EditPacketsTest, TileDataGroupsOfBothPartsAreWrittenInTheFilesOrder) {
  SetEditServerForTests(true);
  // Groups 511 and 512 lie on either side of the border between the parts: the last land group and
  // the first item group. An offset that is wrong by one group would show on one of them.
  Dispatch(TileDataPacket(511, false));
  Dispatch(TileDataPacket(512, true));
  std::string file = File("tiledata.mul");
  ASSERT_GE(file.size(), kLandPartSize + kItemGroupSize);
  auto bytes = [&](std::size_t offset, std::size_t size) {
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(file.data()) + offset, size);
  };
  uint32_t header = 0;
  LandTileData land[32];
  ASSERT_TRUE(ParseLandGroup(bytes(511 * kLandGroupSize, kLandGroupSize), &header, land));
  EXPECT_EQ(header, 0xA1B2C3D4u);
  // The expected numbers follow from the record's index: for land record 5 the flags are
  // 0x01000000 + 5 and the texture 0x0200 + 5. For item record 7 the value is 1000 + 7, the hue
  // 300 + 7 and the height 7 + 2.
  EXPECT_EQ(land[5].flags, 0x01000005u);
  EXPECT_EQ(land[5].texture, 0x0205);
  EXPECT_STREQ(land[5].name, "land 5");
  ItemTileData items[32];
  ASSERT_TRUE(ParseItemGroup(bytes(kLandPartSize, kItemGroupSize), &header, items));
  EXPECT_EQ(items[7].flags, 0x01000007u);
  EXPECT_EQ(items[7].weight, 7);
  EXPECT_EQ(items[7].value, 1007u);
  EXPECT_EQ(items[7].extra1, 0x0102);
  EXPECT_EQ(items[7].hue, 307);
  EXPECT_EQ(items[7].extra, 0x0304);
  EXPECT_EQ(items[7].height, 9);
  EXPECT_STREQ(items[7].name, "item 7");
  // Each group holds 32 tiles, so record 5 of group 511 is land tile 16357. Item numbers start
  // again at 0 with group 512, so its record 7 is item tile 7.
  EXPECT_EQ(LandTile(511 * 32 + 5).texture, 0x0205) << "the table in memory too";
  EXPECT_EQ(ItemTile(7).hue, 307);
}

TEST_F(EditPacketsTest, AShortOrMisplacedGroupAndEveryEditOutsideEditModeChangeNothing) {
  std::string before = AllEditedFiles();
  SetEditServerForTests(true);
  // The last byte is dropped and the length field lowered to match, from 1195 to 1194. The packet
  // therefore agrees with its own length and can only be refused because the group is one byte
  // short. The low length byte is 0xAB, so subtracting 1 needs no borrow.
  Bytes shortGroup = TileDataPacket(600, true);
  shortGroup.pop_back();
  shortGroup[2] = static_cast<uint8_t>(shortGroup[2] - 1);
  // Group 600 belongs to the items but carries land records, and group 3 is the reverse. The
  // record size has to fit the part that the group number selects.
  Bytes landSizeInItemPart = TileDataPacket(600, false);
  Bytes itemSizeInLandPart = TileDataPacket(3, true);
  Bytes beyond = TileDataPacket(1024, true);
  for (const Bytes* p : {&shortGroup, &landSizeInItemPart, &itemSizeInLandPart, &beyond}) Dispatch(*p);
  Bytes art = Variable(0x42, Bytes{0, 1, 0, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});  // art 65536
  Bytes multi = Variable(0x92, Bytes{0, 0, 0x40, 0, 0, 0, 0, 0});                  // multi 0x4000
  for (const Bytes* p : {&art, &multi}) Dispatch(*p);
  EXPECT_EQ(AllEditedFiles(), before);

  SetEditServerForTests(false);
  // These packets name ids within range, unlike the ones above, so it is the mode alone that keeps
  // them from changing the files.
  Bytes removeArt = Variable(0x42, Bytes{0, 0, 0x40, 0x01, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF});
  Bytes storeMulti = Variable(0x92, Bytes{0, 0, 0, 5, 0, 0, 0, 9, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0, 0, 5});
  Bytes storeSkill = Variable(0x94, Bytes{3, 0, 0, 0, 1, 'S', 'k', 'i', 'l', 'l'});
  for (const Bytes* p : {&removeArt, &storeMulti, &storeSkill}) Dispatch(*p);
  Dispatch(TileDataPacket(511, false));
  EXPECT_EQ(AllEditedFiles(), before) << "outside edit mode nothing changes";
  // Refusing an edit is silent: neither the bad packets nor those outside edit mode raise a
  // message box.
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
}

TEST_F(EditPacketsTest, ArtIsRemovedAndMultiAndSkillEntriesAreStoredInEditMode) {
  int32_t artId = -1;
  // Looks for the first item art that has data, because removing an entry that was already empty
  // would prove nothing.
  for (int32_t id = 0x4000; id < 0x4400 && artId < 0; ++id)
    if (!Entry(kArtIdx, kArt, id).empty()) artId = id;
  ASSERT_GE(artId, 0) << "the sample has item art";
  SetEditServerForTests(true);
  // The id is below 0x4400, so its two low bytes are enough and the upper two stay zero.
  Bytes remove = {0, 0, static_cast<uint8_t>(artId >> 8), static_cast<uint8_t>(artId), 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFF};
  Dispatch(Variable(0x42, remove));
  EXPECT_TRUE(Entry(kArtIdx, kArt, artId).empty());

  // Two components and a part of a third; the multi file holds them little-endian.
  Bytes multiBody = {0, 0, 0, 5, 0, 0, 0, 9};
  // Each component has 12 bytes: four 16-bit fields and one 32-bit field, each swapped by its own
  // width. So 0x12 0x34 is stored as 0x34 0x12, and the closing 0x00000001 as 01 00 00 00. The
  // 25th byte, 0xAA, starts a third component that never completes, and it is not stored.
  Bytes records = {0x12, 0x34, 0xFF, 0xFE, 0x00, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01,
                   0x56, 0x78, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0xAA};
  multiBody.insert(multiBody.end(), records.begin(), records.end());
  Dispatch(Variable(0x92, multiBody));
  EXPECT_EQ(Entry(kMultiIdx, kMulti, 5), (Bytes{0x34, 0x12, 0xFE, 0xFF, 0x02, 0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                0x78, 0x56, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}));

  // The first byte is the entry's number. Only the letters end up in the entry, not the four bytes
  // before them.
  Dispatch(Variable(0x94, Bytes{3, 0, 0, 0, 1, 'S', 'w', 'i', 'm'}));
  EXPECT_EQ(Entry(kSkillsIdx, kSkills, 3), (Bytes{'S', 'w', 'i', 'm'}));
}

TEST_F(EditPacketsTest, TheMapCheckIsSwitchedOnAndIgnoredPacketsReadOnlyTheirFields) {
  Bytes check = {0xC6};
  Dispatch(check);
  EXPECT_TRUE(MapManager::MapCheckEnabled());
  Dispatch(check);
  EXPECT_TRUE(MapManager::MapCheckEnabled()) << "nothing switches it off";
  // Each handler gets nothing but the id byte, so one that read a field without checking the
  // length would run past the end of the packet.
  for (uint8_t id : {0x3E, 0x40, 0x43, 0x44, 0x45, 0x57, 0x6A, 0x73, 0xB5, 0xC9, 0xCA}) {
    ASSERT_NE(PacketHandlerFor(id), nullptr) << int(id);
    Bytes shortPacket = {id};
    Dispatch(shortPacket);
  }
  Dispatch(Variable(0x3F, Bytes{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 2, 3}));  // a count past its end
  Dispatch(Bytes{0x69, 0, 3});
}

// An edit server takes no seed and no cipher: the account login arrives plain and the server's
// tile-data group is written.
TEST_F(EditPacketsTest, AnEditModeLoginSpeaksPlainAndTakesTheServersEdits) {
  testshard::Server shard;
  shard.SetEditServer(true);
  // The server sends its tile-data group only in answer to the account login, so the edit arriving
  // also shows that the login was understood.
  shard.SetHandler([](testshard::Server&, testshard::Connection& c, const testshard::Packet& p) {
    if (p[0] == 0x80) c.Queue(TileDataPacket(600, true));
  });
  // Port 0 lets the system choose a free port, which the client then asks the server for.
  ASSERT_TRUE(shard.Listen(0));
  // The mode has to be on before connecting, since it decides how the login is sent.
  SetEditServerForTests(true);
  NetService();
  NewSessionRecord(NetMainConnection());
  ASSERT_EQ(NetConnect(kLoopback, shard.Port()), 1);
  PacketBuffer login;
  BuildAccountLogin(login, "editor", "secret", 0);
  SendPacket(login);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // Client and server share this one thread, so each pass must serve both or neither would move
  // on. The loop ends when record 1 of group 600 has arrived with hue 300 + 1, or after three
  // seconds, so a failure cannot hang the test.
  while (ItemTile((600 - 512) * 32 + 1).hue != 301 && std::chrono::steady_clock::now() < end) {
    NetService();
    shard.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Asserted, not just expected, because the next line reads the first received packet and needs
  // it to exist.
  ASSERT_EQ(shard.CountReceived(0x80), 1u);
  const Bytes& account = shard.ReceivedPackets()[0].packet;
  // The name is read directly behind the id byte, up to its zero. A seed in front would have
  // shifted it and a cipher would have made it unreadable.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(account.data() + 1)), "editor") << "no seed, no cipher";
  EXPECT_EQ(ItemTile((600 - 512) * 32 + 1).hue, 301);
}

}  // namespace
