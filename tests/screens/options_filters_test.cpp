// The filter tab of the options window: the password lock's prompt and change pages, and what
// Apply stores of the flags and the password.
#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "core/config.h"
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
    UseSection({u"notice"});
  }
  // The text of the message box in front, or "" when none stands.
  static std::string MessageBoxText() {
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (g->IsWaitingGump()) return static_cast<CWaitingGump*>(g)->Text();
    return "";
  }
  static void CloseMessageBoxes() {
    CGumpManager::CloseGumpsWhere([](CGump* g) { return g->IsWaitingGump() != 0; });
  }
  static void Enter(CInputControlGump* field, const char* text) {
    field->SetText(text);
    field->Redraw();
  }
};

TEST_F(FilterTabTest, WithTheLockOnEverySelectionOfTheTabAsksForThePassword) {
  Config().filterPWOn = true;
  CApp::Instance().filterPassword = "Secret";
  OptionsGump* w = Open();
  FilterPage& f = *w->filters;
  ASSERT_NE(f.passwordPrompt, nullptr);
  w->SelectTab(9);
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
  Enter(f.newPassword1, "stale");
  w->HandleButtonPress(3);
  EXPECT_EQ(w->page, 50);
  EXPECT_STREQ(f.newPassword1->Text(), "") << "the entries start empty";
  Enter(f.newPassword1, "Tulip7");
  Enter(f.newPassword2, "tulip7");
  w->HandleButtonPress(5);
  EXPECT_EQ(MessageBoxText(), "Passwords did not match!");
  EXPECT_EQ(w->page, 50);
  CloseMessageBoxes();
  Enter(f.newPassword2, "Tulip7");
  w->HandleButtonPress(5);
  EXPECT_EQ(w->page, 9);
  EXPECT_EQ(CApp::Instance().filterPassword, "old") << "nothing is stored before Apply";
  f.lock->state = 1;
  f.obscenity->state = 0;
  w->HandleButtonPress(22);
  EXPECT_EQ(CApp::Instance().filterPassword, "Tulip7");
  EXPECT_TRUE(Config().filterPWOn);
  EXPECT_FALSE(Config().obscenityFilter);
  std::string scrambled = "Tulip7";
  ScramblePassword(scrambled);
  EXPECT_NE(ReadConfig().find("FilterPassword=" + scrambled + "\r\n"), std::string::npos) << ReadConfig();
  EXPECT_EQ(ReadConfig().find("Tulip7"), std::string::npos) << "never in the clear";
}

TEST_F(FilterTabTest, DefaultsClearTheObscenityBoxButKeepTheLock) {
  Config().filterPWOn = true;
  Config().obscenityFilter = true;
  OptionsGump* w = Open();
  w->SelectTab(9);
  w->RestoreDefaults();
  EXPECT_EQ(w->filters->obscenity->state, 0);
  EXPECT_EQ(w->filters->lock->state, 1);
  EXPECT_TRUE(Config().obscenityFilter) << "nothing is stored before Apply";
}

}  // namespace
