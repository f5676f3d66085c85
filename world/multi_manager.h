#pragma once
// Multis: a server item that stands for a whole structure of statics (a house, a ship). The item's
// component list holds the component objects, built once from the multi's records in "multi.mul"
// and moved with the item afterwards. The first record describes the item itself; every later one
// whose flags are exactly 1 is a component shown as an object.
#include <cstddef>
#include <cstdint>
#include <vector>

class CObj;
class CDynamicObj;
struct MultiComponentRecord;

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
  // Appends a component node (record order); the extent grows to cover it.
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
  // Places a multi item and its components (a move to the same place is skipped).
  static void PlaceComponents(CDynamicObj* item, int x, int y, int z, int multiId);
  // The whole 12-byte records of the edit packet's multi data, from network order to the data
  // file's little-endian order.
  static std::vector<uint8_t> SwapMultiRecords(const uint8_t* data, std::size_t length);
};

// The component records of a multi id, or false when "multi.mul" has none.
bool ReadMultiRecords(int multiId, std::vector<MultiComponentRecord>& out);
// Clears and frees an item's component list (null is ignored).
void FreeMultiComponents(CDynamicObj* item);
