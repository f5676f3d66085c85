#pragma once
// CDHDCache: the single road to the indexed game data files. Asked for item n of an index file
// and its data file, or for fixed-size entry n of one file, it answers a pointer to the bytes.
// Files found in the program folder are used in place through their mappings; files found only
// on the CD path are read block by block into a cache file of "CacheSize" million bytes, managed
// least recently used first. Patch entries of "verdata.mul" are consulted before either.
//
// Answered pointers are borrowed: a pointer into the cache stays valid only until the next lookup
// that may evict, so callers copy or finish with the bytes before asking again.
#include <cstdint>
#include <string>

#include "world/data_file_table.h"

class PatchTable;
namespace datafiles {
class ReadMapping;
}

class CDHDCache {
 public:
  static constexpr int kChainsPerFile = 4096;
  static constexpr int32_t kMaxCacheSize = 2000;  // million bytes: the cache's offsets are 32-bit

  static void startup();
  static void shutdown();
  // Opens every data file and, unless "HdUsage" is "max", creates the cache file of "CacheSize"
  // million bytes. Reads those settings (CApp) and "UseVerData" (Config) as they are then.
  static void Init();

  // Item `item` of an index row and its data row. Length and extra come from the index record (or
  // the patch entry). An absent, deleted or damaged item answers null with length 0.
  static const uint8_t* GetCacheItem(int indexRow, int dataRow, int32_t item, int32_t* length, int32_t* extra);
  // Fixed-size entry n of a row (a map block, an index record), or null when it does not lie
  // wholly inside the file.
  static const uint8_t* GetEntry(int row, int32_t entry);
  // Replaces one item with new bytes (edit mode); pointers into the two files' mappings become invalid.
  static void AddVersionedItem(int indexRow, int dataRow, int32_t item, int32_t extra, const uint8_t* data,
                               int32_t length);

  // Where players are told to write when a data file is missing.
  static std::string& SupportAddress();
  // The patch entries and the patch file, filled by LoadVersionFile and freed by shutdown.
  static PatchTable& Patches();
  static datafiles::ReadMapping& PatchFile();

  // Where a row's file was found: in the program folder (used in place), on the CD path (read
  // through the cache), or nowhere.
  enum class Place { Missing, HardDisk, CD };
  static Place RowPlace(int row);
  static bool HasCacheFile();
  static const std::string& CacheFileName();

  // Tests: the lists of the cache file and the lookup nodes are consistent (every used block has
  // exactly one node under its file and first id; no node without a block).
  static bool CheckConsistencyForTests(std::string* why);
  static int32_t UsedBlocksForTests();
  static void ResetForTests();

  // Internal steps, public for tests.
  static const uint8_t* CacheIn(int row, int32_t entry);
  static int32_t GetCacheSpace(int row, int32_t firstId, int32_t size);
  static void Uncache(int row, int32_t number);
};
