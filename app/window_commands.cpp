// Window commands, the two accelerators, and the switch between windowed and full screen.
#include <cstdio>

#include "app/context_menu_question.h"
#include "app/main_window.h"
#include "app/targeting.h"
#include "app/war_mode.h"
#include "app/window_input.h"
#include "core/app.h"
#include "core/config.h"
#include "core/display_lock.h"
#include "core/ks_report.h"
#include "core/memory_manager.h"
#include "core/saved_options.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/desktop_state.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "platform/key_translation.h"
#include "platform/window.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "screens/quit_game.h"
#include "windows/game_area_edges.h"
#include "windows/help_request.h"
#include "windows/input_window.h"
#include "windows/map_gump.h"
#include "windows/text_manager.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

struct DisplayModeState {
  bool modeSwitch = false;
  // The client size to go back to; EnterFullScreenMode refreshes it on each switch.
  ClientSize savedWindowed{640, 480};
};
DisplayModeState& D() {
  static DisplayModeState s;
  return s;
}

// The display mode of full screen: "FullScreenRes" once the login is complete, 640 x 480 before
// (the login screens are 640 x 480).
ClientSize FullScreenMode() {
  int w = 640, h = 480;
  if (!LoginComplete()) return {640, 480};
  // Both numbers must be read and be positive: "800x600" gives 800 x 600, while "800" and "0x600"
  // fall back to 640 x 480.
  if (std::sscanf(Config().fullScreenRes.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return {640, 480};
  return {w, h};
}

// With "RuntimeDebugMsg" on, the display switches tell the player what they did.
void DebugMessage(const char* text) {
  if (Config().runtimeDebugMsg) ShowSystemMessage(33, 3, text);
}

// Calls the window procedure directly instead of posting, so the command is finished on return.
// LeaveFullScreen and SetFullScreen count on this when they reset the view offset afterwards.
void SendCommand(int id) {
  platform::Message m;
  m.message = platform::WM_COMMAND;
  m.wParam = static_cast<uint64_t>(id);
  MainWndProc(m);
}

}  // namespace

bool ModeSwitchInProgress() { return D().modeSwitch; }
void display_mode::ResetForTests() {
  D() = DisplayModeState{};
  ViewState::Instance().fullScreen = false;
}

void SendScreenModeToggle() { SendCommand(kCmdScreenModeToggle); }

bool LeaveFullScreen() {
  if (!IsFullScreen()) return false;
  SendScreenModeToggle();
  GameViewOffset() = {0, 0};
  InvalidateScreen();
  return true;
}

void SetFullScreen(bool on) {
  // The command only toggles; this check is what makes the call a setting that can be repeated
  // without harm.
  if (on == IsFullScreen()) return;
  SendScreenModeToggle();
  GameViewOffset() = {0, 0};
  InvalidateScreen();
}

void EnterFullScreenMode() {
  ClientSize mode = FullScreenMode();
  {
    std::lock_guard<std::recursive_mutex> g(DisplayLock());
    // Taken before the platform changes the size, since EnterWindowedMode restores it.
    D().savedWindowed = MainClientSize();
    // A refused mode is followed by one try at 640 x 480, unless that was the mode refused. If
    // nothing works, the function returns before the full-screen flag or the saved option changes.
    if (!platform::EnterFullScreen(mode.width, mode.height) &&
        (mode == ClientSize{640, 480} || !platform::EnterFullScreen(640, 480))) {
      KSReport::error("EnterFullScreenMode: full screen %dx%d is not available.\n", mode.width, mode.height);
      return;
    }
    ViewState::Instance().fullScreen = true;
    // Full screen shows the game view at the top-left.
    GameViewOffset() = {0, 0};
  }
  CGumpManager::RecreateDC();
  Config().fullScreen = true;
  SaveConfigOptions();
  char text[80];
  std::snprintf(text, sizeof text, "Switching to Full Screen Mode %dx%d", MainClientSize().width, MainClientSize().height);
  DebugMessage(text);
}

void EnterWindowedMode() {
  {
    std::lock_guard<std::recursive_mutex> g(DisplayLock());
    platform::LeaveFullScreen();
    // Cleared before the size is set, because OnSize snaps the window to an allowed size only when
    // the game is not in full screen.
    ViewState::Instance().fullScreen = false;
    platform::SetClientSize(D().savedWindowed.width, D().savedWindowed.height);
  }
  Config().fullScreen = false;
  SaveConfigOptions();
  char text[80];
  std::snprintf(text, sizeof text, "Switching to Windowed Mode %dx%d", MainClientSize().width, MainClientSize().height);
  DebugMessage(text);
}

void QuitGameFromWindow() { QuitGame(WindowCloseQuitOwner()); }

void HandleWindowCommand(int id) {
  switch (id) {
    case kCmdClose: {
      platform::Message close;
      close.message = platform::WM_CLOSE;
      MainWndProc(close);
      break;
    }
    case kCmdOptions:
    case kCmdOptionsToo:
      if (InGame()) CGumpManager::OpenGump(5000);
      break;
    case kCmdFullScreen:
    case kCmdScreenModeToggle:
      // Both ids do the same toggle. A failed switch also returns to this case, so the flag is
      // lowered again either way.
      D().modeSwitch = true;
      if (IsFullScreen())
        EnterWindowedMode();
      else
        EnterFullScreenMode();
      D().modeSwitch = false;
      break;
    case kCmdToggleMusic:
      MusicManager::EnableMusic(!MusicManager::IsEnabled());
      break;
    case kCmdToggleSound:
      SoundManager::EnableSound(!SoundManager::IsEnabled());
      break;
    case kCmdToggleWarMode:
      // -1 asks for the opposite of the player's current mode.
      if (InGame()) RequestWarMode(-1);
      break;
    case kCmdTextCommand43:
      if (InGame()) SendTextCommand(0x43, "");
      break;
    case kCmdRadar:
      if (InGame()) CGumpManager::OpenGump(5010);
      break;
    case kCmdToggleObscenityFilter:
      Config().obscenityFilter = !Config().obscenityFilter;
      break;
    case kCmdRequestHelp:
      RequestHelp();
      break;
    case kCmdToggleFootsteps:
      Config().footsteps = !Config().footsteps;
      break;
    default:
      break;
  }
}

bool TranslateMainWindowAccelerator(const platform::Message& m) {
  if (m.message != platform::WM_KEYDOWN && m.message != platform::WM_SYSKEYDOWN) return false;
  int vk = static_cast<int>(m.wParam & 0xFFFF);
  bool ctrl = platform::ModifierDown(platform::VK_CONTROL);
  bool shift = platform::ModifierDown(platform::VK_SHIFT);
  // Bit 29 of a key message's lParam is set when Alt was held at the key press, so Alt is noticed
  // even if the modifier state does not show it.
  bool alt = platform::ModifierDown(platform::VK_MENU) || (m.lParam & (int64_t{1} << 29)) != 0;
  // The modifiers must match exactly: Ctrl+Shift+F toggles the footsteps, but with Alt held as
  // well it is left alone.
  if (vk == 'F' && ctrl && shift && !alt) {
    SendCommand(kCmdToggleFootsteps);
    return true;
  }
  if (vk == platform::VK_RETURN && alt && !ctrl && !shift) {
    SendCommand(kCmdScreenModeToggle);
    return true;
  }
  return false;
}

void ApplyGamePlayWindowSize(int width, int height) {
  // The new size goes in first, so that the edge layout and the minimum window size below are
  // worked out from it.
  SetScreenSize(width, height);
  GameAreaEdgeGump::RelayoutAll();
  ClientSize logical = LogicalScreenSize();
  platform::SetMinimumClientSize(logical.width, logical.height);
  CGumpManager::RecreateDC();
}

void ApplyWindowMode() {
  // Set before the file is read, so that it serves as the default and a size in the file replaces
  // it.
  Config().gamePlayWindowSize = "640x480";
  CApp::readConfig("ks.cfg", true);

  InGame() = true;
  // Must be set before SetFullScreen below: until then FullScreenMode answers 640 x 480 and
  // ignores "FullScreenRes".
  LoginComplete() = true;
  ShowGameView(true);
  if (g_InputWindow) g_InputWindow->Redraw();
  SetFullScreen(Config().fullScreen);
  CGumpManager::CloseAllButGameScreen();
  // The result is kept until the end, because the first placement of the windows needs the final
  // display mode and size.
  const bool newbieDesktop = CGumpManager::OpenDesktop();
  // OnSize and OnWindowPosChanging read this flag themselves, so it is set together with the
  // platform's own switch.
  Config().allowWindowResize = true;
  platform::SetResizable(true);
  ClientSize logical = LogicalScreenSize();
  platform::SetMinimumClientSize(logical.width, logical.height);
  if (CPlayerMobile* player = ThePlayer()) player->CalcStepPosition();
  // The centre of the logical screen, raised by 5: 640 x 480 gives 320, 235.
  Config().circleTransX = logical.width / 2;
  Config().circleTransY = logical.height / 2 - 5;

  if (IsFullScreen()) {
    DebugMessage("Using Full Screen Mode...");
    // SetFullScreen does nothing when the login screens already ran in full screen, so the mode is
    // left and entered again to take up "FullScreenRes". Leaving stores the option as off, and the
    // last call stores it as on again.
    EnterWindowedMode();
    CApp::readConfig("ks.cfg", true);
    EnterFullScreenMode();
  } else {
    DebugMessage("Using Windowed Mode...");
    CGumpManager::RecreateDC();
    logical = LogicalScreenSize();
    if (DesktopState::Instance().gameWindowUnplaced) MoveGameWindow(0, 0, logical.width, logical.height);
  }
  InvalidateScreen();

  if (newbieDesktop && !IsFullScreen()) {
    platform::WindowPoint work = platform::WorkArea();
    // A work area of 1920 x 1050 gives a client area of 1920 x 1020.
    MoveGameWindow(0, 0, work.x, work.y - 30);
    // Either window may be missing from the desktop, hence the null check.
    for (CGump* window : {LiveDesktopRadar(), LiveDesktopStatusBar()})
      if (window) window->PlaceBesideGameView();
  }
  // Asked last, so that the closing of windows above cannot take the question's box away.
  AskContextMenuQuestion();
}
