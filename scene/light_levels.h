#pragma once
// The two light levels every light pass starts from (0 full daylight, larger darker):
//   the global level G, set by the server's global light packet (0x4F);
//   the personal level P, the player's own light (packet 0x4E through CObj::SetLightLevel), which
//   lightens the darkness: the passes shade by G - P.
// Both are reset to 0 when the world is reset at connect and logout and when the season changes.
// Whoever changes a level asks for the redraw it needs (a level change redraws the whole screen).
#include <cstdint>

// G: written by the global light packet's handler.
int32_t& GlobalLightLevel();
// P: the program-wide level the player's personal light adds to (the same variable as the world
// model's ProgramLightLevel).
int32_t& PersonalLightLevel();
// Both levels to 0.
void ResetLightLevels();

// The darkness (0..31) the passes fill their light maps with, from G and P, "DarkNights" and the
// player's body: d = G - P; with "DarkNights" on and G of 13 or more, d = d * (d >> 1), and a
// product above 16 gives 24; the result is clamped to 0..31; a player of body 402 or 403 sees
// everything (0).
int32_t LightPassLevel();
// The same rule on given values (tests, and the pass's own use).
int32_t LightPassLevelFor(int32_t global, int32_t personal, bool darkNights, bool playerSeesInTheDark);
