// The server-stored client files: the five-minute check on a fake clock, what goes out (changed
// files only, missing ones empty, nothing too large), what comes in (ignored copies, a slot above
// 11, data that does not inflate or is too large), and the round trip with the test shard at entry,
// after five minutes and at quit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <zlib.h>

#include "app/main_loop.h"
#include "core/app.h"
#include "core/config_file.h"
#include "core/file_manager.h"
#include "core/view_state.h"
#include "net/client_packets.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "platform/clock.h"
#include "render/unicode_font.h"
#include "screens/quit_game.h"
#include "tests/net/net_fixture.h"
#include "tests/support/program_folder.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"

namespace {

namespace fs = std::filesystem;
// Drives the static ServerFileManager both ways: Update() compares a client file's sum with the
// one on record and sends what differs as 0xD0 packets, while ReceiveFile() inflates server data,
// writes the file and records its sum. The fixture supplies a character folder, a fake clock and a
// socket pair, and Sent() parses the raw packets that reach the far end of the pair. The last test
// leaves the pair aside and runs the network service and main loop against a test shard over
// loopback. Manager, clock, in-game flag and main connection are process-wide, so TearDown()
// resets them for the next test.
constexpr uint32_t kLoopback = 0x7F000001u;

// compressBound gives the worst-case size to allocate; compress then overwrites size with the
// length really used, and the resize cuts the buffer to it. Without that cut the stream would
// carry trailing bytes.
Bytes Compressed(const Bytes& plain) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes out(size);
  compress(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()));
  out.resize(size);
  return out;
}
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// One parsed 0xD0. compressedBytes tells a packet without data from one that carries a compressed
// empty file: contents is empty in both cases, but zlib needs several bytes even for no input.
struct SentFile {
  int slot;
  Bytes contents;
  std::size_t compressedBytes;
};

class ServerFilesTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    folder_ = testenv::UseFreshProgramFolder("serverfiles");
    FileManager::startup();
    CApp& app = CApp::Instance();
    app.acctId = "acct";
    app.shardName = "Shard";
    app.name = "Hero";
    app.obscenityResetDone = true;  // the first reading of a run rewrites "ks.cfg" once
    charFolder_ = folder_ + "/Desktop/acct/Shard/Hero";
    platform::UseFakeClocks(true);
    // A fixed start lets a test step to the exact millisecond where a check falls due; this clock
    // moves on when a test advances it.
    platform::SetFakeClocks(1000000, 1000000);
    ServerFileManager::ResetForTests();
    ServerFileManager::SetEnabled(1);
    InGame() = true;
    // The shard names the mobiles it brings as 16-bit speech: fonts without glyphs measure it.
    static const std::vector<uint8_t> kNoGlyphs(kUnicodeFontTableBytes, 0);
    // The table is handed over by address, so it is static and outlives SetUp().
    UseUnicodeFontImages(&kNoGlyphs, &kNoGlyphs, &kNoGlyphs);
  }
  void TearDown() override {
    InGame() = false;
    ServerFileManager::ResetForTests();
    platform::UseFakeClocks(false);
    // The main connection may still point at pair.sock, which goes away with the fixture right
    // after this.
    NetSetMainConnection(nullptr);
    NetTest::TearDown();
  }
  void WriteCharFile(const std::string& name, const std::string& text) {
    testenv::WriteTextFile(charFolder_, name, text);
  }
  // Every 0xD0 the client sent on the paired connection since the last call.
  std::vector<SentFile> Sent() {
    // Packets wait in the output buffer until flushed; without this the peer would have nothing to
    // read yet.
    pair.sock->Flush();
    Bytes b = pair.ReadPeer();
    std::vector<SentFile> out;
    // Each packet is the id, a big-endian 16-bit length that counts the 4-byte header, the slot,
    // then zlib data. D0 00 04 0B is thus slot 11 with no data, and the next packet starts 4 bytes
    // on.
    for (std::size_t at = 0; at + 4 <= b.size();) {
      EXPECT_EQ(b[at], 0xD0);
      std::size_t len = static_cast<std::size_t>(b[at + 1] << 8 | b[at + 2]);
      Bytes plain;
      if (len > 4) {
        EXPECT_TRUE(InflateServerFile({b.data() + at + 4, len - 4}, 1u << 20, plain));
      }
      out.push_back({b[at + 3], plain, len - 4});
      at += len;
    }
    return out;
  }
  std::vector<int> SentSlots() {
    std::vector<int> slots;
    for (const SentFile& f : Sent()) slots.push_back(f.slot);
    return slots;
  }
  // Separate from SetUp() because the receive test needs no connection and the shard test makes
  // its own.
  void Connect() { NetSetMainConnection(pair.sock); }

  // With both flags off the packets cross the pair as plain bytes, which Sent() needs to find ids
  // and lengths.
  PairedSock pair{false, false};
  std::string folder_, charFolder_;
};

// Covers the sum comparison over three checks: new files, no change, then a deletion. The files go
// out in slot order, so the expected slots 0, 3, 5 and 11 can be checked by index.
TEST_F(ServerFilesTest, ACheckSendsChangedFilesOnlyAndADeletedFileGoesOutEmpty) {
  Connect();
  testenv::WriteTextFile(folder_, "ignore.lst", "troll\r\n");
  WriteCharFile("ks.cfg", "AlwaysRun=on\r\n");
  WriteCharFile("macros.txt", "Say hello\r\n");
  WriteCharFile("chardata.mul", "goes out as the odd slot");
  ServerFileManager::Update(true);
  std::vector<SentFile> sent = Sent();
  ASSERT_EQ(sent.size(), 4u) << "missing files have the sum 0 they started with";
  EXPECT_EQ(sent[0].slot, 0);
  EXPECT_EQ(sent[0].contents, Text("troll\r\n"));
  EXPECT_EQ(sent[1].slot, 3);
  EXPECT_EQ(sent[2].slot, 5);
  EXPECT_EQ(sent[3].slot, 11);
  EXPECT_EQ(sent[3].contents, Text("Say hello\r\n"));

  ServerFileManager::Update(true);
  EXPECT_TRUE(Sent().empty()) << "no change, nothing sent";

  // A missing file counts as sum 0, which now differs from the sum recorded when the macros went
  // out, so the deletion itself is a change to report.
  fs::remove(charFolder_ + "/macros.txt");
  ServerFileManager::Update(true);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].slot, 11);
  EXPECT_EQ(sent[0].compressedBytes, 0u) << "an empty 0xD0";
  EXPECT_FALSE(ServerFileManager::SendFile(4)) << "an even copy";
  EXPECT_FALSE(ServerFileManager::SendFile(12));
}

// A timed check takes two calls of Update(false): one that finds more than the interval has passed
// and marks the check due, and a later one that sends. Update(true) does it in a single call.
TEST_F(ServerFilesTest, TheCheckRunsFiveMinutesAfterTheLastAndNeverOutsideTheGame) {
  Connect();
  ServerFileManager::Update(true);  // the last check is now
  WriteCharFile("ks.cfg", "one\r\n");
  ServerFileManager::Update(false);
  EXPECT_TRUE(Sent().empty()) << "not due yet";
  platform::AdvanceFakeClocks(ServerFileManager::kCheckIntervalMs);
  ServerFileManager::Update(false);
  ServerFileManager::Update(false);
  EXPECT_TRUE(Sent().empty()) << "exactly five minutes is not more than five";
  platform::AdvanceFakeClocks(1);
  ServerFileManager::Update(false);
  EXPECT_TRUE(Sent().empty()) << "the first call marks the check due";
  ServerFileManager::Update(false);
  EXPECT_EQ(SentSlots(), std::vector<int>{3});

  WriteCharFile("ks.cfg", "two\r\n");
  InGame() = false;
  platform::AdvanceFakeClocks(2 * ServerFileManager::kCheckIntervalMs);
  ServerFileManager::Update(false);
  ServerFileManager::Update(false);
  ServerFileManager::Update(true);
  EXPECT_TRUE(Sent().empty()) << "outside the game nothing happens";
  InGame() = true;
  // The fake clock has not moved since the calls made outside the game. Had those restarted the
  // interval, these two calls would find nothing due; instead the first marks and the second
  // sends.
  ServerFileManager::Update(false);
  ServerFileManager::Update(false);
  EXPECT_EQ(SentSlots(), std::vector<int>{3}) << "the mark was not moved while outside";
}

// Two separate limits apply: the compressed data must fit a packet whose length field has 16 bits,
// and the plain file may have at most kMaxFileBytes.
TEST_F(ServerFilesTest, AFileGoesOutWhenItFitsOnePacketAndItsSumIsKeptOnlyThen) {
  Connect();
  // The fixed seed gives the same bytes on each run. Random bytes do not shrink, so 70,000 of them
  // stay above the 65,535 a packet length can express.
  std::mt19937 random(7);
  std::string noise(70000, 0);
  for (char& c : noise) c = static_cast<char>(random());
  WriteCharFile("macros.txt", noise);
  ServerFileManager::Update(true);
  EXPECT_TRUE(Sent().empty()) << "does not compress into one packet";
  EXPECT_EQ(ServerFileManager::SumOf(11), 0u);
  // The sum is still 0, so the file still counts as changed; the second check must refuse it
  // again.
  ServerFileManager::Update(true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(warnings.empty());

  // A run of one letter shrinks to about 1 KiB, so the packet limit cannot be what stops this
  // file; the one byte above the plain limit is.
  WriteCharFile("macros.txt", std::string(ServerFileManager::kMaxFileBytes + 1, 'a'));
  ServerFileManager::Update(true);
  EXPECT_TRUE(Sent().empty()) << "more than 1 MiB";

  WriteCharFile("macros.txt", std::string(ServerFileManager::kMaxFileBytes, 'a'));
  ServerFileManager::Update(true);
  std::vector<SentFile> sent = Sent();
  ASSERT_EQ(sent.size(), 1u) << "1 MiB that compresses well goes out";
  EXPECT_EQ(sent[0].contents.size(), ServerFileManager::kMaxFileBytes);
  EXPECT_NE(ServerFileManager::SumOf(11), 0u);

  // What went out comes back whole.
  fs::remove(charFolder_ + "/macros.txt");
  // Sent() keeps the inflated contents, so they are compressed anew. The file was removed first,
  // so the size found below must come from ReceiveFile().
  Bytes z = Compressed(sent[0].contents);
  ServerFileManager::ReceiveFile(11, z.data(), static_cast<int32_t>(z.size()));
  EXPECT_EQ(fs::file_size(charFolder_ + "/macros.txt"), ServerFileManager::kMaxFileBytes);
}

TEST_F(ServerFilesTest, ReceivedFilesAreWrittenWhenTheyInflateWholeWithin1MiB) {
  Bytes z = Compressed(Text("Say hi\r\n"));
  ServerFileManager::ReceiveFile(11, z.data(), static_cast<int32_t>(z.size()));
  EXPECT_EQ(testenv::ReadTextFile(charFolder_ + "/macros.txt"), "Say hi\r\n") << "the folders are made";
  EXPECT_EQ(ServerFileManager::SumOf(11), ServerFileSum(Text("Say hi\r\n")));
  struct stat before {};
  ASSERT_EQ(stat((charFolder_ + "/macros.txt").c_str(), &before), 0);

  // Each refused input must leave both the file and its sum as they were. The stream cut short
  // loses 3 bytes of the 4-byte checksum that ends zlib data: the text itself is complete, but the
  // stream never reaches its end.
  struct Case {
    const char* what;
    int slot;
    Bytes data;
  } refused[] = {
      {"an even copy", 10, Compressed(Text("even"))},
      {"data that does not inflate", 11, Text("not zlib at all")},
      {"a stream cut short", 11, Bytes(z.begin(), z.end() - 3)},
      {"more than 1 MiB inflated", 11, Compressed(Bytes(ServerFileManager::kMaxFileBytes + 1, 'x'))},
  };
  for (const Case& c : refused) {
    ServerFileManager::ReceiveFile(c.slot, c.data.data(), static_cast<int32_t>(c.data.size()));
    EXPECT_EQ(testenv::ReadTextFile(charFolder_ + "/macros.txt"), "Say hi\r\n") << c.what;
    EXPECT_EQ(ServerFileManager::SumOf(11), ServerFileSum(Text("Say hi\r\n"))) << c.what;
  }

  Bytes report = Compressed(Text("slot 200"));
  // A slot above the table goes to a report file, and the loop below shows that it leaves no sum
  // in any slot.
  ServerFileManager::ReceiveFile(200, report.data(), static_cast<int32_t>(report.size()));
  EXPECT_EQ(testenv::ReadTextFile(charFolder_ + "/IGRerror.txt"), "slot 200");
  for (int slot = 0; slot < ServerFileManager::kSlots; ++slot) {
    if (slot != 11) {
      EXPECT_EQ(ServerFileManager::SumOf(slot), 0u) << slot;
    }
  }

  Bytes again = Compressed(Text("Say bye\r\n"));
  ServerFileManager::ReceiveFile(11, again.data(), static_cast<int32_t>(again.size()));
  struct stat after {};
  ASSERT_EQ(stat((charFolder_ + "/macros.txt").c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "written to a temporary and renamed over the old file";
  // The sum returns to 0, the same value a missing file has.
  ServerFileManager::ReceiveFile(11, nullptr, 0);
  EXPECT_EQ(fs::file_size(charFolder_ + "/macros.txt"), 0u) << "no data: an empty file";
  EXPECT_EQ(ServerFileManager::SumOf(11), 0u);
}

// The user's choice is a temporary switch: while it is on, ReceiveFile() sends the file it has
// just written straight back, and the next check turns it off.
TEST_F(ServerFilesTest, TheUsersChoiceSendsAReceivedFileBackAtOnceUntilTheNextCheck) {
  Connect();
  ServerFileManager::SetUserChoice(true);
  Bytes z = Compressed(Text("AlwaysRun=off\r\n"));
  ServerFileManager::ReceiveFile(3, z.data(), static_cast<int32_t>(z.size()));
  EXPECT_EQ(SentSlots(), std::vector<int>{3});
  // The received file's sum is already on record, so this check clears the choice without sending
  // slot 3 a second time.
  ServerFileManager::Update(true);
  EXPECT_FALSE(ServerFileManager::GetUserChoice());
  ServerFileManager::ReceiveFile(3, z.data(), static_cast<int32_t>(z.size()));
  EXPECT_TRUE(Sent().empty());

  EXPECT_TRUE(ServerStoredFilesInUse) << "the configuration reader knows";
  // 0x200 is not zero, but its low byte is 0x00, so a test of the whole value would wrongly read
  // it as on.
  ServerFileManager::SetEnabled(0x200);
  EXPECT_FALSE(ServerFileManager::IsEnabled()) << "only the low byte says on or off";
  EXPECT_FALSE(ServerStoredFilesInUse);
  EXPECT_FALSE(ServerFileManager::SendFile(3)) << "nothing goes out while the server keeps no files";
}

// The test shard keeps the files: they arrive at entry, a change goes back after five minutes of
// the main loop, and another at quit.
TEST_F(ServerFilesTest, RoundTripWithTheShardAtEntryAfterFiveMinutesAndAtQuit) {
  // Must match the name and password given to BuildGameLogin below, which the shard checks.
  testshard::ShardSettings account;
  account.account = "tester";
  account.password = "secret";
  testshard::Server shard(account);
  testshard::PeripheryScript periphery;
  periphery.confirmIgrSession = false;
  periphery.files.Put(3, std::string("AlwaysRun=off\r\n"));
  periphery.files.Put(11, std::string("Bow\r\n"));
  shard.SetPeriphery(&periphery);
  ASSERT_TRUE(shard.Listen(0));
  // Client and shard take turns on one thread. The deadline uses the real steady clock because the
  // faked one would stand still and a failed wait would never end.
  auto pump = [&](const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      NetService();
      shard.Step();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return false;
  };

  // This pass creates the main connection that the session record and the connect then use.
  NetService();
  NewSessionRecord(NetMainConnection());
  ASSERT_EQ(NetConnect(kLoopback, shard.Port()), 1);
  // The game login the shard checks, then the character.
  PacketBuffer p;
  BuildGameLogin(p, shard.IssueRelayKey(), "tester", "secret");
  SendPacket(p);
  // Comes after the game login on purpose: that packet goes through the login stream, and what
  // follows uses the game keystream.
  NetSetGameMode(1);
  BuildSelectCharacter(p, "Hero", CharacterLoginRecord{}, 0, 0);
  SendPacket(p);
  // Waiting for slot 11 is enough for both files, as slot 3 is expected to arrive before it.
  ASSERT_TRUE(pump([&] { return fs::exists(charFolder_ + "/macros.txt"); }));
  EXPECT_EQ(testenv::ReadTextFile(charFolder_ + "/ks.cfg"), "AlwaysRun=off\r\n");
  EXPECT_EQ(testenv::ReadTextFile(charFolder_ + "/macros.txt"), "Bow\r\n");

  // Five minutes later the main loop sends what changed.
  WriteCharFile("macros.txt", "Bow\r\nWave\r\n");
  int quit = 0;
  MainLoopPass(&quit);
  EXPECT_EQ(periphery.files.ReceivedCount(), 0u);
  // One millisecond past the interval makes the check due; the first pass marks it and the second
  // sends. The count of 1 below shows that the untouched ks.cfg, whose sum was recorded on
  // arrival, stays home.
  platform::AdvanceFakeClocks(ServerFileManager::kCheckIntervalMs + 1);
  MainLoopPass(&quit);
  MainLoopPass(&quit);
  ASSERT_TRUE(pump([&] { return periphery.files.ReceivedCount() == 1; }));
  EXPECT_EQ(*periphery.files.Get(11), Text("Bow\r\nWave\r\n"));

  // At quit the rest goes out at once, with the logout confirmation; the quit ends when the
  // server confirms in turn (its 0xD1 calls QuitGame again).
  testenv::WriteTextFile(folder_, "ignore.lst", "pest\r\n");
  QuitGame(WindowCloseQuitOwner());
  // With the desktop saved at quit (its file and the options it rewrites go too).
  ASSERT_TRUE(pump([&] { return periphery.files.Get(0) && *periphery.files.Get(0) == Text("pest\r\n"); }));
  // One file came from the timed check and at least ignore.lst from the quit; files rewritten
  // while quitting may add more, hence a lower bound.
  EXPECT_GE(periphery.files.ReceivedCount(), 2u);
  // The macros file is unreadable ("Bow" names no key): the copy read last is kept beside it.
  EXPECT_EQ(testenv::ReadTextFile(charFolder_ + "/macros.txt.bad"), "Bow\r\nWave\r\n");
  EXPECT_TRUE(QuitPending());
  // Plays the part of the server's confirmation: this second call completes the pending quit and
  // switches the file manager off.
  QuitGame(PendingQuitOwner());
  EXPECT_FALSE(ServerFileManager::IsEnabled());
}

}  // namespace
