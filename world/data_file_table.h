#pragma once
// The fixed table of the indexed game data files. A row's number is the file's number everywhere:
// the arguments of CDHDCache::GetCacheItem and GetEntry, the file field of "verdata.mul" entries
// and of cache blocks.
#include <cstdint>

struct DataFileInfo {
  int32_t entriesPerBlock;  // entries cached together in one block (fixed-size files)
  int32_t entrySize;        // bytes per entry; -1 for data files reached only through an index
  char fileName[40];
  uint8_t required;
  int32_t fileId;  // row + 1
};

constexpr int kDataFileCount = 23;
extern const DataFileInfo kDataFiles[kDataFileCount];

enum DataFileRow : int {
  kMap0 = 0,
  kStaIdx0 = 1,
  kStatics0 = 2,
  kArtIdx = 3,
  kArt = 4,
  kAnimIdx = 5,
  kAnim = 6,
  kSoundIdx = 7,
  kSound = 8,
  kTexIdx = 9,
  kTexMaps = 10,
  kGumpIdx = 11,
  kGumpArt = 12,
  kMultiIdx = 13,
  kMulti = 14,
  kSkillsIdx = 15,
  kSkills = 16,
  kStaDifI0 = 17,
  kStaDif0 = 18,
  kStaDifI1 = 19,
  kStaDif1 = 20,
  kMapDif0 = 21,
  kMapDif1 = 22,
};

constexpr int kIndexRecordSize = 12;
constexpr int kMapBlockSize = 196;

inline bool IsDataFileRow(int row) { return row >= 0 && row < kDataFileCount; }
