#pragma once
// The two ways out of the world: quitting the program (QuitGame) and logging out to a fresh main
// menu (LogoutToLoginScreen). While the server keeps the player's client files, both first send
// what changed and the logout confirmation 0xD1, and finish when the server answers with its 0xD1
// (whose handler calls the same function again).
class CGump;

// The owner names what asked for the quit (the quit box); it is only remembered, never called
// through. A null owner makes the server's answer finish a logout instead of a quit.
void QuitGame(CGump* owner);
void LogoutToLoginScreen();
// Whether a quit (rather than a logout) waits for the server's logout confirmation.
bool QuitPending();
// The owner the waiting quit was asked for with.
CGump* PendingQuitOwner();
// The owner the main window's close quits with (it stands for no window).
CGump* WindowCloseQuitOwner();

namespace quit_game {
void ResetForTests();
}  // namespace quit_game
