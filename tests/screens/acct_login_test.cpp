// The account login: what "ks.cfg" holds after OK for each remembered-password setting, check box
// state and gaming-room login; the account login on the wire; Tab, Escape and Enter; a failed
// connect; the OK button's blinking; and a password that is never written in the clear or logged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "gump/input_control_gump.h"
#include "gump/thumb_gump.h"
#include "gump/waiting_gump.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "render/graphic_manager.h"
#include "screens/login_screens.h"
#include "tests/screens/screen_fixture.h"

namespace {

using screentest::ScreenTest;

constexpr char kPassword[] = "Secret42";

// Splits the file into a set of lines without their line ends, leaving out blank ones, so the
// checks do not depend on the order in which settings are written.
std::set<std::string> Lines(const std::string& text) {
  std::set<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.insert(line);
  }
  return out;
}

// ScramblePassword changes its argument in place, so this works on a copy and returns it. The
// expected lines are thus made by the same routine the program uses.
std::string Scrambled(std::string text) {
  ScramblePassword(text);
  return text;
}

class AcctLoginTest : public ScreenTest {
 protected:
  // Reads "ks.cfg" as a start does, then builds the first screen.
  void Start(const std::string& config) {
    WriteConfig(config);
    // The settings must be read before the screens are built, because the login takes its
    // remembered password and the state of its check box from them.
    CApp::readConfig("ks.cfg", false);
    CreateLoginScreens();
  }
  CAcctLoginGump* Login() const { return LoginScreens().accountLogin; }
  // Types into the fields as a user would, with Tab (key 9) moving from the account to the
  // password. Both are emptied first, since the screen may have filled them in. The focus stays on
  // the password field, which the Enter and blinking tests rely on.
  void FillIn(const char* account, const char* password) {
    CGumpManager::SetFocus(Login()->accountField);
    Login()->accountField->SetText("");
    h.Type(account);
    h.Key(9);
    Login()->passwordField->SetText("");
    h.Type(password);
  }
  static std::string Field(const Bytes& p, std::size_t at) {
    // The account starts at byte 1 of the packet and the password at byte 31, 30 bytes each. The
    // length is bounded because a full field would have no ending zero.
    return std::string(reinterpret_cast<const char*>(p.data()) + at, strnlen(reinterpret_cast<const char*>(p.data()) + at, 30));
  }
};

TEST_F(AcctLoginTest, OkWritesKsCfgAsTheRememberSettingTheBoxAndTheGamingRoomSay) {
  const std::string remembered = "RememberAcctPW=yes\r\nAcctPassword=" + Scrambled("old") + "\r\nNumPassTries=3\r\n";
  struct Case {
    const char* name;
    std::string config;
    bool clickBox;
    bool gamingRoom;
    std::set<std::string> present;
    std::set<std::string> absentNames;
  } cases[] = {
      {"not remembered: the box is disabled", "", true, false, {"GlobalQueue=off", "AcctID=acct"},
       {"RememberAcctPW", "AcctPassword", "NumPassTries"}},
      {"remembered and left ticked", remembered, false, false,
       {"GlobalQueue=off", "AcctID=acct", "RememberAcctPW=yes", "AcctPassword=" + Scrambled(kPassword),
        "NumPassTries=3"},
       {}},
      {"remembered, unticked", remembered, true, false, {"GlobalQueue=off", "AcctID=acct"},
       {"RememberAcctPW", "AcctPassword", "NumPassTries"}},
      {"remembered in a gaming room", remembered, false, true,
       {"GlobalQueue=off", "RememberAcctPW=yes", "AcctPassword="}, {"AcctID"}},
      {"not remembered in a gaming room", "", false, true, {"GlobalQueue=off"},
       {"RememberAcctPW", "AcctPassword", "AcctID"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All the cases run in one test body, so the gumps, the settings, the remembered password and
    // the gaming room are set afresh; otherwise one case's choices would reach the next.
    CGumpManager::CloseAllGumps();
    config_settings::ResetForTests();
    CApp::Instance().acctPassword.clear();
    SetGamingRoom(c.gamingRoom, "");
    Start(c.config);
    // Without an open connection OK would end in the failed-connect message, and no login packet
    // would be sent.
    Connect();
    FillIn("acct", kPassword);
    // The point lies inside the remember box. In the first case the box is disabled and the click
    // changes nothing; in the third it takes the tick away.
    if (c.clickBox) Click(328 + 8, 417 + 8);
    OnAcctLoginOk(Login());

    const std::set<std::string> lines = Lines(ReadConfig());
    for (const std::string& l : c.present) EXPECT_TRUE(lines.count(l)) << "missing: " << l;
    // The "=" is part of the prefix, so a longer setting name that merely begins the same way does
    // not count as present.
    for (const std::string& name : c.absentNames)
      for (const std::string& l : lines) EXPECT_NE(l.rfind(name + "=", 0), 0u) << "present: " << l;
    for (const std::string& l : lines) EXPECT_EQ(l.find(kPassword), std::string::npos) << l;

    const std::vector<Bytes> sent = SentPackets();
    ASSERT_EQ(sent.size(), 1u);
    // A gaming room logs in with its own account login, which carries the room's id.
    ASSERT_EQ(sent[0][0], c.gamingRoom ? 0xCF : 0x80);
    EXPECT_EQ(Field(sent[0], 1), "acct");
    EXPECT_EQ(Field(sent[0], 31), kPassword);
    EXPECT_FALSE(Login()->visible);
    ASSERT_NE(CGumpManager::LoginBox(), nullptr);
    EXPECT_STREQ(static_cast<CWaitingGump*>(CGumpManager::LoginBox())->Text(), "Verifying Account... ");
  }
}

TEST_F(AcctLoginTest, UntickingTheBoxLeavesItDisabledAtTheNextStart) {
  Start("RememberAcctPW=yes\r\nAcctPassword=" + Scrambled("old") + "\r\nNumPassTries=3\r\n");
  EXPECT_FALSE(Login()->savePassword->disabled);
  // The file holds the scrambled form and the field shows the plain word, so reading the settings
  // undoes the scrambling.
  EXPECT_STREQ(Login()->passwordField->Text(), "old") << "the remembered password is filled in";
  Connect();
  FillIn("acct", kPassword);
  Click(328 + 8, 417 + 8);
  OnAcctLoginOk(Login());
  // Stands for leaving and starting again: the gumps and settings go, and the file written by OK
  // is all that the second start gets from the first.
  CGumpManager::CloseAllGumps();
  config_settings::ResetForTests();
  Start(ReadConfig());
  EXPECT_TRUE(Login()->savePassword->disabled);
  EXPECT_EQ(Login()->savePassword->state, 0);
  // Reads the file once more after the second start, which must not have put the two settings
  // back.
  for (const std::string& l : Lines(ReadConfig())) {
    EXPECT_NE(l.rfind("NumPassTries=", 0), 0u);
    EXPECT_NE(l.rfind("RememberAcctPW=", 0), 0u);
  }
}

TEST_F(AcctLoginTest, TabMovesBetweenTheFieldsAndMarksTheActiveOne) {
  Start("");
  CAcctLoginGump* login = Login();
  EXPECT_EQ(CGumpManager::Focus(), login->passwordField) << "outside a gaming room the password has the focus";
  // Tab goes round: from the password, the last field, it returns to the account. The active flags
  // follow the focus, with 1 on the focused field and 0 on the other.
  h.Key(9);
  EXPECT_EQ(CGumpManager::Focus(), login->accountField);
  EXPECT_EQ(login->accountField->active, 1);
  EXPECT_EQ(login->passwordField->active, 0);
  h.Key(9);
  EXPECT_EQ(CGumpManager::Focus(), login->passwordField);
  EXPECT_EQ(login->passwordField->active, 1);
}

TEST_F(AcctLoginTest, EscapeGivesAFreshMainMenuFilledFromTheLoginState) {
  Start("");
  Connect();
  FillIn("wanderer", kPassword);
  OnAcctLoginOk(Login());  // the account name reaches the login state
  SetAccountLoginActive(true);
  // The gumps that held the typed name are destroyed here, so a name shown later can only have
  // come from the login state.
  CGumpManager::CloseAllGumps();
  CreateLoginScreens();
  CGumpManager::SetFocus(Login()->accountField);
  h.Key(27);
  // Escape builds new gumps, so the login is looked up again and no pointer from before the key is
  // used.
  ASSERT_NE(Login(), nullptr);
  EXPECT_STREQ(Login()->accountField->Text(), "wanderer");
  EXPECT_STREQ(Login()->passwordField->Text(), "") << "not remembered";
  EXPECT_FALSE(NetIsOpen());
  ASSERT_FALSE(titles.empty());
  EXPECT_EQ(titles.back(), "");
}

TEST_F(AcctLoginTest, EnterInAFieldIsOk) {
  Start("");
  Connect();
  FillIn("acct", kPassword);
  h.Key(13);
  EXPECT_EQ(SentIds(), std::vector<int>{0x80});
}

TEST_F(AcctLoginTest, AFailedConnectShowsTheConnectingBoxFirstThenTheMessageAndWritesOnlyTheQueueLine) {
  Start("");
  // Taken after Start, so that the comparison below covers only what OK adds to the file.
  const std::string before = ReadConfig();
  FillIn("acct", kPassword);
  const int presentsBefore = gumptest::DefaultPresents().count;
  OnAcctLoginOk(Login());
  EXPECT_GT(gumptest::DefaultPresents().count, presentsBefore) << "the box is presented before the connect";
  // The large box lies centred: its frame's top edge is in the presented frame.
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(2600, aw, ah);
  // The box is 268 x 124 plus a corner piece on each side, centred on (320, 240). If a corner were
  // 10 wide, boxX would be 320 - 288 / 2 = 176. The pixel compared lies just right of the corner,
  // in the third row of the top edge's picture.
  const int boxX = 320 - (268 + 2 * aw) / 2, boxY = 240 - (124 + 2 * ah) / 2;
  EXPECT_EQ(h.Presented(boxX + aw, boxY + 2), gumpsvc::Get().gumpPixel(2601, 0, 2));

  auto* box = static_cast<CWaitingGump*>(CGumpManager::LoginBox());
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->Text(), "Couldn't connect to Kestra Online.  Please try again in a few moments.");
  EXPECT_FALSE(Login()->visible);
  // Every OK writes "GlobalQueue"; nothing of the account is written without a connection.
  EXPECT_EQ(ReadConfig(), before + "GlobalQueue=off\r\n");
  h.Key(13);
  EXPECT_TRUE(Login()->visible) << "closing the message shows the account login again";
}

TEST_F(AcctLoginTest, TheOkButtonBlinksOnlyWhenBothFieldsHoldText) {
  Start("");
  FillIn("acct", "");
  CGumpManager::Update();
  EXPECT_EQ(Login()->okButton->flashArt, 0);
  // The focus is still on the password field, so this one letter gives the second field its text
  // and the button starts to flash.
  h.Type("x");
  CGumpManager::Update();
  EXPECT_EQ(Login()->okButton->flashArt, 5541);
}

TEST_F(AcctLoginTest, ThePasswordIsNeverLoggedAndTheFileHoldingItIsPrivate) {
  // Remembering is switched on so that OK writes the password to the file, in its scrambled form.
  Start("RememberAcctPW=yes\r\n");
  Connect();
  FillIn("acct", kPassword);
  OnAcctLoginOk(Login());
  EXPECT_EQ(log.find(kPassword), std::string::npos);
  // The scrambled form must stay out of the log too, since the plain password can be got back from
  // it.
  EXPECT_EQ(log.find(Scrambled(kPassword)), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat((folder + "/ks.cfg").c_str(), &st), 0);
  // The mask drops the file type bits and keeps the permissions: 0600 lets the owner read and
  // write, and nobody else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
