/*
 * Turns window messages into game input and keeps the client area, the back buffer and the system
 * cursor in step with the window. CreateMainWindow installs MainWndProc before the window is made,
 * then hands it WM_CREATE, which starts the cursor timer. A new size, whether reported by the
 * platform or sent by MoveGameWindow, goes through OnSize, which settles the client size in
 * ViewState before the back buffer is made from it. Closing the window in game asks to quit;
 * otherwise it turns into WM_DESTROY, which saves the desktop and posts the quit message.
 */
#include "app/main_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "app/war_mode.h"
#include "app/window_input.h"
#include "core/app.h"
#include "core/config.h"
#include "core/display_lock.h"
#include "core/ks_report.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "media/intro_movie.h"
#include "media/music_manager.h"
#include "platform/display.h"
#include "platform/exit_registry.h"
#include "platform/message_box.h"
#include "platform/named_lock.h"
#include "platform/periodic_timer.h"
#include "platform/system_cursor.h"
#include "platform/window.h"
#include "render/back_buffer.h"
#include "render/graphic_manager.h"


namespace {

struct WindowState {
  bool systemCursorShown = true;
  bool created = false;
};
WindowState& W() {
  static WindowState s;
  return s;
}
ViewState& View() { return ViewState::Instance(); }

// The window class "Kestra Online" exists while this lock is held.
platform::NamedLock& WindowClassLock() {
  static platform::NamedLock lock;
  return lock;
}

ClientSize ScreenSize() {
  platform::DesktopInfo d = platform::GetDesktopInfo();
  return {d.width, d.height};
}

void SetSystemCursorShown(bool show) {
  // UpdateSystemCursor comes here on nearly every window message, so the platform is called only
  // when the state really changes.
  if (show == W().systemCursorShown) return;
  platform::ShowSystemCursor(show);
  W().systemCursorShown = show;
}

// The system cursor is hidden over the game while the window has the keyboard focus, unless there
// is no cursor art for the software cursor to draw.
void UpdateSystemCursor() {
  // While a movie plays, the cursor keeps the state it had when the movie began.
  if (IntroMoviePlaying()) return;
  bool hide = false;
  if (platform::HasKeyboardFocus() && MouseManager::HasCursorImages()) {
    platform::WindowPoint p = platform::PointerPosition();
    // The far edges are outside: in a client area 640 wide, x from 0 to 639 counts as inside.
    bool inside = p.x >= 0 && p.x < View().client.width && p.y >= 0 && p.y < View().client.height;
    hide = IsFullScreen() || inside;
  }
  SetSystemCursorShown(!hide);
}

void StartCursorTimer() {
  // A nonzero id means the timer already runs, so a repeated WM_CREATE does not start a second
  // one. The user value 1 passed below is what CursorTimerProc checks for before it draws.
  if (!Config().mouseThread || CursorTimerId() != 0) return;
  CursorTimerId() = platform::StartPeriodicTimer(25, 1, [](unsigned id, unsigned user) { CursorTimerProc(id, user); });
  // The mouse manager needs the id to wake the timer after CursorTimerProc has let it rest.
  MouseManager::SetCursorTimer(CursorTimerId());
}

void OnSize(const platform::Message& m) {
  // The intro draws straight into the back buffer: it keeps its size while a movie plays.
  if (IntroMoviePlaying()) return;
  // The mask keeps a size from turning negative: a width of 40000 stays 40000 even when the 16-bit
  // half is read as signed.
  int w = platform::PointParamX(m.lParam) & 0xFFFF;
  int h = platform::PointParamY(m.lParam) & 0xFFFF;
  if (w == 0 || h == 0) return;  // minimised
  ClientSize logical = LogicalScreenSize();
  if (Config().allowWindowResize) {
    View().client = ClientSizeAfterResize({w, h}, true, logical);
    if (View().gameViewOffset.x < 0) View().gameViewOffset.x = 0;
    if (View().gameViewOffset.y < 0) View().gameViewOffset.y = 0;
  } else {
    View().gameViewOffset = {0, 0};
    View().client = logical;
  }
  // The window snaps to the size it may have.
  if (!IsFullScreen() && platform::WindowExists()) {
    // The size is set only when it differs from the reported one, so an allowed size ends the
    // exchange instead of asking for itself again.
    ClientSize allowed = ClientSizeWhileResizing({w, h}, Config().allowWindowResize, logical, ScreenSize());
    if (allowed.width != w || allowed.height != h) platform::SetClientSize(allowed.width, allowed.height);
  }
  // Made from the settled client size, not from w and h: with resizing off, a message of 800 x 600
  // still gives a buffer of the logical size.
  CreateBackBuffer(View().client.width, View().client.height);
  CGumpManager::RecreateDC();
}

// A proposed size (lParam: width and height) before the window takes it.
void OnWindowPosChanging(const platform::Message& m) {
  if (IntroMoviePlaying()) return;
  int w = platform::PointParamX(m.lParam) & 0xFFFF;
  int h = platform::PointParamY(m.lParam) & 0xFFFF;
  // Only the window is corrected here; the view state and the back buffer wait for the WM_SIZE
  // that follows.
  ClientSize allowed = ClientSizeWhileResizing({w, h}, Config().allowWindowResize, LogicalScreenSize(), ScreenSize());
  if (allowed.width != w || allowed.height != h) platform::SetClientSize(allowed.width, allowed.height);
}

void OnDestroy() {
  // A destroy message during a display-mode switch is not the end of the program: without this
  // return the main loop would get a quit message.
  if (ModeSwitchInProgress()) return;
  CGumpManager::SaveDesktop();
  MainWindowDestroyed = true;
  platform::HideWindow();
  WindowClassLock().Release();
  // MainLoopPass finds this message, returns false and so ends RunMainLoop with code 0.
  platform::PostQuitMessage(0);
}

}  // namespace

void CreateMainWindow(int) {
  KSReport::trace("CreateMainWindow: begin.\n");
  ClientSize screen = ScreenSize();
  // At most 640 x 480, and less on a smaller desktop: a screen of 600 x 1024 gives 600 x 480.
  View().client = {std::min(640, screen.width), std::min(480, screen.height)};
  WindowClassLock().Acquire("Kestra Online", nullptr);
  // Both handlers are installed before the window exists, so that its first messages already find
  // them.
  platform::SetWindowProc(&MainWndProc);
  platform::SetAcceleratorTranslator(&TranslateMainWindowAccelerator);

  if (!platform::CreateWindow("Kestra Online", View().client.width, View().client.height)) {
    KSReport::error("CreateMainWindow: the window could not be created.\n");
  }
  W().created = true;
  ClientSize logical = LogicalScreenSize();
  platform::SetMinimumClientSize(logical.width, logical.height);
  platform::SetResizable(Config().allowWindowResize);

  platform::Message create;
  create.message = platform::WM_CREATE;
  MainWndProc(create);

  const CApp& app = CApp::Instance();
  // Both names are needed; with only one of them the title stays bare.
  if (!app.acctId.empty() && !app.acctLastName.empty())
    SetWindowTitle((app.acctId + " " + app.acctLastName).c_str());
  else
    SetWindowTitle(nullptr);
  // The command flips the current mode, so this relies on the game still being windowed here.
  if (Config().fullScreen) SendScreenModeToggle();
}

int64_t MainWndProc(const platform::Message& m) {
  UpdateSystemCursor();
  switch (m.message) {
    case platform::WM_CREATE:
      StartCursorTimer();
      return 0;
    case platform::WM_DESTROY:
      OnDestroy();
      return 0;
    case platform::WM_SIZE:
      OnSize(m);
      return 0;
    case platform::WM_ACTIVATE:
      // The low word is 0 when the window is deactivated. On activation, a target pick still in
      // progress gets its cursor back.
      if ((m.wParam & 0xFFFF) != 0 && CApp::Instance().targeting) MouseManager::SetCursor(17);
      return 0;
    case platform::WM_PAINT:
      // The window was exposed: the next frame shows the whole picture again.
      MarkScreenChanged();
      return 0;
    case platform::WM_CLOSE:
      // In game the window stays open and QuitGame takes over; no WM_DESTROY is sent from here.
      if (InGame()) {
        QuitGameFromWindow();
        return 0;
      }
      // Default processing destroys the window.
      {
        platform::Message destroy;
        destroy.message = platform::WM_DESTROY;
        return MainWndProc(destroy);
      }
    case platform::WM_WINDOWPOSCHANGING:
      OnWindowPosChanging(m);
      return 0;
    case platform::WM_KEYDOWN:
    case platform::WM_SYSKEYDOWN:
      HandleKeyDownMessage(m);
      return 0;
    case platform::WM_KEYUP:
      HandleKeyUpMessage(m);
      return 0;
    case platform::WM_CHAR:
      HandleTypedChar(static_cast<int>(m.wParam & 0xFFFF));
      return 0;
    case platform::WM_COMMAND:
      HandleWindowCommand(static_cast<int>(m.wParam & 0xFFFF));
      return 0;
    case platform::WM_LBUTTONDOWN:
      MouseManager::OnLButtonDown(platform::PointParamX(m.lParam), platform::PointParamY(m.lParam));
      return 0;
    case platform::WM_RBUTTONDOWN:
      MouseManager::OnRButtonDown(platform::PointParamX(m.lParam), platform::PointParamY(m.lParam));
      return 0;
    case platform::WM_LBUTTONUP:
      MouseManager::OnLButtonUp(platform::PointParamX(m.lParam), platform::PointParamY(m.lParam));
      return 0;
    case platform::WM_RBUTTONUP:
      MouseManager::OnRButtonUp(platform::PointParamX(m.lParam), platform::PointParamY(m.lParam));
      return 0;
    case platform::WM_MOUSEMOVE:
      MouseManager::OnMouseMove(platform::PointParamX(m.lParam), platform::PointParamY(m.lParam));
      return 0;
    case MouseManager::kCursorPresentMessage:
      MouseManager::OnCursorPresentRequest();
      return 0;
    case platform::MM_MCINOTIFY:
      MusicManager::PlayNextSong();
      return 0;
    default:
      return 0;
  }
}

void HideSystemCursor() { SetSystemCursorShown(!MouseManager::HasCursorImages()); }

bool SystemCursorShown() { return W().systemCursorShown; }

void DestroyMainWindow() {
  platform::DestroyWindow();
  // After a normal quit OnDestroy has already released the lock, so this can be a second release.
  WindowClassLock().Release();
}

void StopCursorTimerUnderDisplayLock() {
  // The lock is recursive, so a caller that already holds it may come here.
  std::lock_guard<std::recursive_mutex> g(DisplayLock());
  if (CursorTimerId() != 0) {
    // The mouse manager gives up the id first, so that it does not hold the id of a stopped timer.
    MouseManager::SetCursorTimer(0);
    platform::StopPeriodicTimer(CursorTimerId());
    CursorTimerId() = 0;
  }
}

void SetWindowTitle(const char* text) {
  std::string title = "Kestra Online";
  // Null leaves the bare title, while an empty string still adds the dash.
  if (text) title += std::string(" - ") + text;
  // The limit covers the whole title: the name and dash take 16 characters, which leaves 483 for
  // the text.
  if (title.size() > 499) title.resize(499);
  platform::SetWindowTitle(title);
}

void MoveGameWindow(int x, int y, int width, int height) {
  platform::MoveWindow(x, y);
  platform::SetClientSize(width, height);
  // The new size holds at once, as a moved window's size message is handled before the move returns
  // (what is placed next, such as the windows beside the game view, sees the new client area); the
  // window's own later report of the same size only makes the back buffer again.
  platform::Message size;
  size.message = platform::WM_SIZE;
  size.lParam = platform::MakePointParam(width, height);
  MainWndProc(size);
}

platform::WindowPoint GetGameWindowPos() { return platform::WindowPosition(); }

void ShowMessageBox(const char* text, const char* caption, bool exitProgram) {
  platform::ShowMessageBox(text ? text : "", caption ? caption : "", platform::MB_OK);
  if (exitProgram) platform::ExitProgram(1);
}

void main_window::ResetForTests() {
  // The timer goes first, so that it does not run against state that is being reset.
  StopCursorTimerUnderDisplayLock();
  W() = WindowState{};
  ViewState::Instance().client = {640, 480};
  ViewState::Instance().gameViewOffset = {};
  InGame() = false;
  MainWindowDestroyed = false;
  display_mode::ResetForTests();
  WindowClassLock().Release();
  platform::SetWindowProc(nullptr);
  platform::SetAcceleratorTranslator(nullptr);
}
