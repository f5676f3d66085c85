#pragma once
// Multis: a server item standing for a whole structure of statics (a house, a ship). The item's
// component list holds the component objects and their offsets from the item.
//
// The multi data reader comes later; until then LoadMulti finds no records, so a multi item is
// placed alone (as the multi code does for an id without records).
#include <cstdint>

class CObj;
class CDynamicObj;

struct MultiComponentNode {
  CObj* object = nullptr;
  int16_t dx = 0, dy = 0, dz = 0;
  MultiComponentNode* prev = nullptr;
  MultiComponentNode* next = nullptr;
};

class MultiComponentList {
 public:
  MultiComponentList() = default;
  ~MultiComponentList();
  MultiComponentList(const MultiComponentList&) = delete;
  MultiComponentList& operator=(const MultiComponentList&) = delete;

  // Releases every component object (unless keep is set) and frees the nodes.
  void Clear();
  void KeepComponents(bool flag) { keepComponents = flag; }
  // Appends a component node (record order).
  void Append(CObj* object, int16_t dx, int16_t dy, int16_t dz);

  MultiComponentNode* tail = nullptr;
  MultiComponentNode* head = nullptr;
  int32_t multiId = -1;
  bool keepComponents = false;
  int32_t extent = 0;
  int32_t placed = 0;
};

class MultiManager {
 public:
  static void startup();
  static void ResetForTests();
  // Builds the item's component list; false (nothing changed) without records for the id.
  static bool LoadMulti(int multiId, CDynamicObj* item);
  // Places a multi item and its components.
  static void PlaceComponents(CDynamicObj* item, int x, int y, int z, int multiId);
};

// Clears and frees an item's component list (null is ignored).
void FreeMultiComponents(CDynamicObj* item);
