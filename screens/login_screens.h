#pragma once
// The login road's screens as the rest of the program uses them: the login state they share
// (LoginInfo), the first screen (CMainMenuGump with its account login), the server selection
// (CServerListGump), the character selection (CLoginGump), the frame buttons, and the pointers
// the screens are kept in.
#include "gump/gump.h"
#include "net/login_info.h"
#include "screens/acct_login_gump.h"
#include "screens/frame_buttons.h"
#include "screens/login_gump.h"
#include "screens/main_menu_gump.h"
#include "screens/server_list_gump.h"

// The login-screen pointers (the main menu's is g_MainMenuGump of the graphic manager; the waiting
// box is CGumpManager::LoginBox). Each screen clears its own pointer when it dies.
struct LoginScreenPointers {
  CAcctLoginGump* accountLogin = nullptr;
  CServerListGump* serverList = nullptr;
  CLoginGump* characterSelection = nullptr;
  CGump* professionPage = nullptr;
  CGump* appearancePage = nullptr;
  CGump* cityMap = nullptr;
};
LoginScreenPointers& LoginScreens();

// The account login screen hidden while the later screens show (inactive), or shown again.
void SetAccountLoginActive(bool active);
// Deletes the main menu (when there is one), builds a new one, keeps it in g_MainMenuGump and
// links it at the front.
void OpenMainMenu();
// Makes the screen the current character selection and links it; with no character in it, the
// character creation starts instead (the screen stays hidden).
void ShowCharacterSelection(CLoginGump* screen);
// Places the main window for the login screens: a 640 x 480 client area centred on the screen's
// work area, where a new window stands at the first start; after a logout the window comes back
// there from wherever and however large the world left it.
void PlaceLoginWindow();
// The program's first windows: the login state from "ks.cfg" and the main menu.
void CreateLoginScreens();

namespace login_screens {
void ResetForTests();
}  // namespace login_screens
