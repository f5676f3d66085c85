// The server list: the sorts as a table, the remembered server ("LastServerID" present, absent and
// not listed), Enter and the arrow, a click on a row, what a choice writes and sends, Back, and a
// server name that becomes a folder only once it is made safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "gump/input_control_gump.h"
#include "gump/scroll_choice_gump.h"
#include "gump/waiting_gump.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/session_records.h"
#include "render/graphic_manager.h"
#include "screens/login_screens.h"
#include "screens/server_sort.h"
#include "tests/screens/screen_fixture.h"

namespace {

using screentest::ScreenTest;

// `index` is the server's own number, not its place in the table. The zone sort compares
// `distance`; `timeZone` matters to the order through the value 50, which sends a server to the
// back.
struct Server {
  uint16_t index;
  const char* name;
  int8_t timeZone;
  uint8_t distance;
  uint8_t fullness;
};

void FillTable(const std::vector<Server>& servers) {
  LoginInfo& info = TheLoginInfo();
  info.serverCount = static_cast<int32_t>(servers.size());
  for (std::size_t i = 0; i < servers.size(); ++i) {
    ServerTableEntry& e = info.servers[i];
    // Cleared first, so nothing from an earlier and different table shows through. Entries past
    // `serverCount` are left alone, which makes that count the limit for readers.
    e = ServerTableEntry{};
    e.used = true;
    e.index = servers[i].index;
    CopyLoginText(e.name, servers[i].name);
    e.timeZone = servers[i].timeZone;
    e.timeZoneDistance = servers[i].distance;
    e.fullness = servers[i].fullness;
  }
}

std::vector<int> SortedIndices(ServerSortKind kind) {
  // The sort fills in table positions and returns how many. Just the first n bytes are set, so the
  // loop stops there and turns each position into the server's index, which is what the cases
  // name.
  uint8_t order[CScrollChoiceGump::kMaxChoices];
  const int n = SortServerTable(TheLoginInfo(), kind, nullptr, order, CScrollChoiceGump::kMaxChoices);
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(TheLoginInfo().servers[order[i]].index);
  return out;
}

// Pins down a selection sort with swaps, which is not stable. With distances 2, 2, 1 the third
// server swaps with the first, giving 3, 2, 1; servers 2 and 1 now tie and stay as they are. A
// stable sort would give 3, 1, 2 and fail.
TEST(ServerSortTest, OrdersByTheKeyTheFirstOfEqualKeysWinningAndZoneFiftyLast) {
  struct Case {
    const char* name;
    std::vector<Server> table;
    ServerSortKind kind;
    std::vector<int> expected;
  } cases[] = {
      {"nearest zone first", {{1, "a", 1, 5, 0}, {2, "b", 2, 0, 0}, {3, "c", 3, 3, 0}}, ServerSortKind::TimeZone,
       {2, 3, 1}},
      {"of equal keys the first left wins (a swap moved the first back)",
       {{1, "a", 1, 2, 0}, {2, "b", 2, 2, 0}, {3, "c", 3, 1, 0}}, ServerSortKind::TimeZone, {3, 2, 1}},
      {"two equal keys keep their order", {{1, "a", 1, 2, 0}, {2, "b", 2, 2, 0}}, ServerSortKind::TimeZone, {1, 2}},
      {"zone fifty goes last", {{1, "a", 50, 0, 0}, {2, "b", 2, 9, 0}, {3, "c", 3, 4, 0}}, ServerSortKind::TimeZone,
       {3, 2, 1}},
      {"zone fifty never moves forward", {{1, "a", 1, 3, 0}, {2, "b", 50, 0, 0}, {3, "c", 3, 1, 0}},
       ServerSortKind::TimeZone, {3, 1, 2}},
      {"least full first, ties in order", {{1, "a", 1, 0, 70}, {2, "b", 2, 0, 20}, {3, "c", 3, 0, 20}},
       ServerSortKind::Load, {2, 3, 1}},
      {"by load zone fifty stays back", {{1, "a", 50, 0, 0}, {2, "b", 2, 0, 90}}, ServerSortKind::Load, {2, 1}},
      {"without a ping list nothing moves", {{1, "a", 1, 9, 90}, {2, "b", 2, 0, 0}}, ServerSortKind::Ping, {1, 2}},
      {"one server", {{7, "a", 1, 9, 90}}, ServerSortKind::TimeZone, {7}},
      {"no server", {}, ServerSortKind::TimeZone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillTable(c.table);
    EXPECT_EQ(SortedIndices(c.kind), c.expected);
  }
  // A plain `TEST` has no fixture to clean up after it, so the global table is emptied by hand.
  TheLoginInfo() = LoginInfo{};
}

class ServerListTest : public ScreenTest {
 protected:
  // The base set-up resets the login state and so must run first. The distances 4, 0 and 2 make
  // the sorted order 9, 12, 4 differ from the table order 4, 9, 12, so a test can tell which one a
  // result follows. The third name ends in blanks to show where they are trimmed.
  void SetUp() override {
    ScreenTest::SetUp();
    OpenMainMenu();
    Connect();
    FillTable({{4, "Ashmoor", 3, 4, 10}, {9, "Brightwater", 1, 0, 50}, {12, "Cinderfall   ", 2, 2, 90}});
  }
  // As the server-list handler makes it.
  CServerListGump* Open() {
    // The table and `lastServerID` have to be set before this call, because the rows and the
    // remembered server are settled as the screen opens.
    SetAccountLoginActive(false);
    auto* screen = new CServerListGump;
    LoginScreens().serverList = screen;
    screen->AddGump(nullptr);
    AddLoginFrameButtons(screen);
    return screen;
  }
  // The screen point of row r of the list at (150, 90) of the server list.
  static int RowY(int r) { return 90 + 10 + r * gumptest::kBuiltinGlyphHeight + 3; }
  // Picks out the server choices, whose index follows the id with the high byte first: A0 00 0C is
  // 12. The read uses up the other packets too, so a second call sees just what was sent in
  // between.
  std::vector<int> SelectedIndices() {
    std::vector<int> out;
    for (const Bytes& p : SentPackets())
      if (p[0] == 0xA0) out.push_back(p[1] << 8 | p[2]);
    return out;
  }
};

TEST_F(ServerListTest, TheRowsAreNearestZoneFirst) {
  CServerListGump* s = Open();
  ASSERT_EQ(s->list->count, 3);
  EXPECT_EQ(s->list->ids[0], 9);
  EXPECT_EQ(s->list->ids[1], 12);
  EXPECT_EQ(s->list->ids[2], 4);
  EXPECT_EQ(s->list->sortMarkers[0], 9) << "the zone sort marks its first server";
}

// Falling back to the table's first server, 4, changes what the screen shows and not the setting:
// 0 and 99 are still in `Config()` afterwards. First means table order here, as the nearest server
// would be 9.
TEST_F(ServerListTest, TheRememberedServerComesFromLastServerIDOrTheFirstOfTheTable) {
  const struct {
    const char* name;
    int lastServerId;
    int remembered;
    const char* label;
    int runTimeValue;
  } cases[] = {
      {"present: the third server", 12, 12, "Cinderfall   ", 12},
      {"absent: the table's first", 0, 4, "Ashmoor", 0},
      {"not listed: the table's first", 99, 4, "Ashmoor", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Config().lastServerID = c.lastServerId;
    CServerListGump* s = Open();
    EXPECT_EQ(s->rememberedIndex, c.remembered);
    EXPECT_EQ(s->chosenIndex, c.remembered);
    EXPECT_STREQ(s->rememberedLabel->Text(), c.label);
    EXPECT_EQ(Config().lastServerID, c.runTimeValue);
    // Each pass opens a screen of its own, so this one is removed before the next.
    delete s;
  }
}

TEST_F(ServerListTest, EnterPicksTheRememberedServerWithoutTheList) {
  Config().lastServerID = 12;
  CServerListGump* s = Open();
  // The key goes to the focused gump, so without this the test could fail for a reason unrelated
  // to Enter.
  ASSERT_EQ(CGumpManager::Focus(), s);
  // Copied before the key press, because the choice closes the screen and the list with it.
  // Position 0 and no hovered row show that the choice did not come from the list.
  const int top = s->list->topIndex, hovered = s->list->hoveredRow;
  h.Key(13);
  EXPECT_EQ(SelectedIndices(), std::vector<int>{12});
  EXPECT_EQ(LoginScreens().serverList, nullptr);
  EXPECT_EQ(TheLoginInfo().serverName, "Cinderfall") << "no trailing spaces";
  EXPECT_EQ(top, 0);
  EXPECT_EQ(hovered, -1);
  EXPECT_TRUE(NetIsOpen()) << "the connection waits for the relay";
  auto* box = static_cast<CWaitingGump*>(CGumpManager::LoginBox());
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->Text(), "Connecting... ");
}

TEST_F(ServerListTest, AChoiceWritesLastServerIDAndSendsTheSelection) {
  Open();
  h.Move(300, RowY(1));
  h.Tick();
  // Row 1 is server 12, the second nearest. The remembered server is 4 here or whatever the fresh
  // config gives, so the row, not a default, has to decide.
  h.Press(300, RowY(1));
  EXPECT_TRUE(SelectedIndices().empty()) << "the press chooses one tick later";
  h.Tick();
  h.Release(300, RowY(1));
  // Sending only queues the packet: the line is in the file by the time anything leaves.
  EXPECT_NE(ReadConfig().find("LastServerID=12"), std::string::npos);
  // This call flushes the queue, so it must stay below the config check. The other way round, the
  // test would no longer show that the line is written before the packet leaves.
  EXPECT_EQ(SelectedIndices(), std::vector<int>{12});
  EXPECT_EQ(Config().lastServerID, 12);
  EXPECT_EQ(TheLoginInfo().serverName, "Cinderfall");
  // The session gets the trimmed name as well, not the padded one from the table.
  EXPECT_EQ(CurrentSession()->shardName, "Cinderfall");
  EXPECT_EQ(LoginScreens().serverList, nullptr);
  EXPECT_TRUE(NetIsOpen());
}

TEST_F(ServerListTest, TheArrowAndOkPickTheRememberedServer) {
  for (bool arrow : {true, false}) {
    SCOPED_TRACE(arrow ? "arrow" : "OK");
    // The first pass leaves the waiting box of its choice behind, so the screens are rebuilt for
    // the second. The connection is kept: a choice leaves it open, and reading the first packet
    // has emptied it.
    CGumpManager::CloseAllGumps();
    Config().lastServerID = 4;
    OpenMainMenu();
    Open();
    // The added 10 moves the point from the button's corner to its inside.
    Click(arrow ? 160 + 10 : 610 + 10, arrow ? 400 + 10 : 445 + 10);
    EXPECT_EQ(SelectedIndices(), std::vector<int>{4});
  }
}

TEST_F(ServerListTest, BackAndEscapeGiveAFreshMainMenuAndCloseTheConnection) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Back");
    // Needed in every pass, since going back closes the connection.
    Connect();
    Open();
    if (escape) {
      h.Key(27);
    } else {
      Click(586 + 10, 445 + 10);
    }
    EXPECT_EQ(LoginScreens().serverList, nullptr);
    ASSERT_NE(g_MainMenuGump, nullptr);
    // The menu at the head with nothing after it also proves that the server list has left the
    // chain.
    EXPECT_EQ(CGumpManager::Head(), static_cast<CGump*>(g_MainMenuGump));
    EXPECT_EQ(CGumpManager::Head()->next, nullptr) << "exactly one main menu";
    EXPECT_FALSE(NetIsOpen());
    EXPECT_TRUE(SelectedIndices().empty());
  }
}

TEST_F(ServerListTest, AServerNameBecomesAFolderOnlyOnceMadeSafe) {
  // One name tries to climb out with `..` and the other carries both kinds of slash. This replaces
  // the three servers of the set-up.
  FillTable({{1, "../../etc", 1, 0, 0}, {2, "a/b\\c", 1, 1, 0}});
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    CApp::Instance().acctId = "acct";
    CApp::Instance().name = "Hero";
    CServerListGump* s = Open();
    s->SelectServer(index);
    std::optional<std::string> folder = PerCharacterFolder();
    // Fatal, because the checks below dereference the optional.
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->find(".."), std::string::npos) << *folder;
    EXPECT_EQ(folder->find('/'), std::string::npos) << *folder;
    // The folder's own separators are backslashes, so they cannot simply be forbidden as the slash
    // is. Three are expected for either name; one let through from `a/b\c` would make four.
    EXPECT_EQ(std::count(folder->begin(), folder->end(), '\\'), 3) << *folder;
  }
}

}  // namespace
