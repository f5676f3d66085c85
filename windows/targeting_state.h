#pragma once
// The target cursor as every window sees it: the application's targeting flag says whether it is
// up; here are the kind of target asked for, the harm flag, the server request it answers (its
// cursor id and flags, echoed in the answer) and what a pick under the cursor runs. Main thread
// only.
#include <cstdint>
#include <functional>

class CDrawItem;

struct TargetingState {
  int32_t kind = 0;  // 0 an object, 1 a location, 2 a player (the pick-a-player fields)
  int32_t harm = 0;  // 1 harmful, 2 beneficial
  uint32_t cursorId = 0;
  uint8_t cursorFlags = 0;
  // What a pick runs with the item picked (null when nothing is there).
  std::function<void(CDrawItem* picked)> callback;
};
TargetingState& Targeting();

// The last target a pick answered (read by the macros and the target bars): kind 1 an object,
// 2 the ground, 3 a static.
struct LastTargetMemory {
  int kind = 0;
  uint32_t serial = 0;
  int32_t x = 0, y = 0, z = 0;
  uint16_t graphic = 0;
};
LastTargetMemory& LastTarget();

// Starts and ends the targeting state (cursor kind 19, back to 17). Ending it forgets the pick's
// callback and ends the placement preview (its ghosts go too, unless that ended an active one).
void ShowTargetCursor();
void HideTargetCursor();
// Answers the target cursor with "no target" (packet 0x6C: the stored cursor id and flags, serial
// 0, position 0xFFFF), ends the targeting and forgets the field waiting for a name.
void SendTargetCancel();

// A pick under the target cursor (the game view, a status bar, a bark): hands the item to the
// callback, once. Nothing happens while no target cursor is up or no callback waits.
void PickTarget(CDrawItem* picked);

namespace targeting_state {
void ResetForTests();
}  // namespace targeting_state
