#pragma once
// MapManager: the world around the player. It keeps the map centre (the cell the player stands on
// and its height), the geometry of the current facet, a window of land tiles 37 cells square and a
// window of statics 6 by 6 map blocks around the centre, and answers what the rest of the program
// asks of the terrain: a cell's land tile and height, a cell's corner heights, distances with the
// map's wrap, and lines of sight. It also runs the map-block check the server may switch on.
//
// The map and statics are read through the data cache, patched blocks from the difference files of
// the current facet number. Every read outside the map, of a block that is absent or of a file
// that is too short answers the fixed values (height 0, land 32769, 580 for the dungeon border).
//
// The surface (x below the wrap width) wraps around in both directions; the dungeons beyond it do
// not. Crossing the wrap shifts every drawn item by the wrap size instead of reloading.
#include <cstdint>

#include "core/hook.h"

struct MapGeometry {
  int32_t mapWidth = 6144;
  int32_t mapHeight = 4096;
  int32_t wrapWidth = 5120;
  int32_t wrapHeight = 4096;
  int32_t blocksWide = 768;
  int32_t blocksHigh = 512;
};

// Shared with the culling code: hides what lies above the cut height.
struct HeightCut {
  bool on = false;
  int32_t height = 0;
};

struct MapPoint {
  int32_t x = 0;
  int32_t y = 0;
};

constexpr uint16_t kOffMapLandTile = 32769;
constexpr uint16_t kDungeonBorderLand = 580;
constexpr int32_t kLandWindowRadius = 18;  // the land window is 37 x 37 cells
constexpr int32_t kStaticsWindowBlocks = 6;
constexpr int32_t kNoStaticsWindow = -9999;
constexpr int32_t kFarAway = 9999;  // the distance between the surface and the dungeons

// What the map manager asks of the drawn world above it. The program's wiring installs it.
struct MapManagerHooks : HookTable {
  MapManagerHooks() : HookTable("MapManager") {}
  // The map centre moved to a new place with the player in the world: the missiles in flight end.
  Hook<void()> closeMissiles{this, "closeMissiles"};
};
MapManagerHooks& MapHooks();

class MapManager {
 public:
  static void startup();
  static void ResetForTests();

  static int32_t CenterX();
  static int32_t CenterY();
  static int32_t CenterZ();
  static int32_t AreaKey();
  static const MapGeometry& Geometry();
  static HeightCut& GetHeightCut();
  // True while the centre lies on the surface, which wraps.
  static bool CenterOnSurface();

  // Facet 2 selects the small geometry, anything else the large one; a change forgets the loaded
  // land and statics and resets walking.
  static void SetFacet(int facet);
  // Forgets the loaded land and statics, so the next centring reloads everything.
  static void Invalidate();
  // Releases the loaded statics and forgets their window (the next LoadStatics reads every block).
  static void ForgetStaticsWindow();
  // Stores the centre (unless x is -1) and the area key; with the player in the world the land
  // window follows and the graphical effects close.
  static void SetCenter(int32_t x, int32_t y, int32_t z, int32_t areaKey);
  // Moves the centre by one step (absorbing the wrap) and sets its height.
  static void MoveCenter(int32_t dx, int32_t dy, int32_t z);
  // Follows the centre with the draw grid, the statics window, the land window and the height cut.
  static void LoadLandWindow();
  static void LoadStatics();

  // A cell's land tile id after the season's substitution (off the map or absent: 32769).
  static uint16_t GetLandTile(int32_t x, int32_t y);
  // A cell's height, wrapped once around the map (more than one map away or absent: 0).
  static int8_t GetLandZ(int32_t x, int32_t y);
  // The four corner heights of a cell: (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
  static void GetCellCorners(int32_t x, int32_t y, int8_t out[4]);
  // The 196 bytes of a map block (patched when the difference files say so), or null. Borrowed:
  // valid until the next lookup of the data cache.
  static const uint8_t* GetMapBlock(int32_t block);
  // The statics record of a block, its length and extra word, or null (length 0). Borrowed.
  static const uint8_t* GetStaticsBlock(int32_t block, int32_t* length, int32_t* extra);

  // The larger of the x and y distances, the shorter way around the surface; 9999 between the
  // surface and the dungeons.
  static int32_t GetDistance(MapPoint a, MapPoint b);
  static int32_t GetDistanceTo(MapPoint a, int32_t x, int32_t y);
  // From a to b in x and y, the shorter way around on the surface (each within half the wrap).
  static MapPoint GetOffset(MapPoint a, MapPoint b);
  // A cell up to one wrap outside the surface brought onto it (0 .. wrap width - 1, and the same
  // for y); a cell farther out stays outside.
  static MapPoint WrapOnSurface(int32_t x, int32_t y);

  // Whether the line from a to b (end points excluded) passes no object whose tile flags share a
  // bit with mask.
  static bool IsLineClear(int32_t ax, int32_t ay, int32_t az, int32_t bx, int32_t by, int32_t bz, uint32_t mask);

  // The map-block check: once on, every block read is checked once per run (packet 0xC6).
  static void EnableMapCheck();
  static bool MapCheckEnabled();

  // The statics window's corner block (kNoStaticsWindow when none) and how many blocks are loaded.
  static int32_t StaticsWindowColumn();
  static int32_t StaticsWindowRow();
  static int32_t LoadedBlockCount();
};
