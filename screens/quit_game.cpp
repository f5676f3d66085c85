#include "screens/quit_game.h"

#include "platform/messages.h"

void QuitGame(CGump*) { platform::PostQuitMessage(0); }
void LogoutToLoginScreen() {}
