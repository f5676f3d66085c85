#pragma once
// animCrap: the animated-art table. Every item art id has an entry of up to 64 frame offsets
// (added to the art id), a frame count, an interval in world steps (0: not animated) and a start
// delay; animated statics and items of the same art id cycle through the frames together.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/le_bytes.h"
#include "world/verdata_reader.h"

struct AnimDataEntry {
  std::array<int8_t, 64> offsets{};
  uint8_t frameIndex = 0;  // always below 64, and below frameCount when that is not 0
  uint8_t frameCount = 0;  // at most 64
  uint8_t interval = 8;
  uint8_t startDelay = 0;
  uint32_t lastAdvanceTick = 0;
};

constexpr int kAnimDataEntryCount = 16384;
constexpr int kAnimDataGroupCount = kAnimDataEntryCount / 8;

// Fills a table from the bytes of "animdata.mul": 2,048 groups of a 4-byte header and 8 records.
// A short file fills what it holds; the rest keeps its defaults. Answers the entries read.
int ParseAnimDataFile(ByteSpan bytes, std::vector<AnimDataEntry>& table);
// Stores a record into an entry, keeping the frame index inside the offsets and the count.
void StoreAnimDataRecord(const AnimDataRecord& record, AnimDataEntry& entry);

class animCrap {
 public:
  static void Load();
  // Replaces the 8 entries of one group (patch file, file 31); a group outside the table is ignored.
  static void ApplyGroup(int group, const std::array<AnimDataRecord, 8>& records);

  // One animation step (once per world step): the tick goes on by one and every object of the
  // animated list that is in the draw grid and due shows its entry's current frame.
  static void Update();
  // The parts of a step: the tick goes on by one; then, per object, StepObject.
  static void BeginStep();
  // For an object showing art `graphic`: nullopt when its entry is not due at this tick; otherwise
  // the frame offset it shows from now on. The shared entry advances at most once per tick.
  static std::optional<int8_t> StepObject(uint16_t graphic);

  static const AnimDataEntry* Entry(uint16_t graphic);
  static uint32_t Tick();
  static void ResetForTests();
};
