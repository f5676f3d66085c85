#pragma once
// The current season (0 to 4, initially 1) and the remapping of land and static art ids into the
// art of that season.
#include <cstdint>

int CurrentSeason();
// Values outside 0 to 4 are ignored.
void SetCurrentSeason(int season);

// Land ids outside 0 to 16,383 are answered unchanged; only season 3 remaps land.
uint16_t SeasonLandTile(uint16_t land);
uint16_t SeasonStaticArt(uint16_t art);

namespace seasons {
void ResetForTests();
}  // namespace seasons
