// The macro editor on the options window's tab 4, opened as the program opens it: the page's copy
// of the macro list, the command lines chosen through their drop-down lists, New, Delete, Previous
// and Next, the key field's caught key and what Apply puts in the macro list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/list_box_gump.h"
#include "gump/macro_file.h"
#include "gump/macro_key_capture.h"
#include "gump/macro_list.h"
#include "gump/thumb_gump.h"
#include "platform/key_names.h"
#include "screens/macro_choices.h"
#include "screens/macro_command_list.h"
#include "screens/macro_editor.h"
#include "tests/screens/options_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/screenshot_png.h"
#include "tests/support/test_env.h"
#include "windows/macro_run.h"
#include "world/skill_names.h"

namespace {

using screentest::OptionsTest;

// Skills 0 to 4; 1 and 3 cannot be used directly.
void UseTestSkills() {
  // Each pair is the usable flag and the name, and the place in the list is the skill number.
  // Sorting by name and by number differ here: Alchemy is 2 and Hiding is 0.
  SetSkillNames({{1, "Hiding"}, {0, "Anatomy"}, {1, "Alchemy"}, {0, "Begging"}, {1, "Tracking"}});
}

MacroAction Act(int type, int argument = 0, std::u16string text = u"") { return {type, argument, std::move(text)}; }

// The three flags are the modifier keys, all off, so the macro answers to the bare key.
MacroRecord MacroOnScanCode(int scanCode, std::vector<MacroAction> actions) {
  MacroRecord m = MacroForScanCode(scanCode, false, false, false);
  m.actions = std::move(actions);
  return m;
}

// The scan code of F1 .. F10 in set 1.
constexpr int kF1 = 59, kF2 = 60, kF3 = 61;

// The macro list, the macro runner and the skill names are global, so this fixture resets them
// around each test; otherwise one test's macros or running state would reach the next.
class MacroEditorTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    FreeMacroList();
    macro_run::ResetForTests();
    UseTestSkills();
    UseSection({u"notice"});
  }
  // The base goes first, while the macro list and the skill names still hold the test's data; they
  // are cleared afterwards.
  void TearDown() override {
    OptionsTest::TearDown();
    FreeMacroList();
    macro_run::ResetForTests();
    skill_names::ResetForTests();
  }

  // Gives null when the window does not open, so callers assert the result before they use the
  // page.
  OptionsGump* OpenOnMacros() {
    OptionsGump* w = Open();
    if (w) w->SelectTab(OptionsGump::kMacroTab);
    return w;
  }
  // The reference points into the window and must be taken again after the window is closed and
  // reopened.
  static MacroPage& Page(OptionsGump* w) { return *w->macros; }
  static CMacroListGump* Lines(OptionsGump* w) { return w->macros->commands; }

  // An action type of 0 is the empty line at the bottom, so a macro with two actions normally
  // gives three entries.
  static std::vector<int> LineTypes(OptionsGump* w) {
    std::vector<int> types;
    for (const CMacroCmdGump* line : Lines(w)->Lines()) types.push_back(line->ActionType());
    return types;
  }

  // The drop-down list in front, if one is open.
  static CListBoxControlGump* OpenList() {
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (g->debugName == std::string("ListBoxControl gump")) return static_cast<CListBoxControlGump*>(g);
    return nullptr;
  }

  // Presses a field, drags onto the row of the id and lets go there, as a player chooses.
  void Choose(CGump* field, int id) {
    // A point just inside the field, turned into screen coordinates in place.
    int sx = 4, sy = 4;
    field->GumpToScreenCoords(sx, sy);
    h.Move(sx, sy);
    h.Press(sx, sy);
    CListBoxControlGump* list = OpenList();
    ASSERT_NE(list, nullptr) << "the field opened no list";
    // The id is not the row number: lists can be sorted by name or leave ids out, so the row is
    // looked up.
    int row = -1;
    for (int i = 0; i < list->count; ++i)
      if (list->ids[i] == id) row = i;
    ASSERT_GE(row, 0) << "no row of id " << id;
    // Scrolls just far enough to make the row the last visible one. "(NONE)" is row 35 of 36; with
    // ten visible rows the top becomes 35 - 10 + 1 = 26, and the row lies at offset 9.
    if (list->scrolling && row >= list->visibleRows) list->topIndex = row - list->visibleRows + 1;
    // Only the height matters here: the rows begin below this piece of art.
    int32_t aw = 0, ah = 0;
    gumpsvc::Get().gumpSize(list->artId, aw, ah);
    // The 7 pixels aim inside the row instead of at its upper edge, where a neighbour could be
    // hit.
    const int rx = list->x + 12, ry = list->y + ah + CListBoxControlGump::kRowHeight * (row - list->topIndex) + 7;
    h.Move(rx, ry);
    h.Tick();  // the drag reaches the list
    h.Release(rx, ry);
    EXPECT_EQ(OpenList(), nullptr) << "the list stays open";
  }
  void ClickAtEnd(CGump* field) {
    // Three pixels from the right edge, so the caret lands behind the text and typed characters
    // are appended: "hello" becomes "hello!".
    int sx = field->width - 3, sy = 6;
    field->GumpToScreenCoords(sx, sy);
    h.Click(sx, sy);
    ASSERT_EQ(CGumpManager::Focus(), field);
  }
  // The player scrolls the list until the line shows, then chooses.
  void ChooseAction(OptionsGump* w, int line, int type) {
    // The first loop brings back a line scrolled above the top row at y 14, the second one a line
    // below the list. Each also stops when its arrow is hidden, so neither can run on at the end
    // of the list.
    CMacroListGump* list = Lines(w);
    while (list->Line(line)->y < 14 && list->upButton->visible) OnMacroListScrollUp(list);
    while (!list->Line(line)->visible && list->downButton->visible) OnMacroListScrollDown(list);
    Choose(list->Line(line)->actionField, type);
  }
  // The ids used here are 10 for New, 11 for Delete, 12 for Previous and 13 for Next.
  void PressButton(OptionsGump* w, int id) { w->HandleButtonPress(id); }
};

// ---- The choices a line offers

TEST(MacroChoicesTest, EachActionOffersItsArgumentsWithTheirDefault) {
  // These tests run without the fixture, so they set the global skill names themselves and reset
  // them at their end.
  UseTestSkills();
  struct Case {
    int type;
    MacroArgumentKind kind;
    std::vector<MacroChoice> rows;
    MacroChoice initial;
    int visibleRows;
  };
  const std::vector<MacroChoice> allWindows = {{0, "Configuration"}, {1, "Paperdoll"}, {2, "Status"},
                                               {3, "Journal"},       {4, "Skills"},    {5, "Spellbook"},
                                               {6, "Chat"},          {7, "Backpack"},  {8, "Overview"},
                                               {9, "Mail"},          {10, "PartyManifest"}, {11, "PartyChat"}};
  std::vector<MacroChoice> tenWindows = allWindows;
  // Takes out Overview and Mail, ids 8 and 9. The party windows keep ids 10 and 11, so from there
  // on the row number and the id differ.
  tenWindows.erase(tenWindows.begin() + 8, tenWindows.begin() + 10);
  // An initial choice need not be one of the rows: the arm action starts at 0 with an empty text,
  // while its rows are 1 and 2.
  const std::vector<Case> cases = {
      {kMacroSay, MacroArgumentKind::kText, {}, {}, 0},
      {kMacroDelay, MacroArgumentKind::kText, {}, {}, 0},
      {kMacroCommand, MacroArgumentKind::kText, {}, {}, 0},
      {kMacroWalk,
       MacroArgumentKind::kChoice,
       {{0, "NW (top)"}, {1, "N (topright)"}, {2, "NE (right)"}, {3, "E (bottomright)"}, {4, "SE (bottom)"},
        {5, "S (bottomleft)"}, {6, "SW (left)"}, {7, "W (topleft)"}},
       {0, "NW (top)"},
       0},
      {kMacroOpen, MacroArgumentKind::kChoice, allWindows, {0, "Configuration"}, 0},
      {kMacroClose, MacroArgumentKind::kChoice, allWindows, {0, "Configuration"}, 0},
      {kMacroMinimize, MacroArgumentKind::kChoice, tenWindows, {0, "Configuration"}, 0},
      {kMacroMaximize, MacroArgumentKind::kChoice, tenWindows, {0, "Configuration"}, 0},
      // Usable skills only, by name; the default is the lowest usable number.
      {kMacroUseSkill, MacroArgumentKind::kChoice, {{2, "Alchemy"}, {0, "Hiding"}, {4, "Tracking"}}, {0, "Hiding"}, 10},
      {kMacroArmDisarm, MacroArgumentKind::kChoice, {{1, "Left Hand"}, {2, "Right Hand"}}, {0, ""}, 10},
      {kMacroBow, MacroArgumentKind::kNone, {}, {}, 0},
      {kMacroLastTarget, MacroArgumentKind::kNone, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(MacroArgumentKindOf(c.type), c.kind);
    const MacroChoiceList list = MacroArgumentChoices(c.type);
    EXPECT_EQ(list.rows, c.rows);
    EXPECT_EQ(list.initial, c.initial);
    EXPECT_EQ(list.visibleRows, c.visibleRows);
  }
  // Checked by count and first entry instead of row by row; the 64 spells have the numbers 0 to
  // 63.
  const MacroChoiceList spells = MacroArgumentChoices(kMacroCastSpell);
  ASSERT_EQ(spells.rows.size(), 64u);
  EXPECT_EQ(spells.rows[0], (MacroChoice{0, "Clumsy"}));
  EXPECT_EQ(spells.initial, (MacroChoice{0, "Clumsy"}));
  skill_names::ResetForTests();
}

TEST(MacroChoicesTest, TheActionListLeavesOutCommandAndEndsWithNone) {
  const MacroChoiceList list = MacroActionChoices();
  ASSERT_EQ(list.rows.size(), 36u);
  EXPECT_EQ(list.rows.front(), (MacroChoice{1, "Say"}));
  EXPECT_EQ(list.rows.back(), (MacroChoice{kMacroNoneChoice, "(NONE)"}));
  // Command cannot be chosen from the list, yet a loaded macro may contain it, and the page must
  // then still show it.
  for (const MacroChoice& c : list.rows) EXPECT_NE(c.id, kMacroCommand);
  EXPECT_EQ(list.visibleRows, 10);
}

TEST(MacroChoicesTest, AStoredArgumentShowsTheTextOfItsNumber) {
  UseTestSkills();
  struct Case {
    int type, argument;
    const char* text;
  };
  // An argument without a row gives an empty text, as direction 9 does. Skill 1 is not usable, so
  // the search goes upwards and stops at 2, "Alchemy"; from 9 it finds nothing.
  static constexpr Case kCases[] = {
      {kMacroWalk, 3, "E (bottomright)"}, {kMacroWalk, 9, ""},        {kMacroOpen, 11, "PartyChat"},
      {kMacroUseSkill, 4, "Tracking"},    {kMacroUseSkill, 1, "Alchemy"},  // the first usable from 1
      {kMacroUseSkill, 9, ""},            {kMacroCastSpell, 63, "Water Elemental"},
      {kMacroArmDisarm, 1, "Left Hand"},  {kMacroArmDisarm, 2, "Right Hand"}, {kMacroArmDisarm, 0, ""},
  };
  for (const Case& c : kCases) {
    // One number carries both values: type times 100 plus the argument.
    SCOPED_TRACE(c.type * 100 + c.argument);
    EXPECT_EQ(MacroArgumentText(c.type, c.argument), c.text);
  }
  skill_names::ResetForTests();
}

// ---- The page

TEST_F(MacroEditorTest, WithoutMacrosThePageShowsOneEmptyMacroThatApplyStoresWithoutKeyOrActions) {
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->page, OptionsGump::kMacroTab);
  EXPECT_STREQ(Page(w).keyField->Text(), "");
  EXPECT_EQ(LineTypes(w), std::vector<int>{0});
  EXPECT_TRUE(Macros().empty()) << "the page works on its own copy";
  // Apply stores the empty macro too instead of dropping it, so the list goes from no entries to
  // one.
  w->Apply();
  ASSERT_EQ(Macros().size(), 1u);
  EXPECT_EQ(Macros()[0], MacroRecord{});
}

TEST_F(MacroEditorTest, ThePageEditsADeepCopyThatOnlyApplyPutsInTheMacroList) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroSay, 0, u"hello"), Act(kMacroWalk, 3)}),
              MacroOnScanCode(kF2, {Act(kMacroBow)})};
  // A copy by value, so it cannot follow a change that wrongly reaches the list.
  const std::vector<MacroRecord> before = Macros();
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(Page(w).keyField->Text(), platform::KeyNameOfScanCode(kF1));
  EXPECT_EQ(LineTypes(w), (std::vector<int>{kMacroSay, kMacroWalk, 0}));
  EXPECT_EQ(std::u16string(Lines(w)->Line(0)->argumentText->Text()), u"hello");
  EXPECT_STREQ(Lines(w)->Line(1)->argumentChoice->Text(), "E (bottomright)");
  // Typing into the Say line and ticking Ctrl change only the page's copy.
  ClickAtEnd(Lines(w)->Line(0)->argumentText);
  h.Type("!");
  // The box's position is relative to the window, hence the window's own offset; 2 pixels more lie
  // inside the box.
  h.Click(Page(w).ctrl->x + w->x + 2, Page(w).ctrl->y + w->y + 2);
  // Edits reach the page's macros as they are made; Apply is needed only to carry them on to the
  // list.
  EXPECT_EQ(Page(w).macros[0].actions[0].text, u"hello!");
  EXPECT_TRUE(Page(w).macros[0].ctrl);
  EXPECT_EQ(Macros(), before);
  // Closing drops the changes; a new window starts from the list again.
  w->HandleButtonPress(20);
  // The old window's pointer is replaced here, and Page and Lines must be asked again through the
  // new one.
  w = OpenOnMacros();
  EXPECT_EQ(Page(w).macros, before);
  ClickAtEnd(Lines(w)->Line(0)->argumentText);
  h.Type("?");
  // Apply leaves the window open, which is what lets the typing below go on in the same field.
  w->Apply();
  EXPECT_EQ(Macros()[0].actions[0].text, u"hello?");
  // The list and the page hold their own texts: a later edit reaches only the page.
  h.Type("x");
  EXPECT_EQ(Macros()[0].actions[0].text, u"hello?");
  EXPECT_EQ(Page(w).macros[0].actions[0].text, u"hello?x");
}

TEST_F(MacroEditorTest, ChoosingNoneRemovesALineAndTheLinesBelowMoveUp) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroBow), Act(kMacroWalk, 2), Act(kMacroSalute)})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(LineTypes(w), (std::vector<int>{kMacroBow, kMacroWalk, kMacroSalute, 0}));
  // "(NONE)" takes the action out of the macro instead of storing an action of that id.
  ChooseAction(w, 0, kMacroNoneChoice);
  EXPECT_EQ(LineTypes(w), (std::vector<int>{kMacroWalk, kMacroSalute, 0}));
  EXPECT_EQ(Lines(w)->Line(0)->y, 14);
  // The rows are 26 pixels apart: 14 for the first and 40 for the second.
  EXPECT_EQ(Lines(w)->Line(1)->y, 40);
  EXPECT_TRUE(Lines(w)->Line(1)->visible) << "a line moved inside the list shows";
  // The empty bottom line exists only on screen and never becomes an action of the macro.
  EXPECT_EQ(Page(w).macros[0].actions, (std::vector<MacroAction>{Act(kMacroWalk, 2), Act(kMacroSalute)}));
  // "(NONE)" on the empty bottom line leaves one empty line.
  ChooseAction(w, 2, kMacroNoneChoice);
  EXPECT_EQ(LineTypes(w), (std::vector<int>{kMacroWalk, kMacroSalute, 0}));
  EXPECT_EQ(Page(w).macros[0].actions.size(), 2u);
}

TEST_F(MacroEditorTest, FillingTheBottomLineAddsAnEmptyOneUntilTenLines) {
  // Nine actions and the empty line make the full ten, so the next choice meets the limit.
  std::vector<MacroAction> nine(9, Act(kMacroBow));
  Macros() = {MacroOnScanCode(kF1, nine)};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(Lines(w)->LineCount(), 10);
  EXPECT_FALSE(Lines(w)->Line(2)->visible) << "only two lines fit in the list";
  // This fills the tenth line, the last one there may be, so all ten lines now hold an action.
  ChooseAction(w, 9, kMacroSalute);
  EXPECT_EQ(Lines(w)->LineCount(), 10) << "ten lines: no empty line is added";
  EXPECT_EQ(Page(w).macros[0].actions.size(), 10u);
  // Removing one of ten filled lines brings the empty line back.
  ChooseAction(w, 0, kMacroNoneChoice);
  EXPECT_EQ(Lines(w)->LineCount(), 10);
  // The count stays ten for another reason now: nine actions and one empty line.
  EXPECT_EQ(Lines(w)->Line(9)->ActionType(), 0);
  EXPECT_EQ(Page(w).macros[0].actions.size(), 9u);

  // A shorter macro: filling its empty bottom line adds the next.
  Page(w).macros[0].actions = {Act(kMacroBow)};
  // The actions were changed behind the page's back, so its lines have to be rebuilt before they
  // can be used.
  RefreshMacroPage(*w);
  ASSERT_EQ(LineTypes(w), (std::vector<int>{kMacroBow, 0}));
  ChooseAction(w, 1, kMacroOpen);
  EXPECT_EQ(LineTypes(w), (std::vector<int>{kMacroBow, kMacroOpen, 0}));
  EXPECT_STREQ(Lines(w)->Line(1)->argumentChoice->Text(), "Configuration");
  // Choosing an action stores its default argument at once: Open gets 0, the "Configuration" shown
  // in the field.
  EXPECT_EQ(Page(w).macros[0].actions, (std::vector<MacroAction>{Act(kMacroBow), Act(kMacroOpen, 0)}));
}

TEST_F(MacroEditorTest, ChangingSayToWalkReplacesTheTextByADirectionAtNorthWest) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroSay, 0, u"hail")})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  CMacroCmdGump* line = Lines(w)->Line(0);
  // A line has a text field or a choice field, never both in this test; the change of action must
  // swap one for the other.
  ASSERT_NE(line->argumentText, nullptr);
  ASSERT_EQ(line->argumentChoice, nullptr);
  ChooseAction(w, 0, kMacroWalk);
  // Fetched again, so the checks do not depend on the line being the same object after its
  // argument field was replaced.
  line = Lines(w)->Line(0);
  EXPECT_EQ(line->argumentText, nullptr);
  ASSERT_NE(line->argumentChoice, nullptr);
  EXPECT_STREQ(line->argumentChoice->Text(), "NW (top)");
  // The comparison includes the text, so "hail" must be gone from the action and not merely
  // hidden.
  EXPECT_EQ(Page(w).macros[0].actions, std::vector<MacroAction>{Act(kMacroWalk, 0)});
  // The direction is chosen from its own list, placed under the field and four pixels wider.
  int sx = 4, sy = 4;
  line->argumentChoice->GumpToScreenCoords(sx, sy);
  h.Move(sx, sy);
  h.Press(sx, sy);
  CListBoxControlGump* list = OpenList();
  ASSERT_NE(list, nullptr);
  int fx = 0, fy = 0;
  // Starts from the field's own corner, not the pressed point. The list begins 2 pixels to the
  // left and is 4 wider, so it stands out by 2 on both sides.
  line->argumentChoice->GumpToScreenCoords(fx, fy);
  EXPECT_EQ(list->x, fx - 2);
  EXPECT_EQ(list->y, fy + line->argumentChoice->height + 1);
  EXPECT_EQ(list->width, line->argumentChoice->width + 4);
  EXPECT_EQ(list->count, 8);
  // Choose below needs a closed list, because it presses the field again to open a new one.
  h.Release(sx, sy);  // not over a row: nothing chosen
  Choose(line->argumentChoice, 5);
  EXPECT_STREQ(line->argumentChoice->Text(), "S (bottomleft)");
  EXPECT_EQ(Page(w).macros[0].actions, std::vector<MacroAction>{Act(kMacroWalk, 5)});
}

TEST_F(MacroEditorTest, ALoadedCommandActionShowsItsTextField) {
  // The action list does not offer Command, so a stored macro is the way such a line gets onto the
  // page.
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroCommand, 0, u"where")})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  CMacroCmdGump* line = Lines(w)->Line(0);
  EXPECT_STREQ(line->actionField->Text(), "Command");
  ASSERT_NE(line->argumentText, nullptr);
  EXPECT_EQ(std::u16string(line->argumentText->Text()), u"where");
}

TEST_F(MacroEditorTest, PreviousNextNewAndDeleteWalkTheCopy) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroBow)}), MacroOnScanCode(kF2, {}), MacroOnScanCode(kF3, {})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  MacroPage& p = Page(w);
  PressButton(w, 12);
  EXPECT_EQ(p.current, 0) << "Previous on the first does nothing";
  PressButton(w, 13);
  PressButton(w, 13);
  // The third press is one too many: 0 goes to 1, then 2, and stays there.
  PressButton(w, 13);
  EXPECT_EQ(p.current, 2) << "Next on the last does nothing";
  EXPECT_STREQ(p.keyField->Text(), platform::KeyNameOfScanCode(kF3));
  // Deleting the last makes its predecessor current.
  PressButton(w, 11);
  // Index 2 no longer exists after the deletion, so current has to move back to 1.
  EXPECT_EQ(p.current, 1);
  EXPECT_STREQ(p.keyField->Text(), platform::KeyNameOfScanCode(kF2));
  // Deleting the first makes its successor current.
  PressButton(w, 12);
  PressButton(w, 11);
  // The index stays 0, but F2's macro has moved into that place.
  EXPECT_EQ(p.current, 0);
  EXPECT_STREQ(p.keyField->Text(), platform::KeyNameOfScanCode(kF2));
  // Deleting the only macro leaves none: an empty key field and one empty line whose edits are
  // ignored until New.
  PressButton(w, 11);
  // With no macro, current is -1, and nothing may index the macros with it until New has added
  // one.
  EXPECT_EQ(p.current, -1);
  EXPECT_TRUE(p.macros.empty());
  EXPECT_STREQ(p.keyField->Text(), "");
  EXPECT_EQ(LineTypes(w), std::vector<int>{0});
  // The line can still be operated, but there is no macro to take the action, so it must not
  // create one.
  ChooseAction(w, 0, kMacroBow);
  h.Click(p.shift->x + w->x + 2, p.shift->y + w->y + 2);
  EXPECT_TRUE(p.macros.empty());
  PressButton(w, 10);
  ASSERT_EQ(p.macros.size(), 1u);
  EXPECT_EQ(p.current, 0);
  EXPECT_EQ(p.macros[0], MacroRecord{});
  // The click above may have left its mark in the box; New has to set the box from the new macro's
  // flags.
  EXPECT_FALSE(p.shift->state) << "the box shows the new macro's flag";
  EXPECT_EQ(LineTypes(w), std::vector<int>{0});
}

TEST_F(MacroEditorTest, ACaughtKeyBecomesTheMacrosKeyUnlessItWouldNotReadBack) {
  Macros() = {MacroOnScanCode(kF1, {})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  MacroPage& p = Page(w);
  const int f2Key = platform::KeyOfScanCode(kF2);
  ASSERT_NE(f2Key, 0);
  // The key data holds the scan code from bit 16 up, with other data below it. For F2 that is 60
  // << 16 = 3932160, plus 1 here, and the stored field must be 3932160 again.
  CapturedMacroKey() = {f2Key, int64_t{kF2} << 16 | 1};
  // The caught key is put in place first, because the notification carries only the field and the
  // page reads the key from there.
  w->HandleChildNotify(p.keyField);
  EXPECT_EQ(p.macros[0].virtualKey, f2Key);
  EXPECT_EQ(p.macros[0].scanField, kF2 << 16) << "only the scan code is kept of the key data";
  EXPECT_STREQ(p.keyField->Text(), platform::KeyNameOfScanCode(kF2));
  // A key whose virtual key is not the one its scan code names (it would come back as another)
  // and a key without a scan code are refused.
  for (const CapturedKey& refused : {CapturedKey{f2Key, int64_t{kF3} << 16}, CapturedKey{f2Key, 0}}) {
    CapturedMacroKey() = refused;
    w->HandleChildNotify(p.keyField);
    // A refusal must leave both the macro's key and the shown name as they were, not clear them.
    EXPECT_EQ(p.macros[0].scanField, kF2 << 16);
    EXPECT_STREQ(p.keyField->Text(), platform::KeyNameOfScanCode(kF2));
  }
  // With the platform's names every named key reads back as itself.
  for (int scan = 1; scan < platform::kScanCodeCount; ++scan) {
    const int vk = platform::KeyOfScanCode(scan);
    // Keys without a virtual key or without a name are passed over, since the rule is about named
    // keys.
    if (!vk || !*platform::KeyNameOfScanCode(scan)) continue;
    SCOPED_TRACE(scan);
    EXPECT_TRUE(MacroKeyReadsBack(vk, scan));
  }
}

TEST_F(MacroEditorTest, AKeyWhoseNameTheKeyNameFileGivesAnotherKeyIsRefused) {
  // Line 5 of "keynames.txt" names F2: a saved F2 macro would come back on scan code 5.
  std::string names;
  // The line number, counted from 0, is the scan code: five blank lines, then "F2", then blank
  // lines for the rest.
  for (int i = 0; i < platform::kScanCodeCount; ++i) names += (i == 5 ? "F2" : "") + std::string("\n");
  testenv::WriteTextFile(folder, "keynames.txt", names);
  // Loading comes after the file is written, so that its names are taken in, and before the list
  // is set, so that it cannot replace the test's macro.
  LoadMacros();
  Macros() = {MacroOnScanCode(kF1, {})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  const int f2Key = platform::KeyOfScanCode(kF2), f3Key = platform::KeyOfScanCode(kF3);
  // The name "F2" now leads to scan code 5 instead of 60, so the key would not survive saving and
  // loading.
  EXPECT_FALSE(MacroKeyReadsBack(f2Key, kF2));
  CapturedMacroKey() = {f2Key, int64_t{kF2} << 16};
  w->HandleChildNotify(Page(w).keyField);
  // The refused key leaves F1 in place. F3, whose name the file gives to no other key, is accepted
  // below.
  EXPECT_EQ(Page(w).macros[0].scanField, kF1 << 16);
  CapturedMacroKey() = {f3Key, int64_t{kF3} << 16};
  w->HandleChildNotify(Page(w).keyField);
  EXPECT_EQ(Page(w).macros[0].scanField, kF3 << 16);
}

TEST_F(MacroEditorTest, ApplyStopsARunningMacroBeforeItReplacesTheList) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroDelay, 0, u"50"), Act(kMacroBow)})};
  // The list was filled directly, so the runner is told about it before a macro is started from
  // it.
  MacroListReplaced();
  StartMacro(0);
  // One step carries out the delay, which leaves the macro running but paused with its second
  // action still to come.
  StepMacro();
  ASSERT_TRUE(MacroRun().running);
  ASSERT_TRUE(MacroRun().paused);
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  PressButton(w, 11);  // the running macro is deleted from the copy
  // Deleting touched only the page's copy, so the macro was still running up to here. The runner
  // must let go of it before its record leaves the list.
  w->Apply();
  EXPECT_TRUE(Macros().empty());
  EXPECT_FALSE(MacroRun().running);
  EXPECT_FALSE(MacroRun().paused);
  // Sixty steps, so that a pause that was wrongly kept has the chance to end and go on to the next
  // action.
  for (int i = 0; i < 60; ++i) StepMacro();  // nothing left to run, nothing read out of the list
  EXPECT_FALSE(MacroRun().running);
}

TEST_F(MacroEditorTest, TheListScrollsALineAtATimeAndTheArrowsShowWhereThereIsMore) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroBow), Act(kMacroSalute), Act(kMacroBow)})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  CMacroListGump* list = Lines(w);
  ASSERT_EQ(list->LineCount(), 4);
  // Reads the visibility afresh at each call, one entry for each line from top to bottom.
  auto shown = [list] {
    std::vector<int> v;
    for (const CMacroCmdGump* line : list->Lines()) v.push_back(line->visible);
    return v;
  };
  // Three actions and the empty line make four, of which two fit.
  EXPECT_EQ(shown(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_FALSE(list->upButton->visible);
  EXPECT_TRUE(list->downButton->visible);
  OnMacroListScrollDown(list);
  EXPECT_EQ(shown(), (std::vector<int>{0, 1, 1, 0}));
  EXPECT_TRUE(list->upButton->visible);
  OnMacroListScrollDown(list);
  OnMacroListScrollDown(list);
  EXPECT_EQ(shown(), (std::vector<int>{0, 0, 0, 1})) << "the last line can reach the top row";
  EXPECT_FALSE(list->downButton->visible);
  OnMacroListScrollDown(list);
  EXPECT_EQ(list->Line(3)->y, 14);
  // Three steps lead back to the top; the other two check that scrolling stops there.
  for (int i = 0; i < 5; ++i) OnMacroListScrollUp(list);
  EXPECT_EQ(shown(), (std::vector<int>{1, 1, 0, 0}));
  EXPECT_FALSE(list->upButton->visible);
  EXPECT_EQ(list->Line(0)->y, 14);
  // The lines are drawn inside the list, over the window.
  h.Frame();
}

TEST_F(MacroEditorTest, TheRightButtonOnALineClosesTheWindowAndStoresNothing) {
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroBow)})};
  const std::vector<MacroRecord> before = Macros();
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  // A new macro in the page's copy gives the window an unapplied change to throw away.
  PressButton(w, 10);
  int sx = 2, sy = 2;
  Lines(w)->Line(0)->GumpToScreenCoords(sx, sy);
  h.RPress(sx, sy);
  h.RRelease(sx, sy);
  // The window is looked for in the gump list, not through its pointer, which cannot be used once
  // the window has closed.
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_FALSE(g->IsOptionsGump());
  EXPECT_EQ(Macros(), before);
}

// The tab as the player sees it, kept in the build folder's "artifacts/options" for people to look
// at: the shown lines' fields are drawn at their places inside the list, a line scrolled out of it
// is not, and an open drop-down lies under its field.
TEST_F(MacroEditorTest, TheTabDrawsItsShownLinesAndAnOpenDropDown) {
  // Three actions, but only two lines fit: the Say and skill lines are drawn, and the third lies
  // below the list.
  Macros() = {MacroOnScanCode(kF1, {Act(kMacroSay, 0, u"Vendor buy"), Act(kMacroUseSkill, 2), Act(kMacroBow)})};
  OptionsGump* w = OpenOnMacros();
  ASSERT_NE(w, nullptr);
  const uint16_t corner = gumpsvc::Get().gumpPixel(2445, 1, 1);
  // A zero pixel would prove nothing, since an area where nothing was drawn could match it.
  ASSERT_NE(corner, 0) << "the sample's action field has no border pixel";
  // Gives the screen point of the field's pixel (1, 1), the same one that was read from the art
  // above.
  auto fieldCorner = [](const CMacroCmdGump* line) {
    int sx = 1, sy = 1;
    line->actionField->GumpToScreenCoords(sx, sy);
    return std::pair<int, int>{sx, sy};
  };
  h.Frame();
  const auto [x0, y0] = fieldCorner(Lines(w)->Line(0));
  const auto [x2, y2] = fieldCorner(Lines(w)->Line(2));
  EXPECT_EQ(h.Presented(x0, y0), corner);
  EXPECT_NE(h.Presented(x2, y2), corner) << "a line below the list's bottom is drawn";
  int sx = 6, sy = 6;
  Lines(w)->Line(1)->argumentChoice->GumpToScreenCoords(sx, sy);
  h.Move(sx, sy);
  // The button stays down while the frame is drawn, because letting go would close the list; the
  // release follows after the picture is written.
  h.Press(sx, sy);
  ASSERT_NE(OpenList(), nullptr);
  std::vector<uint16_t> rgb;
  // Widens 5-5-5 pixels to 5-6-5: red and green move up one bit, green's top bit is repeated as
  // its new lowest bit, and blue stays. White 0x7FFF gives 0xFFC0, 0x20 and 0x1F, together 0xFFFF.
  for (uint16_t p : h.Frame()) rgb.push_back(static_cast<uint16_t>((p & 0x7FE0) << 1 | (p & 0x0200) >> 4 | (p & 0x1F)));
  const std::string artifacts = testenv::BinaryDir() + "/artifacts/options";
  std::filesystem::create_directories(artifacts);
  EXPECT_TRUE(testenv::WriteScreenshotPng(artifacts + "/macro-tab.png", gumpsvc::Get().backBuffer().width,
                                          gumpsvc::Get().backBuffer().height, rgb));
  h.Release(sx, sy);
}

}  // namespace
