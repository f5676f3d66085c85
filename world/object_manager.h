#pragma once
// CObjectManager: the registry of the world model. It owns the tile data tables, the program-wide
// object lists (world, serial, light, animated, foliage, multi component, preview, mobile), the
// lookup by serial, the creation or update of an object from a server update, the filling of
// containers, the per-step movement pass, the texts of deleted objects and the player's basic
// actions on objects. Main thread only.
#include <cstdint>
#include <string>

#include "core/guarded_list.h"
#include "world/mobile.h"

using WorldList = IntrusiveList<CObj, CObj, &CObj::worldNext, &CObj::worldPrev>;
using SerialList = IntrusiveList<CDynamicObj, CDynamicObj, &CDynamicObj::serialNext, &CDynamicObj::serialPrev>;
using LightList = IntrusiveList<CObj, CObj, &CObj::lightNext, &CObj::lightPrev>;
using AnimList = IntrusiveList<CObj, CObj, &CObj::animNext, &CObj::animPrev>;
using FoliageList = IntrusiveList<CObj, CObj, &CObj::foliageNext, &CObj::foliagePrev>;
using MultiCompList = IntrusiveList<CObj, CObj, &CObj::multiNext, &CObj::multiPrev>;
using PreviewList = IntrusiveList<CPreviewObj, CPreviewObj, &CPreviewObj::previewNext, &CPreviewObj::previewPrev>;
using MobileList = IntrusiveList<CMobile, CMobile, &CMobile::mobileNext, &CMobile::mobilePrev>;

struct WorldLists {
  WorldList world;
  SerialList serial;
  LightList light;
  AnimList animated;
  FoliageList foliage;
  MultiCompList multiComponents;
  PreviewList preview;
  MobileList mobiles;
};
WorldLists& Lists();

// A server update: the argument of CObjectManager::HandleMove.
struct ObjectUpdate {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint8_t graphicOffset = 0;
  uint16_t amount = 0;
  int16_t x = 0;
  int16_t y = 0;
  int8_t z = 0;
  uint8_t direction = 0;  // bit 7: running (mobiles)
  uint16_t hue = 0;
  uint8_t statusFlags = 0;
};

// An item created inside a container (packets 0x25 and 0x3C).
struct ContainerItemUpdate {
  uint32_t serial = 0;
  uint16_t graphic = 0;
  uint8_t graphicOffset = 0;
  uint16_t amount = 0;
  int16_t x = 0;
  int16_t y = 0;
  uint32_t containerSerial = 0;
  uint16_t hue = 0;
};

// What was picked up, kept while it is dragged. The objects it names are kept as serials and
// looked up again when needed, so a delete in between never leaves a stale pointer.
struct DraggedItemRecord {
  int32_t position = 0;  // x | y << 16
  int16_t z = 0;
  uint16_t graphic = 0;
  uint16_t drawGraphic = 0;
  uint8_t statusFlags = 0;
  uint8_t graphicOffset = 0;
  uint32_t serial = 0;
  uint16_t hue = 0;
  uint16_t drawHue = 0;
  uint16_t amount = 0;
  uint32_t tileFlags = 0;
  uint32_t containerSerial = 0;  // 0: not in a container
  uint32_t wearerSerial = 0;     // 0: not worn
  uint16_t layer = 0;
  bool active = false;

  // The container and the wearer, looked up now (null when gone).
  CContainerObj* Container() const;
  CMobile* Wearer() const;
};

struct SavedBark {
  uint32_t serial = 0;
  bool narrow = true;
  std::string text;
  std::u16string wideText;
  std::string language;
  int16_t hue = 0;
  int16_t font = 0;
  uint32_t createdTime = 0;
  uint32_t lifetime = 0;
  uint8_t age = 0;
};

class CObjectManager {
 public:
  static void startup();
  static void shutdown();
  static void ResetForTests();

  static bool LoadTileData();
  static void SetItemTileData(int group, const uint8_t* data, std::size_t length);
  static void SetLandTileData(int group, const uint8_t* data, std::size_t length);

  static CObj* GetObjAtScreenLoc(int x, int y);
  static void HandleMove(const ObjectUpdate& update);
  static void AddToContainer(const ContainerItemUpdate& item);
  static void ClearWorld();
  static void UpdateMovement();
  static void GetObject(CObj* object, uint32_t amount);

  static void SaveBarks(CObj* object);
  static void RestoreBarks(CObj* object);
  static void AgeSavedBarks();
  static std::size_t SavedBarkCount();
  static void ClearSavedBarks();

  static int32_t& MobileCount();
  static DraggedItemRecord& DraggedItem();
  static bool& DragInProgress();
  static CGump*& DragWindow();
  // While an item is being dragged, destroys its drag window (the window following the cursor).
  static void DestroyDragWindow();

  // The serial lookup: kept in step with the serial list.
  static void IndexSerial(CDynamicObj* obj);
  static void UnindexSerial(CDynamicObj* obj);
};

// The class of a new server item: a corpse (graphic 8198), a course map or a container by their tile
// flags, else a plain item from the pool.
CDynamicObj* NewItemForUpdate(uint32_t serial, uint16_t graphic, int8_t offset);

// The player's mobile when its serial matches, else the newest object with that serial.
CDynamicObj* GetObjectBySerial(uint32_t serial);
// The same when it is a mobile, else null.
CMobile* GetMobileBySerial(uint32_t serial);
// Walking the world list from its tail: the first object at (x, y) with z <= height < z + height.
CObj* FindObjectAtHeight(int x, int y, int z);
void SetObjectFlags(CObj* object, uint8_t flags);
void UseObject(CObj* object);
void ShowObjectLabel(CObj* object);
// The serial of the last object used (read by the macro actions).
uint32_t& LastUsedObjectSerial();
