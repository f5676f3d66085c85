/*
 * Builds, places and frees the component objects that make up a multi. LoadMulti turns cached
 * records into a list hung on the item's multiComponents, and the first record gives the item its
 * own graphic. PlaceComponents loads that list when needed and moves the item and its components
 * together, using the placed flag to skip repeated calls. FreeMultiComponents detaches and deletes
 * the list.
 */
#include "world/multi_manager.h"

#include <algorithm>
#include <cstdlib>

#include "core/ks_report.h"
#include "world/data_cache.h"
#include "world/dynamic_obj.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/map_records.h"

MultiComponentList::~MultiComponentList() { Clear(); }

void MultiComponentList::Clear() {
  for (MultiComponentNode* n = head; n;) {
    MultiComponentNode* next = n->next;
    // Kept components are released through their own world-list entries; only the nodes go.
    if (!keepComponents && n->object && PointerRegistry::Instance().Contains(n->object)) n->object->Release();
    delete n;
    n = next;
  }
  head = tail = nullptr;
  placed = 0;
  multiId = -1;
}

void MultiComponentList::Append(CObj* object, int16_t dx, int16_t dy, int16_t dz) {
  auto* n = new MultiComponentNode{object, dx, dy, dz, tail, nullptr};
  if (tail)
    tail->next = n;
  else
    head = n;
  tail = n;
  extent = std::max(extent, MapManager::GetDistanceTo(MapPoint{dx, dy}, 0, 0));
}

void MultiManager::startup() { KSReport::message("MultiManager::startup: begin.\n"); }
void MultiManager::ResetForTests() {}

// The output is emptied first, so a failed read does not leave older records in it.
bool ReadMultiRecords(int multiId, std::vector<MultiComponentRecord>& out) {
  out.clear();
  if (multiId < 0) return false;
  int32_t length = 0, extra = 0;
  const uint8_t* bytes = CDHDCache::GetCacheItem(kMultiIdx, kMulti, multiId, &length, &extra);
  if (!bytes || length <= 0) return false;
  out = ParseMultiRecords(ByteSpan(bytes, static_cast<std::size_t>(length)));
  return !out.empty();
}

bool MultiManager::LoadMulti(int multiId, CDynamicObj* item) {
  if (!item) return false;
  std::vector<MultiComponentRecord> records;
  if (!ReadMultiRecords(multiId, records)) return false;
  // The old components go only after the new records were read, so a failed load leaves the item
  // as it was.
  FreeMultiComponents(item);
  auto* list = new MultiComponentList;
  list->multiId = multiId;
  list->placed = 1;
  item->multiComponents = list;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const MultiComponentRecord& r = records[i];
    const auto graphic = static_cast<uint16_t>(r.graphic & 0x3FFF);
    if (i == 0) {
      item->graphic = graphic;
      item->drawGraphic = AliasDrawGraphic(graphic);
      item->drawHue = 0;
      continue;
    }
    // Records with other flags get no object, so the list can be shorter than the record table.
    if (r.flags != 1) continue;
    auto* component = new CObj;
    component->graphic = graphic;
    component->drawGraphic = AliasDrawGraphic(graphic);
    component->drawHue = 0;
    component->SetMultiComponent();
    AddMultiComp(component);
    list->Append(component, r.dx, r.dy, r.dz);
  }
  // The components have no position yet; 0 keeps PlaceComponents from returning early.
  list->placed = 0;
  return true;
}

void MultiManager::PlaceComponents(CDynamicObj* item, int x, int y, int z, int multiId) {
  if (!item) return;
  if (item->multiComponents && item->multiComponents->multiId != multiId) FreeMultiComponents(item);
  // If the records cannot be loaded, the item is still moved, alone.
  if (!item->multiComponents && !LoadMulti(multiId, item)) {
    item->MoveTo(x, y, z);
    return;
  }
  MultiComponentList* l = item->multiComponents;
  if (l->placed && item->inList && !item->outOfWorld && item->locX == x && item->locY == y && item->z == z) return;
  item->MoveTo(x, y, z);
  for (MultiComponentNode* n = l->head; n; n = n->next) {
    if (!n->object) continue;
    // A component leaves its old place before it gets the new one. An item at 100, 200 puts an
    // offset of -2, 3 at 98, 203.
    if (!n->object->outOfWorld) n->object->RemoveFromWorld();
    n->object->PlaceInWorld(x + n->dx, y + n->dy, z + n->dz);
  }
  l->placed = 1;
}

// Rewrites each record in little-endian order; a tail shorter than one record is dropped.
std::vector<uint8_t> MultiManager::SwapMultiRecords(const uint8_t* data, std::size_t length) {
  std::vector<uint8_t> out;
  if (!data) return out;
  out.reserve(length / kMultiRecordSize * kMultiRecordSize);
  for (std::size_t at = 0; at + kMultiRecordSize <= length; at += kMultiRecordSize) {
    const MultiComponentRecord r = ReadMultiRecord(data + at, true);
    PutLE16(out, r.graphic);
    PutLE16(out, static_cast<uint16_t>(r.dx));
    PutLE16(out, static_cast<uint16_t>(r.dy));
    PutLE16(out, static_cast<uint16_t>(r.dz));
    PutLE32(out, r.flags);
  }
  return out;
}

void FreeMultiComponents(CDynamicObj* item) {
  if (!item || !item->multiComponents) return;
  MultiComponentList* l = item->multiComponents;
  // The item lets go of the list before components are released, so nothing reached from there
  // sees a half-freed list through it.
  item->multiComponents = nullptr;
  l->Clear();
  delete l;
}
