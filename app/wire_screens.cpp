// The login screens' table: the main window, the credits, the character creation's first page and
// forgetting the world at logout; the options window's factory.
#include "app/main_window.h"
#include "app/wire_parts.h"
#include "app/world_reset.h"
#include "screens/credits_screen.h"
#include "screens/login_screen_hooks.h"
#include "screens/options_gump.h"
#include "screens/profession_gump.h"

void WireScreens() {
  LoginScreenHooks& h = LoginScreenServices();
  h.leaveFullScreen = &LeaveFullScreen;
  h.enterWindowedMode = &EnterWindowedMode;
  h.enterFullScreenMode = &EnterFullScreenMode;
  h.moveGameWindow = &MoveGameWindow;
  h.setWindowTitle = [](const char* text) { SetWindowTitle(text && *text ? text : nullptr); };
  h.resetWorldStateAtLogout = &ResetWorldStateAtLogout;
  h.runCredits = &RunCredits;
  h.openProfessionPage = &OpenProfessionPage;
  RegisterOptionsWindow();
}
