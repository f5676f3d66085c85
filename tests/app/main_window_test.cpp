// The window procedure on the headless backend: the resize rules, the accelerators and window
// commands, Tab with "HoldTabForCombat", the paste limits, Escape, macros on Alt chords, and
// closing in and out of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/main_window.h"
#include "app/targeting.h"
#include "app/war_mode.h"
#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/macro_list.h"
#include "platform/key_names.h"
#include "screens/macro_editor.h"
#include "screens/options_gump.h"
#include "windows/macro_run.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_window.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "render/graphic_manager.h"
#include "tests/support/gump_test_services.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "windows/input_window.h"
#include "world/world_actions.h"

namespace {

// The observers that SetUp installs append here, so a test reads these two lists to see what the
// client asked for. A war request is recorded as its mode: 1 asks for war, 0 for peace.
std::vector<int> g_warRequests;
std::vector<std::pair<uint8_t, std::string>> g_textCommands;

// Takes the focus in place of a real gump and records the keys it is handed. The flag decides how
// it answers IsInputControlGump, and with it which paste limit applies: 80 keys for an input
// control, 1000 for another gump.
class KeyGump : public CGump {
 public:
  explicit KeyGump(bool inputControl) : input_(inputControl) {}
  void HandleKey(int key) override { keys.push_back(key); }
  int IsInputControlGump() const override { return input_ ? 1 : 0; }
  std::vector<int> keys;

 private:
  bool input_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // The settings file is written before FileManager starts, and the window is created last, once
  // the observers, the gump services and the speech line are in place. A test that needs other
  // settings at creation resets the main window and calls CreateMainWindow again.
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    platform::headless::window::ResetForTests();
    folder_ = testenv::UseFreshProgramFolder("mainwindow");
    testenv::WriteTextFile(folder_, "ks.cfg", "ClientLogin=3\r\n");
    FileManager::startup();
    main_window::ResetForTests();
    g_warRequests.clear();
    g_textCommands.clear();
    SetWarModeRequestObserverForTests([](int mode) { g_warRequests.push_back(mode); });
    SetTextCommandObserverForTests([](uint8_t t, const std::string& s) { g_textCommands.emplace_back(t, s); });
    Macros().clear();
    macro_run::ResetForTests();
    ServerPromptPending() = false;
    // The speech line measures with the test services' box font.
    gumptest::InstallGumpTestServices();
    input_ = new CInputWindow;
    g_InputWindow = input_;
    CreateMainWindow(1);
  }
  void TearDown() override {
    // Some tests focus a gump that lives on their own stack. It is gone by now if an assertion
    // ended the test early, so the global pointer is cleared before any other clean-up.
    CGumpManager::Focus() = nullptr;
    // The fixture owns the speech line and the global only points at it, so the global is cleared
    // before the delete.
    g_InputWindow = nullptr;
    delete input_;
    InGame() = false;
    gumpsvc::Get().ResetForTests();
    main_window::ResetForTests();
    SetWarModeRequestObserverForTests(nullptr);
    SetTextCommandObserverForTests(nullptr);
    FileManager::ResetForTests();
    platform::ClearMessageQueueForTests();
  }
  // As the main loop does: the accelerator table first, then the window procedure in any case.
  void Dispatch(uint32_t id, uint64_t w = 0, int64_t l = 0) {
    platform::Message m;
    m.message = id;
    m.wParam = w;
    m.lParam = l;
    platform::TranslateAccelerator(m);
    platform::DispatchMessage(m);
  }
  // One key event may become several messages, and they are dispatched in order. The event carries
  // no modifiers and no scan code: tests hold Alt, Ctrl or Shift by setting them in Window(), and
  // build their own event where the scan code matters.
  void Key(int vk, bool down, bool repeat = false) {
    platform::KeyEvent e;
    e.vk = vk;
    e.down = down;
    e.repeat = repeat;
    for (const platform::Message& m : platform::TranslateKey(e)) Dispatch(m.message, m.wParam, m.lParam);
  }
  // Takes messages off the queue until it meets WM_QUIT, so whatever stood before it is lost, and
  // the whole queue is emptied when there is none.
  bool QuitPosted() {
    platform::Message m;
    while (platform::PeekMessage(m))
      if (m.message == platform::WM_QUIT) return true;
    return false;
  }
  // The window state works both ways: tests read what the program did to the window, and write
  // sizes, modifier keys and focus as the user or the system would change them.
  platform::headless::HeadlessWindow& Window() { return platform::headless::MutableWindowState(); }
  // Backspace until the speech line is empty.
  void ClearLine() {
    while (!input_->Line().empty()) input_->HandleChar(8);
  }
  std::string folder_;
  CInputWindow* input_ = nullptr;
};

TEST_F(MainWindowTest, CreatesTheTitledWindowAtTheLogicalSize) {
  EXPECT_TRUE(Window().exists);
  EXPECT_EQ(Window().title, "Kestra Online");
  EXPECT_EQ(Window().width, 640);
  EXPECT_EQ(Window().height, 480);
  EXPECT_EQ(Window().minWidth, 640);
  SetWindowTitle("Shard of Tests");
  EXPECT_EQ(Window().title, "Kestra Online - Shard of Tests");
  // The whole title is held to 499 characters. "Kestra Online - " takes 16 of them, which leaves
  // room for 483 of the 600.
  SetWindowTitle(std::string(600, 'x').c_str());
  EXPECT_EQ(Window().title.size(), 499u);
}

TEST_F(MainWindowTest, TheTitleNamesTheAccountAndAFullScreenOptionSwitchesAtOnce) {
  // SetUp has already made a window with the default settings. The account names and the full
  // screen option take effect at creation, so the window is made anew after they are set.
  main_window::ResetForTests();
  CApp::Instance().acctId = "acct";
  CApp::Instance().acctLastName = "Smith";
  Config().fullScreen = true;
  CreateMainWindow(1);
  EXPECT_EQ(Window().title, "Kestra Online - acct Smith");
  EXPECT_TRUE(IsFullScreen());
  EXPECT_TRUE(Window().fullScreen);
}

TEST_F(MainWindowTest, ResizesFollowTheTableAndTheWindowSnapsToThem) {
  // Sizes rise to a multiple of four, so 801 by 603 becomes 804 by 604, and never fall below 640
  // by 480. With resizing off the result is 640 by 480 whatever was asked. In the last case the
  // client size stays 4000 by 3000 while the window itself is cut to the 1024 by 768 desktop.
  struct Case {
    int w, h;
    bool allow;
    ClientSize client;
    ClientSize window;  // what the window is set to
  } cases[] = {
      {801, 603, true, {804, 604}, {804, 604}},
      {300, 200, true, {640, 480}, {640, 480}},
      {1000, 700, true, {1000, 700}, {1000, 700}},
      {1000, 700, false, {640, 480}, {640, 480}},
      {4000, 3000, true, {4000, 3000}, {1024, 768}},  // never beyond the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.allow ? " allowed" : " fixed"));
    Config().allowWindowResize = c.allow;
    // Set again on each pass because the resize changes it. The -5 tries the lower bound and the 7
    // the upper one.
    GameViewOffset() = {-5, 7};
    Window().width = c.w;
    Window().height = c.h;
    Dispatch(platform::WM_SIZE, 0, platform::MakePointParam(c.w, c.h));
    EXPECT_EQ(MainClientSize(), c.client);
    EXPECT_EQ(Window().width, c.window.width);
    EXPECT_EQ(Window().height, c.window.height);
    if (c.allow) {
      // A negative offset becomes 0; the game view (480 rows) stays inside the client area.
      EXPECT_EQ(GameViewOffset().x, 0);
      // At 604 rows there are 124 to spare, so the 7 stays; at 480 rows there are none, so it
      // becomes 0.
      EXPECT_EQ(GameViewOffset().y, std::min(7, c.client.height - 480));
    } else {
      EXPECT_EQ(GameViewOffset().y, 0);
    }
  }
  // A minimised window reports no size: nothing changes.
  ClientSize before = MainClientSize();
  // The loop left the client at 4000 by 3000, so a 0 by 0 size taken at face value, or raised to
  // the minimum, would show as a change.
  Dispatch(platform::WM_SIZE, 1, 0);
  EXPECT_EQ(MainClientSize(), before);
  // An 800 by 600 game keeps the window at least that large.
  Config().allowWindowResize = true;
  SetScreenSize(800, 600);  // the logical screen of an 800x600 game
  // 700 by 500 already passes the 640 by 480 minimum, so the larger logical screen alone forces
  // the window up to 800 by 600.
  Dispatch(platform::WM_WINDOWPOSCHANGING, 0, platform::MakePointParam(700, 500));
  EXPECT_EQ(Window().width, 800);
  EXPECT_EQ(Window().height, 600);
  SetScreenSize(640, 480);
}

TEST_F(MainWindowTest, AltEnterAndTheModeCommandSwitchFullScreenAndSaveTheOption) {
  // A windowed size other than the default, so that its return after full screen can be told from
  // a reset to 640 by 480.
  Window().width = 804;
  Window().height = 604;
  Dispatch(platform::WM_SIZE, 0, platform::MakePointParam(804, 604));
  Window().alt = true;
  Key(platform::VK_RETURN, true);
  Window().alt = false;
  EXPECT_TRUE(IsFullScreen());
  EXPECT_TRUE(Window().fullScreen);
  EXPECT_TRUE(Config().fullScreen);
  EXPECT_NE(testenv::ReadTextFile(folder_ + "/ks.cfg").find("FullScreen=on\r\n"), std::string::npos);

  Dispatch(platform::WM_COMMAND, kCmdScreenModeToggle);
  EXPECT_FALSE(IsFullScreen());
  EXPECT_FALSE(Window().fullScreen);
  EXPECT_EQ(Window().width, 804);  // the windowed size comes back
  EXPECT_NE(testenv::ReadTextFile(folder_ + "/ks.cfg").find("FullScreen=off\r\n"), std::string::npos);

  // LeaveFullScreen reports whether there was a full screen to leave: false here in the window,
  // true after the switch below.
  EXPECT_TRUE(!LeaveFullScreen());
  SetFullScreen(true);
  EXPECT_TRUE(LeaveFullScreen());
  // Alt+Enter, the toggle command, SetFullScreen and the second LeaveFullScreen make one switch
  // each. The LeaveFullScreen called in windowed mode adds none.
  EXPECT_EQ(Window().fullScreenSwitches, 4);
}

TEST_F(MainWindowTest, WindowCommandsAndTheFootstepsAccelerator) {
  // Ctrl+Shift+F turns the footsteps off and the menu command turns them on again, so both work
  // the same option.
  Window().ctrl = Window().shift = true;
  Key('F', true);
  Window().ctrl = Window().shift = false;
  EXPECT_FALSE(Config().footsteps);
  Dispatch(platform::WM_COMMAND, kCmdToggleFootsteps);
  EXPECT_TRUE(Config().footsteps);
  Dispatch(platform::WM_COMMAND, kCmdToggleObscenityFilter);
  EXPECT_FALSE(Config().obscenityFilter);
  bool music = MusicManager::IsEnabled();
  Dispatch(platform::WM_COMMAND, kCmdToggleMusic);
  EXPECT_NE(MusicManager::IsEnabled(), music);
  bool sound = SoundManager::IsEnabled();
  Dispatch(platform::WM_COMMAND, kCmdToggleSound);
  EXPECT_NE(SoundManager::IsEnabled(), sound);

  // In-game commands do nothing outside the game.
  Dispatch(platform::WM_COMMAND, kCmdToggleWarMode);
  Dispatch(platform::WM_COMMAND, kCmdTextCommand43);
  EXPECT_TRUE(g_warRequests.empty());
  EXPECT_TRUE(g_textCommands.empty());
  InGame() = true;
  Dispatch(platform::WM_COMMAND, kCmdToggleWarMode);
  Dispatch(platform::WM_COMMAND, kCmdTextCommand43);
  EXPECT_EQ(g_warRequests, std::vector<int>{1});
  ASSERT_EQ(g_textCommands.size(), 1u);
  EXPECT_EQ(g_textCommands[0].first, 0x43);
  EXPECT_EQ(g_textCommands[0].second, "");

  // The help menu's command asks the server for help: 0x9B, type 0, an empty text.
  std::vector<std::vector<uint8_t>> sent;
  // The replacement below holds a reference to a local list, so the wired function must be put
  // back before this test ends.
  const auto wired = WorldActions().sendPacket.function();
  WorldActions().sendPacket = [&sent](const std::vector<uint8_t>& p) { sent.push_back(p); };
  Dispatch(platform::WM_COMMAND, kCmdRequestHelp);
  WorldActions().sendPacket = wired;
  // The packet has a fixed length of 258 bytes. Type 0 and the empty text are zeros, so the id is
  // its one byte that is not zero.
  std::vector<uint8_t> help(258, 0);
  help[0] = 0x9B;
  EXPECT_EQ(sent, std::vector<std::vector<uint8_t>>{help});
}

// Start-up gives the keyboard to the main window, wherever the focus was.
TEST_F(MainWindowTest, FocusMainWindowGivesTheWindowTheKeyboard) {
  Window().focused = false;
  ASSERT_FALSE(platform::HasKeyboardFocus());
  FocusMainWindow();
  EXPECT_TRUE(platform::HasKeyboardFocus());
}

TEST_F(MainWindowTest, TabHeldForCombatAsksForWarOnceAndPeaceOnRelease) {
  InGame() = true;
  Config().holdTabForCombat = true;
  Key(platform::VK_TAB, true);
  // Auto-repeat of the held key must not ask for war again; the release then asks for peace.
  Key(platform::VK_TAB, true, true);
  Key(platform::VK_TAB, true, true);
  Key(platform::VK_TAB, false);
  EXPECT_EQ(g_warRequests, (std::vector<int>{1, 0}));

  g_warRequests.clear();
  // Back to -1 so that the second half does not start with a mode left over from the first.
  CApp::Instance().pendingWarMode = -1;
  Config().holdTabForCombat = false;
  Key(platform::VK_TAB, true);
  Key(platform::VK_TAB, true, true);
  Key(platform::VK_TAB, false);
  // Without the hold option Tab is a toggle: the press asks once, and neither the repeat nor the
  // release asks for anything.
  EXPECT_EQ(g_warRequests, std::vector<int>{1});

  g_warRequests.clear();
  InGame() = false;
  Key(platform::VK_TAB, true);
  EXPECT_TRUE(g_warRequests.empty());
}

TEST_F(MainWindowTest, PastingKeepsTheLimitsOfTheSpeechLineAndTheInputControls) {
  InGame() = true;  // the speech line takes characters in the world
  std::string longLine(300, 'a');
  // Where char is signed this byte is negative. It must reach the line as 0xE9, not sign-extended
  // into another character.
  longLine[10] = static_cast<char>(0xE9);
  platform::headless::SetClipboardText(longLine);
  PasteClipboardText();
  // The line takes characters while it is narrower than 600 pixels (6 a character here).
  ASSERT_EQ(input_->Line().size(), static_cast<std::size_t>(CInputWindow::kMaxLineWidth / gumptest::kBuiltinGlyphWidth));
  EXPECT_EQ(input_->Line()[10], u'\u00e9');

  ClearLine();
  // A paste into the speech line stops at the first carriage return. Another focused gump gets the
  // return as a key and the text after it too, as "x\ry" shows below.
  platform::headless::SetClipboardText(std::string("first\rsecond"));
  PasteClipboardText();
  EXPECT_EQ(input_->Line(), u"first");

  KeyGump field(true);
  CGumpManager::Focus() = &field;
  platform::headless::SetClipboardText(std::string(100, 'b'));
  PasteClipboardText();
  EXPECT_EQ(field.keys.size(), 80u);

  KeyGump other(false);
  CGumpManager::Focus() = &other;
  platform::headless::SetClipboardText(std::string(1200, 'c') + "\r");
  PasteClipboardText();
  EXPECT_EQ(other.keys.size(), 1000u);
  other.keys.clear();
  platform::headless::SetClipboardText(std::string("x\ry"));
  PasteClipboardText();
  EXPECT_EQ(other.keys, (std::vector<int>{'x', '\r', 'y'}));
  CGumpManager::Focus() = nullptr;

  // Nothing on the clipboard: nothing typed.
  ClearLine();
  platform::headless::SetClipboardText(std::nullopt);
  PasteClipboardText();
  EXPECT_TRUE(input_->Line().empty());
}

TEST_F(MainWindowTest, EscapeAnswersAPromptThenCancelsATargetAndTabNeverReachesTheSpeechLine) {
  InGame() = true;
  // Both a prompt and a target are open, so the first Escape must answer the prompt and leave the
  // target standing for the second.
  ServerPromptPending() = true;
  ShowTargetCursor();
  Dispatch(platform::WM_CHAR, 27);
  EXPECT_FALSE(ServerPromptPending());
  EXPECT_TRUE(CApp::Instance().targeting);
  Dispatch(platform::WM_CHAR, 27);
  EXPECT_FALSE(CApp::Instance().targeting);
  Dispatch(platform::WM_CHAR, 9);
  Dispatch(platform::WM_CHAR, 'h');
  EXPECT_EQ(input_->Line(), u"h");

  KeyGump focus(false);
  CGumpManager::Focus() = &focus;
  Dispatch(platform::WM_CHAR, 27);
  Dispatch(platform::WM_CHAR, 9);
  Key(platform::VK_LEFT, true);
  // Keys that make no character arrive as the virtual key plus 0xE000. VK_LEFT is 0x25, the code
  // of '%', so without the offset the arrow would look like a typed character.
  EXPECT_EQ(focus.keys, (std::vector<int>{27, 9, platform::VK_LEFT + 0xE000}));
  CGumpManager::Focus() = nullptr;
}

TEST_F(MainWindowTest, AMacroOnAnAltChordStartsWithoutTypingTheCharacter) {
  InGame() = true;
  // The two macros differ in Alt alone, so index 1 as the running macro proves that the modifier
  // was compared.
  MacroRecord plain, withAlt;
  plain.virtualKey = withAlt.virtualKey = 'K';
  withAlt.alt = true;
  plain.actions = withAlt.actions = {{kMacroCommand, 0, u""}};
  Macros() = {plain, withAlt};
  Window().alt = true;
  platform::KeyEvent e;
  e.vk = 'K';
  e.alt = true;
  std::vector<platform::Message> produced = platform::TranslateKey(e);
  ASSERT_EQ(produced.size(), 2u);
  EXPECT_EQ(produced[1].message, platform::WM_SYSCHAR);
  // The character message waits in the queue while the key message is handled, as in the running
  // program. Starting the macro must remove it, or it would be handled next. Key() would dispatch
  // both directly and leave nothing to remove.
  platform::PostMessage(produced[1]);
  Dispatch(produced[0].message, produced[0].wParam, produced[0].lParam);
  Window().alt = false;
  EXPECT_EQ(MacroRun().current, 1);
  EXPECT_EQ(platform::PendingMessageCount(), 0u);
  EXPECT_TRUE(input_->Line().empty());
}

TEST_F(MainWindowTest, ClosingInGameStartsTheQuitAndOutsideEndsTheProgram) {
  InGame() = true;
  Dispatch(platform::WM_CLOSE);
  EXPECT_FALSE(MainWindowDestroyed);
  EXPECT_TRUE(Window().exists);
  // Emptied so that the quit message found at the end can come from the second close alone.
  platform::ClearMessageQueueForTests();

  InGame() = false;
  Dispatch(platform::WM_COMMAND, kCmdClose);
  EXPECT_TRUE(MainWindowDestroyed);
  EXPECT_TRUE(QuitPosted());
}

TEST_F(MainWindowTest, TheCursorTimerRunsFromCreationUntilStopped) {
  EXPECT_NE(CursorTimerId(), 0u);
  StopCursorTimerUnderDisplayLock();
  EXPECT_EQ(CursorTimerId(), 0u);
  main_window::ResetForTests();
  // The setting counts when the window is created, so the window is made anew with it off, and no
  // timer may start.
  Config().mouseThread = false;
  CreateMainWindow(1);
  EXPECT_EQ(CursorTimerId(), 0u);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TargetedCommandsSendTheirTextOnceTheTargetIsPicked) {
  // Type 0 sends at once, type 1 waits for a place and type 2 for an object. Value 0 sends the
  // name under 0x27; another value sends the number under 0x2F. So "tele" with value 7 at 10, 20,
  // 5 gives "7 10 20 5". A pick of the wrong kind sends nothing.
  struct Case {
    const char* name;
    int type, value;
    TargetPick pick;
    std::vector<std::pair<uint8_t, std::string>> sent;
  } cases[] = {
      {"where", 0, 0, {}, {{0x27, "where"}}},
      {"x", 0, 12, {}, {{0x2F, "12"}}},
      {"tele", 1, 0, {true, 10, 20, -5, 0}, {{0x27, "tele 10 20 -5"}}},
      {"tele", 1, 7, {true, 10, 20, 5, 0}, {{0x2F, "7 10 20 5"}}},
      {"tele", 1, 0, {false, 0, 0, 0, 99}, {}},
      {"info", 2, 0, {false, 0, 0, 0, 0x40000001}, {{0x27, "info 1073741825"}}},
      {"info", 2, 3, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_textCommands.clear();
    StartTargetedCommand(c.name, c.type, c.value);
    EXPECT_EQ(CApp::Instance().targeting, c.type != 0);
    if (c.type != 0) SendTargetedCommand(c.pick);
    EXPECT_EQ(g_textCommands, c.sent);
    // Holds for the wrong picks too: they end the targeting instead of leaving the cursor up for
    // another try.
    EXPECT_FALSE(CApp::Instance().targeting);
  }
}

// There is no fixture here, so the test resets the application before and after itself. The reset
// state warns, facet 1 does not, and bit 0x04 in the character list flags brings the warning back.
TEST(CriminalWarningTest, FacetsOneAndTwoWarnOnlyWithTheFeatureBit) {
  CApp::ResetForTests();
  EXPECT_TRUE(IsCriminalWarningFacet());
  CApp::Instance().currentFacet = 1;
  EXPECT_FALSE(IsCriminalWarningFacet());
  CApp::Instance().characterListFlags = 0x04;
  EXPECT_TRUE(IsCriminalWarningFacet());
  CApp::ResetForTests();
}

}  // namespace

namespace {

// A key pressed while the options window's macro-key field has the focus is the macro's new key;
// nothing is typed into the field, neither the key's character nor a pasted text.
TEST_F(MainWindowTest, AKeyPressedIntoTheMacroKeyFieldBecomesTheMacrosKeyAndTypesNothing) {
  RegisterOptionsWindow();
  constexpr int kF1 = 59, kF2 = 60;
  Macros() = {MacroForScanCode(kF1, false, false, false)};
  CGump* g = CGumpManager::OpenGump(OptionsGump::kGumpId);
  ASSERT_TRUE(g && g->IsOptionsGump());
  auto* w = static_cast<OptionsGump*>(g);
  w->SelectTab(OptionsGump::kMacroTab);
  CInputControlGump* field = w->macros->keyField;
  CGumpManager::SetFocus(field);
  // Unlike Key(), this fills in the scan code, from which the macro's scanField is made.
  auto press = [this](int vk) {
    platform::KeyEvent e;
    e.vk = vk;
    e.down = true;
    e.scanCode = platform::ScanCodeOfKey(vk, nullptr);
    for (const platform::Message& m : platform::TranslateKey(e)) Dispatch(m.message, m.wParam, m.lParam);
  };
  press(platform::KeyOfScanCode(kF2));
  // The scan code sits from bit 16 up, as in the lParam of a key message: 60 becomes 3932160.
  EXPECT_EQ(w->macros->macros[0].scanField, kF2 << 16);
  EXPECT_EQ(w->macros->macros[0].virtualKey, platform::KeyOfScanCode(kF2));
  EXPECT_STREQ(field->Text(), platform::KeyNameOfScanCode(kF2));
  press('Q');
  Dispatch(platform::WM_CHAR, 'q');  // the character the key makes arrives as text
  platform::headless::SetClipboardText(std::string("pasted"));
  PasteClipboardText();
  EXPECT_EQ(w->macros->macros[0].virtualKey, 'Q');
  EXPECT_STREQ(field->Text(), platform::KeyNameOfScanCode(platform::ScanCodeOfKey('Q', nullptr)));
  // The page edits its own copy of the macros, so the program's list still holds the first key.
  EXPECT_TRUE(Macros()[0].scanField == kF1 << 16) << "the list changes only at Apply";
  CGumpManager::CloseAllGumps();
}

// In the world, Tab caught by the key field becomes the macro's key and leaves the war mode alone,
// with "HoldTabForCombat" on or off; once the field has let go, Tab works the war mode again.
TEST_F(MainWindowTest, TabCaughtByTheMacroKeyFieldDoesNotChangeTheWarMode) {
  RegisterOptionsWindow();
  InGame() = true;
  Macros() = {MacroForScanCode(59, false, false, false)};
  for (bool hold : {true, false}) {
    SCOPED_TRACE(hold ? "held for combat" : "toggled");
    Config().holdTabForCombat = hold;
    CApp::Instance().pendingWarMode = -1;
    g_warRequests.clear();
    CGump* g = CGumpManager::OpenGump(OptionsGump::kGumpId);
    ASSERT_TRUE(g && g->IsOptionsGump());
    auto* w = static_cast<OptionsGump*>(g);
    w->SelectTab(OptionsGump::kMacroTab);
    CGumpManager::SetFocus(w->macros->keyField);
    auto tab = [this](bool down, bool repeat) {
      platform::KeyEvent e;
      e.vk = platform::VK_TAB;
      e.down = down;
      e.repeat = repeat;
      e.scanCode = platform::ScanCodeOfKey(platform::VK_TAB, nullptr);
      for (const platform::Message& m : platform::TranslateKey(e)) Dispatch(m.message, m.wParam, m.lParam);
    };
    tab(true, false);
    tab(true, true);
    tab(false, false);
    EXPECT_EQ(w->macros->macros[0].virtualKey, platform::VK_TAB);
    EXPECT_STREQ(w->macros->keyField->Text(), platform::KeyNameOfScanCode(platform::ScanCodeOfKey(platform::VK_TAB, nullptr)));
    EXPECT_TRUE(g_warRequests.empty());
    // The options window stays open here, so it is the field's focus, not the window, that kept
    // Tab from the war mode.
    CGumpManager::ReleaseFocus();
    tab(true, false);
    tab(false, false);
    EXPECT_EQ(g_warRequests, hold ? (std::vector<int>{1, 0}) : std::vector<int>{1});
    // Nothing was applied, so the next pass opens a new window on the unchanged macro list.
    CGumpManager::CloseAllGumps();
  }
}

}  // namespace
