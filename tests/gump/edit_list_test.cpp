// The edit lists of both kinds: lines added at the end up to the maximum, the last line that is
// always there ("(new)" or empty) growing a new one when filled, an emptied line leaving and the
// lines below moving up, Delete on a selected line, the arrows scrolling one row and showing only
// when there is something to scroll to, and the owner told of every change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/button_gump.h"
#include "gump/edit_list_gump.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "tests/gump/gump_harness.h"

namespace {

using gumptest::GumpTest;

constexpr int kBackground = 3100;

class Owner : public CGump {
 public:
  Owner() : CGump(20, 20, nullptr, nullptr, 1, 300, 300) { AddGump(nullptr); }
  void HandleChildNotify(CGump*) override { ++told; }
  int told = 0;
};

// One list of either kind behind the same few words.
struct List {
  bool unicode;
  EditListBase* list = nullptr;

  void Make(Owner* owner, int maximum) {
    if (unicode)
      list = new CUnicodeEditListGump(0, 0, owner, kBackground, maximum, 20);
    else
      list = new CEditListGump(0, 0, owner, kBackground, maximum);
    list->AddGump(owner);
  }
  void Add(const std::string& text) {
    if (unicode)
      static_cast<CUnicodeEditListGump*>(list)->AddLineAnsi(text.c_str(), 0);
    else
      static_cast<CEditListGump*>(list)->AddLine(text.c_str(), 0);
  }
  std::string NewLine() const { return unicode ? "" : "(new)"; }
  std::string Text(int i) const {
    if (!unicode) return static_cast<CEditListGump*>(list)->LineText(i);
    const std::u16string t = static_cast<CUnicodeEditListGump*>(list)->LineText(i);
    return std::string(t.begin(), t.end());
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (int i = 0; i < list->LineCount(); ++i) out.push_back(Text(i));
    return out;
  }
  // The player's edit of a line: its text changes and it tells the list.
  void Edit(int i, const std::string& text) {
    CGump* line = list->Line(i);
    if (unicode) {
      const std::u16string wide(text.begin(), text.end());
      static_cast<CUnicodeInputControlGump*>(line)->SetText(wide.c_str());
    } else {
      static_cast<CInputControlGump*>(line)->SetText(text.c_str());
    }
    list->HandleChildNotify(line);
  }
  int Row(int r) const {
    if (unicode) return 29 * r + 7;
    return r == 2 ? 38 : r == 3 ? 55 : r == 4 ? 73 : 17 * r + 3;
  }
  int Step() const { return unicode ? 29 : 17; }
  int Caret(int i) const {
    CGump* line = list->Line(i);
    return unicode ? static_cast<CUnicodeInputControlGump*>(line)->editor.caret
                   : static_cast<CInputControlGump*>(line)->editor.caret;
  }
};

class EditListTest : public GumpTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    gumptest::Harness::SolidArt(kBackground, 170, 330, 0x0101);
    gumptest::Harness::SolidArt(kBackground + 1, 170, 330, 0x0202);
    gumptest::Harness::SolidArt(kBackground - 1, 170, 330, 0x0303);
    gumptest::Harness::SolidArt(kEditListStepArt, 10, 16, 0x0404);
    for (int art : {kEditListUpArt, kEditListUpHoverArt, kEditListDownArt, kEditListDownHoverArt})
      gumptest::Harness::SolidArt(art, 10, 10, 0x0505);
    owner = new Owner;
    l.unicode = GetParam();
  }
  Owner* owner = nullptr;
  List l{false};
};

TEST_P(EditListTest, LinesGoInRowsUpToTheMaximum) {
  l.Make(owner, 5);
  for (int i = 0; i < 6; ++i) l.Add("line" + std::to_string(i));
  ASSERT_EQ(l.list->LineCount(), 5);  // a sixth is refused
  for (int r = 0; r < 5; ++r) EXPECT_EQ(l.list->Line(r)->y, l.Row(r)) << r;
  if (!l.unicode) {
    EXPECT_EQ(l.list->Line(2)->y, 38);
    EXPECT_EQ(l.list->Line(3)->y, 55);
    EXPECT_EQ(l.list->Line(4)->y, 73);
  }
  EXPECT_EQ(l.list->Line(0)->x, 10);
  EXPECT_EQ(l.list->IsEditListGump(), l.unicode ? 0 : 1);
  EXPECT_EQ(l.list->IsUnicodeEditListGump(), l.unicode ? 1 : 0);
}

TEST_P(EditListTest, EditsScenario) {
  l.Make(owner, 20);
  struct Step {
    const char* what;
    char op;  // 'a' add, 'e' edit line i, 's' select line i, 'd' the Delete key
    int line;
    std::string text;
    std::vector<std::string> want;  // "*" stands for the kind's last line
    int told;                       // the owner's notifications so far
  } steps[] = {
      {"three lines and the last one", 'a', 0, "", {"a", "b", "c", "*"}, 0},
      {"filling the last line adds a new one", 'e', 3, "d", {"a", "b", "c", "d", "*"}, 1},
      {"an edited line stays", 'e', 0, "A", {"A", "b", "c", "d", "*"}, 2},
      {"an emptied line goes", 'e', 1, "", {"A", "c", "d", "*"}, 3},
      {"Delete on the last line removes nothing", 'd', 3, "", {"A", "c", "d", "*"}, 3},
      {"Delete on another line removes it", 'd', 1, "", {"A", "d", "*"}, 4},
  };
  for (const std::string& t : {std::string("a"), std::string("b"), std::string("c")}) l.Add(t);
  l.Add(l.NewLine());
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.op == 'e') l.Edit(s.line, s.text);
    if (s.op == 'd') {
      l.list->HandleChildSelect(l.list->Line(s.line));
      l.list->HandleKey(0xE02E);
    }
    std::vector<std::string> want = s.want;
    for (std::string& w : want) {
      if (w == "*") w = l.NewLine();
    }
    // Only the player list (pick mode) takes Delete.
    if (s.op == 'd' && l.unicode && s.line != 3) {
      EXPECT_EQ(l.list->LineCount(), 4);
      continue;
    }
    EXPECT_EQ(l.Texts(), want);
    if (!l.unicode || s.op != 'd') {
      EXPECT_EQ(owner->told, s.told);
    }
  }
}

TEST_P(EditListTest, ClearingTheSecondOfThreeMovesTheThirdUpAndPutsTheCaretAtTheEndOfTheFirst) {
  l.Make(owner, 10);
  l.Add("first");
  l.Add("second");
  l.Add("third");
  const int thirdY = l.list->Line(2)->y;
  l.Edit(1, "");
  ASSERT_EQ(l.Texts(), (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(l.list->Line(1)->y, thirdY - l.Step());
  EXPECT_EQ(CGumpManager::Focus(), l.list->Line(0));
  EXPECT_EQ(l.Caret(0), 5);
}

TEST_P(EditListTest, TheArrowsShowOnlyWithSomethingToScrollTo) {
  l.Make(owner, 20);
  EXPECT_FALSE(l.list->upButton->visible || l.list->downButton->visible);
  for (int i = 0; i < 10; ++i) l.Add(std::to_string(i));
  EXPECT_TRUE(l.list->downButton->visible);
  EXPECT_FALSE(l.list->upButton->visible);
  for (int i = 0; i < 12; ++i) OnEditListScrollDown(l.list);  // stops at the last line
  EXPECT_EQ(l.list->topIndex, 9);
  EXPECT_FALSE(l.list->downButton->visible);
  EXPECT_TRUE(l.list->upButton->visible);
  EXPECT_EQ(l.list->Line(9)->y, l.Row(9) - 9 * l.Step());
  EXPECT_TRUE(l.list->Line(9)->visible);
  EXPECT_FALSE(l.list->Line(8)->visible);
  OnUnicodeEditListScrollUp(l.list);
  EXPECT_EQ(l.list->topIndex, 8);
  EXPECT_TRUE(l.list->downButton->visible);
  EXPECT_TRUE(l.list->Line(8)->visible);
  for (int i = 0; i < 12; ++i) l.list->ScrollUp();
  EXPECT_EQ(l.list->topIndex, 0);
  EXPECT_FALSE(l.list->upButton->visible);
}

// A press on the list where no line lies (below the lines, or where a hidden arrow was) and its
// release leave the mouse free: the next press reaches the line under it and the arrows work.
TEST_P(EditListTest, APressOnTheListBetweenItsLinesGivesTheMouseBack) {
  l.Make(owner, 20);
  for (int i = 0; i < 3; ++i) l.Add(std::to_string(i));
  l.Add(l.NewLine());
  auto click = [this](CGump* g, int x, int y) {
    g->GumpToScreenCoords(x, y);
    h.Move(x, y);
    h.Press(x, y);
    h.Tick();
    h.Release(x, y);
    h.Tick();
  };
  click(l.list, 20, 200);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
  for (int i = 0; i < 3; ++i) OnEditListScrollDown(l.list);
  click(l.list->upButton, 2, 2);
  EXPECT_EQ(l.list->topIndex, 2) << "the up arrow takes the press";
  if (l.unicode) {
    click(l.list->Line(3), 20, 10);
    EXPECT_EQ(CGumpManager::Focus(), l.list->Line(3)) << "the empty last line takes the typing";
  }
}

TEST_F(GumpTest, APickedMobileFillsTheNewLineAndANewOneComesBelow) {
  gumptest::Harness::SolidArt(kBackground, 170, 330, 0x0101);
  auto* owner = new Owner;
  auto* list = new CEditListGump(0, 0, owner, kBackground, 5);
  list->AddGump(owner);
  list->AddLine("(new)", 0);
  auto* line = static_cast<CInputControlGump*>(list->Line(0));
  EXPECT_TRUE(line->pickAPlayer);
  EXPECT_FALSE(line->focusable);
  PendingPickControl() = line;
  OnPickPlayerTarget(0x1234, true);
  ASSERT_EQ(list->LineCount(), 2);
  EXPECT_EQ(list->LineText(0), "(mobile)");
  EXPECT_EQ(list->LineNumber(0), 0x1234);
  EXPECT_EQ(list->LineText(1), "(new)");
  EXPECT_EQ(list->Line(1)->y, 20);
  EXPECT_EQ(owner->told, 1);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, EditListTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Unicode" : "Players"; });

}  // namespace
