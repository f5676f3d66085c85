#pragma once
// Ending the game from the close command, and going back to the account login.
class CGump;
void QuitGame(CGump* owner);
void LogoutToLoginScreen();
// Whether a quit waits for the server's logout confirmation (never here: the quit is immediate).
bool QuitPending();
