#pragma once
// What the framework and the windows of play ask of the social windows above them (the paperdoll's
// chat and party buttons, the macros, the desktop file): open or raise one of the single windows.
// The program's wiring fills the table with the social floor's openers (social/window_openers.h).
#include "core/hook.h"

class CGump;

struct SocialWindowHooks : HookTable {
  SocialWindowHooks() : HookTable("SocialWindows") {}
  // Raises the player chat window and keeps it on the screen; false when none is open (the caller
  // then asks the server to open the chat, BuildOpenChat).
  Hook<bool()> raiseChat{this, "raiseChat"};
  // The party manifest: raised when open, else made; the window.
  Hook<CGump*()> openPartyGump{this, "openPartyGump"};
  // The party chat window: raised when open, else made while the player is in a party; or null.
  Hook<CGump*()> openPartyChat{this, "openPartyChat"};
  // The GM chat (only while a GM asked for one), the messenger home page, the message list.
  Hook<void()> openGMChat{this, "openGMChat"};
  Hook<void()> openMessengerHome{this, "openMessengerHome"};
  Hook<void()> openMessageList{this, "openMessageList"};
};
SocialWindowHooks& SocialWindows();

namespace social_window_hooks {
void ResetForTests();
}  // namespace social_window_hooks
