/*
 * Keeps the shared pointers to the login screens and does the steps that open them, from loading
 * the login settings and building the main menu to showing the character selection.
 */
#include "screens/login_screens.h"

#include <algorithm>

#include "core/hook.h"
#include "platform/window.h"
#include "render/graphic_manager.h"
#include "screens/login_screen_hooks.h"

LoginScreenHooks& LoginScreenServices() { return HookTableInstance<LoginScreenHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_loginScreenHooksMadeAtLoad = (LoginScreenServices(), true);

LoginScreenPointers& LoginScreens() {
  static LoginScreenPointers p;
  return p;
}

void SetAccountLoginActive(bool active) {
  if (CAcctLoginGump* s = LoginScreens().accountLogin) s->visible = active ? 1 : 0;
}

void OpenMainMenu() {
  delete g_MainMenuGump;
  g_MainMenuGump = nullptr;
  auto* menu = new CMainMenuGump;
  g_MainMenuGump = menu;
  menu->AddGump(nullptr);
}

void ShowCharacterSelection(CLoginGump* screen) {
  if (!screen) return;
  // Must come before NewCharacter, which finds the screen to hide through this pointer.
  LoginScreens().characterSelection = screen;
  screen->AddGump(nullptr);
  if (screen->count == 0) {
    screen->visible = 0;
    screen->NewCharacter();
  }
}

void PlaceLoginWindow() {
  constexpr int kWidth = 640, kHeight = 480;
  const platform::WindowPoint work = platform::WorkArea();
  // Half of the spare space goes on each side: a 1920 x 1040 work area gives (640, 280). A smaller
  // area would give a negative position, so 0 is the least.
  LoginScreenServices().moveGameWindow(std::max(0, (work.x - kWidth) / 2), std::max(0, (work.y - kHeight) / 2), kWidth,
                                       kHeight);
}

void CreateLoginScreens() {
  LoadLoginInfoFromSettings();
  OpenMainMenu();
}

void login_screens::ResetForTests() {
  TheLoginInfo() = LoginInfo{};
  LoginScreens() = LoginScreenPointers{};
  g_MainMenuGump = nullptr;
}
