#pragma once
// Culling: what the world pass leaves out besides unlisted items.
//   - The roof cut-off hides everything at or above the lowest roof or floor over the player, so
//     the player can be seen inside buildings (UpdateRoofCutoff, after every step).
//   - The height cut (the map manager's, while the player stands below the land of its cell)
//     hides land and objects at or above the cut height.
//   - Foliage in front of the player that overlaps its figure is culled, and the world pass draws
//     it see-through instead.
// The IsCulled answers of the land tiles, objects and mobiles are defined here.
#include <cstdint>

constexpr int32_t kNoRoof = 127;
constexpr uint32_t kRoofTileFlag = 0x10000000;

struct CullingState {
  int32_t roofCutoff = kNoRoof;  // items at this height or above are hidden
  int32_t roofHeight = kNoRoof;  // the lowest roof height over the player the last update found
  bool foliageRecompute = false;  // set only while UpdateRoofCutoff walks the seasonal list
};
CullingState& Culling();

// Recomputes the roof cut-off and the foliage flags around the player; a changed roof state asks for
// one full redraw. Called after each player step, a rejected step or a position reset, and by the
// login confirmation and season packets.
void UpdateRoofCutoff();

// The lowest height of the roof connected to cell (x, y), starting from `best`; the roof is
// followed through the four neighbours while each next roof tile lies within 6 of the last. The
// walk keeps its own stack (at most one entry per grid cell).
int32_t FloodRoofHeight(int32_t best, int32_t x, int32_t y, int32_t z);

// The foliage group (1..9) whose parts hide together, 0 for none.
int FoliageGroupOf(int graphic);

// Tests: no roof, no recompute.
namespace culling {
void ResetForTests();
}  // namespace culling
