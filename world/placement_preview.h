#pragma once
// The placement preview: the ghost statics shown under the pointer while the player chooses where
// to put a multi or a group of objects. One program-wide object, made at start-up.
//
// The placement list and the ghosts come with the multi code; for now the preview holds its
// height and flags, and GetPlacementZ answers the height something put on a cell stands at.
#include <cstdint>
#include <vector>

struct PlacementEntry {
  int16_t dx = 0, dy = 0, dz = 0;
  uint16_t graphic = 0;
};

class CPlacementPreview {
 public:
  CPlacementPreview() = default;
  // Frees the placement list (at exit).
  void Free() { list.clear(), hasList = false; }
  bool HasList() const { return hasList; }
  // Targeting ends: an active placement list is freed (height 0, inactive); answers whether it ended
  // one. A list that is not active stays.
  bool End();
  // Destroys every ghost static, dirtying what was drawn next to each in its cell.
  static void RemoveGhosts();

  int32_t placementHeight = 0;
  int32_t active = 0;
  bool hasList = false;
  std::vector<PlacementEntry> list;
};
extern CPlacementPreview* g_PlacementPreview;

// The height at which something put on cell (x, y) stands: the land under it (0 while the height
// cut is on) raised by every object there that is not culled; -127 answers 0.
int32_t GetPlacementZ(int32_t x, int32_t y);
