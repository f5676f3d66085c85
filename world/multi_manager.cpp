#include "world/multi_manager.h"

#include <algorithm>
#include <cstdlib>

#include "core/ks_report.h"
#include "world/dynamic_obj.h"

MultiComponentList::~MultiComponentList() { Clear(); }

void MultiComponentList::Clear() {
  if (keepComponents) {
    // The components are released through their own world-list entries; only the nodes go.
    for (MultiComponentNode* n = head; n;) {
      MultiComponentNode* next = n->next;
      delete n;
      n = next;
    }
  } else {
    for (MultiComponentNode* n = head; n;) {
      MultiComponentNode* next = n->next;
      if (n->object && PointerRegistry::Instance().Contains(n->object)) n->object->Release();
      delete n;
      n = next;
    }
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
  extent = std::max<int32_t>(extent, std::max(std::abs(dx), std::abs(dy)));
}

void MultiManager::startup() { KSReport::message("MultiManager::startup: begin.\n"); }
void MultiManager::ResetForTests() {}

bool MultiManager::LoadMulti(int, CDynamicObj*) { return false; }

void MultiManager::PlaceComponents(CDynamicObj* item, int x, int y, int z, int multiId) {
  if (!item) return;
  if (item->multiComponents && item->multiComponents->multiId != multiId) FreeMultiComponents(item);
  if (!item->multiComponents && !LoadMulti(multiId, item)) {
    item->MoveTo(x, y, z);
    return;
  }
  MultiComponentList* l = item->multiComponents;
  if (!l) return;
  if (!l->placed || !item->inList || item->outOfWorld || item->locX != x || item->locY != y || item->z != z) {
    item->MoveTo(x, y, z);
    for (MultiComponentNode* n = l->head; n; n = n->next) {
      if (!n->object) continue;
      if (!n->object->outOfWorld) n->object->RemoveFromWorld();
      n->object->PlaceInWorld(x + n->dx, y + n->dy, z + n->dz);
    }
    l->placed = 1;
  }
}

void FreeMultiComponents(CDynamicObj* item) {
  if (!item || !item->multiComponents) return;
  MultiComponentList* l = item->multiComponents;
  item->multiComponents = nullptr;
  l->Clear();
  delete l;
}
