// The login-flow packets with scripted server answers: every refusal reason and error code, the
// server list (empty names, no servers, a named shard), the relay (an address of 0), the character
// lists, the hardware-profile resend rule and the login confirmation with the burst it is answered
// with.
#include <gtest/gtest.h>

#include <cstring>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/hardware_profile.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/login_box.h"
#include "gump/waiting_gump.h"
#include "handlers/login_flow_handlers.h"
#include "net/connection_loss.h"
#include "net/hardware_profile_packet.h"
#include "platform/settings_store.h"
#include "platform/system_survey.h"
#include "tests/support/program_folder.h"
#include "world/version_manager.h"
#include <algorithm>
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/stream_ciphers.h"
#include "net/wire_bytes.h"
#include "screens/login_screens.h"
#include "core/view_state.h"
#include "platform/messages.h"
#include "net/server_file_manager.h"
#include "screens/quit_game.h"
#include "tests/handlers/handler_fixture.h"

namespace {

// Adds the main menu to the handler fixture and reads the one message box of the login sequence,
// which is where most refusals become visible.
class LoginFlowPackets : public HandlerTest {
 protected:
  // The menu is opened after the base set-up; the tests read the account login screen, which has
  // to exist before the first packet is handled.
  void SetUp() override {
    HandlerTest::SetUp();
    OpenMainMenu();
  }
  // The text of the login sequence's box, or "" when none is up.
  std::string BoxText() const {
    // The cast relies on the login box being a waiting gump; a null pointer stays null through it,
    // so the check after it is enough.
    auto* box = static_cast<CWaitingGump*>(CGumpManager::LoginBox());
    return box ? box->Text() : "";
  }
  // Also false when no box is up, so a test that expects false needs the box's text to prove that
  // there is a box.
  bool BoxLogsOut() const {
    auto* box = static_cast<CWaitingGump*>(CGumpManager::LoginBox());
    return box && box->logOutOnClose;
  }
};

// Each reason runs from the same busy state. Reasons 8, 253 and 255 share the text of reason 4,
// which shows the fallback for unlisted values, while 254 removes the busy box and puts none in
// its place.
TEST_F(LoginFlowPackets, EveryLoginRefusalShowsItsMessageAndEndsTheConnection) {
  struct Case {
    uint8_t reason;
    const char* starts;  // null: no box
    bool logsOut;
  } cases[] = {
      {0, "Either the Account Name or Password you provided were incorrect.", true},
      {1, "Someone is already using this account.", false},
      {2, "Your account has been blocked. Please visit https://", false},
      {3, "Your account credentials are invalid.", false},
      {4, "There is some problem communicating with Pellan.", true},
      {5, "The IGR concurrency limit has been met.", false},
      {6, "The IGR time limit has been met.", false},
      {7, "A general IGR authentication failure has occured.", false},
      {8, "There is some problem communicating with Pellan.", true},
      {253, "There is some problem communicating with Pellan.", true},
      {254, nullptr, false},
      {255, "There is some problem communicating with Pellan.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // These four lines set the opposite of what is expected afterwards: the notice flag on, a game
    // server chosen, a busy box up and the login screen hidden. Without them a handler that did
    // nothing could pass some of the checks.
    ConnectionLossNoticeFlag() = true;
    LoginState().gameServer = 1;
    ShowLoginBusyBox("Verifying Account... ");
    SetAccountLoginActive(false);
    Dispatch(PacketWriter(0x82).U8(c.reason).Done());
    if (c.starts) {
      // rfind with position 0 finds the text only at the very start, so this compares the opening
      // words and leaves the rest of a longer message unchecked.
      EXPECT_EQ(BoxText().rfind(c.starts, 0), 0u) << BoxText();
      EXPECT_EQ(BoxLogsOut(), c.logsOut);
    } else {
      // The busy box shown before the packet must be gone as well, not just left without a
      // successor.
      EXPECT_EQ(CGumpManager::LoginBox(), nullptr);
    }
    EXPECT_EQ(LoginScreens().accountLogin->visible, 1);
    EXPECT_FALSE(ConnectionLossNoticeFlag());
    EXPECT_EQ(LoginState().gameServer, 0);
    // Closes this case's box so that the next one cannot be judged by it.
    CloseLoginBox();
  }
}

// The first packet arrives with no selection screen and must show nothing; the same reason 0 shows
// its message once the screen is up.
TEST_F(LoginFlowPackets, EveryDeletionRefusalNeedsTheCharacterSelection) {
  Dispatch(PacketWriter(0x85).U8(0).Done());
  EXPECT_EQ(CGumpManager::LoginBox(), nullptr);  // no selection screen: nothing
  auto* screen = new CLoginGump;
  ShowCharacterSelection(screen);
  screen->AddCharacter("Anna", 0);
  const char* texts[] = {"That character password is invalid.", "That character does not exist.",
                         "That character is being played right now.",
                         ("That character is not old enough to delete. The character must be 7 days old before it can "
                          "be deleted."),
                         "That character is currently queued for backup and cannot be deleted.",
                         "Couldn't carry out your request.", "Couldn't carry out your request."};
  for (uint8_t reason = 0; reason < 7; ++reason) {
    // The seventh round sends 200 in place of 6, to show that a reason far past the known ones
    // gets the same general text as reason 5.
    Dispatch(PacketWriter(0x85).U8(reason == 6 ? 200 : reason).Done());
    EXPECT_EQ(BoxText(), texts[reason]);
    CloseLoginBox();
  }
}

// Code 0 appears twice because its text and its logging out depend on whether the character
// selection is up. Codes 4, 8 and 250 get the text of code 3.
TEST_F(LoginFlowPackets, EveryErrorCodeShowsItsMessageWithOrWithoutTheCharacterSelection) {
  struct Case {
    uint8_t code;
    bool selection;
    const char* text;
    bool logsOut;
  } cases[] = {
      {0, true, "Incorrect password.", false},
      {0, false, "You entered an incorrect password.  Closing...", true},
      {1, true, "This character does not exist anymore.  You will have to recreate it.", false},
      {2, false, "This character already exists.\nPlaying...", false},
      {3, false, "The client could not attach to the game server.", false},
      {4, true, "The client could not attach to the game server.", false},
      {5, false, "Another character from this account is currently online in this world.", false},
      {6, true, "An error has occurred in the synchronization between the login servers and this world.", false},
      {7, false, "You have been idle for too long.", false},
      {8, false, "The client could not attach to the game server.", false},
      {250, true, "The client could not attach to the game server.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + (c.selection ? " with selection" : ""));
    // Set again for each case, because code 1 changes it. It is a position on the screen, not a
    // list key: position 1 is Bert, whose key is 2, whereas key 1 would be Anna.
    CApp::Instance().defaultChar = 1;
    // Stays null in cases without a selection; the code 1 case has one, so the checks that use the
    // pointer below are reached only with a screen.
    CLoginGump* screen = nullptr;
    if (c.selection) {
      // Characters at list keys 1 and 2 (a gap at 0): "Bert", the one played, is at position 1.
      screen = new CLoginGump;
      screen->AddCharacter("Anna", 1);
      screen->AddCharacter("Bert", 2);
      ShowCharacterSelection(screen);
    }
    Dispatch(PacketWriter(0x53).U8(c.code).Done());
    EXPECT_EQ(BoxText().rfind(c.text, 0), 0u) << BoxText();
    EXPECT_EQ(BoxLogsOut(), c.logsOut);
    if (c.code == 1) {
      // Removing position 1 takes Bert and leaves Anna with her key 1, and the default character
      // falls back to position 0.
      EXPECT_EQ(screen->count, 1);  // the DefaultChar slot left the screen
      EXPECT_STREQ(screen->slots[0]->Text(), "Anna");
      EXPECT_EQ(screen->KeyAt(0), 1);
      EXPECT_EQ(CApp::Instance().defaultChar, 0);
    }
    CloseLoginBox();
    // Deleting null does nothing, so cases without a screen may come here too. They count on the
    // screen's deletion having emptied this pointer, or the next case would delete the same screen
    // again.
    delete LoginScreens().characterSelection;
  }
}

// 0xA8 of (index, name, fullness, time zone, address) entries.
Bytes ServerList(uint16_t count, const std::vector<std::tuple<uint16_t, std::string, int8_t>>& entries) {
  PacketWriter w(0xA8, true);
  // The byte 9 is the key that a test later finds in nextLoginKey. The count is given apart from
  // the entries, so that a packet can announce more servers than it holds.
  w.U8(9).U16(count);
  // Each entry takes 2 + 32 + 1 + 1 + 4 = 40 bytes. The signed zone is sent as its raw byte, so
  // -12 goes out as 0xF4.
  for (const auto& [index, name, zone] : entries) w.U16(index).Text(name, 32).U8(40).U8(static_cast<uint8_t>(zone)).U32(0x7F000001u);
  return w.Done();
}

// The empty name in the middle keeps its place: the count stays 3 and slot 1 is marked unused, so
// the third server is still found at index 2.
TEST_F(LoginFlowPackets, TheServerListKeepsEmptyNamesAsEmptySlotsAndOpensTheSelection) {
  ShowLoginBusyBox("Verifying Account... ");
  Dispatch(ServerList(3, {{0, "Alpha", 0}, {1, "", 0}, {2, "A name longer than fifteen", -12}}));
  const LoginInfo& info = TheLoginInfo();
  EXPECT_EQ(info.serverCount, 3);
  EXPECT_TRUE(info.servers[0].used);
  EXPECT_FALSE(info.servers[1].used);
  // The 32-byte wire field is cut to the table's shorter one, which here leaves 15 characters.
  EXPECT_STREQ(info.servers[2].name, "A name longer t");
  EXPECT_EQ(CApp::Instance().nextLoginKey, 9);
  EXPECT_NE(LoginScreens().serverList, nullptr);
  EXPECT_EQ(CGumpManager::LoginBox(), nullptr);
  EXPECT_EQ(LoginScreens().accountLogin->visible, 0);
}

// A count of 0 opens no list; the box explains why, and the connection-loss notice is turned off
// so that it does not follow that message.
TEST_F(LoginFlowPackets, AServerListWithoutServersMeansTheServersAreDown) {
  ConnectionLossNoticeFlag() = true;
  Dispatch(ServerList(0, {}));
  EXPECT_EQ(BoxText(), "The Kestra Online servers are currently down.  Please try again in a few moments.");
  EXPECT_EQ(LoginScreens().serverList, nullptr);
  EXPECT_FALSE(ConnectionLossNoticeFlag());
}

// The entry count is the whole 16-bit word: 130 servers fill the table's 127, and a count whose low
// byte is 0 is still a list; the entries present are what is read.
TEST_F(LoginFlowPackets, ServerCountsOf128AndMoreAreListsToo) {
  std::vector<std::tuple<uint16_t, std::string, int8_t>> many;
  for (uint16_t i = 0; i < 130; ++i) many.emplace_back(i, "Server " + std::to_string(i), 0);
  // Three more servers than the table holds: the count stops at its capacity, the last slot filled
  // is 126, and the other entries are dropped.
  Dispatch(ServerList(130, many));
  EXPECT_EQ(TheLoginInfo().serverCount, kServerTableCapacity);
  EXPECT_STREQ(TheLoginInfo().servers[126].name, "Server 126");
  EXPECT_NE(LoginScreens().serverList, nullptr);
  EXPECT_EQ(CGumpManager::LoginBox(), nullptr) << "no servers-down box";
  // Takes the first list away, so that the check after the next packet can be met only by a newly
  // opened one.
  delete LoginScreens().serverList;

  // 0x0100 is 256, whose low byte is 0, with a single entry behind it. Reading only the low byte
  // would make this the servers-down case.
  Dispatch(ServerList(0x0100, {{5, "Alpha", 0}}));
  EXPECT_TRUE(TheLoginInfo().servers[0].used);
  EXPECT_EQ(TheLoginInfo().servers[0].index, 5);
  EXPECT_FALSE(TheLoginInfo().servers[1].used) << "only the entries present";
  EXPECT_NE(LoginScreens().serverList, nullptr);
}

TEST_F(LoginFlowPackets, ANamedShardsConnectionSelectsItsShardOrEndsWithoutAWindow) {
  // No profile stored yet: the settings store holds the program folder alone.
  testenv::WriteTextFile(platform::ProgramFolder(), "kestra-settings.ini",
                         "ExePath=" + platform::ProgramFolder() + "/kestra\n");
  // These fields make this a named shard's session. The stored name "beta" must match the list's
  // "Beta", so the comparison ignores case.
  connection->shardFlag = 1;
  record->shardName = "beta";
  record->hasShardName = true;
  Dispatch(ServerList(2, {{4, "Alpha", 0}, {7, "Beta", 0}}));
  // After the hardware profile (none was stored), the shard's selection, both on its connection.
  ASSERT_FALSE(Sent().empty());
  // The selection carries the index from the matching entry, 7, high byte first, and not that
  // entry's position 1 in the list.
  EXPECT_EQ(Sent().back(), (Bytes{0xA0, 0x00, 0x07}));
  EXPECT_EQ(SentIds(), (std::vector<uint8_t>{0xA4, 0xA0})) << "the hardware profile, then the selection";
  EXPECT_EQ(LoginScreens().serverList, nullptr);

  record->shardName = "Gamma";
  // With no matching entry the session ends: the message names the shard, the session list becomes
  // empty and no selection window opens.
  Dispatch(ServerList(1, {{4, "Alpha", 0}}));
  EXPECT_EQ(messages.back(), "Gamma is not in the server list!");
  EXPECT_EQ(messageHues.back(), 33);
  EXPECT_TRUE(SessionList().empty());
  EXPECT_EQ(LoginScreens().serverList, nullptr);
  // The session list is empty by now, so the fixture's pointer to the record is dropped before the
  // teardown.
  record = nullptr;
}

// From -12 to 10 is 22 hours one way and 24 - 22 = 2 the other, so 2 is expected; -12 and 12 are a
// full turn apart and give 0. A server value of 50 is not wrapped, which would give 2, but counts
// as 0.
TEST(TimeZones, TheDistanceIsTheShorterWayAroundTheClock) {
  struct Case {
    int server, local, distance;
  } cases[] = {{-12, 10, 2}, {0, 0, 0}, {5, 0, 5}, {-3, 5, 8}, {10, -12, 2}, {-12, 12, 0}, {50, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(TimeZoneDistance(c.server, c.local), c.distance) << c.server << " " << c.local;
}

TEST_F(LoginFlowPackets, TheRelayKeysTheNextConnectAndAnAddressOf0MeansTheShardIsFull) {
  // The last word becomes the seed for the next connect, while the address and the port are kept
  // in the session record for the redirect.
  Dispatch(PacketWriter(0x8C).U32(0x7F000002u).U16(2594).U32(0xCAFEF00Du).Done());
  EXPECT_EQ(SeedWord(), 0xCAFEF00Du);
  EXPECT_TRUE(record->redirect);
  EXPECT_EQ(record->redirectAddress, 0x7F000002u);
  EXPECT_EQ(record->redirectPort, 2594);

  record->shardName = "Test Shard";
  PairedSock open(false, false);
  // The record gets an open socket in place of the fixture's connection, so that the test can see
  // that the refused connect closes it.
  record->connection = open.sock;
  ConnectGameServer(0, 2594);
  EXPECT_EQ(messages.back(), "Test Shard is full.");
  EXPECT_FALSE(open.sock->IsOpen());
  // Put back before the local socket pair goes out of scope, so that the record does not keep a
  // pointer to it.
  record->connection = connection;
}

// A machine with a processor clock and memory, everything else fixed.
platform::SystemSurvey Machine(uint32_t mhz, uint64_t memoryMB) {
  platform::SystemSurvey m;
  m.processorFamily = 586;
  m.processorMHz = mhz;
  m.processors = 1;
  m.displayDriver[0] = "a card";
  // Megabytes to bytes in 64-bit arithmetic: 512 becomes 536870912, and sizes of 4096 and more do
  // not overflow.
  m.totalMemoryBytes = memoryMB << 20;
  m.timeZoneKnown = true;
  return m;
}

// Builds the profile packet for a machine and returns a copy, because the buffer is local. The
// survey stays installed afterwards, so the next profile the program builds describes the machine
// given last.
std::vector<uint8_t> ProfileOf(const platform::SystemSurvey& machine) {
  platform::SetSystemSurveyForTests(machine);
  PacketBuffer p;
  BuildHardwareProfile(p);
  return std::vector<uint8_t>(p.data(), p.data() + p.size());
}

// Checks the resend rule on both sides of its limit: from 400 a clock of 500 is still the same
// machine and 501 is not, while any change of memory here sends the profile again. The case with
// nothing stored has to come first, because the later ones leave a profile in the settings store.
TEST_F(LoginFlowPackets, TheHardwareProfileGoesOutWhenNoneWasStoredOrItChanged) {
  struct Case {
    const char* what;
    bool store;
    uint32_t storedClock, clock;
    uint64_t storedMemory, memory;
    bool sent;
  } cases[] = {
      {"nothing stored", false, 0, 400, 512, 512, true},
      {"the same", true, 400, 400, 512, 512, false},
      {"clock within a quarter", true, 400, 500, 512, 512, false},
      {"clock beyond a quarter", true, 400, 501, 512, 512, true},
      {"clock down within a quarter", true, 500, 400, 512, 512, false},
      {"memory changed", true, 400, 400, 512, 1024, true},
  };
  // No profile stored yet: the settings store holds the program folder alone.
  testenv::WriteTextFile(platform::ProgramFolder(), "kestra-settings.ini",
                         "ExePath=" + platform::ProgramFolder() + "/kestra\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored machine is built first and the current one second. The order matters, since the
    // dispatch below compares with whichever survey was installed last.
    if (c.store) SaveHWProfile(ProfileOf(Machine(c.storedClock, c.storedMemory)).data());
    const std::vector<uint8_t> now = ProfileOf(Machine(c.clock, c.memory));
    // Drops the output of the previous case, so that the count of 0xA4 packets below belongs to
    // this case alone.
    connection->Reset();
    NetSetMainConnection(connection);
    Dispatch(ServerList(1, {{0, "Alpha", 0}}));
    const std::vector<uint8_t> ids = SentIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0xA4), c.sent ? 1 : 0);
    if (c.sent) {
      // A profile that was sent must also have been stored. The buffer is given the packet id
      // before loading, and the comparison covers the 140 bytes after it.
      std::vector<uint8_t> stored(now.size(), 0);
      stored[0] = 0xA4;
      ASSERT_TRUE(LoadHWProfile(stored.data()));
      EXPECT_TRUE(std::equal(stored.begin() + 1, stored.begin() + 141, now.begin() + 1));
    }
    // Every case opens the server list again, so this one's window is removed before the next
    // packet.
    delete LoginScreens().serverList;
  }
  platform::SetSystemSurveyForTests(std::nullopt);
  // The processor count is not compared; a short image never matches.
  std::vector<uint8_t> a = ProfileOf(Machine(400, 512)), b = a;
  // Byte 4 holds the processor count, and changing it from 1 to 2 must still compare as the same
  // machine.
  b[4] = 2;
  EXPECT_TRUE(IsSameHardwareProfile(a, b));
  EXPECT_FALSE(IsSameHardwareProfile(std::span(a).first(100), a));
  // ProfileOf installed a fixed survey again after the first reset, so it is removed once more;
  // otherwise later tests would see this machine.
  platform::SetSystemSurveyForTests(std::nullopt);
}

// 0xA9 with five (name, password) slots, locations and flags.
Bytes CharacterList(const std::vector<std::string>& names, const std::vector<std::pair<std::string, std::string>>& places,
                    uint32_t flags) {
  PacketWriter w(0xA9, true);
  // The packet always has five slots of two 30-byte fields; slots past the given names are written
  // empty, so a test lists only the names it needs.
  w.U8(5);
  for (int i = 0; i < 5; ++i) w.Text(i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "", 30).Text("", 30);
  w.U8(static_cast<uint8_t>(places.size()));
  uint8_t number = 0;
  // The locations are numbered from 0 in the order given, with 63 bytes each: the number and two
  // fields of 31.
  for (const auto& [city, area] : places) w.U8(number++).Text(city, 31).Text(area, 31);
  w.U32(flags);
  return w.Done();
}

// The empty second slot is left off the screen, which therefore counts 2, but Carl keeps his place
// in the packet as his key: keys[1] is 2.
TEST_F(LoginFlowPackets, TheCharacterListFillsTheSelectionTheLocationsAndTheFlags) {
  LoginState().gameServer = 1;
  TheLoginInfo().serverName = "Test Shard";
  Dispatch(CharacterList({"Anna", "", "Carl"}, {{"Brightwater", "The Old Harbour"}, {"", "nowhere"}}, 0x04));
  CLoginGump* screen = LoginScreens().characterSelection;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->count, 2);
  EXPECT_EQ(screen->keys[1], 2);
  const LoginInfo& info = TheLoginInfo();
  EXPECT_EQ(info.locations[0].text, "Brightwater: The Old Harbour");
  // An empty city makes the location unused even though its area has a text.
  EXPECT_FALSE(info.locations[1].used);
  EXPECT_EQ(CApp::Instance().characterListFlags, 0x04u);
  // The flags word of this list, 0x04, is what makes this true.
  EXPECT_TRUE(IsCriminalWarningFacet());
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), std::string(info.account) + "  (Test Shard)");
}

// A named shard has no selection screen: the first slot with a name is played at once. Bert is in
// slot 1 because slot 0 is empty, so the play request must carry 1.
TEST_F(LoginFlowPackets, ANamedShardPlaysItsFirstCharacterAtOnce) {
  connection->shardFlag = 1;
  record->shardName = "Beta";
  // snprintf ends the text within the field, which the comparison with the sent account name
  // depends on.
  std::snprintf(TheLoginInfo().account, sizeof TheLoginInfo().account, "%s", "tester");
  Dispatch(CharacterList({"", "Bert"}, {}, 0));
  // Stops the test when nothing was sent, because the next line takes the first packet.
  ASSERT_EQ(SentIds(), (std::vector<uint8_t>{0x5D}));
  const Bytes play = Sent()[0];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(play.data() + 5)), "tester");  // the account name
  EXPECT_EQ(ReadBE32(play.data() + 65), 1u);                                           // slot 1
  EXPECT_STREQ(record->characterName, "Bert");
  EXPECT_EQ(messages.back(), "Connected to Beta with Bert");
  EXPECT_EQ(LoginScreens().characterSelection, nullptr);

  // With no name in any slot there is nobody to play; the record is marked with a request to
  // close, and the message names the shard.
  Dispatch(CharacterList({}, {}, 0));
  EXPECT_EQ(messages.back(), "You have no characters on Beta!");
  EXPECT_TRUE(record->closeRequest);
}

// The two cases switch both options together, and 0xA7 and 0xBB are the packets that come and go
// with them; the rest of the burst keeps its order.
TEST_F(LoginFlowPackets, TheLoginConfirmationPlacesThePlayerAndSendsTheBurstInOrder) {
  struct Case {
    bool tips, messenger;
    std::vector<uint8_t> burst;
  } cases[] = {
      {true, true, {0xC8, 0xA7, 0xBB, 0x34, 0xBD, 0xBF, 0xBF}},
      {false, false, {0xC8, 0x34, 0xBD, 0xBF, 0xBF}},
  };
  for (const Case& c : cases) {
    Config().showTips = c.tips;
    Config().enableMessenger = c.messenger;
    // Each case starts with an empty world and a new player object, which the confirmation then
    // fills in; values from the case before could otherwise pass for new ones.
    CObjectManager::ResetForTests();
    CreatePlayerObject();
    connection->Reset();
    NetSetMainConnection(connection);
    // The values are all different, so that a mix-up of fields shows: graphic 401, x 1002, y 1003,
    // height 5 and direction 3.
    Dispatch(PacketWriter(0x1B).U32(0x1234).U32(0).U16(401).U16(1002).U16(1003).U16(5).U8(3).U8(0).Done());
    CPlayerMobile* p = ThePlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->serial, 0x1234u);
    EXPECT_EQ(p->graphic, 401);
    EXPECT_EQ(p->locX, 1002);
    EXPECT_EQ(p->z, 5);
    EXPECT_EQ(p->direction, 3);
    EXPECT_EQ(p->strength, -1);
    EXPECT_TRUE(LoginConfirmedFlag());
    EXPECT_EQ(record->playerSerial, 0x1234);
    EXPECT_EQ(connection->loggedIn, 1);
    EXPECT_EQ(SentIds(), c.burst);
    // The screen-size packet is the last but one in both bursts, index 5 of seven or 3 of five.
    // Its width and height follow the id, the length and the sub-command, at bytes 5 and 9.
    const Bytes screen = Sent()[c.burst.size() - 2];
    EXPECT_EQ(ReadBE32(screen.data() + 5), 640u);
    EXPECT_EQ(ReadBE32(screen.data() + 9), 480u);
    EXPECT_EQ(messages.back(), "Welcome to Kestra Online!");
    // Cleared so that the next case has to set it again.
    LoginConfirmedFlag() = false;
  }
}

// The packet's serial and place differ from the player's, so the test shows both that the record
// took them and that the player in the world was left alone.
TEST_F(LoginFlowPackets, TheLoginConfirmationOfABackgroundShardOnlyFillsItsRecord) {
  CPlayerMobile* p = EnterPlayer(0x77);
  CGameSock other;
  // Another socket becomes the main one, which puts the session under test in the background.
  NetSetMainConnection(&other);
  Dispatch(PacketWriter(0x1B).U32(0x999).U32(0).U16(401).U16(1500).U16(1500).U16(0).U8(0).U8(0).Done());
  EXPECT_EQ(record->playerSerial, 0x999);
  EXPECT_EQ(record->x, 1500);
  EXPECT_EQ(p->serial, 0x77u);
  EXPECT_EQ(p->locX, 1000);
  // The local socket must stop being the main connection before it is destroyed. Neither socket
  // has any output, so a background confirmation is not answered with the burst.
  NetSetMainConnection(connection);
  EXPECT_TRUE(other.OutputCount() == 0 && connection->OutputCount() == 0);
}

// 0x81: slot count, key, five pairs, servers {index, 16-byte name}, locations {number, city, area}.
Bytes AccountCharacterList(const std::vector<std::string>& names, int servers,
                           const std::vector<std::pair<std::string, std::string>>& places) {
  PacketWriter w(0x81, true);
  // The second byte, 3, is the key that the test expects in nextLoginKey.
  w.U8(5).U8(3);
  for (int i = 0; i < 5; ++i) w.Text(i < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(i)] : "", 30).Text("", 30);
  w.U8(static_cast<uint8_t>(servers));
  for (int i = 0; i < servers; ++i) w.U8(static_cast<uint8_t>(i)).Text("Server " + std::to_string(i), 16);
  w.U8(static_cast<uint8_t>(places.size()));
  // The numbers start at 10, so they cannot be mistaken for positions 0 to 2, and a location can
  // be recognised after the shuffle.
  uint8_t number = 10;
  for (const auto& [city, area] : places) w.U8(number++).Text(city, 31).Text(area, 31);
  return w.Done();
}

// The same packet id has two meanings, and the game server field of the login state decides which.
// The first half leaves it unset and the second sets it to 1.
TEST_F(LoginFlowPackets, TheCombinedListIsAServerChoiceBeforeTheGameServerAndACharacterListAfter) {
  // Before a game server: the servers (at most the table's 127 of 200) and the locations, their
  // runs of equal cities shuffled whole, each location keeping its number.
  Dispatch(AccountCharacterList({"Anna"}, 200, {{"Brightwater", "A"}, {"Brightwater", "B"}, {"Moonhold", "C"}}));
  const LoginInfo& info = TheLoginInfo();
  EXPECT_EQ(info.serverCount, kServerTableCapacity);
  EXPECT_STREQ(info.servers[126].name, "Server 126");
  EXPECT_NE(LoginScreens().serverList, nullptr);
  EXPECT_EQ(LoginScreens().characterSelection, nullptr);
  ASSERT_EQ(info.locationCount, 3);
  for (int i = 0; i < 3; ++i) {
    const StartingLocation& l = info.locations[i];
    // The order is random, so each location is looked up by its number; a text that was separated
    // from its number in the shuffle would fail here.
    const std::string expected = l.number == 10 ? "Brightwater: A" : l.number == 11 ? "Brightwater: B" : "Moonhold: C";
    EXPECT_EQ(l.text, expected);
  }
  // The run of two Brightwater entries may stand before or after Moonhold, so only the number
  // orders 10, 11, 12 and 12, 10, 11 are allowed.
  const bool runKept = (info.locations[0].number == 10 && info.locations[1].number == 11) ||
                       (info.locations[1].number == 10 && info.locations[2].number == 11);
  EXPECT_TRUE(runKept);
  EXPECT_EQ(CApp::Instance().nextLoginKey, 3);

  // With the game server: a character list.
  delete LoginScreens().serverList;
  LoginState().gameServer = 1;
  Dispatch(AccountCharacterList({"Anna", "", "Carl"}, 0, {}));
  ASSERT_NE(LoginScreens().characterSelection, nullptr);
  EXPECT_EQ(LoginScreens().characterSelection->count, 2);
  EXPECT_EQ(LoginScreens().serverList, nullptr);
}

// The name from the server is kept unchanged for display, while the folder built from it and from
// the account may not contain "..". The account id uses a backslash, so both separators are
// covered.
TEST_F(LoginFlowPackets, AServerNameBecomesASafeFolderName) {
  Dispatch(ServerList(1, {{3, "../../etc", 0}}));
  ASSERT_NE(LoginScreens().serverList, nullptr);
  // Accepting the list stores the server's name, which the folder needs, and sends the selection
  // with its index 3 that is checked at the end.
  LoginScreens().serverList->HandleAccept();
  EXPECT_EQ(TheLoginInfo().serverName, "../../etc");
  CApp::Instance().acctId = "..\\up";
  CApp::Instance().name = "Anna";
  const std::optional<std::string> folder = PerCharacterFolder();
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->find(".."), std::string::npos) << *folder;
  EXPECT_EQ(Sent().back(), (Bytes{0xA0, 0x00, 0x03}));
}

// The first answer repeats the request's word at byte 3, behind the id and the length, and puts
// the version at byte 7. The second has no such word, so its version starts at byte 3. Both texts
// are compared up to their terminating zero.
TEST_F(LoginFlowPackets, VersionRequestsAreAnswered) {
  Dispatch(PacketWriter(0xBE, true).U32(0xDEADBEEFu).Done());
  Dispatch(PacketWriter(0xBD, true).Done());
  ASSERT_EQ(SentIds(), (std::vector<uint8_t>{0xBE, 0xBD}));
  EXPECT_EQ(ReadBE32(Sent()[0].data() + 3), 0xDEADBEEFu);
  EXPECT_STREQ(reinterpret_cast<const char*>(Sent()[0].data() + 7), GetClientVersion());
  EXPECT_STREQ(reinterpret_cast<const char*>(Sent()[1].data() + 3), GetClientVersion());
}

// The server's logout answer resets only the player's file choice; the quit it resumes ends the
// exchange, turns the server-stored files off and ends the program (a handler that turned the files
// off first left the resumed call thinking no exchange was under way).
TEST_F(LoginFlowPackets, TheLogoutAnswerFinishesTheQuitThatWaitedForIt) {
  // The quit has to wait for an answer from the server, so it gets a connected main connection,
  // the server-stored files turned on and a player in the game.
  PairedSock link(false, false);
  NetSetMainConnection(link.sock);
  ServerFileManager::SetEnabled(1);
  ServerFileManager::SetUserChoice(true);
  InGame() = true;
  QuitGame(WindowCloseQuitOwner());
  // Without a waiting quit the answer would have nothing to finish, and the rest of the test would
  // prove nothing.
  ASSERT_TRUE(QuitPending());
  // Emptied just before the answer, so that a quit message found afterwards can only have been
  // posted while it was handled.
  platform::ClearMessageQueueForTests();
  Dispatch(PacketWriter(0xD1).U8(0).Done());
  EXPECT_FALSE(QuitPending());
  EXPECT_FALSE(ServerFileManager::IsEnabled());
  EXPECT_FALSE(ServerFileManager::GetUserChoice());
  platform::Message m;
  // The queue is read to its end and the result is kept once it is true, because other messages
  // may stand before or after the quit.
  bool quit = false;
  while (platform::PeekMessage(m)) quit = quit || m.message == platform::WM_QUIT;
  EXPECT_TRUE(quit);
  // The local link goes away with this test, so the fixture's connection becomes the main one
  // again, and the quit and in-game states are reset for the tests that follow.
  NetSetMainConnection(connection);
  quit_game::ResetForTests();
  InGame() = false;
}

}  // namespace
