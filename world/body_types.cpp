/*
 * Sorts body ids into five layout groups, 0 to 4, and answers whether an id belongs to one of
 * several further sets. InitBodyTypes spreads the range lists into a flat table, so a lookup is a
 * single read. IsHumanBody and IsBodySetJ rely on that table and need the call first; the other
 * set tests compare the id directly.
 */
#include "world/body_types.h"

#include <array>
#include <initializer_list>

namespace {

// Both ends belong to the range; a single id has first equal to last.
struct Range {
  int first;
  int last;
};

std::array<int8_t, kBodyTypeCount> MakeUnset() {
  std::array<int8_t, kBodyTypeCount> t;
  // Minus 1 marks an id in no group, since 0 is a group of its own.
  t.fill(-1);
  return t;
}
std::array<int8_t, kBodyTypeCount> g_types = MakeUnset();

// The layout groups, as ranges of body ids.
const std::initializer_list<Range> kCode0 = {
    {1, 4},     {7, 22},    {24, 24},   {26, 26},   {28, 28},   {30, 31},   {33, 33},   {35, 36},   {38, 51},
    {53, 62},   {66, 80},   {82, 87},   {89, 94},   {96, 96},   {101, 104}, {106, 113}, {123, 126}, {128, 132},
    {135, 143}, {146, 149}, {152, 155}, {157, 166}, {168, 168}, {172, 182}, {189, 189}, {206, 206}, {215, 215},
    {574, 574}, {752, 758}, {763, 763}};
// These four ids fill gaps between the ranges of group 0.
const std::initializer_list<Range> kCode1 = {{144, 145}, {150, 151}};
const std::initializer_list<Range> kCode2 = {
    {5, 6},     {23, 23},   {25, 25},   {27, 27},   {29, 29},   {34, 34},   {37, 37},   {52, 52},   {63, 65},
    {81, 81},   {88, 88},   {97, 100},  {114, 122}, {127, 127}, {133, 134}, {167, 167}, {170, 171}, {187, 188},
    {200, 205}, {207, 214}, {216, 221}, {223, 223}, {225, 226}, {228, 228}, {231, 234}, {237, 238}, {290, 292}};
// IsHumanBody tests for this group, so a range added here also makes its ids human there.
const std::initializer_list<Range> kCode3 = {{183, 186}, {400, 403}, {750, 751}, {987, 988}, {990, 991}, {994, 994}};
// GetBodyType answers 4 for unlisted ids too. Being listed here matters where GetBodyTypeEntry is
// asked, as IsBodySetJ does.
const std::initializer_list<Range> kCode4 = {
    {404, 419},   {430, 431},   {434, 435},   {447, 449},   {455, 455},   {465, 466},   {468, 469},   {476, 477},
    {479, 480},   {490, 490},   {492, 492},   {500, 505},   {521, 521},   {523, 523},   {525, 525},   {527, 531},
    {538, 538},   {540, 546},   {548, 550},   {554, 557},   {560, 565},   {576, 582},   {584, 604},   {611, 631},
    {633, 633},   {635, 639},   {643, 646},   {648, 649},   {651, 651},   {653, 672},   {674, 683},   {687, 688},
    {690, 703},   {710, 710},   {712, 713},   {715, 716},   {720, 736},   {740, 740},   {742, 743},   {759, 762},
    {800, 803},   {820, 820},   {824, 828},   {846, 846},   {848, 848},   {900, 906},   {909, 913},   {921, 929},
    {971, 973},   {980, 985},   {992, 993},   {1404, 1419}, {1430, 1431}, {1434, 1435}, {1447, 1449}, {1455, 1455},
    {1465, 1466}, {1468, 1469}, {1476, 1477}, {1479, 1480}, {1490, 1490}, {1492, 1492}, {1521, 1521}, {1523, 1523},
    {1525, 1525}, {1527, 1531}, {1538, 1538}, {1540, 1540}, {1542, 1546}, {1548, 1550}, {1554, 1557}, {1560, 1565},
    {1672, 1672}, {1674, 1688}, {1690, 1703}, {1710, 1710}, {1712, 1713}, {1715, 1716}, {1720, 1736}, {1740, 1740},
    {1742, 1743}, {1759, 1759}, {1761, 1762}, {1900, 1903}, {1909, 1913}, {1921, 1929}, {1971, 1971}, {1973, 1973}};

bool In(int body, std::initializer_list<Range> set) {
  for (const Range& r : set)
    if (body >= r.first && body <= r.last) return true;
  return false;
}

}  // namespace

void InitBodyTypes() {
  // Starting from unset again makes a repeated call give the same table.
  g_types = MakeUnset();
  const std::initializer_list<Range>* codes[] = {&kCode0, &kCode1, &kCode2, &kCode3, &kCode4};
  // Each range must end below kBodyTypeCount, as its ids index the table directly; the highest
  // listed is 1973. Were an id in two lists, the higher code would win.
  for (int code = 0; code < 5; ++code)
    for (const Range& r : *codes[code])
      for (int b = r.first; b <= r.last; ++b) g_types[static_cast<std::size_t>(b)] = static_cast<int8_t>(code);
}

int GetBodyTypeEntry(int body) {
  // Ids outside the table get the same answer as ids in no group.
  if (body < 0 || body >= kBodyTypeCount) return -1;
  return g_types[static_cast<std::size_t>(body)];
}

int GetBodyType(int body) {
  int t = GetBodyTypeEntry(body);
  // Body 400 gives 3; body 32, which is in no list, gives 4 here but -1 from GetBodyTypeEntry.
  return t < 0 ? 4 : t;
}

// The sets may overlap and are independent of the layout groups: body 12 has layout 0 and is in
// sets A, D and J.
bool IsBodySetA(int body) { return In(body, {{12, 12}, {46, 46}, {49, 49}, {59, 62}, {103, 104}, {106, 106}}); }
bool IsBodySetB(int body) { return body == 5; }
bool IsHumanBody(int body) { return GetBodyTypeEntry(body) == 3; }
bool IsBodySetC(int body) { return In(body, {{13, 13}, {15, 16}, {158, 160}, {162, 162}, {164, 164}}); }
bool IsBodySetD(int body) {
  return In(body, {{4, 6},   {9, 10},   {12, 12},   {30, 30},   {38, 40},   {43, 43},   {46, 46},   {49, 49},
                   {59, 62}, {67, 67},  {73, 73},   {102, 104}, {106, 106}, {130, 130}, {753, 755}, {758, 758}});
}
// The ids here all have layout 2, but the reverse does not hold: 114 to 122 have layout 2 and are
// not in this set.
bool IsBodySetE(int body) {
  return In(body, {{5, 6},   {23, 23}, {25, 25}, {27, 27},  {29, 29},   {34, 34},  {37, 37},
                   {52, 52}, {63, 65}, {81, 81}, {88, 88}, {97, 100}, {127, 127}, {133, 134}});
}
// Both ids have layout 0, although they sit between ranges of group 2.
bool IsBodySetF(int body) { return body == 206 || body == 215; }
bool IsBodySetG(int body) { return body == 8 || body == 66 || body == 129; }
bool IsBodySetH(int body) { return body == 22 || body == 68 || body == 69; }
bool IsBodySetI(int body) { return body == 574; }
bool IsBodySetJ(int body) {
  // The raw entry is used because GetBodyType would turn unlisted ids into 4 and let them in. Body
  // 600 is accepted by its layout 4, body 574 by the list below, and body 32 by neither.
  int t = GetBodyTypeEntry(body);
  if (t == 3 || t == 4) return true;
  return In(body, {{4, 4}, {8, 10}, {12, 16}, {24, 24}, {29, 29}, {59, 61}, {72, 72}, {85, 85}, {574, 574}});
}

// Returns to the state before InitBodyTypes, in which IsHumanBody is false for all ids.
void body_types::ResetForTests() { g_types = MakeUnset(); }
