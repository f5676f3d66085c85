/*
 * Keeps a table of number ranges, one per kind of data item, which startup fills and GetKind reads
 * by value. Until startup runs, and again after ResetForTests, each range is {0, 0}.
 */
#include "world/version_manager.h"

#include <cstdio>

#include "core/ks_report.h"

namespace {
CVersionManager::Kind g_kinds[CVersionManager::KindCount] = {};
}

void CVersionManager::startup() {
  KSReport::trace("CVersionManager::startup: begin.\n");
  // The ranges adjoin, so a changed count moves the bases after it: Art ends at 299592 + 65536 =
  // 365128, where TileData begins.
  g_kinds[Art] = {kArtBase, kArtCount};
  g_kinds[TileData] = {kTileDataBase, kTileDataCount};
  g_kinds[AnimData] = {kAnimDataBase, kAnimDataCount};
  g_kinds[EditRecord] = {kEditRecordBase, kEditRecordCount};
  g_kinds[Region] = {kRegionBase, kRegionCount};
  g_kinds[Skill] = {kSkillBase, kSkillCount};
  g_kinds[Multi] = {kMultiBase, kMultiCount};
}

void CVersionManager::shutdown() {}

CVersionManager::Kind CVersionManager::GetKind(KindId kind) {
  // An out-of-range kind yields an empty range, the same answer as before startup.
  if (kind < 0 || kind >= KindCount) return {0, 0};
  return g_kinds[kind];
}

void CVersionManager::ReportVersionedItem(int32_t item, int32_t value) {
  // The hook of an edit build; nothing listens in this client.
  (void)item;
  (void)value;
}

void CVersionManager::Update(bool editServerConfigured) {
  if (editServerConfigured) ReportVersionedItem(0, 0);
}

void CVersionManager::ResetForTests() {
  for (Kind& k : g_kinds) k = {0, 0};
}

const char* GetClientVersion() {
  static char buffer[32] = "";
  if (buffer[0] == '\0') std::snprintf(buffer, sizeof buffer, "%d.%d.%d%s", 3, 0, 6, "a");
  return buffer;
}
