#pragma once
// CDrawItem: the base of everything drawn in the world view (land tiles, statics, server items,
// containers, corpses, mobiles, the extra parts of large figures and graphical effects).
//
// A visible item sits in exactly one cell list of the draw grid (render/draw_grid.h), kept in
// back-to-front order: the order of drawing is decided when the item enters its list. The screen
// box is in world pixels (before the view scroll), right and bottom exclusive.
#include <cstdint>

#include "core/memory_manager.h"
#include "core/screen_rect.h"

class CDrawItem : public CheckedObject {
 public:
  CDrawItem();
  ~CDrawItem() override;
  CDrawItem(const CDrawItem&) = delete;
  CDrawItem& operator=(const CDrawItem&) = delete;

  // Slot 0: runs the destructor; frees the memory when bit 0 of flags is set (only for objects
  // made with plain new).
  virtual void Destroy(int flags);
  // Slot 1: gives the object up (pooled classes return to their pool).
  virtual void Release();
  virtual void Draw(const ScreenRect& clip) {}
  // Computes `box` (and for figures their cell shift and foot line).
  virtual void CalcScreenRect();
  virtual void AddToDrawList();
  virtual void RemoveFromDrawList();
  virtual int IsWorldObject() const { return 0; }
  virtual int IsLandTile() const { return 0; }
  virtual int IsSlopedLandTile() const { return 0; }
  virtual int IsMobile() const { return 0; }
  virtual int IsPlayer() const { return 0; }
  virtual int IsDynamic() const { return 1; }
  virtual int IsContainer() const { return 0; }
  virtual int IsEffect() const { return 0; }
  virtual int IsBigMobComponent() const { return 0; }
  virtual int IsCulled() const { return inList ? 0 : 1; }
  virtual uint32_t GetTileFlags() const { return 0; }
  virtual int GetTopZ() const { return z; }
  virtual int GetMinZ() const { return z; }
  virtual int GetCornerZ(int i) const { return z; }
  virtual void RemoveFromWorld() {}
  virtual int IsWithinRangeOf(int range, int x, int y) const;
  virtual int IsWithinRange(int range) const;
  virtual int IsInViewRange() const;

  // The cell list links, the projection bases and the sort key (see render/draw_grid.h).
  ScreenRect box;
  CDrawItem* nextDraw = nullptr;
  CDrawItem* prevDraw = nullptr;
  int32_t inList = 0;
  int16_t locX = 0;
  int16_t locY = 0;
  int16_t z = 0;
  int32_t isoX = 0;
  int32_t isoY = 0;
  int32_t sortZ = 0;
  // The grid cell (0..63 each) the item was linked into; meaningful while inList is set.
  int8_t listedCellX = 0;
  int8_t listedCellY = 0;

  // The base removal (also used by the destructor, whatever the class).
  void BaseRemoveFromDrawList(const char* assertMessage);
  // Base insertion steps 1 to 6 with the class's own sort key.
  void BaseAddToDrawList();

 protected:
  // The sort key the class files the item under (the base: z).
  virtual int32_t SortKey() const { return z; }
  // The cell (world coordinates) the item is filed in; the base: (locX, locY), shifted along the
  // screen row by the cell shift for container classes.
  virtual void HeadCell(int& x, int& y) const;
  // Cell shift of container classes (0 for the rest).
  virtual int32_t CellShift() const { return 0; }
  // Sets sortZ, isoX and isoY (insertion step 2).
  void SetSortAndIso();
};

// The ends of a cell-list insertion: the node to insert after (null: at the head).
enum class InsertRule { LandFirst, AfterEqual };
// Links item into grid cell (cx, cy) (taken & 63) by the given tie rule; sets inList and the
// remembered cell. Does not compute the box or dirty anything.
void LinkIntoDrawCell(CDrawItem* item, int cx, int cy, InsertRule rule);
