#pragma once
// The body-type table: the layout group (0 to 4) of every creature body 0 to 1,999 in the
// animation index, and the fixed sets of bodies the animation frame lookup asks about.
#include <cstdint>

constexpr int kBodyTypeCount = 2000;

void InitBodyTypes();
// 0 to 4; an unset entry or an id outside 0 to 1,999 answers 4.
int GetBodyType(int body);
// The table entry itself: 0 to 4, or -1 when unset or outside the table.
int GetBodyTypeEntry(int body);

bool IsBodySetA(int body);
bool IsBodySetB(int body);
bool IsHumanBody(int body);
bool IsBodySetC(int body);
bool IsBodySetD(int body);
bool IsBodySetE(int body);
bool IsBodySetF(int body);
bool IsBodySetG(int body);
bool IsBodySetH(int body);
bool IsBodySetI(int body);
bool IsBodySetJ(int body);

namespace body_types {
void ResetForTests();
}  // namespace body_types
