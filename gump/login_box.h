#pragma once
// The login sequence's message box (a busy box without a button), replacing the one shown before;
// and its removal.
class CGump;

void ShowLoginBusyBox(const char* text);
void CloseLoginBox();
// A message box with an OK button owned by a screen, which becomes the login sequence's box; with
// logOutOnClose its closing goes back to the account login.
void ShowLoginMessageBox(const char* text, CGump* owner, bool logOutOnClose);
