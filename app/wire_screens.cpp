// The login screens' table: the main window, the web browser, the credits, the character creation,
// forgetting the world at logout and the server-stored client files.
#include "app/main_window.h"
#include "app/wire_not_built.h"
#include "app/wire_parts.h"
#include "app/world_reset.h"
#include "screens/login_screen_hooks.h"

void WireScreens() {
  LoginScreenHooks& h = LoginScreenServices();
  h.leaveFullScreen = &LeaveFullScreen;
  h.enterWindowedMode = &EnterWindowedMode;
  h.enterFullScreenMode = &EnterFullScreenMode;
  h.moveGameWindow = &MoveGameWindow;
  h.setWindowTitle = [](const char* text) { SetWindowTitle(text && *text ? text : nullptr); };
  h.resetWorldStateAtLogout = &ResetWorldStateAtLogout;
  InstallNotBuiltYet(h.openWebPage, "opening web pages");
  InstallNotBuiltYet(h.runCredits, "the credits screen");
  InstallNotBuiltYet(h.openProfessionPage, "the character creation pages");
  InstallNotBuiltYet(h.serverFilesEnabled, "the server-stored client files");
  InstallNotBuiltYet(h.serverFilesUserChoice, "the server-stored client files");
  InstallNotBuiltYet(h.serverFilesSetUserChoice, "the server-stored client files");
  InstallNotBuiltYet(h.serverFilesSendChanges, "the server-stored client files");
  InstallNotBuiltYet(h.serverFilesDisable, "the server-stored client files");
}
