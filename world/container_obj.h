#pragma once
// CContainerObj: an object that holds other objects (its content list runs through the items'
// worldNext/worldPrev links); CCorpse: a dead figure's remains; CBigMobComponent: an extra draw
// part of a tall figure, filed in a cell in front of its owner.
#include <cstdint>

#include "core/guarded_list.h"
#include "core/hook.h"
#include "world/dynamic_obj.h"

class CBigMobComponent;

using ContentList = IntrusiveList<CObj, CObj, &CObj::worldNext, &CObj::worldPrev>;

class CContainerObj : public CDynamicObj {
 public:
  CContainerObj(uint32_t serial, uint16_t graphic, int8_t graphicOffset, bool keepInSerialList);
  ~CContainerObj() override;

  void Release() override { Destroy(1); }
  int IsContainer() const override { return 1; }
  int HasSortedContents() const override { return graphic == 3834 || graphic == 3643; }

  // Releases every object inside.
  void DeleteContents();
  // Releases every part of the big-figure chain.
  void ReleaseBigMobComponents();
  // Corpses and mobiles: links into the shifted cell (x, y), written back to the caller.
  void InsertIntoShiftedCell(int& x, int& y);
  // Corpses and mobiles: the band parts in front of the figure (insertion step 3).
  void AddBigMobComponents(int shiftedX, int shiftedY);

  CObj* contents() const { return contentList.Head(); }
  // The figure's anchor point and foot line (world pixels); the corpse's rule here.
  virtual void FigureAnchor(int32_t& ax, int32_t& foot, int32_t& ay) const;
  // Boxes the figure by a fixed extent around its anchor (tests that need no frames).
  struct Extent {
    int32_t left, top, right, bottom;  // from the anchor; right and bottom exclusive
  };
  void BoxByExtent(const Extent& e);

  ContentList contentList;
  CGump* containerGump = nullptr;
  CBigMobComponent* bigMobComponents = nullptr;
  int32_t footY = 0;
  int32_t cellShift = 0;

 protected:
  int32_t CellShift() const override { return cellShift; }
  // Figure box of corpses and mobiles: the box, the cell shift and the foot line (Figures()).
  void CalcFigureBox();
};

class CCorpse : public CContainerObj {
 public:
  CCorpse(uint32_t serial, uint16_t graphic);
  ~CCorpse() override;
  int IsCorpse() const override { return 1; }
  uint32_t GetTileFlags() const override { return 0; }
  int GetHeight() const override { return 6; }
  void CalcScreenRect() override { CalcFigureBox(); }
  void Draw(const ScreenRect& clip) override;
  void AddToDrawList() override;
  void RemoveFromDrawList() override;

  uint32_t wornSerials[26] = {};

 protected:
  int32_t SortKey() const override { return z + 1; }
};

class CBigMobComponent : public CDrawItem {
 public:
  CBigMobComponent(int x, int y, int32_t bandTop, int32_t bandBottom, CContainerObj* owner);
  ~CBigMobComponent() override;
  void Release() override;
  int IsDynamic() const override { return 0; }
  int IsBigMobComponent() const override { return 1; }
  int IsCulled() const override;
  void CalcScreenRect() override {}
  void Draw(const ScreenRect& clip) override { DrawClip(clip); }
  // Narrows the clip to the band and draws the owner through it.
  void DrawClip(const ScreenRect& clip);

  int32_t bandTop = 0;
  int32_t bandBottom = 0;
  CContainerObj* myOwner = nullptr;
  CBigMobComponent* nextMobComp = nullptr;
  CBigMobComponent* prevMobComp = nullptr;
};

// Set while a big-figure part draws its owner.
bool& DrawingBigMobPart();

// Set while a container's whole contents are being filled in (packet 0x3C): a container window
// places the items where the server put them, without clamping or repainting each one.
bool& ContentsLoadingFlag();

// How figures measure themselves: the box, the foot line and the cell shift (and for mobiles their
// frame count and effect margins). The program's wiring installs the figure drawing's answer
// (CalcFigureScreenRect, from the animation frames); tests that need no frames box figures by a
// fixed extent.
struct FigureHooks : HookTable {
  FigureHooks() : HookTable("Figures") {}
  Hook<void(CContainerObj& figure)> calcScreenRect{this, "calcScreenRect"};
};
FigureHooks& Figures();
