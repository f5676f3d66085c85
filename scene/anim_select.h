#pragma once
// Which animation entry and frame a figure shows: for a body (a mobile's own body, or the
// animation id of a worn item or a mount) in the mobile's state, and for a corpse.
//
// An entry number is base + slot * per-body + stored direction + action * 5, by the layout of the
// (aliased) body's type: monster 0 + body * 110, animal 22000 + (body - 200) * 65, people
// 35000 + (body - 400) * 175. A body whose slot falls below its layout's first body has no entry.
#include <cstdint>

class CMobile;

// A figure's state as the frame choice reads it.
struct FigureState {
  int direction = 0;      // facing byte; its low three bits are the facing
  int32_t counter = 0;    // movement and standing frame counter
  int32_t frame = -1;     // the requested frame while an action plays, else -1
  int32_t action = 0;     // the action's number (plus its repeat counter)
  bool running = false;
  const CMobile* mobile = nullptr;  // standing flag, war mode, equipment; may be null
};

struct AnimPick {
  uint32_t entry = 0;
  int32_t frame = 0;
};

// The state of a mobile (the player's takes the walk state's counter and running flag).
FigureState FigureStateOf(const CMobile& mobile);

// The animation body of a mount item (the item graphic on layer 25); 200 for any other graphic.
int MountItemToBody(int itemGraphic);

// False when the body has no entry (body 0, or a layout slot below the first body).
bool GetMobileAnimIndex(int body, const FigureState& state, AnimPick& out);
bool GetCorpseAnimIndex(int body, int directionByte, AnimPick& out);

// The animation id of an item graphic (its item tile data) and its tile layer byte.
int ItemAnimationId(int graphic);
int ItemTileLayer(int graphic);
