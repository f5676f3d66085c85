#pragma once
// CObj: a world object beyond the bare land: the base of statics and multi components, of the
// server's items, containers, corpses and mobiles (world/dynamic_obj.h, world/container_obj.h,
// world/mobile.h). Ghost statics of a placement preview are CPreviewObj.
//
// An object is in exactly one of three places: out of the world (outOfWorld 1, no container), in
// the world (the world list, usually also the draw grid) or inside a container (its content list,
// or a mobile's equipment layers). PlaceInWorld, PutInContainer and EquipOn move it in;
// RemoveFromWorld moves it out; MoveTo is remove-then-place.
#include <cstdint>

#include "world/draw_item.h"

class CBarkGump;
class CGump;
class CMobile;
class CContainerObj;
struct ArtImage;

// A hue word whose low 14 bits are 0 keeps only bit 15; a hue number of 3000 or more becomes 1
// with bits 15 and 14 kept.
uint16_t NormalizeHue(uint16_t hue);

// The fixed art-id sets (on graphic + offset unless said otherwise).
bool IsFleshArt(int id);
bool IsBloodArt(int id);
bool IsStackArtGraphic(int id);  // on the bare id
bool IsScrollArt(int id);
bool IsContainerTile(int id);
bool IsCourseMapTile(int id);

// Program-wide flags read by the object and window destructors.
struct WorldTeardownFlags {
  bool teardown = false;       // windows and objects are being destroyed wholesale
  bool deletingBarks = false;  // bark windows must not re-place their remaining siblings
};
WorldTeardownFlags& TeardownFlags();

class CObj : public CDrawItem {
 public:
  CObj();
  ~CObj() override;

  // CDrawItem operations (the box, the drawing and the culling are the renderer's:
  // render/object_draw.cpp, render/culling.cpp).
  void Release() override;
  void CalcScreenRect() override;
  void Draw(const ScreenRect& clip) override;
  int IsCulled() const override;
  void AddToDrawList() override;
  int IsWorldObject() const override { return 1; }
  int IsDynamic() const override { return 0; }
  uint32_t GetTileFlags() const override;
  int GetTopZ() const override;
  void RemoveFromWorld() override;
  int IsWithinRangeOf(int range, int x, int y) const override;
  int IsInViewRange() const override;

  // Operations added by CObj, in slot order.
  virtual void PlaceInWorld(int x, int y, int z);
  virtual void MoveTo(int x, int y, int z);
  virtual int IsCorpse() const { return 0; }
  virtual int IsEquipped() const { return 0; }
  virtual int IsMovable() const { return 0; }
  virtual int IsCourseMap() const { return 0; }
  virtual int HasSortedContents() const { return 0; }
  int IsMultiComponent() const { return objFlags & 1; }
  void SetMultiComponent() { objFlags |= 1; }
  virtual int GetHeight() const;
  virtual int GetTileExtra() const;
  virtual const ArtImage* GetArtImage() const;
  // The art id GetArtImage looks up (-1: none).
  virtual int32_t ArtImageId() const;
  virtual int IsDrawnDoubled() const;
  virtual int HasStackArt() const;

  // Container and equipment placement.
  void PutInContainer(CContainerObj* container, int x, int y, int z);
  // False (nothing changed, a log line) when layer lies outside the 30-entry equipment table.
  bool EquipOn(CMobile* mobile, int layer);
  // Whether container is met walking up the object's container chain.
  bool IsInside(const CObj* container) const;

  bool IsReachable() const;
  const char* GetName() const;
  const char16_t* GetLocalizedName() const;
  void SetLightLevel(int32_t level);

  // Barks (texts shown over the object), newest first. Adding keeps at most three (the oldest
  // non-sticky one goes first); replacing closes every non-sticky bark first. The owning window is
  // the window the bark belongs to (it closes with it), or null.
  void AddBark(const char* text, int hue, int font, CGump* owningWindow = nullptr, int sticky = 0);
  void ReplaceBarks(const char* text, int hue, int font, CGump* owningWindow = nullptr);
  void TrimBarks();
  void ClearBarks();
  void DeleteAllBarks();
  // 16-bit barks with their language code.
  void AddUnicodeBark(const char16_t* text, int hue, int font, const char* language, CGump* owningWindow = nullptr);
  void ReplaceUnicodeBarks(const char16_t* text, int hue, int font, const char* language,
                           CGump* owningWindow = nullptr);

  // The art id used for tile data and art: graphic plus the signed offset.
  int32_t ArtId() const { return graphic + graphicOffset; }
  // The light-source rule of PlaceInWorld step 5.
  bool IsLightSourceObject() const;
  // The drawHue rule.
  void UpdateDrawHue();

  // Fields.
  uint16_t graphic = 0;
  uint16_t drawGraphic = 0;
  int8_t graphicOffset = 0;
  uint16_t amount = 0;
  uint16_t hue = 0;
  uint16_t drawHue = 0;
  CObj* worldNext = nullptr;
  CObj* worldPrev = nullptr;
  CObj* lightNext = nullptr;
  CObj* lightPrev = nullptr;
  CObj* animNext = nullptr;
  CObj* animPrev = nullptr;
  CObj* foliageNext = nullptr;
  CObj* foliagePrev = nullptr;
  CObj* multiNext = nullptr;
  CObj* multiPrev = nullptr;
  CBarkGump* barks = nullptr;
  uint8_t outOfWorld = 1;
  uint8_t inLightList = 0;
  uint8_t direction = 0;
  uint8_t visible = 1;
  // The cached answer of the foliage rule (1: hidden, drawn see-through), recomputed by the roof
  // cut-off's update.
  mutable uint8_t foliageState = 0;
  uint8_t objFlags = 0;
  // Where the world links are: the world list, or the content list of linkedContainer.
  bool inWorldList = false;
  CContainerObj* linkedContainer = nullptr;

 protected:
  int32_t SortKey() const override;
  // Static removal (RemoveFromWorld of statics and ghosts).
  void StaticRemoval();
  // Leaves the animated, light and foliage lists (removal step 2 / 3).
  void LeaveSideLists();
  // Unlinks from the world list or the content list it is in; outOfWorld = 1.
  void UnlinkFromWorldLinks();
  // Links at the tail of the world list.
  void LinkIntoWorldList();
  // The object's teardown shared by the destructor and Release: out of the world, barks, multi list.
  void TearDownObj();
};

// A ghost static shown while a multi is being placed.
class CPreviewObj : public CObj {
 public:
  CPreviewObj(uint16_t graphic, int x, int y);
  ~CPreviewObj() override;
  void Release() override { Destroy(1); }
  void RemoveFromWorld() override;
  // Always translucent.
  void Draw(const ScreenRect& clip) override;

  CPreviewObj* previewNext = nullptr;
  CPreviewObj* previewPrev = nullptr;
};

// True when p names a live checked object (asks the registry; never reads p).
inline bool IsLiveObject(const CheckedObject* p) { return p && PointerRegistry::Instance().Contains(p); }

// The name buffers are program-wide; at least 20 characters plus the article and the amount.
const char* GetItemTileName(int id, bool plural);

// Links a multi component into the multi component list (after checking the pointer).
void AddMultiComp(CObj* obj);
void RemoveMultiComp(CObj* obj);
