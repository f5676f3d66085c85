#pragma once
// War-mode requests to the server and the mode it confirms.

// 1 war, 0 peace, -1 the opposite of the player's current mode. Remembered as the pending mode.
void RequestWarMode(int mode);
// The mode the server confirmed (packet 0x72).
void ApplyWarMode(int mode);
// The mode last asked for, or the player's current mode when none is pending.
int WantedWarMode();
// The player's war flag (0 without a player).
int PlayerWarMode();

// Tests: called with every mode asked for.
void SetWarModeRequestObserverForTests(void (*observer)(int mode));
