// The login screens' table: the main window and forgetting the world at logout. The web browser,
// the credits, the character creation and the server-stored client files are not part of the
// program yet; their entries stay empty (listed as stand-ins).
#include "app/main_window.h"
#include "app/wire_parts.h"
#include "app/world_reset.h"
#include "screens/login_screen_hooks.h"
#include "screens/options_gump.h"

void WireScreens() {
  LoginScreenHooks& h = LoginScreenServices();
  h.leaveFullScreen = &LeaveFullScreen;
  h.enterWindowedMode = &EnterWindowedMode;
  h.enterFullScreenMode = &EnterFullScreenMode;
  h.moveGameWindow = &MoveGameWindow;
  h.setWindowTitle = [](const char* text) { SetWindowTitle(text && *text ? text : nullptr); };
  h.resetWorldStateAtLogout = &ResetWorldStateAtLogout;
  RegisterOptionsWindow();
}
