/*
 * Turns a multi or a group of objects into a list of offsets and makes ghost objects from it
 * around a cell. Either load function replaces the list and marks the preview active; PlaceAt and
 * RemoveGhosts then work in pairs until End drops the list. The ghosts are reached through the
 * shared preview list, not through this class.
 */
#include "world/placement_preview.h"

#include <algorithm>

#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/map_records.h"
#include "world/multi_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

CPlacementPreview* g_PlacementPreview = nullptr;

namespace {
// The item drawn just before a ghost in its cell repaints with it.
void DirtyItemBefore(const CDrawItem* ghost) {
  if (ghost->inList && ghost->prevDraw) DirtyDrawItem(ghost->prevDraw);
}
}  // namespace

CPlacementPreview::CPlacementPreview() { g_PlacementPreview = this; }

CPlacementPreview::~CPlacementPreview() {
  // Another preview may have registered since, and its pointer must stay.
  if (g_PlacementPreview == this) g_PlacementPreview = nullptr;
}

bool CPlacementPreview::LoadMulti(int multiId, int ox, int oy, int oz) {
  std::vector<MultiComponentRecord> records;
  if (!ReadMultiRecords(multiId, records)) return false;
  // The list is built aside and swapped in when complete. Offsets are relative to the origin: a
  // component at 3 with ox 1 is stored as 2.
  auto list = std::make_unique<std::vector<PlacementEntry>>();
  list->reserve(records.size());
  for (const MultiComponentRecord& r : records)
    list->push_back(PlacementEntry{static_cast<int16_t>(r.dx - ox), static_cast<int16_t>(r.dy - oy),
                                   static_cast<int16_t>(r.dz - oz), r.graphic});
  list_ = std::move(list);
  active = 1;
  return true;
}

bool CPlacementPreview::LoadObjectList(int count, const PreviewGroup* groups, int ox, int oy, int oz) {
  auto list = std::make_unique<std::vector<PlacementEntry>>();
  // Null groups give an empty list that still counts as present and active.
  for (int i = 0; groups && i < count; ++i)
    list->push_back(PlacementEntry{static_cast<int16_t>(groups[i].x - ox), static_cast<int16_t>(groups[i].y - oy),
                                   static_cast<int16_t>(groups[i].z - oz), groups[i].graphic});
  list_ = std::move(list);
  active = 1;
  return true;
}

void CPlacementPreview::PlaceAt(int x, int y) {
  if (!list_) return;
  const int32_t base = GetPlacementZ(x, y);
  for (const PlacementEntry& e : *list_) {
    // The constructor is passed no height, so it is set here before each ghost is made: base 10
    // with dz -3 gives 7.
    placementHeight = base + e.dz;
    auto* ghost = new CPreviewObj(e.graphic, x + e.dx, y + e.dy);
    DirtyItemBefore(ghost);
  }
}

void CPlacementPreview::RemoveGhosts() {
  // The loop ends only because deleting a ghost takes it off this list.
  while (CPreviewObj* ghost = Lists().preview.Head()) {
    // This reads the ghost's links, so it must come before the delete.
    DirtyItemBefore(ghost);
    delete ghost;
  }
}

bool CPlacementPreview::End() {
  if (!list_ || active != 1) return false;
  list_.reset();
  placementHeight = 0;
  active = 0;
  return true;
}

int32_t GetPlacementZ(int32_t x, int32_t y) {
  int32_t base = 0;
  if (!MapManager::GetHeightCut().on) {
    int8_t c[4];
    MapManager::GetCellCorners(x, y, c);
    // The land counts as the mean of two opposite corners: 10 and 15 give 12.
    base = (c[1] + c[3]) / 2;
  }
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o)) {
    if (o->locX != x || o->locY != y || o->IsCulled()) continue;
    // Objects can only raise the result. Over land at 5, an object at 0 with height 3 changes
    // nothing, and one at 5 with height 20 gives 25.
    base = std::max<int32_t>(base, o->z + ItemTile(o->ArtId()).height);
  }
  return base == -127 ? 0 : base;
}
