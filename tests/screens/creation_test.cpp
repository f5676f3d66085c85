// Character creation on the screen harness, from the character selection's New to the creation
// request on the wire: the profession levels, Next's refusals, the appearance page's sex rules and
// name checks, the random and the chosen city, and the bytes of 0x00 with the "ks.cfg" lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/language_manager.h"
#include "core/random.h"
#include "gump/chat_scroll_bar.h"
#include "gump/gump_manager.h"
#include "gump/html_box.h"
#include "gump/input_control_gump.h"
#include "gump/list_box_gump.h"
#include "gump/waiting_gump.h"
#include "net/login_info.h"
#include "screens/char_creation_gump.h"
#include "screens/city_map_gump.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/profession_gump.h"
#include "tests/render/golden_png.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/test_env.h"
#include "windows/hue_gump.h"
#include "tests/support/program_folder.h"
#include "tests/support/screenshot_png.h"
#include "tools/sampledata/lib/creation_files.h"
#include "tools/sampledata/lib/language_writers.h"
#include "world/skill_names.h"

namespace {

using screentest::ScreenTest;

// Walks the creation pages as a player would: a character selection leads to the profession page,
// that to the appearance page, and that to the city map and the request. The pages are reached
// through the pointers in LoginScreens(), the choices gather in TheLoginInfo(), and SentPackets()
// shows what went out. SetUp writes the profession and text files and fills the skill names and
// cities, so a test that needs other files must write them before NewCharacterFrom. Tests either
// click on the screen or call a page's handlers directly, and then read the page's fields, the
// gump list or the packet bytes.
class CreationTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Set before any selection exists, because NewCharacterFrom takes its page from
    // LoginScreens().professionPage after New is pressed.
    LoginScreenServices().openProfessionPage = &OpenProfessionPage;
    WriteProfessions(sampledata::SampleProfessionFile());
    WriteTexts(sampledata::SampleProfessionTexts());
    std::vector<SkillName> names;
    // Skill100 to Skill148 all have the same length, so ordering them by name or by index gives
    // the same rows. Row numbers in the tests therefore stay predictable; index 47 is renamed just
    // below.
    for (int i = 0; i < 49; ++i) names.push_back({1, "Skill" + std::to_string(100 + i)});
    names[47].name = "Stealth";
    SetSkillNames(names);
    LoginInfo& info = TheLoginInfo();
    info.locationCount = kCityCount;
    // City i gets the number 20 + i, so a position in the table can't be mistaken for the number
    // that goes on the wire: position 1 must be sent as 21.
    for (int i = 0; i < kCityCount; ++i) info.locations[i] = {true, static_cast<uint8_t>(20 + i), "City: Area"};
    Connect();
    random_generator::ResetForTests();
  }
  // AdvancedCharacter(), the language sections and the skill names outlive a single test, so they
  // are put back here before the base class takes down the rest.
  void TearDown() override {
    AdvancedCharacter() = false;
    LanguageManager::ResetForTests();
    skill_names::ResetForTests();
    ScreenTest::TearDown();
  }
  // Replaces the whole file in the test's folder. A page already open is not told about it, so
  // call this before NewCharacterFrom.
  void WriteProfessions(const std::string& text) { testenv::WriteTextFile(folder, "prof.txt", text); }
  // The "professn" section (and the sample's "citytext"), read afresh.
  void WriteTexts(const std::vector<std::u16string>& professionTexts) {
    // Both sections are written on each call, so a test that changes only the profession texts
    // still finds the city descriptions.
    for (const auto& [name, strings] : {std::pair{"professn", professionTexts},
                                        std::pair{"citytext", sampledata::SampleCityTexts()}}) {
      sampledata::SectionContent c;
      c.name = name;
      c.strings = strings;
      const std::vector<uint8_t> bytes = sampledata::BuildLanguageSection(c);
      // Built from the iterator pair, not from a C string, because the section is binary and a
      // zero byte in it must not cut the file short.
      testenv::WriteTextFile(folder, std::string(name) + ".enu", std::string(bytes.begin(), bytes.end()));
    }
    // The reset has to come before startup, so that the manager loads the files just written
    // instead of keeping what it held from an earlier call.
    LanguageManager::ResetForTests();
    LanguageManager::startup();
  }

  // The character selection with characters at the given list keys, and its New pressed.
  ProfessionGump* NewCharacterFrom(std::vector<int> keys) {
    auto* selection = new CLoginGump;
    for (int key : keys) selection->AddCharacter(("Hero" + std::to_string(key)).c_str(), key);
    ShowCharacterSelection(selection);
    if (!keys.empty()) selection->NewCharacter();
    return static_cast<ProfessionGump*>(LoginScreens().professionPage);
  }
  // A missing button fails the test here, but the assertion leaves only this helper and the caller
  // runs on. The button's own position is used with no parent offset added, so the helper fits a
  // page that lies at the screen's origin.
  void Press(ProfessionButton* b) {
    ASSERT_NE(b, nullptr);
    Click(b->x + 20, b->y + 20);
  }
  // A negative record marks the advanced choice, which has no entry in professions, so the sign is
  // tested before the index is used. The first match wins, and a level without such a button gives
  // null, which Press reports.
  static ProfessionButton* ButtonOf(ProfessionGump* page, const char* name) {
    for (ProfessionButton* b : page->buttons)
      if (b->record >= 0 ? page->professions[static_cast<std::size_t>(b->record)].name == name : std::string(name) == "")
        return b;
    return nullptr;
  }
  // Keeps the order of page->buttons, so comparing the result checks the order of the choices as
  // well as their names.
  static std::vector<std::string> ButtonNames(ProfessionGump* page) {
    std::vector<std::string> out;
    for (ProfessionButton* b : page->buttons)
      out.push_back(b->record >= 0 ? page->professions[static_cast<std::size_t>(b->record)].name : "advanced");
    return out;
  }
  // Searches from the head of the gump list, so with several messages open the first one found
  // there is reported.
  static std::string MessageBoxText() {
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (g->IsWaitingGump()) return static_cast<CWaitingGump*>(g)->Text();
    return "";
  }
  // Null while the page has not been made, which tests use to see whether Next went on. The cast
  // is unchecked and relies on the pointer holding this kind of page.
  static CCharCreationGump* Appearance() { return static_cast<CCharCreationGump*>(LoginScreens().appearancePage); }
  static CEldmereMapGump* Map() { return static_cast<CEldmereMapGump*>(LoginScreens().cityMap); }
  // The advanced choice with three skills taken from the list's rows.
  void Advanced(ProfessionGump* page, std::vector<int> rows) {
    Press(ButtonOf(page, ""));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // Names the skill field first, ids 7, 8 and 9 for the three choices; the list's notice two
      // lines on then fills that field. In the other order the row would go to the field named
      // before.
      page->OnChange(7 + static_cast<int>(i));
      page->skillList->chosenRow = rows[i];
      page->OnChange(ProfessionGump::kSkillListId);
    }
  }
  // The creation request that went out, or an empty packet.
  Bytes CreationRequest() {
    for (const Bytes& p : SentPackets())
      if (p[0] == 0x00) return p;
    return {};
  }
  // High byte first: a hue of 1003 arrives as 3 and 235, and 3 * 256 + 235 gives 1003 back.
  static int U16(const Bytes& p, std::size_t at) { return p[at] << 8 | p[at + 1]; }
};

TEST_F(CreationTest, TheLevelsOfTheProfessionTreeAndAReadyMadeProfessionGoingOnAtOnce) {
  ProfessionGump* page = NewCharacterFrom({0});
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(CGumpManager::Head(), page);
  EXPECT_EQ(ButtonNames(page), (std::vector<std::string>{"crafts", "warrior", "mage", "advanced"}));
  // The advanced choice is placed like a fourth profession, one 79 pixel step below the third: 100
  // + 237 = 337.
  EXPECT_EQ(page->buttons[3]->y, 100 + 3 * 79);
  Press(ButtonOf(page, "crafts"));
  EXPECT_EQ(ButtonNames(page), (std::vector<std::string>{"smith", "tailor"}));
  EXPECT_EQ(MessageBoxText(), "") << "a category does not run Next";
  EXPECT_TRUE(page->visible);
  // Going up rebuilds the top level's buttons, so the pointers found before are not reused and
  // "crafts" is looked up again for the next press.
  page->OnChange(ProfessionGump::kUpId);
  EXPECT_EQ(ButtonNames(page), (std::vector<std::string>{"crafts", "warrior", "mage", "advanced"}));
  Press(ButtonOf(page, "crafts"));
  Press(ButtonOf(page, "smith"));
  // Pressing a ready-made profession runs Next by itself. The profession page is hidden but still
  // exists, which is why its visible flag can be read here.
  EXPECT_FALSE(page->visible);
  ASSERT_NE(Appearance(), nullptr);
  EXPECT_TRUE(Appearance()->visible);
  const NewCharacter& c = TheLoginInfo().creation;
  // The values come from the sample file's record for the smith and must be stored by the time the
  // appearance page opens, since no later step of this test sets them.
  EXPECT_EQ(c.strength, 50);
  EXPECT_EQ(c.dexterity, 20);
  EXPECT_EQ(c.intelligence, 10);
  EXPECT_EQ(c.skill[0], 7);
  EXPECT_EQ(c.skill[1], 45);
  EXPECT_EQ(c.skill[2], 4);
  EXPECT_EQ(c.skillValue[0], 50);
  EXPECT_EQ(TheLoginInfo().professionChoice, 1);
  EXPECT_FALSE(AdvancedCharacter());
}

TEST_F(CreationTest, NextRefusesSkillsNotChosenRepeatedOrUnknown) {
  struct Case {
    const char* what;
    std::vector<int> rows;  // -1: a row left unchosen
    bool goesOn;
  };
  const Case cases[] = {
      {"none chosen", {}, false},
      {"two chosen", {0, 1}, false},
      {"one twice", {0, 1, 0}, false},
      {"three different", {0, 1, 2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the message box and the page pointers of the previous case; a leftover box or
    // appearance page would otherwise answer for the current one.
    CGumpManager::CloseAllGumps();
    login_screens::ResetForTests();
    ProfessionGump* page = NewCharacterFrom({0});
    Advanced(page, c.rows);
    EXPECT_TRUE(AdvancedCharacter());
    // The advanced choice waits for Next, unlike a ready-made profession, so the test has to call
    // it.
    OnProfessionNext(page);
    // Comparing two truths checks both directions: the message must appear when the skills are
    // refused and must be absent when they pass.
    EXPECT_EQ(MessageBoxText() == "You must have three unique skills chosen!", !c.goesOn);
    EXPECT_EQ(Appearance() != nullptr, c.goesOn);
  }
  // A ready-made profession with an unknown skill, and one with only two, stay too.
  for (const char* skills : {"Skill Magery 40\nSkill Juggling 30\nSkill Tactics 30\n", "Skill Magery 50\nSkill Tactics 50\n"}) {
    SCOPED_TRACE(skills);
    CGumpManager::CloseAllGumps();
    login_screens::ResetForTests();
    // Written after the reset and before the new selection, so the page that opens reads this
    // record. Its stats add up to 80, as the smith's do, which leaves the skills as the odd part.
    WriteProfessions(std::string("Begin\nName odd\nTopLevel true\n") + skills + "Stat Str 40\nStat Dex 30\nStat Int 10\nEnd\n");
    ProfessionGump* page = NewCharacterFrom({0});
    // The press alone brings the message, because a ready-made profession runs Next itself.
    Press(ButtonOf(page, "odd"));
    EXPECT_EQ(MessageBoxText(), "You must have three unique skills chosen!");
    EXPECT_EQ(Appearance(), nullptr);
  }
}

TEST_F(CreationTest, TheSkillListLeavesOutStealthAndTheSlidersKeepTheirTotals) {
  ProfessionGump* page = NewCharacterFrom({0});
  Advanced(page, {});
  for (int32_t skill : page->skillList->rowSkills) EXPECT_NE(skill, 47) << "stealth is not offered";
  // SetUp gives 49 names; without Stealth 48 rows remain.
  EXPECT_EQ(page->skillList->count, 48);
  CSliderGump* strength = page->statSliders[0];
  // Writing the value does not tell the page anything, so the listener is called by hand, as a
  // dragged slider would do.
  strength->value = 40;
  strength->listener->OnChange(strength->listenerArgument);
  // The three stats share 80 points: with strength at 40 the remaining 40 are split into 20 and
  // 20.
  EXPECT_EQ(page->statSliders[1]->value, 20);
  EXPECT_EQ(page->statSliders[2]->value, 20);
  // 20 * 96 / 60 is 32. The knob must follow a value that another slider's change has set, not
  // only one dragged by the player.
  EXPECT_EQ(page->statSliders[2]->knob->x, 20 * 96 / 60);
  EXPECT_EQ(TheLoginInfo().creation.dexterity, 20) << "the choices are stored at every change";
}

TEST_F(CreationTest, TheSexDecidesTheHairStylesTheBeardAndTheTrousersPanel) {
  ProfessionGump* page = NewCharacterFrom({0});
  Press(ButtonOf(page, "warrior"));
  CCharCreationGump* a = Appearance();
  ASSERT_NE(a, nullptr);
  // Opens a field's drop-down list with a click, reads its number of rows and deletes the list
  // again, so that it does not lie over the next click. Returns -1 when no list came to the front,
  // which matches none of the expected counts.
  auto listRows = [&](CGump* field) {
    Click(field->x + 60, field->y + 12);
    CGump* head = CGumpManager::Head();
    if (!head || std::string(head->debugName) != "FramedListBox gump") return -1;
    auto* list = static_cast<CListBoxControlGump*>(head);
    const int rows = list->count;
    delete list;
    return rows;
  };
  EXPECT_EQ(listRows(a->hairField), 10);
  a->ToggleSex();
  EXPECT_EQ(listRows(a->hairField), 11);
  EXPECT_TRUE(a->panels[CCharCreationGump::kSkirtPanel]->visible);
  EXPECT_FALSE(a->panels[CCharCreationGump::kPantsPanel]->visible);
  EXPECT_FALSE(a->facialHairField->visible);
  // Row 10 is the last of the female list's eleven rows and lies past the male list's ten, 0 to 9.
  // That makes it the style that can't survive the change back to a male figure.
  a->hairField->editor.number = 10;  // "Buns"
  // The editor's number alone changes nothing on the figure; the page looks up the hair item when
  // the field notifies it.
  a->HandleChildNotify(a->hairField);
  EXPECT_EQ(a->hairItem, 8262);
  a->facialHairStyle = 2;
  a->facialHairItem = 8254;
  a->ToggleSex();
  EXPECT_EQ(a->hairStyle, 0) << "Buns on a male figure become NONE";
  EXPECT_EQ(a->hairItem, 0);
  EXPECT_TRUE(a->panels[CCharCreationGump::kPantsPanel]->visible);
  // Both trousers panels open the one trousers picker.
  for (int panel : {CCharCreationGump::kPantsPanel, CCharCreationGump::kSkirtPanel}) {
    // Hidden again before each panel, so the second panel can't pass on a picker that the first
    // one left open.
    a->pickers[CCharCreationGump::kTrousers]->visible = 0;
    a->HandleChildNotify(a->panels[static_cast<std::size_t>(panel)]);
    EXPECT_TRUE(a->pickers[CCharCreationGump::kTrousers]->visible);
  }
}

TEST_F(CreationTest, ANameNeedsTwoCharactersAndMustPassTheNameRules) {
  ProfessionGump* page = NewCharacterFrom({0});
  Press(ButtonOf(page, "warrior"));
  CCharCreationGump* a = Appearance();
  struct Case {
    const char* name;
    const char* message;
  };
  // Lengths 0 and 1 lie below the limit and the name at the end of the test has exactly 2, so both
  // sides of the boundary are covered. "Lord Al" is long enough and fails on its content alone.
  const Case cases[] = {{"", "Your character name is too short."},
                        {"A", "Your character name is too short."},
                        {"Lord Al", "Unacceptable name."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->nameField->SetText(c.name);
    OnCharCreationNext(a);
    EXPECT_EQ(MessageBoxText(), c.message);
    // The page is hidden while the message is open, so it can't be used behind it.
    EXPECT_FALSE(a->visible);
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (g->IsWaitingGump()) {
        // The loop ends right after Close, because closing may take the gump out of the list and
        // its next pointer must not be read afterwards.
        static_cast<CWaitingGump*>(g)->Close();  // its OK button
        break;
      }
    EXPECT_TRUE(a->visible) << "the page comes back when the message is closed";
    EXPECT_EQ(CreationRequest(), Bytes{});
  }
  // The same page goes on after three refusals, so a refused name must leave nothing behind that
  // blocks a good one.
  a->nameField->SetText("Al");
  OnCharCreationNext(a);
  EXPECT_FALSE(CreationRequest().empty()) << "two characters pass";
}

// The creation request's bytes: a ready-made profession takes a random city at once; a female
// figure sends facial hair 0; the hues go out as the grids' entries + 1; the new slot is the lowest
// list key no character holds.
TEST_F(CreationTest, TheCreationRequestCarriesEveryChoice) {
  // Keys 0 and 2 leave a gap, so the new character must get slot 1. A count of the characters
  // would give 2 and a search past the highest key 3.
  ProfessionGump* page = NewCharacterFrom({0, 2});
  Press(ButtonOf(page, "warrior"));
  CCharCreationGump* a = Appearance();
  a->nameField->SetText("Mirela");
  a->ToggleSex();
  // Set after the change of sex, so a beard is really present on the page and the 0 at byte 86
  // shows that the request leaves it out.
  a->facialHairItem = 8254;
  // In the order skin, hair, beard, shirt, trousers. The five values differ, so two swapped hues
  // would show: 1002 goes out as 1003, and 402 as 403.
  a->hues = {1002, 1105, 1110, 206, 402};
  SeedRandom(12345);
  // Works out the expected city by making the same single draw from the same seed. This holds only
  // while the city is the first number drawn after Next is called.
  const int city = [] {
    SeedRandom(12345);
    return RandomInt(kCityCount);
  }();
  // Seeded again because working out the expected city used up a number.
  SeedRandom(12345);
  OnCharCreationNext(a);
  ASSERT_NE(Map(), nullptr);
  EXPECT_EQ(Map()->selected, city);
  // The map object exists and holds the selection, but it must not be in the list of shown gumps.
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_NE(g, Map()) << "the random city's map is not shown";
  const Bytes p = CreationRequest();
  // An assertion, because the checks below index up to byte 103 and a shorter packet would be read
  // past its end.
  ASSERT_EQ(p.size(), 104u);
  // The name starts at byte 10 and is read up to its terminating zero, so this also checks that it
  // is terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&p[10])), "Mirela");
  struct Field {
    const char* what;
    std::size_t at;
    int size;
    int value;
  };
  const Field fields[] = {
      {"female", 70, 1, 1},         {"strength", 71, 1, 45},     {"dexterity", 72, 1, 25},
      {"intelligence", 73, 1, 10},  {"skill 1", 74, 1, 40},      {"value 1", 75, 1, 40},
      {"skill 2", 76, 1, 27},       {"skill 3", 78, 1, 5},       {"skin hue", 80, 2, 1003},
      {"hair style", 82, 2, 8251},  {"hair hue", 84, 2, 1106},   {"facial hair", 86, 2, 0},
      {"beard hue", 88, 2, 1111},   {"city", 91, 1, 20 + city},  {"slot", 95, 1, 1},
      {"shirt hue", 100, 2, 207},   {"trousers hue", 102, 2, 403}, {"profession code", 54, 1, 2},
  };
  for (const Field& f : fields) EXPECT_EQ(f.size == 1 ? p[f.at] : U16(p, f.at), f.value) << f.what;
  EXPECT_NE(ReadConfig().find("PlayerName=Mirela\r\n"), std::string::npos);
  EXPECT_NE(ReadConfig().find("DefaultChar=1\r\n"), std::string::npos);
  // The new slot also indexes the speech hues, the emote hues and the character names, so entry 1
  // is checked in each of the three.
  EXPECT_EQ(CApp::Instance().speechHues[1], 549);
  EXPECT_EQ(CApp::Instance().emoteHues[1], 90);
  EXPECT_STREQ(TheLoginInfo().characters[1].name, "Mirela");
}

TEST_F(CreationTest, WithFiveCharactersNoSlotIsLeftAndNothingIsSent) {
  ProfessionGump* page = NewCharacterFrom({0});
  Press(ButtonOf(page, "warrior"));
  // Added after the appearance page is already open, so keys 0 to 4 become full during creation.
  // The refusal shows that the free slot is looked up when Next is pressed.
  for (int key : {1, 2, 3, 4}) LoginScreens().characterSelection->AddCharacter(("More" + std::to_string(key)).c_str(), key);
  Appearance()->nameField->SetText("Sixth");
  OnCharCreationNext(Appearance());
  EXPECT_EQ(MessageBoxText(), "You already have 5 characters.");
  EXPECT_EQ(CreationRequest(), Bytes{});
}

TEST_F(CreationTest, TheCityMapOfAnAdvancedCharacterTakesClicksAndATimedDoubleClick) {
  ProfessionGump* page = NewCharacterFrom({0});
  Advanced(page, {0, 1, 2});
  OnProfessionNext(page);
  Appearance()->nameField->SetText("Mirela");
  OnCharCreationNext(Appearance());
  CEldmereMapGump* map = Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(CGumpManager::Head(), map);
  // An advanced character is shown the map with position 2 already selected, and no request goes
  // out until the player confirms.
  EXPECT_EQ(map->selected, 2) << "Haldor";
  EXPECT_NE(map->descriptionBox, nullptr);
  const CityPlace& ferrin = kCityTable[1];
  // A few pixels beside the table's position still count as a click on the city.
  Click(ferrin.x + 4, ferrin.y - 2);
  EXPECT_EQ(map->selected, 1);
  h.Tick(600);  // longer than the double-click time: the next click is a first one
  Click(600, 300);
  h.Tick(600);
  Click(600, 300);
  EXPECT_EQ(CreationRequest(), Bytes{}) << "two clicks apart are no double click";
  // Separates the pair below from the click before it; without the pause the first click of the
  // pair could already complete a double click.
  h.Tick(600);
  Click(600, 300);
  Click(600, 300);
  const Bytes p = CreationRequest();
  ASSERT_EQ(p.size(), 104u) << "a double click on empty ground confirms the selected city";
  // Position 1 in the table, sent as the number 20 + 1 from SetUp.
  EXPECT_EQ(p[91], 21);
  // A position the server's list does not reach goes out as 255.
  EXPECT_EQ(StartingCityNumber(kCityCount), 255);
  // With an empty list even position 0 is out of reach. Changed at the end, because the request
  // above needed the full list.
  TheLoginInfo().locationCount = 0;
  EXPECT_EQ(StartingCityNumber(0), 255);
}

TEST(CityTextTest, EachCityTakesTheEntriesAfterItsMarker) {
  // The markers stand at 1, 4 and 6. City 0 takes entries 2 and 3, joined by an empty line, city 1
  // takes entry 5, and city 2 has nothing after its marker. The lower case marker at 4 counts like
  // the others, and what stands before the first one is ignored.
  const std::vector<std::u16string> e = {u"unused", u".END", u"a1", u"a2", u".end", u"b1", u".END"};
  // Null past the last entry is what ends the search, for city 2 at the end of the table and for
  // city 9, whose marker does not exist.
  auto entry = [&](int32_t n) -> const char16_t* {
    return n < static_cast<int32_t>(e.size()) ? e[static_cast<std::size_t>(n)].c_str() : nullptr;
  };
  EXPECT_EQ(GetCityText(0, entry), u"a1\n\na2");
  EXPECT_EQ(GetCityText(1, entry), u"b1");
  EXPECT_EQ(GetCityText(2, entry), u"");
  EXPECT_EQ(GetCityText(9, entry), u"");
  const int32_t keys[] = {0, 2};
  EXPECT_EQ(FreeCharacterSlot(keys, 2), 1);
  // In falling order, so the result can't depend on sorted keys. With 0 to 4 all taken the answer
  // is -1.
  const int32_t full[] = {4, 3, 2, 1, 0};
  EXPECT_EQ(FreeCharacterSlot(full, 5), -1);
}

}  // namespace

namespace {

// A colour panel shows its grid; a press on a cell gives the page that entry (drawn on the preview
// and sent as the entry + 1) and hides the grid.
TEST_F(CreationTest, AColourPanelShowsItsGridAndACellBecomesThePagesHue) {
  ProfessionGump* page = NewCharacterFrom({0});
  Press(ButtonOf(page, "warrior"));
  CCharCreationGump* a = Appearance();
  CGump* skin = a->pickers[CCharCreationGump::kSkin];
  EXPECT_FALSE(skin->visible);
  EXPECT_EQ(a->hues[CCharCreationGump::kSkin], 1001) << "row 0, column 0 of the skin grid";
  Click(a->panels[CCharCreationGump::kSkinPanel]->x + 60, a->panels[CCharCreationGump::kSkinPanel]->y + 20);
  ASSERT_TRUE(skin->visible);
  auto* grid = static_cast<CHueControlGump*>(skin);
  // Column 2 and row 3, one pixel inside the cell's corner, so the press does not fall on a
  // border. Different numbers for row and column reveal a swap of the two.
  Click(skin->x + grid->leftOffset + grid->cellWidth * 2 + 1, skin->y + grid->topOffset + grid->cellHeight * 3 + 1);
  EXPECT_FALSE(skin->visible);
  EXPECT_EQ(a->hues[CCharCreationGump::kSkin], grid->CellEntry(3, 2));
  // The entries run down the columns, eight to each: row 3 adds 3 and column 2 adds 16, which
  // gives 1020.
  EXPECT_EQ(a->hues[CCharCreationGump::kSkin], 1001 + 3 + 8 * 2);
}

}  // namespace

namespace {

// The dressed preview, the swatches and the frames of the appearance page's picture, for a female
// figure with long hair in chosen hues (KESTRA_UPDATE_GOLDENS=1 rewrites the golden, on purpose only).
TEST_F(CreationTest, TheAppearancePagesPictureMatchesItsGolden) {
  ProfessionGump* page = NewCharacterFrom({0});
  Press(ButtonOf(page, "warrior"));
  CCharCreationGump* a = Appearance();
  a->ToggleSex();
  a->hairField->editor.number = 2;  // "Long"
  a->HandleChildNotify(a->hairField);
  // Written straight into the page, past the pickers, so Redraw is needed before the bitmap shows
  // them.
  a->hues = {1010, 1120, 1101, 350, 220};
  a->Redraw();
  const FrameBitmap* b = a->CurrentBitmap();
  // Copies width * height pixels in one piece, which relies on the rows following each other
  // without padding.
  golden::Image image{b->width, b->height, std::vector<uint16_t>(b->pixels, b->pixels + b->width * b->height)};
  const std::string path = testenv::SourceDir() + "/tests/screens/golden/appearance_preview.png";
  // The picture just drawn gets a path in a scratch folder, apart from the golden in the source
  // tree.
  const std::string drawn = testenv::MakeScratchFolder("golden") + "/appearance_preview.png";
  EXPECT_EQ(golden::CompareWithGolden(path, image, drawn), "");
}

}  // namespace

namespace {

// Everything a description box shows, its runs joined.
std::u16string ShownText(const HTMLBox* box) {
  std::u16string out;
  if (box && box->Document())
    for (const HtmlRun& run : box->Document()->runs) out += run.text;
  return out;
}
// The presented pixels inside a box's text area.
std::vector<uint16_t> TextAreaPixels(gumptest::Harness& h, const HTMLBox* box) {
  const std::vector<uint16_t>& screen = h.Frame();
  const int stride = gumpsvc::Get().backBuffer().width;
  std::vector<uint16_t> out;
  const ScreenRect& c = box->Content();
  for (int y = c.top; y < c.bottom; ++y)
    for (int x = c.left; x < c.right; ++x) {
      // Copies, because GumpToScreenCoords changes its arguments in place and the loop still needs
      // x and y.
      int sx = x, sy = y;
      box->GumpToScreenCoords(sx, sy);
      out.push_back(screen[static_cast<std::size_t>(sy) * stride + sx]);
    }
  return out;
}
// Presses and releases the middle of a child gump.
void ClickMiddle(gumptest::Harness& h, CGump* g) {
  int sx = g->width / 2, sy = g->height / 2;
  g->GumpToScreenCoords(sx, sy);
  h.Move(sx, sy);
  h.Press(sx, sy);
  h.Release(sx, sy);
}

// The description beside the choices as the player sees it: a read-only box in its frame on the
// page, its markup taken as markup, a text longer than the box scrolled by the bar's arrow, the
// advanced choice's text and the city map's description of the city clicked in its place. The
// page is kept in the build folder's "artifacts/creation" for people to look at.
TEST_F(CreationTest, TheDescriptionBoxShowsItsMarkupAndScrollsALongText) {
  std::vector<std::u16string> texts = sampledata::SampleProfessionTexts();
  std::u16string general = u"<B>Welcome</B> to Eldmere.";
  for (int i = 1; i <= 30; ++i) general += u"\nLine " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u" of the welcome.";
  texts[7] = general;  // the general text, after the six titles and the empty entry
  WriteTexts(texts);
  ProfessionGump* page = NewCharacterFrom({0});
  HTMLBox* box = page->descriptionBox;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parent, page);
  EXPECT_EQ((std::vector<int>{box->x, box->y, box->width, box->height}), (std::vector<int>{120, 137, 219, 214}));
  // Searching backwards from position 0 can match only there, so this tests how the text begins.
  EXPECT_EQ(ShownText(box).rfind(u"Welcome to Eldmere.\nLine B of the welcome.", 0), 0u) << "the bold tag is markup, not text";
  EXPECT_TRUE(std::any_of(box->Document()->runs.begin(), box->Document()->runs.end(),
                          [](const HtmlRun& r) { return r.text == u"Welcome" && (r.style & 0xB90) != 0; }));
  ASSERT_GT(box->range, 1) << "thirty lines are taller than the box";

  // Kept as the reference for the top position: scrolling down must differ from it and scrolling
  // back must match it exactly.
  const std::vector<uint16_t> top = TextAreaPixels(h, box);
  EXPECT_GT(std::count(top.begin(), top.end(), uint16_t{0x7BDE}), 50) << "the text is drawn in light grey";
  {
    const std::vector<uint16_t>& screen = h.Frame();
    std::vector<uint16_t> rgb;
    // Widens 5 bits of green to 6 for the picture file: red and green move up one bit, the top bit
    // of green is repeated in the gap at bit 5, and blue stays. The text's 0x7BDE becomes 0xF7BE.
    for (uint16_t p : screen) rgb.push_back(static_cast<uint16_t>((p & 0x7FE0) << 1 | (p & 0x0200) >> 4 | (p & 0x1F)));
    const std::string artifacts = testenv::BinaryDir() + "/artifacts/creation";
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(testenv::WriteScreenshotPng(artifacts + "/profession-description.png", gumpsvc::Get().backBuffer().width,
                                            gumpsvc::Get().backBuffer().height, rgb));
  }
  ASSERT_NE(box->ScrollBar(), nullptr);
  ClickMiddle(h, box->ScrollBar()->down);
  EXPECT_EQ(box->position, HTMLBox::kScrollLine);
  EXPECT_NE(TextAreaPixels(h, box), top) << "the text moved up a line";
  ClickMiddle(h, box->ScrollBar()->up);
  EXPECT_EQ(box->position, 0);
  EXPECT_EQ(TextAreaPixels(h, box), top);

  // A press on the text takes no focus and puts no caret: nothing can be typed into it.
  ClickMiddle(h, box);
  EXPECT_NE(CGumpManager::Focus(), box);
  EXPECT_EQ(box->caret, -1);

  Advanced(page, {0, 1, 2});
  // Read from the page again, because the advanced choice may have put a new box in place of the
  // one held in the local pointer.
  ASSERT_NE(page->descriptionBox, nullptr);
  EXPECT_EQ(ShownText(page->descriptionBox), u"Advanced\nSet the three statistics and choose three skills yourself.");
  int boxes = 0;
  // Adds one for each child that is the current box, so 1 means it is linked into the page exactly
  // once.
  for (CGump* c = page->firstChild; c; c = c->next) boxes += c == page->descriptionBox;
  EXPECT_EQ(boxes, 1);

  // The city map of the advanced character: Haldor's text, then Ferrin's in a new box.
  OnProfessionNext(page);
  Appearance()->nameField->SetText("Mirela");
  OnCharCreationNext(Appearance());
  CEldmereMapGump* map = Map();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->descriptionBox, nullptr);
  EXPECT_EQ((std::vector<int>{map->descriptionBox->x, map->descriptionBox->y, map->descriptionBox->width,
                              map->descriptionBox->height}),
            (std::vector<int>{452, 60, 173, 367}));
  EXPECT_EQ(ShownText(map->descriptionBox), u"Haldor stands at the crossroads of the kingdom.\n\nEvery road passes its market.");
  Click(kCityTable[1].x + 4, kCityTable[1].y - 2);
  // The box is taken from the map afresh, since the click replaced the one that showed the first
  // city.
  EXPECT_EQ(ShownText(map->descriptionBox), u"Ferrin is a harbour of fishing boats and salt.");
  const std::vector<uint16_t> ferrin = TextAreaPixels(h, map->descriptionBox);
  EXPECT_GT(std::count(ferrin.begin(), ferrin.end(), uint16_t{0x7BDE}), 50);
}

}  // namespace
