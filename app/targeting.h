#pragma once
// The target cursor and the text commands with and without a target.
#include <cstdint>
#include <string>

#include "windows/targeting_state.h"

class CDrawItem;

// The pick-a-player fields: the target cursor for a player, whose pick fills the waiting field.
void BeginPickPlayer();

// What a target pick answered: a location, an object, or nothing usable.
struct TargetPick {
  bool hasLocation = false;
  int32_t x = 0, y = 0, z = 0;
  uint32_t serial = 0;  // 0: no object
};
// The pick of a draw item: its cell and height, and its serial when it is a server object.
TargetPick PickOf(const CDrawItem* item);

// A text command that may need a target: type 0 is sent at once; types 1 (a location) and 2 (an
// object) show the target cursor, and the next pick sends it through SendTargetedCommand.
void StartTargetedCommand(const char* name, int type, int value);
void SendTargetedCommand(const TargetPick& pick);

// Sends a text command (packet 0x12) of a type with a text.
void SendTextCommand(uint8_t type, const std::string& text);

// Tests: called with every text command sent.
void SetTextCommandObserverForTests(void (*observer)(uint8_t type, const std::string& text));
