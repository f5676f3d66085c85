#pragma once
// The fixed tables of the appearance page: hair styles (male figures are offered rows 0 to 9,
// female figures 0 to 10), facial hair (male figures only), and the preview art of each item.
#include <cstdint>

struct AppearanceStyle {
  const char* name;
  uint16_t item;
};

constexpr int kHairStyles = 11, kMaleHairStyles = 10, kFacialHairStyles = 8;
constexpr int kBunsStyle = 10;
extern const AppearanceStyle kHairStyleTable[kHairStyles];
extern const AppearanceStyle kFacialHairTable[kFacialHairStyles];

// The preview art of a hair item for the figure (0 for none), and of a facial-hair item.
int HairPreviewArt(int item, bool female);
int FacialHairPreviewArt(int item);
