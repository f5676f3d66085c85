// The reading windows as the program runs them, headless on the sample installation against the
// local test shard: the tip at login, the skills window and a lock, a book written, closed and
// opened again with its page, a reply posted on the board, a pin plotted on the map and kept, the
// radar, a spell cast from the spellbook, a dye chosen, the player's profile edited, and a book's
// help text shown at the pointer. Frames of the way are kept in the scratch folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/winmain.h"
#include "core/saved_options.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/chat_border.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "platform/headless/headless.h"
#include "render/pixel_format.h"
#include "screens/login_screens.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "windows/bb_gump.h"
#include "windows/bb_msg_gump.h"
#include "windows/book_gump.h"
#include "windows/course_gump.h"
#include "windows/hue_gump.h"
#include "windows/item_actions.h"
#include "windows/object_help_gump.h"
#include "windows/profile_gump.h"
#include "windows/radar_gump.h"
#include "windows/reading_windows.h"
#include "windows/skill_gump.h"
#include "windows/spellbook_gump.h"
#include "windows/tips_gump.h"
#include "world/dynamic_obj.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

using shardplay::ClickAt;
using shardplay::EndChild;
using shardplay::Pump;
namespace reading = testshard::reading;

class ReadingPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("reading-play"), "");
  }
};

void KeepFrame(testshard::Server& shard, const std::string& name) {
  shardplay::KeepFrame(shard, "reading-play-frames", name);
}

template <class T>
T* FindWindow() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (dynamic_cast<T*>(g)) return static_cast<T*>(g);
  return nullptr;
}

// Keys as the window procedure hands them to the focused window.
void Type(const std::string& text) {
  for (unsigned char ch : text)
    if (CGump* f = CGumpManager::Focus()) f->HandleKey(ch);
}

void Use(uint32_t serial) { UseObject(GetObjectBySerial(serial)); }

void CloseWithRightClick(CGump* g) {
  MouseManager::OnRButtonDown(g->x + 5, g->y + 5);
  MouseManager::OnRButtonUp(g->x + 5, g->y + 5);
}

// Every pixel of a gump's own picture as the last presented frame shows it.
bool DrawnOnScreen(const CGump* g) {
  const FrameBitmap* b = g->FrameAt(0);
  if (!b) return false;
  int sx = 0, sy = 0;
  g->GumpToScreenCoords(sx, sy);
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  for (int y = 0; y < b->height; ++y)
    for (int x = 0; x < b->width; ++x) {
      const uint16_t ink = b->pixels[y * b->width + x];
      const int px = sx + x, py = sy + y;
      if (px < 0 || py < 0 || px >= f.width || py >= f.height) return false;
      if (f.pixels[static_cast<std::size_t>(py) * f.width + px] != (Use565() ? ink : Convert555To565(ink))) return false;
    }
  return true;
}

[[noreturn]] void PlayWithTheReadingWindows() {
  // The tip of the day stays on: the first window the play looks at is the tip the login asked for.
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::ListenForTheProgram(shard));
  CHILD_EXPECT(shardplay::LogIn([&] { shard.Step(); },
                                [] { return InGame() && ThePlayer() && GetObjectBySerial(reading::kBoard); }));
  testshard::ReadingScript& play = shard.Reading();

  // The tip the login asked for.
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CTipsGump>() != nullptr; }));
  CHILD_EXPECT(!FindWindow<CTipsGump>()->lines.empty());
  KeepFrame(shard, "1-tip");
  CloseWithRightClick(FindWindow<CTipsGump>());

  // The skills window: a lock turned from up to down reaches the shard.
  RequestSkillsWindow();
  CHILD_EXPECT(Pump(shard, [] { return PlayerSkillGump() != nullptr; }));
  CSkillGump* skills = PlayerSkillGump();
  for (int g = 0; g < TheSkillGroups().count; ++g) skills->rows.expanded[g] = true;
  skills->RedrawList();
  SkillStateButton* lock = nullptr;
  for (CGump* c = skills->firstChild; c && !lock; c = c->next)
    if (c->IsSkillStateButton()) lock = static_cast<SkillStateButton*>(c);
  CHILD_EXPECT(lock != nullptr);
  const int locked = lock->skill;
  lock->HandleLButtonUp(1, 1);
  CHILD_EXPECT(Pump(shard, [&] { return play.SkillLock(locked) == 1; }));
  KeepFrame(shard, "2-skills");
  delete skills;

  // A book written on its first page, closed (the page goes back) and opened again.
  Use(reading::kBook);
  CHILD_EXPECT(Pump(shard, [] { return BookWindowOf(GetObjectBySerial(reading::kBook)) != nullptr; }));
  CBookGump* book = BookWindowOf(GetObjectBySerial(reading::kBook));
  ClickAt(book->x + 240, book->y + 40);
  CHILD_EXPECT(CGumpManager::Focus() == book);
  Type("Hello book");
  KeepFrame(shard, "3-book-written");
  CloseWithRightClick(book);
  CHILD_EXPECT(Pump(shard, [&] { return play.BookPage(1) == std::vector<std::string>{"Hello book"}; }));
  Use(reading::kBook);
  CHILD_EXPECT(Pump(shard, [] {
    CBookGump* b = BookWindowOf(GetObjectBySerial(reading::kBook));
    const BookPage* page = b ? b->pages->Peek(1, 0) : nullptr;
    return page && page->lineCount == 1 && page->lines[0] == u"Hello book";
  }));
  KeepFrame(shard, "4-book-reopened");
  delete BookWindowOf(GetObjectBySerial(reading::kBook));

  // The board: its thread's two lines; the top message read and a reply posted.
  Use(reading::kBoard);
  CHILD_EXPECT(Pump(shard, [] {
    CBBGump* b = BoardWindowOf(GetObjectBySerial(reading::kBoard));
    return b && b->lineCount == 2;
  }));
  CBBGump* board = BoardWindowOf(GetObjectBySerial(reading::kBoard));
  int lx = 40, ly = 5;
  board->Lines().front()->GumpToScreenCoords(lx, ly);
  ClickAt(lx, ly);
  ClickAt(lx, ly);
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CBBMsgGump>() != nullptr; }));
  KeepFrame(shard, "5-board-message");
  FindWindow<CBBMsgGump>()->Reply();
  CBBMsgGump* compose = FindWindow<CBBMsgGump>();
  CHILD_EXPECT(compose->compose == 1);
  CGumpManager::SetFocus(compose);
  Type("Glad to be here");
  compose->Post();
  CHILD_EXPECT(Pump(shard, [&] {
    return play.Messages().size() == 3 && BoardWindowOf(GetObjectBySerial(reading::kBoard))->lineCount == 3;
  }));
  CHILD_EXPECT(play.Messages().back().parent == reading::kFirstMessage);
  CHILD_EXPECT(play.Messages().back().body == std::vector<std::string>{"Glad to be here"});
  KeepFrame(shard, "6-board-reply");
  while (CBBMsgGump* m = FindWindow<CBBMsgGump>()) delete m;
  delete BoardWindowOf(GetObjectBySerial(reading::kBoard));

  // The map: edit mode asked for and granted, a pin plotted; it is there when the map opens again.
  Use(reading::kMap);
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CCourseGump>() != nullptr; }));
  CCourseGump* map = FindWindow<CCourseGump>();
  map->ToggleEditRequest();
  CHILD_EXPECT(Pump(shard, [&] { return map->editMode == 1; }));
  map->PlacePin(120, 140);
  CHILD_EXPECT(Pump(shard, [&] { return play.Pins().size() == 1; }));
  KeepFrame(shard, "7-map");
  delete map;
  CHILD_EXPECT(Pump(shard, [&] { return !play.Editing(); }));
  auto* mapObject = static_cast<CCourseMapObj*>(GetObjectBySerial(reading::kMap));
  mapObject->EditPoints(5, 0, 0, 0);
  Use(reading::kMap);
  CHILD_EXPECT(Pump(shard, [&] { return FindWindow<CCourseGump>() && mapObject->pointCount == 1; }));
  CHILD_EXPECT(mapObject->points->x == 120 && mapObject->points->y == 140);
  delete FindWindow<CCourseGump>();

  // The radar, and the light changing its picture.
  CHILD_EXPECT(shard.Request("radar"));
  CHILD_EXPECT(Pump(shard, [] { return TheRadar() != nullptr; }));
  CHILD_EXPECT(shard.Request("light"));
  CHILD_EXPECT(Pump(shard, [] { return TheRadar()->cache[2] == 10; }));
  KeepFrame(shard, "8-radar");

  // The spellbook: its four spells; a double click on an index row casts.
  Use(reading::kSpellbook);
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CSpellbookGump>() && FindWindow<CSpellbookGump>()->Spells().size() == 4; }));
  CSpellbookGump* spellbook = FindWindow<CSpellbookGump>();
  CHILD_EXPECT((spellbook->Spells() == std::vector<int>{0, 1, 8, 19}));
  KeepFrame(shard, "9-spellbook");
  spellbook->OnPageDoubleClick(70, 50);
  CHILD_EXPECT(Pump(shard, [&] { return play.Casts().size() == 1; }));
  CHILD_EXPECT(play.Casts().front() == "1 " + std::to_string(reading::kSpellbook));

  // A dye: the tub's picker, a swatch chosen and OK; the tub comes back in that hue.
  Use(reading::kDyeTub);
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CHueGump>() != nullptr; }));
  CHueGump* picker = FindWindow<CHueGump>();
  picker->HandleLButtonDown(100, 80);
  picker->HandleLButtonUp(100, 80);
  const uint16_t hue = picker->hue;
  KeepFrame(shard, "10-dye");
  delete picker;
  CHILD_EXPECT(Pump(shard, [&] { return play.TubHue() == hue && GetObjectBySerial(reading::kDyeTub)->hue == hue; }));

  // The player's profile: asked for, edited, closed; the shard keeps the new body.
  PacketBuffer request;
  BuildProfileRequest(request, ThePlayer()->serial);
  SendWindowPacket(request);
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CProfileGump>() != nullptr; }));
  CProfileGump* profile = FindWindow<CProfileGump>();
  CHILD_EXPECT(profile->editable == 1);
  ClickAt(profile->x + 60, profile->y + 150);
  CHILD_EXPECT(profile->editing == 1);
  Type(" Likes books.");
  KeepFrame(shard, "11-profile");
  delete profile;
  CHILD_EXPECT(Pump(shard, [&] { return play.ProfileBody() == u"A traveller of the sample isle. Likes books."; }));

  // An object's help text: popups on (as the options window's box sets them; the headless login
  // leaves the sample's "PopupHelpEnabled" line in force, which turns them off), the pointer
  // resting over the game view, the shard's "help" word sends the book's text.
  SetSavedOnOffConfigOption(u"PopupHelpEnabled", true);
  MouseManager::OnMouseMove(300, 260);
  CHILD_EXPECT(shard.Request("help"));
  CHILD_EXPECT(Pump(shard, [] { return CGumpManager::HelpTextGump() != nullptr; }));
  CObjectHelpGump* help = FindWindow<CObjectHelpGump>();
  CHILD_EXPECT(help != nullptr && help == CGumpManager::HelpTextGump());
  CHILD_EXPECT(help->x == 300 - 80 && help->y == 260 - 50);
  KeepFrame(shard, "12-object-help");
  CHILD_EXPECT(CGumpManager::HelpTextGump() == help);
  CHILD_EXPECT(DrawnOnScreen(help->Border(0)) && DrawnOnScreen(help->Border(2)));
  // The pointer leaves it: it closes.
  MouseManager::OnMouseMove(20, 20);
  CHILD_EXPECT(Pump(shard, [] { return CGumpManager::HelpTextGump() == nullptr; }));
  CHILD_EXPECT(FindWindow<CObjectHelpGump>() == nullptr);
  EndChild(true);
}

TEST_F(ReadingPlayTest, BookBoardMapRadarSpellbookDyeAndProfileAgainstTheTestShard) {
  EXPECT_EXIT(PlayWithTheReadingWindows(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
