/*
 * Holds the style rows and the two lookups that turn an item number into preview art. A style is
 * kept as a row index, the row gives its item number, and the lookups take that item.
 */
#include "screens/appearance_tables.h"

// Buns stands last, out of item order, so that a male list can stop after ten rows.
const AppearanceStyle kHairStyleTable[kHairStyles] = {
    {"NONE", 0},        {"Short", 8251},   {"Long", 8252},     {"Pony Tail", 8253}, {"Mohawk", 8260}, {"Pageboy", 8261},
    {"Topknot", 8266},  {"Curly", 8263},   {"Receding", 8264}, {"2 Tails", 8265},   {"Buns", 8262},
};

const AppearanceStyle kFacialHairTable[kFacialHairStyles] = {
    {"NONE", 0},           {"Goatee", 8256},
    {"Long beard", 8254},  {"Short beard", 8255},
    {"Moustache", 8257},   {"Short beard/moustache", 8267},
    {"Long beard/moustache", 8268}, {"Vandyke", 8269},
};

int HairPreviewArt(int item, bool female) {
  struct Row {
    int item, male, female;
  };
  static constexpr Row kRows[] = {
      {8251, 1875, 1847}, {8252, 1876, 1842}, {8253, 1879, 1845}, {8260, 1877, 1843}, {8261, 1871, 1844},
      {8262, 1841, 1841}, {8263, 1873, 1839}, {8264, 1880, 1846}, {8265, 1870, 1836}, {8266, 1874, 1840},
  };
  // Item 0 matches no row and gives 0, nothing to draw; 8251 gives 1847 for a female figure, 1875
  // for a male.
  for (const Row& r : kRows)
    if (r.item == item) return female ? r.female : r.male;
  return 0;
}

int FacialHairPreviewArt(int item) {
  struct Row {
    int item, art;
  };
  static constexpr Row kRows[] = {{8254, 1883}, {8255, 1885}, {8256, 1881}, {8257, 1884},
                                  {8267, 1886}, {8268, 1882}, {8269, 1887}};
  for (const Row& r : kRows)
    if (r.item == item) return r.art;
  return 0;
}
