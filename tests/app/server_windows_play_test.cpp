// The server-described windows as a new player meets them, headless on the sample installation
// against the local test shard: the start-up question about context menus on entering the world;
// "gump" with its checks, radios, entry, pages, group pages and html links, answered by its OK;
// the close command and a window that cannot be closed; "menu" with both pickers; "query" with each
// form. The shard checks every answer against what it sent and says it back; the journal shows it.
// The first page of the gump matches a golden image; frames of the way are kept in the scratch
// folder.
#include <gtest/gtest.h>

#include <string>

#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/html_box.h"
#include "gump/html_yes_no_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "tests/app/program_child.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/gump_script.h"
#include "windows/generic_gump.h"
#include "windows/obj_picker_gump.h"
#include "windows/string_picker_gump.h"
#include "windows/string_query_gump.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

using shardplay::EndChild;
using shardplay::Pump;

class ServerWindowsPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("server-windows"), "");
  }
};

void KeepFrame(testshard::Server& shard, const std::string& name) {
  shardplay::KeepFrame(shard, "server-window-frames", name);
}

template <class T>
T* FindWindow() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* w = dynamic_cast<T*>(g)) return w;
  return nullptr;
}

// A left click at a screen point, through the mouse manager as the window procedure gives it.
void Click(testshard::Server& shard, int x, int y) {
  MouseManager::OnMouseMove(x, y);
  MouseManager::SetMousePos(x, y);
  MouseManager::OnLButtonDown(x, y);
  MouseManager::OnLButtonUp(x, y);
  shardplay::Settle(shard);
}
void RightClick(testshard::Server& shard, int x, int y) {
  MouseManager::OnRButtonDown(x, y);
  MouseManager::OnRButtonUp(x, y);
  shardplay::Settle(shard);
}
void ClickIn(testshard::Server& shard, CGump* g, int x, int y) {
  g->GumpToScreenCoords(x, y);
  Click(shard, x, y);
}
void Type(const std::string& text) {
  for (unsigned char c : text)
    if (CGump* f = CGumpManager::Focus()) f->HandleKey(c);
}

// The shard said this line back, and the journal shows it.
bool SaidBack(testshard::Server& shard, const std::string& line) {
  return Pump(shard, [&] { return shardplay::InJournal(line); });
}

[[noreturn]] void MeetTheServersWindows() {
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(
      shard, [] { return InGame() && ThePlayer() && ThePlayer()->Equipment(21); }));

  // The start-up question: the character list has feature bit 3; "Yes" keeps plain clicks.
  CHTMLYesNoGump* question = FindWindow<CHTMLYesNoGump>();
  CHILD_EXPECT(question != nullptr);
  KeepFrame(shard, "1-question");
  ClickIn(shard, question->yesButton, 5, 5);
  CHILD_EXPECT(FindWindow<CHTMLYesNoGump>() == nullptr);
  CHILD_EXPECT(!Config().shiftForContext);

  // "gump": page 1 as the shard sent it, against its golden image.
  CHILD_EXPECT(shard.Request("gump"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<GenericGump>() != nullptr; }));
  GenericGump* g = FindWindow<GenericGump>();
  CHILD_EXPECT(g->x == 40 && g->y == 60 && g->width == 420 && g->height == 360);
  KeepFrame(shard, "2-gump-page-1");
  CHILD_EXPECT(programtest::WritePresentedRegion(testenv::BinaryDir() + "/server-window-frames/gump-drawn.png", 40, 60,
                                                 420, 360));

  // The second box, the mage, the entry typed into; the first page's Next.
  ClickIn(shard, g, 25, 97);
  ClickIn(shard, g, 25, 151);
  ClickIn(shard, g, 30, 210);
  CHILD_EXPECT(CGumpManager::Focus() == g);
  Type(" Tor");
  ClickIn(shard, g, 345, 295);
  CHILD_EXPECT(g->CurrentPage() == 2);
  KeepFrame(shard, "3-gump-page-2");
  // The html box's jump to its end scrolls it; the page's Next shows page 3.
  HTMLBox* box = nullptr;
  for (const auto& n : g->Controls())
    if (n->box && n->box->visible && !box) box = n->box;
  CHILD_EXPECT(box != nullptr && box->Document() && box->Document()->links.size() == 4);
  const ScreenRect jump = box->Document()->links[2].rects.at(0);
  ClickIn(shard, box, jump.left + 2, jump.top + 2);
  CHILD_EXPECT(box->position > 0);
  ClickIn(shard, g, 345, 295);
  CHILD_EXPECT(g->CurrentPage() == 3);
  ClickIn(shard, g, 25, 145);  // the group's own page button
  KeepFrame(shard, "4-gump-page-3-group-page-2");
  ClickIn(shard, g, 25, 295);  // Back to page 2
  ClickIn(shard, g, 25, 295);  // Back to page 1
  CHILD_EXPECT(g->CurrentPage() == 1);
  ClickIn(shard, g, 345, 329);  // OK
  CHILD_EXPECT(SaidBack(shard, "gump reply: button 1, switches 101 102 202 212, entry 301 \"Mirela Tor\""));
  CHILD_EXPECT(FindWindow<GenericGump>() == nullptr);

  // The close command answers the window of its type with its button; the fixed twin stays
  // through a right click and the close-all command, and answers its OK.
  CHILD_EXPECT(shard.Request("gump fixed"));
  CHILD_EXPECT(shard.Request("gump"));
  CHILD_EXPECT(Pump(shard, [] {
    int n = 0;
    for (CGump* w = CGumpManager::Head(); w; w = w->next) n += w->IsGenericGump();
    return n == 2;
  }));
  CHILD_EXPECT(shard.Request("gump close"));
  CHILD_EXPECT(SaidBack(shard, "gump reply: button 99, switches 101 201 212, entry 301 \"Mirela\""));
  GenericGump* fixed = FindWindow<GenericGump>();
  CHILD_EXPECT(fixed != nullptr && fixed->gumpSerial == testshard::kFixedGumpSerial);
  RightClick(shard, fixed->x + 10, fixed->y + 10);
  CGumpManager::CloseDisposableGumps();
  CHILD_EXPECT(FindWindow<GenericGump>() == fixed);
  ClickIn(shard, fixed, 345, 329);
  CHILD_EXPECT(SaidBack(shard, "fixed gump reply: button 1, switches 101 201 212, entry 301 \"Mirela\""));

  // "menu": a double click on the thin rod, then the text menu's third answer and OK.
  CHILD_EXPECT(shard.Request("menu"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CObjPickerGump>() != nullptr; }));
  CObjPickerGump* picker = FindWindow<CObjPickerGump>();
  KeepFrame(shard, "5-object-menu");
  ClickIn(shard, picker, CObjPickerGump::kRow.left + 44 + 4, 60);
  Click(shard, picker->x + CObjPickerGump::kRow.left + 44 + 4, picker->y + 60);
  CHILD_EXPECT(SaidBack(shard, "object menu: chose 2 (a thin rod)"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CStringPickerGump>() != nullptr; }));
  CStringPickerGump* texts = FindWindow<CStringPickerGump>();
  KeepFrame(shard, "6-text-menu");
  ClickIn(shard, texts->ticks.at(2), 4, 4);
  texts->Ok();
  CHILD_EXPECT(SaidBack(shard, "text menu: chose 3 (Go home)"));

  // "query": a name with Cancel (OK by Enter), a number, and one without a field.
  CHILD_EXPECT(shard.Request("query"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CStringQueryGump>() != nullptr; }));
  KeepFrame(shard, "7-text-query");
  Type("Blaze");
  Type("\r");
  CHILD_EXPECT(SaidBack(shard, "query 0: \"Blaze\" accepted"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CStringQueryGump>() != nullptr; }));
  Type("42\r");
  CHILD_EXPECT(SaidBack(shard, "query 1: \"42\" accepted"));
  CHILD_EXPECT(Pump(shard, [] { return FindWindow<CStringQueryGump>() != nullptr; }));
  FindWindow<CStringQueryGump>()->Answer(true);
  CHILD_EXPECT(SaidBack(shard, "query 2: \"\" accepted"));
  for (const std::string& line : shard.Gumps().Said())
    CHILD_EXPECT(line.find("refused") == std::string::npos);
  EndChild(true);
}

TEST_F(ServerWindowsPlayTest, TheQuestionTheGumpThePickersAndTheQueriesAgainstTheTestShard) {
  EXPECT_EXIT(MeetTheServersWindows(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(programtest::CompareWithAppGolden(testenv::BinaryDir() + "/server-window-frames/gump-drawn.png",
                                              "generic_gump_page_1"),
            "");
}

}  // namespace
