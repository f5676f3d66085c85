#pragma once
// The placement preview: the ghost statics (CPreviewObj) shown under the pointer while the player
// chooses where to put a multi or a group of objects. One program-wide object, made at start-up.
// The placement list lives from a placement packet until targeting ends; the ghosts live only
// between PlaceAt and RemoveGhosts within one redraw.
#include <cstdint>
#include <memory>
#include <vector>

struct PlacementEntry {
  int16_t dx = 0, dy = 0, dz = 0;
  uint16_t graphic = 0;
};

// One object of a group preview (the target preview packet): graphic, a value not used, x, y, z.
struct PreviewGroup {
  uint16_t graphic = 0;
  int32_t unused = 0;
  int32_t x = 0, y = 0, z = 0;
};

class CPlacementPreview {
 public:
  // Registers the object as the program's preview.
  CPlacementPreview();
  ~CPlacementPreview();
  CPlacementPreview(const CPlacementPreview&) = delete;
  CPlacementPreview& operator=(const CPlacementPreview&) = delete;

  // Frees the placement list (at exit).
  void Free() { list_.reset(); }
  bool HasList() const { return list_ != nullptr; }
  const std::vector<PlacementEntry>* List() const { return list_.get(); }

  // Packet 0x99 for a multi: every record of the multi relative to (ox, oy, oz); false (the list
  // unchanged) when the multi has none.
  bool LoadMulti(int multiId, int ox, int oy, int oz);
  // The target preview of a group of objects.
  bool LoadObjectList(int count, const PreviewGroup* groups, int ox, int oy, int oz);
  // At the start of a world redraw: a ghost per entry around the pointer's cell.
  void PlaceAt(int x, int y);
  // After the world is drawn and when targeting ends: every ghost goes.
  void RemoveGhosts();
  // Targeting ends: an active list is freed; answers whether it was.
  bool End();

  int32_t placementHeight = 0;
  int32_t active = 0;

 private:
  std::unique_ptr<std::vector<PlacementEntry>> list_;
};
extern CPlacementPreview* g_PlacementPreview;

// The height at which something put on cell (x, y) stands: the land under it (0 while the height
// cut is on) raised by every object there that is not culled; -127 answers 0.
int32_t GetPlacementZ(int32_t x, int32_t y);
