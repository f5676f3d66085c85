/*
 * Answers which difference-file record holds a block, from one map per facet in file-wide state. A
 * load turns each listed block number into its position; lookups then search those maps, so before
 * a load they answer -1.
 */
#include "world/diff_lists.h"

#include <string>

#include "world/data_files.h"

namespace {

using DiffMap = std::map<int32_t, int32_t>;
DiffMap g_statics[2];
DiffMap g_maps[2];

void LoadLists(DiffMap (&maps)[2], const char* pattern) {
  for (int facet = 0; facet < 2; ++facet) {
    // Cleared before the read, so a reload that finds no file keeps nothing from the earlier one.
    maps[facet].clear();
    std::string name = std::string(pattern) + static_cast<char>('0' + facet) + ".mul";
    if (auto bytes = datafiles::ReadWhole(datafiles::HdPath(name))) maps[facet] = ParseDiffList(*bytes);
  }
}

int32_t Find(const DiffMap (&maps)[2], int32_t block, int facet) {
  if (facet != 0 && facet != 1) return -1;
  auto it = maps[facet].find(block);
  return it == maps[facet].end() ? -1 : it->second;
}

}  // namespace

DiffMap ParseDiffList(ByteSpan bytes) {
  DiffMap map;
  LeReader in(bytes);
  int32_t number = 0;
  // The numbers 7, 9, 7 give {7: 2, 9: 1}.
  for (int32_t position = 0; in.I32(number); ++position) map[number] = position;
  return map;
}

void LoadStaticsDiffIndex() { LoadLists(g_statics, "stadifl"); }
void LoadMapDiffIndex() { LoadLists(g_maps, "mapdifl"); }

int32_t FindStaticsDiffRecord(int32_t block, int facet) { return Find(g_statics, block, facet); }
int32_t FindMapDiffRecord(int32_t block, int facet) { return Find(g_maps, block, facet); }

void diff_lists::ResetForTests() {
  for (auto& m : g_statics) m.clear();
  for (auto& m : g_maps) m.clear();
}
