#pragma once
// HueManager loads the 3000 hues of "hues.mul" into the hue table (render/hue_table.h).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "render/hue_table.h"

// "hues.mul": 375 groups of a 4-byte header and 8 hue entries of 88 bytes.
constexpr size_t kHuesFileGroupCount = 375;
constexpr size_t kHuesFileGroupHues = 8;
constexpr size_t kHuesFileEntryBytes = 88;
constexpr size_t kHuesFileGroupBytes = 4 + kHuesFileGroupHues * kHuesFileEntryBytes;
constexpr size_t kHuesFileBytes = kHuesFileGroupCount * kHuesFileGroupBytes;

struct HueFileResult {
  HueTableArray table{};
  int entriesRead = 0;  // entries wholly present in the bytes
};

// Reads the hue entries in file order; entries missing from a short file stay zero.
HueFileResult ParseHuesFile(std::span<const uint8_t> bytes);

// Every colour that is 0 or has bit 15 set becomes 1, so a hued pixel is never transparent.
void FixHueColors(HueTableArray& table);

struct VerdataHue;
// Stores one group of 8 hues from the patch file (group 0..374) over the loaded ones.
void StorePatchedHueGroup(int group, const std::array<VerdataHue, 8>& hues);

class HueManager {
 public:
  static void startup();
  // Loads from a given file name; false when it cannot be opened (the table is then all colour 1).
  static bool LoadFrom(const std::string& name);
  static void ResetForTests();
};
