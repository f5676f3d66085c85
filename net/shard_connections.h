#pragma once
// Several shards at once: each extra shard has its own connection and session record; only the
// main connection's shard is shown and played, the others run in the background. Shards are
// opened by name, chosen from a popup menu of the open connections, switched to (saving and
// restoring the player's state per shard) and marked for closing. Main thread only.
#include <functional>

struct SessionRecord;

// The menu's answer: opens or selects the shard with the switch argument -1.
void ConnectShardByName(const char* name);
// Opens a connection to the named shard (on the login server chosen last) and sends the account
// login on it; a shard already connected is only reported (and switched to with a switch argument
// other than -1).
void ConnectShard(const char* name, int switchArgument);
// Makes the shard of that connection id the shown one; -1 asks with the menu first.
void SwitchToShard(int connectionId);
// The popup menu of the open shard connections (the shown one greyed with saveFlag set, those
// still connecting always greyed). The chosen connection id, or 0 when the menu is dismissed, goes
// to `chosen`.
void ChooseShardMenu(int saveFlag, std::function<void(int connectionId)> chosen);
// Asks with the menu and marks the chosen shard's record for closing at the next network pass.
void CloseShardFromMenu();
// Copies the player's state into the record of the main connection.
void SaveSessionState();
// Shows that record's shard: the player takes its serial, view range, walk keys, facet and season,
// and the shard is asked to place the player at the saved position again.
void SwitchServer(SessionRecord* record);
// Empties the local world (but the player) before another shard's world is shown.
void ResetWorldForShardSwitch();
// The connection id of a record (its socket handle), 0 without a connection.
int SessionConnectionId(const SessionRecord* record);
