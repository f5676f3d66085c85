#pragma once
// The requests the windows over the world send for the player: look, use, attack, the own
// paperdoll, a mobile's status, an object's help text, its context menu, a text command.
#include <cstdint>

void SendLookRequest(uint32_t serial);    // 0x09
void SendUseRequest(uint32_t serial);     // 0x06
void SendAttackRequest(uint32_t serial);  // 0x05
// 0x06 on the player's serial with bit 31 set.
void RequestOwnPaperdoll();
// 0x34 type 4.
void SendStatusRequest(uint32_t serial);
// 0xB6 with the user's language.
void SendObjectHelpRequestFor(uint32_t serial);
// Context menus are on: the character list's flag 0x08, or an edit server configured (the item
// windows' item_actions.cpp).
bool ContextMenusEnabled();
// The look request, then, with context menus on, 0xBF sub-command 0x13 with the serial; the menu
// opens where the mouse was (the item windows' popup_menu.cpp).
void RequestContextMenu(uint32_t serial);
// 0x12 of a type with a text.
void SendWindowTextCommand(uint8_t type, const char* text);
