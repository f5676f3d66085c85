#pragma once
// Ending the game from the close command, and going back to the account login.
class CGump;
void QuitGame(CGump* owner);
void LogoutToLoginScreen();
