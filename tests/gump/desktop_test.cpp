// The desktop file through the window framework, with stand-in windows of the kinds it saves: a
// desktop saved and loaded into a fresh manager comes back as it was; files cut short, of another
// player, with unknown records, too many containers or a game window of any size load safely; the
// containers are saved by depth; the reopen queue asks for one container every 3 seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_file.h"
#include "gump/desktop_files.h"
#include "gump/desktop_state.h"
#include "tests/gump/gump_harness.h"
#include "tests/world/world_fixture.h"
#include "world/container_obj.h"

namespace {

using worldtest::Item;
using worldtest::Mob;

// The tests nest these items: the bag and the book lie in the backpack, the pouch in the bag. The
// backpack is thus the outermost depth, bag and book the next, the pouch the third.
constexpr uint32_t kPlayer = Mob(1), kBackpack = Item(0x100), kBag = Item(0x101), kPouch = Item(0x102),
                   kBook = Item(0x103);
constexpr uint16_t kContainerGraphic = 3701;

// A stand-in window: a kind, an object, a spell or a left page.
class Window : public CGump {
 public:
  // The last two kinds have no Is...Gump override below. They are told apart through the
  // isMessengerHome and isMessageList hooks, which the fixture answers from kind.
  enum Kind {
    Journal, Status, SpellIcon, Skills, Options, Fighting, GMChat, Chat, Radar, Container, Spellbook, Paperdoll,
    MessengerHome, MessageList
  };
  // Building a window does not list it. Open adds it with AddGump, while a plain instance can
  // serve as a measuring piece that the window list does not hold.
  Window(Kind k, int x_, int y_, int w = 100, int h = 80, CObj* o = nullptr) : CGump(x_, y_, nullptr, o, 1, w, h), kind(k) {}
  int IsTextGump() const override { return kind == Journal; }
  int IsStatusGump() const override { return kind == Status; }
  int IsSpellIconGump() const override { return kind == SpellIcon; }
  int IsSkillGump() const override { return kind == Skills; }
  int IsOptionsGump() const override { return kind == Options; }
  int IsFightingGump() const override { return kind == Fighting; }
  int IsGMChatGump() const override { return kind == GMChat; }
  int IsChatGump() const override { return kind == Chat; }
  int IsRadarGump() const override { return kind == Radar; }
  int IsContainerGump() const override { return kind == Container; }
  int IsSpellbookGump() const override { return kind == Spellbook; }
  int IsPaperdollGump() const override { return kind == Paperdoll; }
  // Takes the size as given, without limits. The journal factory builds at 100 by 80, so the 300
  // by 200 the round trip expects has to be applied after the window is made.
  void Resize(int w, int h, int) override {
    width = w;
    height = h;
  }
  Kind kind;
  // Both values reach the desktop code through hooks, spellOfIcon and spellbookLeftPage, since
  // CGump itself does not carry them.
  int spell = 0;
  int leftPage = 0;
};

// Builds a window and puts it in the manager's list. The returned pointer is for setting fields
// and comparing; once the manager is reset, windows must be looked up again with Find.
Window* Open(Window::Kind k, int x, int y, int w = 100, int h = 80, CObj* o = nullptr) {
  auto* g = new Window(k, x, y, w, h, o);
  g->AddGump(nullptr);
  return g;
}

// Replaces the calls that would reach the server or other windows with lambdas that note what was
// asked. A test loads a desktop, then compares these notes with what it expects, so an unwanted
// request fails as well as one left out.
class DesktopTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    h.Install();
    DesktopState::ResetForTests();
    player = MakePlayer(kPlayer, 1000, 1000, 0);
    auto* pack = new CContainerObj(kBackpack, kContainerGraphic, 0, true);
    // Being worn by the player is what makes this pack the one the default layout resolves to; the
    // test with serial 0x1234 depends on it.
    pack->EquipOn(player, 21);
    // Outside the world the reopen queue empties itself, so the queue tests need this set before
    // they step.
    InGame() = true;
    SampleGameTick(0, 1000);
    DesktopCallTable& d = DesktopCalls();
    d.requestOwnPaperdoll = [this] { calls.push_back("paperdoll"); };
    // The bar opens at 0, 0 with just its small or large form set. The saved position, such as x
    // 50 in the round trip, must be applied by the load afterwards.
    d.openPlayerStatusBar = [this](bool small) {
      Window* bar = Open(Window::Status, 0, 0, 100, 60, player);
      bar->minimised = small;
      return bar;
    };
    // Keeps repeats and order, which is how the queue test sees the same container asked for
    // twice.
    d.sendUseRequest = [this](uint32_t serial) { used.push_back(serial); };
    d.requestSkillsWindow = [this] { calls.push_back("skills"); };
    d.makeFightingWindow = [](int x, int y) { return new Window(Window::Fighting, x, y); };
    // Lists its icon itself through Open, unlike the fighting window hook above, which hands back
    // a window not yet listed.
    d.makeSpellIcon = [](int x, int y, int spell) {
      Window* icon = Open(Window::SpellIcon, x, y);
      icon->spell = spell;
      return icon;
    };
    // The cast is unchecked: it holds because the gumps these tests put in the list are made as
    // Window. A gump of another class in the list would break this hook and the ones like it.
    d.spellOfIcon = [](CGump* g) { return static_cast<Window*>(g)->spell; };
    d.spellbookLeftPage = [](CGump* g) { return static_cast<Window*>(g)->leftPage; };
    d.requestOpenChat = [this] { calls.push_back("chat"); };
    // Fixed widths stand in for a real chat window. The round trip finds them again as
    // rightColumnWidth 80 and inputAreaHeight 40, which shows they went through the file.
    d.chatColumns = [](CGump*, int32_t& right, int32_t& input) {
      right = 80;
      input = 40;
    };
    d.isMessengerHome = [](CGump* g) { return static_cast<Window*>(g)->kind == Window::MessengerHome; };
    d.isMessageList = [](CGump* g) { return static_cast<Window*>(g)->kind == Window::MessageList; };
    d.openMessengerHome = [this] { calls.push_back("messenger home"); };
    d.openMessageList = [this] { calls.push_back("message list"); };
    // Noted in calls with the requests, so the exact comparisons of calls after a load also show
    // that the messenger records were not forgotten.
    d.forgetMessengerRecords = [this] { calls.push_back("forget"); };
    d.setScreenSize = [this](int w, int hgt) { screens.push_back({w, hgt}); };
    d.placeGameWindow = [this](int x, int y, int w, int hgt, bool max) { placed.push_back({x, y, w, hgt, max}); };
    d.gameWindowPosition = [](int32_t& x, int32_t& y) { x = 30, y = 40; };
    CGumpManager::RegisterWindowFactory(7, [](CObj*, int, CGump*, int x, int y) { return new Window(Window::Journal, x, y); });
    CGumpManager::RegisterWindowFactory(5000, [](CObj*, int, CGump*, int x, int y) { return new Window(Window::Options, x, y); });
    // Both radar ids share one factory body. The id is captured by value and kept as artId, so a
    // test can tell which of the two a load asked for.
    for (int id : {5010, 5011})
      CGumpManager::RegisterWindowFactory(id, [id](CObj*, int, CGump*, int x, int y) {
        Window* radar = new Window(Window::Radar, x, y);
        radar->artId = id;
        return radar;
      });
  }
  // The factories and hooks live outside the fixture, and several hooks capture this. They must be
  // taken down before the fixture goes, or a later test would call into a destroyed object.
  void TearDown() override {
    for (int id : {7, 5000, 5010, 5011}) CGumpManager::RegisterWindowFactory(id, nullptr);
    DesktopCalls().ResetForTests();
    DesktopState::ResetForTests();
    InGame() = false;
    h.Uninstall();
    WorldTest::TearDown();
  }
  // The cast is unchecked, so the serial must belong to a container object; the tests pass the
  // backpack's.
  CContainerObj* Container(uint32_t serial) { return static_cast<CContainerObj*>(GetObjectBySerial(serial)); }
  // What a load leaves: the window list front to back, by kind.
  template <typename Test>
  Window* Find(Test test) {
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (test(static_cast<Window*>(g))) return static_cast<Window*>(g);
    return nullptr;
  }
  // Writes a complete file through the real builder: the serial in the first four bytes, then the
  // records in the order given. Tests that need a damaged file alter the result.
  static std::vector<uint8_t> Bytes(uint32_t serial, std::vector<DesktopRecord> records) {
    DesktopFile f;
    f.serial = serial;
    f.records = std::move(records);
    return BuildDesktopFile(f);
  }
  // Fields other than type and place keep their defaults, so a test sets just those its record
  // type needs.
  static DesktopRecord Record(uint8_t type, int x = 0, int y = 0) {
    DesktopRecord r;
    r.type = type;
    r.x = x;
    r.y = y;
    return r;
  }

  gumptest::Harness h;
  CPlayerMobile* player = nullptr;
  std::vector<std::string> calls;
  std::vector<uint32_t> used;
  struct Size {
    int w, h;
  };
  std::vector<Size> screens;
  struct Placed {
    int x, y, w, h;
    bool maximised;
  };
  std::vector<Placed> placed;
};

// The records of a file without their order (a load stacks the windows in reverse).
std::vector<DesktopRecord> Sorted(std::vector<DesktopRecord> records) {
  // Records equal in all four keys could end up in either order. The round trip avoids that: its
  // two spell icons differ in x, 100 and 140.
  std::sort(records.begin(), records.end(), [](const DesktopRecord& a, const DesktopRecord& b) {
    return std::tie(a.type, a.x, a.y, a.spell) < std::tie(b.type, b.x, b.y, b.spell);
  });
  return records;
}

// Goes round twice: windows to records to bytes, then bytes to windows and remembered places, and
// back to records. The second set of records must equal the first, which catches fields the single
// checks do not name.
TEST_F(DesktopTest, ADesktopSavedComesBackInAFreshManagerAsItWas) {
  CDynamicObj* book = PutIn(kBook, 0x0EFA, kBackpack, 10, 10);
  Window* journal = Open(Window::Journal, 0, 0, 300, 200);
  journal->x = 10, journal->y = 400;
  journal->minimised = 1;
  Window* bar = Open(Window::Status, 50, 60, 100, 60, player);
  bar->minimised = 1;  // the small bar
  Open(Window::SpellIcon, 100, 100)->spell = 5;
  Open(Window::SpellIcon, 140, 100)->spell = 12;
  Open(Window::Radar, 500, 20)->artId = 5010;
  Open(Window::Chat, 200, 300, 320, 240);
  Open(Window::GMChat, 5, 5, 200, 100);
  // A window partly off the left edge must come back at x -20, not be pulled onto the screen.
  Open(Window::Spellbook, -20, 50, 100, 80, book)->leftPage = 4;
  // The backpack's window: containers are saved depth by depth, the book in the second pass.
  Open(Window::Container, 300, 200, 200, 180, Container(kBackpack));
  GameViewOffset() = {0, 0};
  // Taken before the reset below and kept to the end, where the rebuilt desktop is compared with
  // it.
  const DesktopFile saved = BuildDesktopRecords();
  const std::vector<uint8_t> bytes = BuildDesktopFile(saved);

  // A fresh manager and state: the file alone brings the desktop back.
  CGumpManager::ResetForTests();
  DesktopState::ResetForTests();
  CGumpManager::LoadDesktop(bytes);
  Window* j = Find([](Window* w) { return w->kind == Window::Journal; });
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->minimised, 1);
  EXPECT_EQ(j->x, 10);
  EXPECT_EQ(j->y, 400);
  EXPECT_EQ(j->width, 300);
  EXPECT_EQ(j->height, 200);
  Window* s = Find([](Window* w) { return w->kind == Window::Status; });
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->minimised, 1);
  EXPECT_EQ(s->x, 50);
  EXPECT_EQ(LiveDesktopStatusBar(), s);
  Window* r = Find([](Window* w) { return w->kind == Window::Radar; });
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->artId, 5010);
  EXPECT_EQ(LiveDesktopRadar(), r);
  // The chat hook just notes the request and opens nothing, so the saved layout has to wait in the
  // state for a window that comes later.
  const ChatLayout& chat = DesktopState::Instance().chat;
  EXPECT_EQ(chat.x, 200);
  EXPECT_EQ(chat.width, 320);
  EXPECT_EQ(chat.rightColumnWidth, 80);
  EXPECT_EQ(chat.inputAreaHeight, 40);
  EXPECT_EQ(calls, (std::vector<std::string>{"chat"}));  // the chat window is asked for again
  EXPECT_EQ(DesktopState::Instance().gmChat.width, 200);
  // The backpack and the spellbook are asked for; the book takes its place (x -20) and page when it
  // arrives, the backpack likewise.
  EXPECT_EQ(DesktopState::Instance().queue, (std::deque<uint32_t>{kBackpack, kBook}));
  Window* pack = Open(Window::Container, 0, 0, 200, 180, Container(kBackpack));
  // A container window goes in the second argument and a spellbook in the third, with null for the
  // other. The result 1 means a remembered record was found and used.
  EXPECT_EQ(CGumpManager::PlaceReopenedContainer(kBackpack, pack, nullptr), 1);
  EXPECT_EQ(pack->x, 300);
  Window* arrived = Open(Window::Spellbook, 300, 300, 100, 80, book);
  // Starts at -1 so that the 4 below can only have been written by the call. The page is handed
  // back rather than set on the window, hence the assignment to leftPage afterwards.
  int page = -1;
  EXPECT_EQ(CGumpManager::PlaceReopenedContainer(kBook, nullptr, arrived, &page), 1);
  EXPECT_EQ(arrived->x, -20);
  EXPECT_EQ(page, 4);
  arrived->leftPage = page;
  // Opened and placed again, the same desktop saves the same records.
  Open(Window::Chat, 200, 300, 320, 240);
  // Loading just remembered the places of these two chat windows, so they are opened by hand
  // before the records are built again.
  Open(Window::GMChat, 5, 5, 200, 100);
  EXPECT_EQ(Sorted(BuildDesktopRecords().records), Sorted(saved.records));
}

TEST_F(DesktopTest, TheMessengerWindowsAreWrittenWhileOpenAndRememberedWhenLoaded) {
  // Never a chat window: its record says so, with nothing remembered.
  Window* home = Open(Window::MessengerHome, 10, 20, 300, 200);
  home->minimised = 1;
  std::vector<DesktopRecord> saved;
  // Other records may be written as well, so the four messenger and chat types are picked out,
  // keeping the order in which they were built.
  for (const DesktopRecord& r : BuildDesktopRecords().records)
    if (r.type == kDskChat || r.type == kDskGMChat || r.type == kDskMsgHome || r.type == kDskMsgList) saved.push_back(r);
  ASSERT_EQ(saved.size(), 2u) << "no GM chat nor message list record without their windows";
  EXPECT_EQ(saved[0].type, kDskMsgHome);
  EXPECT_TRUE(saved[0].open && saved[0].minimised);
  EXPECT_EQ(saved[0].width, 300);
  EXPECT_EQ(saved[1].type, kDskChat);
  // The chat record is written even without a chat window: open is false and x is -1, the mark for
  // no remembered place.
  EXPECT_FALSE(saved[1].open);
  EXPECT_EQ(saved[1].x, -1);
  // Building the records has a side effect: it also copies the open messenger window's place into
  // the state, so the place is known after the window closes.
  const RememberedRect& kept = DesktopState::Instance().messengerHome;
  EXPECT_EQ((std::vector<int>{kept.x, kept.y, kept.width, kept.height, kept.minimised}),
            (std::vector<int>{10, 20, 300, 200, 1}));

  // Loaded without a messenger link: the places are remembered for when the windows open, and
  // nothing is opened or asked for.
  DesktopState::ResetForTests();
  DesktopRecord gm = Record(kDskGMChat, 1, 2), list = Record(kDskMsgList, 5, 6), chat = Record(kDskChat, 7, 8);
  gm.width = 200, gm.height = 100, gm.open = true;
  list.width = 380, list.height = 340, list.open = true, list.minimised = true;
  chat.width = 400, chat.height = 300, chat.rightColumnWidth = 150, chat.inputAreaHeight = 80;
  CGumpManager::LoadDesktop(Bytes(kPlayer, {gm, Record(kDskMsgHome, 3, 4), list, chat}));
  EXPECT_TRUE(calls.empty());
  const DesktopState& d = DesktopState::Instance();
  EXPECT_EQ((std::vector<int>{d.gmChat.x, d.gmChat.y, d.gmChat.width, d.gmChat.height}), (std::vector<int>{1, 2, 200, 100}));
  EXPECT_EQ(d.messengerHome.x, 3);
  EXPECT_TRUE(d.messageList.Known() && d.messageList.minimised);
  EXPECT_EQ(d.messageList.width, 380);
  EXPECT_EQ((std::vector<int>{d.chat.x, d.chat.rightColumnWidth, d.chat.inputAreaHeight}), (std::vector<int>{7, 150, 80}));
}

TEST_F(DesktopTest, OddFilesLoadWhatTheyCanAndNothingElse) {
  // The 12, 34 here are not where the window goes. The position passed to placeGameWindow is
  // windowX, windowY, so the cases expect 5, 6.
  DesktopRecord window = Record(kDskGameWindow, 12, 34);
  window.windowX = 5, window.windowY = 6, window.width = 800, window.height = 600, window.maximised = true;
  // Still carries maximised = true, but its type writes no byte for it, so the load must report
  // false. The object help record behind it must then give x 7, which it would not if the reader
  // skipped one byte too many.
  DesktopRecord old = window;
  old.type = kDskOldGameWindow;
  DesktopRecord huge = window;
  huge.width = huge.height = 100000;
  // Losing the last byte damages the status record alone. The help record before it is whole and
  // still gives x 1, while no status bar opens.
  std::vector<uint8_t> cut = Bytes(kPlayer, {Record(kDskObjectHelp, 1, 2), Record(kDskStatus, 3, 4)});
  cut.pop_back();
  std::vector<uint8_t> unknown = Bytes(kPlayer, {Record(kDskObjectHelp, 1, 2)});
  unknown.insert(unknown.begin() + 4, 200);  // a type above 16: no payload, the next byte is a type
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // A value of -1 means no object help record was applied, as that is what the state holds after
    // a reset.
    int helpX;
    bool statusBar;
    std::vector<Size> screens;
    std::vector<Placed> placed;
  } cases[] = {
      {"the game window", Bytes(kPlayer, {window}), -1, false, {{800, 600}}, {{5, 6, 800, 600, true}}},
      {"the old game window has no maximised byte", Bytes(kPlayer, {old, Record(kDskObjectHelp, 7, 8)}), 7, false,
       {{800, 600}}, {{5, 6, 800, 600, false}}},
      {"a game window of 100000 x 100000 keeps the screen", Bytes(kPlayer, {huge}), -1, false, {},
       {{5, 6, 100000, 100000, true}}},
      {"a record cut short is dropped whole", cut, 1, false, {}, {}},
      {"an unknown type", unknown, 1, false, {}, {}},
      {"another player's file", Bytes(kPlayer + 1, {Record(kDskStatus, 3, 4), Record(kDskObjectHelp, 1, 2)}), -1,
       false, {}, {}},
      {"the serial alone", Bytes(kPlayer, {}), -1, false, {}, {}},
      {"less than a serial", {1, 0}, -1, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // State, windows and notes are cleared for each case; otherwise a help place or a game window
    // from the case before would pass for a result of this one.
    DesktopState::ResetForTests();
    CGumpManager::CloseAllGumps();
    screens.clear();
    placed.clear();
    CGumpManager::LoadDesktop(c.bytes);
    EXPECT_EQ(DesktopState::Instance().objectHelpX, c.helpX);
    EXPECT_EQ(LiveDesktopStatusBar() != nullptr, c.statusBar);
    // The counts must match before the loops index both lists, so this stops the test rather than
    // going on.
    ASSERT_EQ(screens.size(), c.screens.size());
    for (std::size_t i = 0; i < screens.size(); ++i) EXPECT_EQ(screens[i].w, c.screens[i].w);
    ASSERT_EQ(placed.size(), c.placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(placed[i].x, c.placed[i].x);
      EXPECT_EQ(placed[i].w, c.placed[i].w);
      EXPECT_EQ(placed[i].maximised, c.placed[i].maximised);
    }
    EXPECT_FALSE(DesktopState::Instance().gameWindowUnplaced && !c.placed.empty());
  }
  // The game view offset stays on the screen, whatever the file says.
  EXPECT_LE(GameViewOffset().x, 640);
}

TEST_F(DesktopTest, SixtyContainersListAndQueueFiftyAndTheDefaultLayoutOpensTheBackpack) {
  std::vector<DesktopRecord> records;
  // The serials run from 0x200 to 0x200 + 59. The first 50 in file order are kept, so the last one
  // queued is 0x200 + 49 and the ten after it are dropped. No objects exist for them: queueing
  // does not check that.
  for (int i = 0; i < 60; ++i) {
    DesktopRecord r = Record(kDskContainer, i, i);
    r.serial = Item(0x200 + i);
    records.push_back(r);
  }
  CGumpManager::LoadDesktop(Bytes(kPlayer, records));
  EXPECT_EQ(DesktopState::Instance().reopen.size(), 50u);
  EXPECT_EQ(DesktopState::Instance().queue.size(), 50u);
  EXPECT_EQ(DesktopState::Instance().queue.back(), Item(0x200 + 49));

  // The default layout: any serial, every container record is the backpack, placed beside the game
  // view when it opens.
  DesktopState::ResetForTests();
  DesktopState::Instance().defaultLayout = true;
  DesktopRecord r = Record(kDskContainer, 400, 10);
  // Neither this serial nor the file's 0x9999 belongs to the player or the pack. With
  // defaultLayout set, both are disregarded and the backpack is queued instead.
  r.serial = 0x1234;
  CGumpManager::LoadDesktop(Bytes(0x9999, {r}));
  ASSERT_EQ(DesktopState::Instance().queue.size(), 1u);
  EXPECT_EQ(DesktopState::Instance().queue.front(), kBackpack);
  Window* pack = Open(Window::Container, 0, 0, 200, 180, Container(kBackpack));
  EXPECT_EQ(CGumpManager::PlaceReopenedContainer(kBackpack, pack, nullptr), 1);
  EXPECT_TRUE(DesktopState::Instance().queueIdle);
  // Beside the game view, not at the saved place.
  Window beside(Window::Container, 400, 10, 200, 180);
  // An unlisted window of the same size works out the expected place, so the test does not depend
  // on the numbers of the game view. Both must have the same size for the places to agree.
  beside.PlaceBesideGameView();
  EXPECT_EQ(pack->x, beside.x);
  EXPECT_EQ(pack->y, beside.y);
  EXPECT_NE(pack->x, 400);
}

TEST_F(DesktopTest, ContainersAreSavedDepthByDepthWhileADepthHoldsAnOpenContainer) {
  CDynamicObj* bag = PutIn(kBag, kContainerGraphic, kBackpack, 20, 20);
  CDynamicObj* pouch = PutIn(kPouch, kContainerGraphic, kBag, 20, 20);
  CDynamicObj* book = PutIn(kBook, 0x0EFA, kBackpack, 30, 30);
  Open(Window::Container, 10, 10, 200, 180, pouch);  // its bag is closed
  Open(Window::Spellbook, 20, 20, 100, 80, book);
  Open(Window::Container, 30, 30, 200, 180, Container(kBackpack));
  std::vector<uint32_t> saved;
  for (const DesktopRecord& rec : BuildDesktopRecords().records)
    if (rec.type == kDskContainer || rec.type == kDskSpellbook) saved.push_back(rec.serial);
  // Backpack at the first depth, book at the second. The bag there is closed and a spellbook does
  // not count as an open container, so the walk ends before the pouch's depth although the pouch
  // is open.
  EXPECT_EQ(saved, (std::vector<uint32_t>{kBackpack, kBook}));
  // With the bag open too, the pouch's depth is reached.
  Open(Window::Container, 40, 40, 200, 180, bag);
  saved.clear();
  for (const DesktopRecord& rec : BuildDesktopRecords().records)
    if (rec.type == kDskContainer || rec.type == kDskSpellbook) saved.push_back(rec.serial);
  EXPECT_EQ(saved, (std::vector<uint32_t>{kBackpack, kBag, kBook, kPouch}));
}

TEST_F(DesktopTest, TheQueueAsksForItsHeadEveryThreeSecondsUntilItsWindowOpens) {
  PutIn(kBag, kContainerGraphic, kBackpack, 20, 20);
  DesktopRecord a = Record(kDskContainer, 1, 1), b = Record(kDskContainer, 2, 2), gone = Record(kDskContainer, 3, 3);
  a.serial = kBackpack;
  gone.serial = Item(0x999);  // no such object: dropped at its turn
  b.serial = kBag;
  // Set before the load, as the first request is timed from it too: 1000000 + 3000 makes 1003000
  // the first moment the backpack may be asked for.
  DesktopState::Instance().lastRequest = 1000000;  // the desktop was opened now (ms)
  CGumpManager::LoadDesktop(Bytes(kPlayer, {a, gone, b}));
  // Moves the clock, then steps the queue if it is busy. The clock must move first because the
  // step compares the current tick with the last request.
  auto stepAt = [](uint32_t ms) {
    SampleGameTick(ms, 0);
    if (CGumpManager::IsContainerQueueBusy()) CGumpManager::ReopenNextContainer();
  };
  stepAt(1002999);
  EXPECT_TRUE(used.empty());  // not before 3 s have passed since the desktop opened
  stepAt(1003000);
  // One millisecond short of 3 s after the request at 1003000, so nothing is sent. A request does
  // not remove the head; that waits for its window.
  stepAt(1005999);
  stepAt(1006000);  // unanswered: asked again
  EXPECT_EQ(used, (std::vector<uint32_t>{kBackpack, kBackpack}));
  // The window's arrival takes the backpack off the queue, leaving the unknown serial at the head
  // and the bag behind it.
  CGumpManager::PlaceReopenedContainer(kBackpack, Open(Window::Container, 0, 0, 200, 180, Container(kBackpack)), nullptr);
  stepAt(1009000);  // the unknown serial goes
  stepAt(1012000);
  EXPECT_EQ(used, (std::vector<uint32_t>{kBackpack, kBackpack, kBag}));
  // The player cancels ("KillGumpOpen"): the queue is idle, nothing more is asked.
  CGumpManager::CancelContainerReopen();
  stepAt(1020000);
  EXPECT_EQ(used.size(), 3u);
  EXPECT_FALSE(CGumpManager::IsContainerQueueBusy());

  // While the player's body is 402 or 403 nothing is queued; out of the world the queue empties.
  player->graphic = 402;
  CGumpManager::LoadDesktop(Bytes(kPlayer, {a}));
  EXPECT_FALSE(CGumpManager::IsContainerQueueBusy());
  // The record is still remembered although nothing was queued, so a backpack opened by hand can
  // yet take its saved place.
  EXPECT_EQ(DesktopState::Instance().reopen.size(), 1u);
  player->graphic = 400;
  CGumpManager::LoadDesktop(Bytes(kPlayer, {a}));
  // The queue is not cleared by this flag alone; the next step, made while it is still busy, finds
  // the player out of the world and empties it.
  InGame() = false;
  stepAt(1030000);
  EXPECT_FALSE(CGumpManager::IsContainerQueueBusy());
}

TEST_F(DesktopTest, ThePaperdollAndSkillsTakeTheirRecordsAndTheListGoesInactiveWhenEmpty) {
  DesktopRecord doll = Record(kDskPaperdoll, 70, 80), skills = Record(kDskSkills, 90, 100);
  skills.width = 250;
  skills.height = 300;
  CGumpManager::LoadDesktop(Bytes(kPlayer, {doll, skills}));
  EXPECT_EQ(calls, (std::vector<std::string>{"paperdoll", "skills"}));
  DesktopState& d = DesktopState::Instance();
  DesktopReopenRecord got;
  // Asking for a type that is not in the list fails and takes nothing away, so both records are
  // still there for the calls below.
  EXPECT_FALSE(d.TakeReopenRecord(kDskContainer, got));
  ASSERT_TRUE(d.TakeReopenRecord(kDskSkills, got));
  EXPECT_EQ(got.width, 250);
  // The paperdoll's record is still waiting, so the list stays active. Taking that one empties it
  // and turns the flag off, and a second try finds nothing, since a record is used up when taken.
  EXPECT_TRUE(d.reopenActive);
  ASSERT_TRUE(d.TakeReopenRecord(kDskPaperdoll, got));
  EXPECT_EQ(got.x, 70);
  EXPECT_FALSE(d.reopenActive);
  EXPECT_FALSE(d.TakeReopenRecord(kDskPaperdoll, got));
}

}  // namespace
