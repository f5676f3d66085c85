#pragma once
// The colour tables every drawing path reads: darkening (shade), blending, grey levels and the
// 256-step sine and cosine. They are built once while the program's static data is set up, before
// anything draws, and never change afterwards.
#include <cstdint>

// [darkness 0..31][5-bit channel]: channel * (32 - darkness) / 32, rounded down.
extern uint8_t ShadeTable[32][32];
// [0 blue, 1 green, 2 red][5-bit channel][darkness]: the shade value shifted into its 5-5-5 place.
extern uint32_t RadarShadeTables[3][32][32];

// The seven blend tables of blend levels 1 to 7, each [destination channel * 32 + source channel].
constexpr int kBlendTableCount = 7;
constexpr int kBlendTableSize = 32 * 32;
extern uint16_t BlendTables[kBlendTableCount][kBlendTableSize];

// (red + green + blue) / 3 of every 16-bit 5-5-5 value (bit 15 ignored).
extern uint8_t GreyLevelTable[65536];

// The grey pixel k << 10 | k << 5 | k of every 5-5-5 colour, weighted by the eye's sensitivity
// (used by the land drawing); entry 0 is 0.
extern uint16_t GreyTable[32768];

// sin and cos of i * 2pi/256, times 65536, truncated toward zero.
extern int32_t SinTable256[256];
extern int32_t CosTable256[256];

void BuildTrigTables();
void BuildBlendTables();
void BuildChannelTables();
void BuildGreyTable();
// Builds every table above; safe to call more than once.
void BuildStartupTables();
