/*
 * Holds the region records in a fixed table whose slot number is the record's id, so a lookup is
 * one index after a range check. Startup empties the table, then reads and parses the file;
 * shutdown empties it again. Without the file the table stays empty after startup, while a file
 * cut short still gives the records before the break.
 */
#include "world/region_manager.h"

#include <vector>

#include "core/ks_report.h"
#include "world/data_files.h"
#include "world/version_manager.h"

namespace {
std::vector<std::unique_ptr<RegionRecord>>& Table() {
  static std::vector<std::unique_ptr<RegionRecord>> t(kRegionSlots);
  return t;
}
void Clear() {
  for (auto& r : Table()) r.reset();
}
}  // namespace

void RegionManager::startup() {
  KSReport::trace("RegionManager::startup: begin.\n");
  Clear();
  readRegionsIntoMemory();
}

void RegionManager::shutdown() {
  KSReport::trace("RegionManager::shutdown: begin.\n");
  Clear();
}

void RegionManager::readRegionsIntoMemory() {
  auto bytes = datafiles::ReadByName("regions.mul");
  if (!bytes) {
    KSReport::warning("RegionManager::readRegionsIntoMemory: cannot open file '%s'.\n", "regions.mul");
    return;
  }
  // The file was found; the old client logged a meaningless warning here, kept as a trace line.
  KSReport::trace("RegionManager::readRegionsIntoMemory: ???.\n");
  RegionFile file = ParseRegions(*bytes);
  if (file.truncated) KSReport::warning("RegionManager::readRegionsIntoMemory: 'regions.mul' ends inside a record.\n");
  if (file.skippedIds)
    KSReport::warning("RegionManager::readRegionsIntoMemory: %d records with an id outside 0 to %d skipped.\n",
                      file.skippedIds, kRegionSlots - 1);
  for (RegionRecord& r : file.records) {
    int id = r.id;
    // The index is in range because ParseRegions drops ids of 8192 and above. When two records
    // share an id, the later one in the file replaces the earlier.
    Table()[static_cast<std::size_t>(id)] = std::make_unique<RegionRecord>(std::move(r));
    CVersionManager::ReportVersionedItem(CVersionManager::kRegionBase + id, id);
  }
}

const RegionRecord* RegionManager::Find(int id) {
  if (id < 0 || id >= kRegionSlots) return nullptr;
  return Table()[static_cast<std::size_t>(id)].get();
}

int RegionManager::Count() {
  int n = 0;
  for (auto& r : Table()) n += r ? 1 : 0;
  return n;
}

void RegionManager::ResetForTests() { Clear(); }
