#pragma once
// What the item windows (containers, paperdoll, drag, trade, shop, menus, the quest arrow) do to the
// world and the server, in one place: sending their packets, the single click on an item (the
// target cursor, the context menu or the look), the refusal sound, and the questions they ask about
// the player and the game connection.
#include <cstdint>

#include "net/packet_codec.h"
#include "world/player_object.h"

class CDynamicObj;

// The sound of a refused drop or pick-up.
constexpr int kRefusalSound = 81;

// Hands a finished packet to the game connection (the world actions' send entry, which the world
// model's own packets take too).
void SendWindowPacket(const PacketBuffer& packet);
// Whether the main game connection object exists (the trade accept box, the quest arrow's reply and
// the generic replies send only then).
bool GameConnectionExists();

// The target cursor is up and a pick is waiting for an object.
bool TargetCursorWaits();
// A click on an item in a window: the target cursor takes it; otherwise the context menu when the
// Shift state of the last release asks for it and context menus are enabled, else the look request.
void SingleClickItem(CDynamicObj* item);
// Whether the character list enabled context menus (or an edit server is configured).
bool ContextMenusEnabled();

// Sound effects of the windows (unpositioned).
void PlayWindowSound(int soundId);
