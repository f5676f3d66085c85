#pragma once
// CVersionManager: the one number space of versioned data items (base of the item's kind plus its
// index), the hook versioned items are reported to, and the client version string.
#include <cstdint>

class CVersionManager {
 public:
  static constexpr int32_t kArtBase = 299592;
  static constexpr int32_t kArtCount = 65536;
  static constexpr int32_t kTileDataBase = 365128;
  static constexpr int32_t kTileDataCount = 1024;
  static constexpr int32_t kAnimDataBase = 366152;
  static constexpr int32_t kAnimDataCount = 2048;
  static constexpr int32_t kEditRecordBase = 368200;
  static constexpr int32_t kEditRecordCount = 128;
  static constexpr int32_t kRegionBase = 368328;
  static constexpr int32_t kRegionCount = 8192;
  static constexpr int32_t kSkillBase = 376520;
  static constexpr int32_t kSkillCount = 50;
  static constexpr int32_t kMultiBase = 376570;
  static constexpr int32_t kMultiCount = 8182;
  static constexpr int32_t kBlockBase = 384752;  // map and statics blocks, and the end of the numbering

  struct Kind {
    int32_t base;
    int32_t count;
  };
  enum KindId { Art, TileData, AnimData, EditRecord, Region, Skill, Multi, KindCount };

  static void startup();
  static void shutdown();
  // The numbering as set at start-up.
  static Kind GetKind(KindId kind);
  // The version hook: versioned items are reported here (item number, value). It has no effect.
  static void ReportVersionedItem(int32_t item, int32_t value);
  // The one-byte packet 0x5C: calls the hook only when an edit server is configured.
  static void Update(bool editServerConfigured);
  static void ResetForTests();
};

// "3.0.6a", built on the first call into a static buffer and answered unchanged afterwards.
const char* GetClientVersion();
