#pragma once
// The single social windows, opened or raised: what the paperdoll, the macros and the desktop file
// ask for (through gump/social_window_hooks.h).
class CGump;

// Raises the chat window and keeps it on the screen; false when none is open.
bool RaiseChatWindow();
// The party manifest: raised and kept on the screen when open, else made (remembering the current
// "can loot me" value); the window.
CGump* OpenPartyGump();
// The party chat window: raised when open; else, only while the player's serial is in the party
// table, made at (1, 1), 200 by 100; or null.
CGump* OpenPartyChat();
// The GM chat window: raised when open; else made only while a GM's request is pending.
void OpenGMChat();
// The messenger home page: raised when open, else made and its home page asked for.
void OpenMessengerHome();
// Asks for the message list, then restores and raises the message list window, or makes it.
void OpenMessageList();
