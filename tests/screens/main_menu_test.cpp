// The main menu and the frame buttons of the login screens: which screens carry which buttons, the
// disabled account page, the web addresses the buttons may open, Quit, Back and Credits, and the
// display the main menu sets up.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/config.h"
#include "core/view_state.h"
#include "gump/button_gump.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "platform/messages.h"
#include "platform/settings_store.h"
#include "render/graphic_manager.h"
#include "render/hue_table.h"
#include "render/spans.h"
#include "screens/login_screens.h"
#include "tests/screens/screen_fixture.h"

namespace {

using screentest::ScreenTest;

// A frame button is recognised by its callback alone, so a button with any other callback is left
// out of the counts below. The set holds all seven callbacks, Back included, which is why a full
// set of buttons without Back counts six.
const std::set<ButtonCallback> kFrameCallbacks = {&OnAccountPageButton, &OnWebSiteButton,  &OnQuitButton,
                                                  &OnRegistrationButton, &OnSupportButton, &OnBackButton,
                                                  &OnCreditsButton};

// Looks only at the direct children of the screen and keeps their list order, front first. The
// test of the credits button relies on that order when it takes buttons.front().
std::vector<CButtonGump*> FrameButtonsOf(CGump* screen) {
  std::vector<CButtonGump*> out;
  for (CGump* c = screen->firstChild; c; c = c->next)
    if (c->IsButtonGump()) {
      auto* b = static_cast<CButtonGump*>(c);
      if (kFrameCallbacks.count(b->callback)) out.push_back(b);
    }
  return out;
}

// Gives the first match from the front, or null when the screen lacks the button. Tests that go on
// to use the button must assert on the result first.
CButtonGump* FrameButton(CGump* screen, ButtonCallback cb) {
  for (CButtonGump* b : FrameButtonsOf(screen))
    if (b->callback == cb) return b;
  return nullptr;
}

// Counts top-level gumps only, since the walk follows next from the head and does not enter
// children. The name is compared as text, so debugName may not be null on any gump in the list.
int CountMainMenus() {
  int n = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (std::string(g->debugName) == "MainMenu gump") ++n;
  return n;
}

// Each test starts with a freshly opened main menu on top of the base fixture, which has to be set
// up first. Menu() and Login() read the globals at every call, so after a click that rebuilds the
// screens they give the new gumps, while a pointer kept from before would be stale.
class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    OpenMainMenu();
  }
  CGump* Menu() const { return g_MainMenuGump; }
  CAcctLoginGump* Login() const { return LoginScreens().accountLogin; }
};

TEST_F(MainMenuTest, EachLoginScreenCarriesTheFrameButtonsAndOnlyTheAccountLoginHasBack) {
  LoginInfo& info = TheLoginInfo();
  info.serverCount = 1;
  info.servers[0] = {true, 3, "Shard", 10, 0, 0, 0, 0};
  auto* servers = new CServerListGump;
  servers->AddGump(nullptr);
  // The test adds the frame buttons to the server list itself; the other three screens are
  // examined as they stand, without such a call.
  AddLoginFrameButtons(servers);
  auto* characters = new CLoginGump;
  characters->AddGump(nullptr);
  const struct {
    const char* screen;
    CGump* gump;
    std::size_t buttons;
    bool back;
  } cases[] = {
      {"main menu", Menu(), 6, false},
      {"account login", Login(), 7, true},
      {"server list", servers, 6, false},
      {"character selection", characters, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    std::vector<CButtonGump*> buttons = FrameButtonsOf(c.gump);
    EXPECT_EQ(buttons.size(), c.buttons);
    EXPECT_EQ(FrameButton(c.gump, &OnBackButton) != nullptr, c.back);
    CButtonGump* account = FrameButton(c.gump, &OnAccountPageButton);
    // Stops the whole test, not just this case, because the next line dereferences the button.
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->disabled, 1);
    // Added in table order, so the credits button (added last) lies in front.
    EXPECT_EQ(buttons.front()->callback, &OnCreditsButton);
  }
}

TEST_F(MainMenuTest, TheAccountPageButtonIsDrawnGreyedAndAClickOnItDoesNothing) {
  CButtonGump* account = FrameButton(Menu(), &OnAccountPageButton);
  ASSERT_NE(account, nullptr);
  h.Frame();
  // The button's corner is at 14, 268, and half its width and height lead to the centre. The same
  // point serves for reading the pixel and for the click, so the click surely lands where the
  // greyed picture was seen.
  const int cx = 14 + account->width / 2, cy = 268 + account->height / 2;
  const uint16_t drawn = h.Presented(cx, cy);
  // Reads the art's unhued pixel at the same offset inside the picture. It must not be 0, or the
  // comparison below would say nothing about the hue.
  const uint16_t ownColour = gumpsvc::Get().gumpPixel(5516, account->width / 2, account->height / 2);
  ASSERT_NE(ownColour, 0);
  // Hue numbers count from 1 and the table from 0, so hue 960 is looked up at 959.
  EXPECT_EQ(drawn, HueOf(HueColors(960 - 1), ownColour)) << "drawn through hue 960";
  Click(cx, cy);
  EXPECT_TRUE(openedPages.empty());
}

TEST_F(MainMenuTest, TheButtonsOpenTheirConfiguredAddressesAndNothingThatIsNotHttp) {
  struct Case {
    const char* name;
    const char* setting;
    const char* value;  // null: the default
    ButtonCallback button;
    const char* opened;  // null: nothing
  } cases[] = {
      {"web site default", "WebSiteAddress", nullptr, &OnWebSiteButton, "https://www.kestra-online.example/"},
      {"support set", "SupportAddress", "http://help.example.org/faq?a=1", &OnSupportButton,
       "http://help.example.org/faq?a=1"},
      {"registration in capitals", "RegistrationAddress", "HTTPS://JOIN.EXAMPLE/", &OnRegistrationButton,
       "HTTPS://JOIN.EXAMPLE/"},
      {"a script address", "WebSiteAddress", "javascript:alert(1)", &OnWebSiteButton, nullptr},
      {"a file address", "SupportAddress", "file:///etc/passwd", &OnSupportButton, nullptr},
      {"an option in disguise", "WebSiteAddress", "https://x.example/ --new-window", &OnWebSiteButton, nullptr},
      {"a bare scheme", "RegistrationAddress", "http://", &OnRegistrationButton, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list of opened pages gathers over the whole test, so it is emptied for each case;
    // otherwise a page from an earlier case would break the comparison.
    openedPages.clear();
    if (c.value) {
      ASSERT_TRUE(platform::SetSetting(c.setting, c.value));
    } else {
      // With the setting removed, the address built into the program applies.
      platform::RemoveSetting(c.setting);
    }
    // The handler is called directly, without a click, so only the choice and check of the address
    // are tested here.
    c.button(Menu());
    if (c.opened) {
      // Comparing the whole list shows that exactly one page was opened and that the address was
      // passed on unchanged, capitals and query included.
      EXPECT_EQ(openedPages, std::vector<std::string>{c.opened});
    } else {
      EXPECT_TRUE(openedPages.empty());
    }
    // Several cases share a setting, so none is left behind for the next case.
    platform::RemoveSetting(c.setting);
  }
}

// The setting replaces only the host, with an optional port, while the scheme and the path stay
// fixed. A refused host gives an empty address and does not fall back to the default host.
TEST_F(MainMenuTest, TheAccountPageIsAlwaysHttpsOnItsHost) {
  EXPECT_EQ(AccountPageAddress(), "https://account.kestra-online.example/cgi-bin/gms_web.pl");
  ASSERT_TRUE(platform::SetSetting("AccountPageHost", "my.example:8443"));
  EXPECT_EQ(AccountPageAddress(), "https://my.example:8443/cgi-bin/gms_web.pl");
  ASSERT_TRUE(platform::SetSetting("AccountPageHost", "evil.example/x?y=\"z\""));
  EXPECT_EQ(AccountPageAddress(), "") << "a host with a path or quotes is refused";
}

TEST_F(MainMenuTest, InAGamingRoomLoginRegistrationOpensTheRoomsAddressWhenThereIsOne) {
  SetGamingRoom(true, "https://room.example/start");
  OnRegistrationButton(Menu());
  // An empty room address opens nothing, not even the configured registration page, so the list
  // below still holds just the page of the first call.
  SetGamingRoom(true, "");
  OnRegistrationButton(Menu());
  EXPECT_EQ(openedPages, std::vector<std::string>{"https://room.example/start"});
}

TEST_F(MainMenuTest, QuitEndsTheProgramWithCodeZeroAndSendsNothing) {
  // With a connection open, a packet sent by Quit would be recorded; without one, the check for no
  // packets would prove little.
  Connect();
  CButtonGump* quit = FrameButton(Menu(), &OnQuitButton);
  ASSERT_NE(quit, nullptr);
  Click(555 + quit->width / 2, 4 + quit->height / 2);
  platform::Message m;
  bool quitSeen = false;
  // Reads until the queue is empty, so the quit message is found whatever messages lie before it.
  while (platform::PeekMessage(m))
    if (m.message == platform::WM_QUIT) {
      quitSeen = true;
      EXPECT_EQ(m.wParam, 0u);
    }
  EXPECT_TRUE(quitSeen);
  EXPECT_TRUE(SentPackets().empty());
}

TEST_F(MainMenuTest, BackLeavesExactlyOneFreshMainMenuAndLogsOut) {
  Connect();
  CButtonGump* back = FrameButton(Login(), &OnBackButton);
  ASSERT_NE(back, nullptr);
  // The click replaces the login screens, so the old button is not used after it, and the checks
  // below fetch the menu and the login gump anew.
  Click(14 + back->width / 2, 386 + back->height / 2);
  EXPECT_EQ(CountMainMenus(), 1);
  EXPECT_EQ(CGumpManager::Tail(), Menu()) << "the new menu is the only top-level gump";
  EXPECT_NE(Login(), nullptr);
  // The log-out is one packet, 0x01, sent before the connection closes.
  EXPECT_EQ(SentIds(), std::vector<int>{0x01});
  EXPECT_FALSE(NetIsOpen());
  EXPECT_NE(NetMainConnection(), nullptr) << "a connection object exists again";
  EXPECT_EQ(LoginState().atLoginScreens, 1);
}

TEST_F(MainMenuTest, CreditsRunTheCreditsScreen) {
  CButtonGump* credits = FrameButton(Menu(), &OnCreditsButton);
  ASSERT_NE(credits, nullptr);
  Click(14 + credits->width / 2, 410 + credits->height / 2);
  EXPECT_EQ(creditsRuns, 1);
}

TEST_F(MainMenuTest, BuildingAMainMenuSetsUpTheLoginDisplay) {
  for (bool fullScreen : {false, true}) {
    SCOPED_TRACE(fullScreen ? "full screen" : "windowed");
    // Each pass first sets the state to the opposite of what is expected: in game, logged in, view
    // offset 80, 60 and a screen of 800 x 600. A value that the menu failed to reset would
    // therefore show.
    Config().fullScreen = fullScreen;
    Config().allowWindowResize = true;
    InGame() = true;
    LoginComplete() = true;
    GameViewOffset() = {80, 60};
    SetScreenSize(800, 600);
    // Zeroed after the preparations, so that the menu opened by SetUp and the previous pass do not
    // count.
    fullScreenSwitches = 0;
    windowMoves = 0;
    OpenMainMenu();
    EXPECT_FALSE(InGame());
    EXPECT_FALSE(LoginComplete()) << "the login screens' full screen is 640 x 480 again";
    EXPECT_EQ(GameViewOffset().x, 0);
    EXPECT_EQ(GameViewOffset().y, 0);
    EXPECT_EQ(GetScreenWidth(), 640);
    EXPECT_EQ(GetScreenHeight(), 480);
    EXPECT_EQ(fullScreenSwitches, fullScreen ? 2 : 0) << "full screen is rebuilt at 640 x 480";
    EXPECT_EQ(windowMoves, 1);
    EXPECT_FALSE(Config().allowWindowResize);
    // A menu from SetUp or the previous pass was still open, so a count of one means the new menu
    // took its place.
    EXPECT_EQ(CountMainMenus(), 1);
  }
}

}  // namespace
