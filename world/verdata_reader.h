#pragma once
// Readers of "verdata.mul": the entry table, and the group layouts that replace whole groups of
// the animation data, the hue table and the bitmap fonts. Pure functions of the file's bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/le_bytes.h"

constexpr int kVerdataEntrySize = 20;
constexpr int kVerdataAnimFile = 31;
constexpr int kVerdataHueFile = 32;
constexpr int kVerdataFontFile = 33;

struct VerdataEntry {
  int32_t file = 0;
  int32_t id = 0;
  int32_t offset = 0;  // from the start of "verdata.mul"
  int32_t length = 0;
  int32_t extra = 0;
};

struct VerdataTable {
  int32_t declaredCount = 0;      // the count word as written
  std::vector<VerdataEntry> entries;  // usable entries, in file order
  int32_t droppedOutside = 0;     // entries whose bytes do not lie inside the file
  bool countTooLarge = false;     // the count word promised more entries than the file holds
};

// The entry table. The count is checked against the file size (entries past the end are not
// read); an entry with a negative length, or a positive length whose bytes lie outside the file,
// is dropped and counted. A length of 0 (a deletion) is kept whatever its offset.
VerdataTable ParseVerdataTable(ByteSpan file);

// File 31: one animation data group, a 4-byte header and 8 records of 68 bytes.
struct AnimDataRecord {
  std::array<int8_t, 64> offsets{};
  uint8_t frameIndex = 0;
  uint8_t frameCount = 0;
  uint8_t interval = 0;
  uint8_t startDelay = 0;
};
constexpr int kAnimDataRecordSize = 68;
constexpr int kAnimDataGroupSize = 4 + 8 * kAnimDataRecordSize;
bool ParseAnimDataRecord(LeReader& in, AnimDataRecord& out);
std::optional<std::array<AnimDataRecord, 8>> ParseAnimDataGroup(ByteSpan bytes);

// File 32: one hue group, a 4-byte header and 8 hues of 88 bytes in the hue file's format.
struct VerdataHue {
  std::array<uint16_t, 32> colors{};
  uint16_t tableStart = 0;
  uint16_t tableEnd = 0;
  std::array<char, 20> name{};  // last byte forced to 0
};
constexpr int kHueRecordSize = 88;
constexpr int kHueGroupSize = 4 + 8 * kHueRecordSize;
constexpr int kHueGroupCount = 375;
std::optional<std::array<VerdataHue, 8>> ParseHueGroup(ByteSpan bytes);

// File 33: a bitmap font of 224 characters (codes 32 to 255), each width, height, a third byte
// and width x height 16-bit pixels; no leading header byte.
struct VerdataGlyph {
  uint8_t width = 0;
  uint8_t height = 0;
  uint8_t third = 0;
  std::vector<uint16_t> pixels;
};
constexpr int kFontGlyphCount = 224;
// Nullopt when a record runs past the entry's bytes.
std::optional<std::vector<VerdataGlyph>> ParseVerdataFont(ByteSpan bytes);
