#pragma once
// MapManager: the world around the player: the map centre, the geometry of the current facet and
// the terrain answers the rest of the program asks for.
//
// For now it keeps the centre and the geometry, follows the centre with the draw grid and answers
// the terrain queries from a test terrain (flat land at height 0 unless tests set cells); the land
// and statics windows read from the map files come with the map reader.
#include <cstdint>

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

class MapManager {
 public:
  static void startup();
  static void ResetForTests();

  static int32_t CenterX();
  static int32_t CenterY();
  static int32_t CenterZ();
  static const MapGeometry& Geometry();
  static HeightCut& GetHeightCut();

  // Facet 2 selects the small geometry, anything else the large one; a change purges the grid.
  static void SetFacet(int facet);
  // Forgets the loaded land and statics and purges the draw grid, so the next centring loads them
  // all again (reconnect, logout, shard switch).
  static void Invalidate();
  // Stores the centre (unless x is -1) and follows it with the draw grid.
  static void SetCenter(int32_t x, int32_t y, int32_t z, int32_t areaKey);

  // A cell's land tile id and height (off the map: 32769 and 0).
  static uint16_t GetLandTile(int32_t x, int32_t y);
  static int8_t GetLandZ(int32_t x, int32_t y);
  // The four corner heights of a cell: (x, y), (x + 1, y), (x + 1, y + 1), (x, y + 1).
  static void GetCellCorners(int32_t x, int32_t y, int8_t out[4]);

  // Whether the line from a to b (end points excluded) passes no object whose tile flags share a
  // bit with mask.
  static bool IsLineClear(int32_t ax, int32_t ay, int32_t az, int32_t bx, int32_t by, int32_t bz, uint32_t mask);

  // Tests: the terrain answers until the map reader exists.
  static void SetTestLand(int32_t x, int32_t y, uint16_t landId, int8_t height);
};
