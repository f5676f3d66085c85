#pragma once
// A fresh world model for each test: the sample tile data, the map centre at (1000, 1000), no
// player unless a test makes one, the program's wiring with the sent packets recorded and a clock
// of the test's own; and one helper that checks every invariant of the lists, the serial lookup
// and the draw grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/ks_report.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/object_pools.h"
#include "world/object_windows.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace worldtest {

namespace tile = sampledata::tile;

// Item serials have bit 0x40000000; mobiles do not.
constexpr uint32_t Item(uint32_t n) { return 0x40000000u | n; }
constexpr uint32_t Mob(uint32_t n) { return n; }

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the sample tile data straight into the tables.
  static void LoadSampleTiles();

  // A server update for an item or mobile at a cell.
  static ObjectUpdate Update(uint32_t serial, uint16_t graphic, int x, int y, int z = 0, uint16_t amount = 1);
  // HandleMove, answering the object now known by that serial.
  CDynamicObj* Move(uint32_t serial, uint16_t graphic, int x, int y, int z = 0, uint16_t amount = 1);
  CDynamicObj* PutIn(uint32_t serial, uint16_t graphic, uint32_t containerSerial, int x, int y, uint16_t amount = 1);
  CPlayerMobile* MakePlayer(uint32_t serial, int x, int y, int z = 0);

  // Every invariant of the world model; reports what is broken.
  static void ExpectWorldConsistent(const char* where);
  // True when p is reachable from any list, equipment table or draw cell.
  static bool Reachable(const void* p);

  bool Logged(const std::string& fragment) const;

  std::vector<std::string> lines_;
  std::vector<std::vector<uint8_t>> sent_;
  uint32_t now_ = 100000;
  std::size_t baselineObjects_ = 0;
};

}  // namespace worldtest
