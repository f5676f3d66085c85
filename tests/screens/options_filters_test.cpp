// The filter tab of the options window: the password lock's prompt and change pages, and what
// Apply stores of the flags and the password.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/speech_filters.h"
#include "gump/edit_list_gump.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/thumb_gump.h"
#include "gump/waiting_gump.h"
#include "screens/options_filter_page.h"
#include "tests/screens/options_fixture.h"

namespace {

using screentest::OptionsTest;

class FilterTabTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    // The section holds only a notice, so the window opens without option rows and the filter page
    // is all that is tested.
    UseSection({u"notice"});
  }
  // The text of the message box in front, or "" when none stands.
  static std::string MessageBoxText() {
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (g->IsWaitingGump()) return static_cast<CWaitingGump*>(g)->Text();
    return "";
  }
  // MessageBoxText() reads the first waiting gump from the head, so a test closes an answered box
  // before the next step.
  static void CloseMessageBoxes() {
    CGumpManager::CloseGumpsWhere([](CGump* g) { return g->IsWaitingGump() != 0; });
  }
  // Puts the text straight into the field, without focus or key events.
  static void Enter(CInputControlGump* field, const char* text) {
    field->SetText(text);
    field->Redraw();
  }
};

TEST_F(FilterTabTest, WithTheLockOnEverySelectionOfTheTabAsksForThePassword) {
  // The lock has to be on before the window opens, because the prompt is created with the window
  // and is missing when the lock is off.
  Config().filterPWOn = true;
  CApp::Instance().filterPassword = "Secret";
  OptionsGump* w = Open();
  FilterPage& f = *w->filters;
  ASSERT_NE(f.passwordPrompt, nullptr);
  w->SelectTab(9);
  // The tab's own page is 9; page 60 holds the prompt that stands in front of it. Button 1 checks
  // the entry and moves on to page 9 only when it matches.
  EXPECT_EQ(w->page, 60);
  Enter(f.passwordPrompt, "secret");
  w->HandleButtonPress(1);
  EXPECT_EQ(MessageBoxText(), "Password incorrect!") << "the password is compared with its case";
  EXPECT_EQ(w->page, 60);
  CloseMessageBoxes();
  Enter(f.passwordPrompt, "Secret");
  w->HandleButtonPress(1);
  EXPECT_EQ(w->page, 9);
  w->SelectTab(0);
  w->SelectTab(9);
  EXPECT_EQ(w->page, 60) << "asked again at the next selection";
}

TEST_F(FilterTabTest, ANewPasswordMustBeTypedTwiceAndIsStoredScrambledOnlyByApply) {
  CApp::Instance().filterPassword = "old";
  OptionsGump* w = Open();
  FilterPage& f = *w->filters;
  EXPECT_EQ(f.passwordPrompt, nullptr) << "no prompt while the lock is off";
  w->SelectTab(9);
  EXPECT_EQ(w->page, 9);
  // Leftover text typed beforehand, to show that button 3 clears the entries as it opens the
  // change page, 50.
  Enter(f.newPassword1, "stale");
  w->HandleButtonPress(3);
  EXPECT_EQ(w->page, 50);
  EXPECT_STREQ(f.newPassword1->Text(), "") << "the entries start empty";
  Enter(f.newPassword1, "Tulip7");
  // Differs from the first entry only in the case of one letter, so the comparison must be exact.
  // Button 5 then reports the mismatch and stays on page 50.
  Enter(f.newPassword2, "tulip7");
  w->HandleButtonPress(5);
  EXPECT_EQ(MessageBoxText(), "Passwords did not match!");
  EXPECT_EQ(w->page, 50);
  CloseMessageBoxes();
  Enter(f.newPassword2, "Tulip7");
  w->HandleButtonPress(5);
  EXPECT_EQ(w->page, 9);
  EXPECT_EQ(CApp::Instance().filterPassword, "old") << "nothing is stored before Apply";
  // The boxes hold their state in the window until button 22, Apply, copies it to the
  // configuration.
  f.lock->state = 1;
  f.obscenity->state = 0;
  w->HandleButtonPress(22);
  EXPECT_EQ(CApp::Instance().filterPassword, "Tulip7");
  EXPECT_TRUE(Config().filterPWOn);
  EXPECT_FALSE(Config().obscenityFilter);
  // ScramblePassword changes its argument in place, so it works on a copy. The search includes the
  // line end, so a longer value that merely starts with the scrambled text would not pass.
  std::string scrambled = "Tulip7";
  ScramblePassword(scrambled);
  EXPECT_NE(ReadConfig().find("FilterPassword=" + scrambled + "\r\n"), std::string::npos) << ReadConfig();
  EXPECT_EQ(ReadConfig().find("Tulip7"), std::string::npos) << "never in the clear";
}

TEST_F(FilterTabTest, DefaultsClearTheObscenityBoxButKeepTheLock) {
  // Set before the window opens, since the boxes take their first state from the configuration.
  Config().filterPWOn = true;
  Config().obscenityFilter = true;
  OptionsGump* w = Open();
  w->SelectTab(9);
  w->RestoreDefaults();
  EXPECT_EQ(w->filters->obscenity->state, 0);
  EXPECT_EQ(w->filters->lock->state, 1);
  EXPECT_TRUE(Config().obscenityFilter) << "nothing is stored before Apply";
}

// With the sample's art, the two word lists stand clear of the lock box and the change-password
// button below them: a press there reaches the control, with the word list shown too.
TEST_F(FilterTabTest, TheWordListsLeaveTheLockBoxAndThePasswordButtonToBePressed) {
  OptionsGump* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectTab(9);
  // Button 2 brings the word list from its hidden page to page 9. Only a shown list could cover
  // the controls, so this is the harder case for the press.
  w->HandleButtonPress(2);
  ASSERT_EQ(w->filters->profanityList->page, 9);
  for (CGump* control : {static_cast<CGump*>(w->filters->lock), static_cast<CGump*>(w->filters->changePassword)}) {
    SCOPED_TRACE(control->debugName);
    // The centre is given in the control's own coordinates, and GumpToScreenCoords rewrites both
    // numbers in place as screen coordinates.
    int sx = control->width / 2, sy = control->height / 2;
    control->GumpToScreenCoords(sx, sy);
    // The search returns the gump that a press would reach, so a list lying over the centre would
    // be returned in place of the control.
    EXPECT_EQ(CGumpManager::GetGumpAt(sx, sy, nullptr, 1), control);
  }
}

// The bytes of a file in the program folder ("" when there is none).
std::string FileBytes(const std::string& folder, const char* name) {
  // Opened as binary, so line ends are not translated and the bytes can be compared with the
  // encoders' output. A file that fails to open reads as an empty range.
  std::ifstream in(folder + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The ignore list and the word list live outside the window and outlast it, so they are emptied
// before and after each test.
class FilterListsTest : public FilterTabTest {
 protected:
  void SetUp() override {
    FilterTabTest::SetUp();
    speech_filters::ResetForTests();
  }
  void TearDown() override {
    speech_filters::ResetForTests();
    FilterTabTest::TearDown();
  }
  // The page holds both lists under a more general type. The casts are unchecked, so the window
  // must exist and its lists must have been built.
  static CEditListGump* Ignore(OptionsGump* w) { return static_cast<CEditListGump*>(w->filters->ignoreList); }
  static CUnicodeEditListGump* Words(OptionsGump* w) {
    return static_cast<CUnicodeEditListGump*>(w->filters->profanityList);
  }
};

TEST_F(FilterListsTest, FullListsShowEveryEntryAndApplyWritesThemAllBack) {
  std::vector<IgnoreEntry> names;
  std::vector<std::u16string> words;
  for (int i = 0; i < kIgnoreListCapacity; ++i) {
    names.push_back(MakeIgnoreEntry(("Player" + std::to_string(i)).c_str(), 0x100u + i));
    ASSERT_TRUE(AddIgnoreEntry(names.back()));
  }
  for (int i = 0; i < kObsceneListCapacity; ++i) {
    // Makes distinct words by cycling through the letters and adding one more x after every 26: 0
    // gives wordAx, 25 gives wordZx and 26 gives wordAxx.
    words.push_back(u"word" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + std::u16string(i / 26 + 1, u'x'));
    ASSERT_TRUE(AddObsceneWord(words.back()));
  }
  OptionsGump* w = Open();
  ASSERT_NE(w, nullptr);
  // Even a full list shows one line beyond its capacity, the line for a new entry.
  ASSERT_EQ(Ignore(w)->LineCount(), kIgnoreListCapacity + 1);
  EXPECT_EQ(Ignore(w)->LineText(kIgnoreListCapacity), "(new)");
  // The line number carries the entry's serial: entry 3 was made with 0x100 + 3.
  EXPECT_EQ(Ignore(w)->LineNumber(3), 0x103);
  ASSERT_EQ(Words(w)->LineCount(), kObsceneListCapacity + 1);
  EXPECT_EQ(Words(w)->LineText(kObsceneListCapacity), u"");
  EXPECT_EQ(Words(w)->page, 99) << "hidden until its click area is pressed";
  // Applied twice, the lists stay whole: nothing but "(new)" and the empty line is left out.
  w->Apply();
  w->Apply();
  EXPECT_EQ(IgnoreList().size(), names.size());
  EXPECT_EQ(ObsceneWordList(), words);
  EXPECT_EQ(FileBytes(folder, "ignore.lst"), Text(EncodeIgnoreList(names)));
  EXPECT_EQ(FileBytes(folder, "ksbscene.lst"), Text(EncodeObsceneWordList(words)));
}

TEST_F(FilterListsTest, ATypedWordJoinsAtApplyAndDefaultsEmptyOnlyTheWordList) {
  AddIgnoreEntry(MakeIgnoreEntry("Mirela", 7));
  AddObsceneWord(u"rude");
  OptionsGump* w = Open();
  ASSERT_NE(w, nullptr);
  w->SelectTab(9);
  w->HandleButtonPress(2);  // the click area shows the word list
  EXPECT_EQ(Words(w)->page, 9);
  CGump* last = Words(w)->Line(1);
  CGumpManager::SetFocus(last);
  // The text is longer than a word may be, so the field stops taking characters. Apply then stores
  // the first 29 of them, up to and including "the".
  h.Type("crass words that run past the limit");
  ASSERT_EQ(Words(w)->LineCount(), 3) << "a filled last line brings a new empty one";
  EXPECT_EQ(Words(w)->LineText(1).size(), static_cast<std::size_t>(kObsceneWordUnits - 1));
  w->Apply();
  EXPECT_EQ(ObsceneWordList(), (std::vector<std::u16string>{u"rude", u"crass words that run past the"}));
  // Empties the list in the window down to its one blank line, while both stored words remain
  // until the second Apply.
  w->RestoreDefaults();
  EXPECT_EQ(Words(w)->LineCount(), 1);
  EXPECT_EQ(Words(w)->LineText(0), u"");
  EXPECT_EQ(Ignore(w)->LineCount(), 2) << "the ignore list is kept";
  EXPECT_EQ(ObsceneWordList().size(), 2u) << "nothing is stored before Apply";
  w->Apply();
  EXPECT_TRUE(ObsceneWordList().empty());
  // Must hold before entry 0 is read below.
  ASSERT_EQ(IgnoreList().size(), 1u);
  EXPECT_STREQ(IgnoreList()[0].name.data(), "Mirela");
  EXPECT_EQ(IgnoreList()[0].serial, 7u);
}

}  // namespace
