/*
 * Keeps a frame cycle for each item art id and moves the objects of the animated list along it.
 * The table is filled by Load and changed by ApplyGroup; Update raises the tick and asks
 * StepObject which art ids are due. The first object to ask in a tick advances the shared entry
 * and later ones only read it, which keeps objects of the same art in step.
 */
#include "world/anim_data.h"

#include "core/ks_report.h"
#include "core/memory_manager.h"
#include "world/data_files.h"
#include "world/object_manager.h"

namespace {

struct AnimState {
  // Sized from the start, so a lookup ahead of Load finds a default entry and not an empty vector.
  std::vector<AnimDataEntry> table = std::vector<AnimDataEntry>(kAnimDataEntryCount);
  uint32_t tick = 0;
};
AnimState& S() {
  static AnimState s;
  return s;
}

}  // namespace

void StoreAnimDataRecord(const AnimDataRecord& record, AnimDataEntry& entry) {
  entry.offsets = record.offsets;
  // Capped at the length of offsets, and stored before the index is checked against it.
  entry.frameCount = record.frameCount > 64 ? 64 : record.frameCount;
  entry.interval = record.interval;
  entry.startDelay = record.startDelay;
  // A frame index at or past the count (or any index with no frames) would step outside the offsets.
  entry.frameIndex = (record.frameIndex < entry.frameCount) ? record.frameIndex : 0;
}

int ParseAnimDataFile(ByteSpan bytes, std::vector<AnimDataEntry>& table) {
  LeReader in(bytes);
  int read = 0;
  for (int i = 0; i < kAnimDataEntryCount && i < static_cast<int>(table.size()); ++i) {
    // A header cut short ends the reading as a cut record does; entries stored so far stay.
    if (i % 8 == 0 && !in.Skip(4)) break;
    AnimDataRecord r;
    if (!ParseAnimDataRecord(in, r)) break;
    StoreAnimDataRecord(r, table[static_cast<std::size_t>(i)]);
    ++read;
  }
  return read;
}

void animCrap::Load() {
  KSReport::trace("animCrap::Load: begin.\n");
  AnimState& s = S();
  // Cleared before the file is read, so a missing or short file leaves nothing from an earlier
  // load.
  s.table.assign(kAnimDataEntryCount, AnimDataEntry{});
  auto bytes = datafiles::ReadByName("animdata.mul");
  if (!bytes) return;  // every entry keeps its defaults
  int read = ParseAnimDataFile(*bytes, s.table);
  if (read < kAnimDataEntryCount)
    KSReport::warning("animCrap::Load: 'animdata.mul' holds %d of %d entries; the rest stay cleared.\n", read,
                      kAnimDataEntryCount);
}

void animCrap::ApplyGroup(int group, const std::array<AnimDataRecord, 8>& records) {
  if (group < 0 || group >= kAnimDataGroupCount) return;
  // Group 3 replaces entries 24 to 31. Their lastAdvanceTick is not touched.
  for (int i = 0; i < 8; ++i)
    StoreAnimDataRecord(records[static_cast<std::size_t>(i)], S().table[static_cast<std::size_t>(group * 8 + i)]);
}

void animCrap::BeginStep() { ++S().tick; }

void animCrap::Update() {
  BeginStep();
  for (auto walk = Lists().animated.Walk(); CObj* o = walk.Take();) {
    if (!MemoryManager::validateRawPointer(o, "animedit", 51)) {
      KSReport::error(
          "animCrap::Update: either pointer 'pObj' is not valid, or the data it points to is not valid. breaking out "
          "of loop.\n");
      return;
    }
    // Skipped before StepObject, so culled objects alone do not advance their art's entry.
    if (o->IsCulled()) continue;
    std::optional<int8_t> offset = StepObject(o->graphic);
    if (!offset) continue;
    o->RemoveFromDrawList();  // marks the old box dirty
    o->graphicOffset = *offset;
    o->AddToDrawList();  // and the new one
  }
}

std::optional<int8_t> animCrap::StepObject(uint16_t graphic) {
  AnimState& s = S();
  if (graphic >= kAnimDataEntryCount) return std::nullopt;
  AnimDataEntry& e = s.table[graphic];
  // Interval 0 is tested first because the remainder would divide by zero. With interval 4 and
  // start delay 1 the entry is due at ticks 3, 7 and 11.
  if (e.interval == 0 || (s.tick + e.startDelay) % e.interval != 0) return std::nullopt;
  if (e.lastAdvanceTick != s.tick) {
    ++e.frameIndex;
    // With 3 frames the index runs 0, 1, 2, 0; with no frames it falls back to 0 each time, so the
    // first offset is answered.
    if (e.frameIndex >= e.frameCount) e.frameIndex = 0;
    e.lastAdvanceTick = s.tick;
  }
  return e.offsets[e.frameIndex];
}

const AnimDataEntry* animCrap::Entry(uint16_t graphic) {
  return graphic < kAnimDataEntryCount ? &S().table[graphic] : nullptr;
}

uint32_t animCrap::Tick() { return S().tick; }

void animCrap::ResetForTests() { S() = AnimState{}; }
