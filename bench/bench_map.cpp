// The map manager and movement on a busy piece of map: a full reload of the land window and the
// statics around the centre (1,369 cells, 36 blocks, 5,184 statics), the land window when a step
// brings no new cells and when it brings a row of them, a diagonal step test over a cell of 50
// items, a path search of 500 expansions, and the placement preview of a house of 200 components.
//
//   ./build/bench/bench_map --benchmark_repetitions=5 --benchmark_min_time=0.2
// Targets: a full reload under 5 ms; a step with no new cells under 100 us; GetStepZ on the
// diagonal under 20 us; the path search under 2 ms; GetPlacementZ and the ghosts under 1 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/le_bytes.h"
#include "platform/settings_store.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/map_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/data_cache.h"
#include "world/data_file_table.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/map_records.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/path_manager.h"
#include "world/placement_preview.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

namespace tile = sampledata::tile;
constexpr int kCentre = 1000;
constexpr uint16_t kGrass = 1;  // textured land: sloped where the heights differ

// Rolling land around the centre and, in every cell of the 36 blocks around it, two statics (three
// in every fourth cell): floors, rugs, books and here and there a wall.
void WriteMap(const std::string& folder) {
  std::map<int32_t, std::vector<uint8_t>> blocks, statics;
  for (int32_t bx = 118; bx < 133; ++bx)
    for (int32_t by = 118; by < 133; ++by) {
      std::vector<uint8_t>& b = blocks[bx * 512 + by];
      PutLE32(b, 0);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          PutLE16(b, kGrass);
          b.push_back(static_cast<uint8_t>(((bx * 8 + x) / 3 + (by * 8 + y) / 4) % 3));
        }
      std::vector<uint8_t>& s = statics[bx * 512 + by];
      for (int c = 0; c < 64; ++c) {
        const int n = c % 4 == 0 ? 3 : 2;
        for (int k = 0; k < n; ++k) {
          const uint16_t art = k == 0 ? tile::kFlatTile : k == 1 ? tile::kSortLower : (c % 24 ? tile::kBook : tile::kWall);
          PutLE16(s, art);
          s.push_back(static_cast<uint8_t>(c & 7));
          s.push_back(static_cast<uint8_t>(c >> 3));
          s.push_back(static_cast<uint8_t>(k == 2 ? 1 : 0));
          PutLE16(s, 0);
        }
      }
    }
  sampledata::WriteSparseRecords(folder, "map0.mul", 768 * 512, kMapBlockSize, blocks);
  sampledata::WriteSparseIndexed(folder, "staidx0.mul", "statics0.mul", 768 * 512, statics);
}

// The program folder, the cache on it and the player at the centre; made once per run.
struct World {
  std::string folder;
  CPlayerMobile* player = nullptr;
};
World& TheWorld() {
  static World* w = [] {
    auto* world = new World;
    std::filesystem::path base = std::filesystem::temp_directory_path() / ("kestra-bench-map-" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    world->folder = base.string();
    std::filesystem::create_directories(world->folder);
    for (int row = 0; row < kDataFileCount; ++row) {
      if (!kDataFiles[row].required || kDataFiles[row].entrySize != kIndexRecordSize) continue;
      sampledata::IndexedFile f(4);
      f.Set(0, {1, 2, 3, 4});
      f.Write(world->folder, kDataFiles[row].fileName, kDataFiles[row + 1].fileName);
    }
    WriteMap(world->folder);
    setenv("KESTRA_PROGRAM_DIR", world->folder.c_str(), 1);
    platform::SetSetting("ExePath", world->folder + "/kestra");
    FileManager::ResetForTests();
    CApp::ResetForTests();
    FileManager::startup();
    CApp::Instance().hdUsage = true;
    Config().useVerData = false;
    CDHDCache::startup();
    CDHDCache::Init();
    CObjectManager::ResetForTests();
    MapManager::ResetForTests();
    draw_grid::ResetForTests();
    std::vector<uint8_t> tiles = sampledata::BuildTileData();
    ParseTileData(tiles, TileTables());
    InstallProgramWiring();
    WorldActions().now = [] { return uint32_t{100000}; };
    WorldActions().sendPacket = [](const std::vector<uint8_t>&) {};
    world->player = new CPlayerMobile(0x1234, 400, 0);
    MapManager::SetCenter(kCentre, kCentre, 0, 0);
    world->player->PlaceInWorld(kCentre, kCentre, 0);
    MapManager::LoadLandWindow();
    std::atexit([] { std::filesystem::remove_all(TheWorld().folder); });
    return world;
  }();
  return *w;
}

int CountStatics() {
  int n = 0;
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o)) n += !o->IsDynamic();
  return n;
}

void BM_FullReloadOfTheLandWindowAndStatics(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    state.PauseTiming();
    MapManager::Invalidate();
    state.ResumeTiming();
    MapManager::LoadLandWindow();
  }
  if (CountStatics() != 36 * 64 * 9 / 4) state.SkipWithError("not every static of the 36 blocks is loaded");
  state.counters["statics"] = CountStatics();
}
BENCHMARK(BM_FullReloadOfTheLandWindowAndStatics)->Unit(benchmark::kMillisecond);

void BM_StepWithNoNewCells(benchmark::State& state) {
  TheWorld();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  for (auto _ : state) MapManager::LoadLandWindow();
}
BENCHMARK(BM_StepWithNoNewCells)->Unit(benchmark::kMicrosecond);

void BM_StepBringingARowOfCells(benchmark::State& state) {
  TheWorld();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  int dx = 1;
  for (auto _ : state) {
    MapManager::MoveCenter(0, dx, 0);  // 37 new cells, 37 purged; no new block
    dx = -dx;
  }
}
BENCHMARK(BM_StepBringingARowOfCells)->Unit(benchmark::kMicrosecond);

void BM_GetStepZOnADiagonalOverFiftyItems(benchmark::State& state) {
  World& w = TheWorld();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  std::vector<CDynamicObj*> items;
  for (uint32_t i = 0; i < 50; ++i) {
    ObjectUpdate u;
    u.serial = 0x40001000u + i;
    u.graphic = i % 2 ? tile::kFlatTile : tile::kBook;
    u.amount = 1;
    u.x = kCentre + 1;
    u.y = kCentre + 1;
    u.z = static_cast<int8_t>(i % 3);
    CObjectManager::HandleMove(u);
    items.push_back(GetObjectBySerial(u.serial));
  }
  w.player->direction = 3;
  for (auto _ : state) {
    int direction = 3;
    int32_t z = 0;
    benchmark::DoNotOptimize(GetStepZ(direction, true, &z));
  }
  for (CDynamicObj* o : items) o->Release();
}
BENCHMARK(BM_GetStepZOnADiagonalOverFiftyItems)->Unit(benchmark::kMicrosecond);

void BM_PathSearchOf500Expansions(benchmark::State& state) {
  TheWorld();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  std::vector<CDynamicObj*> walls;
  for (int d = 0; d < 8; ++d) {  // the goal is walled in: the search runs to its cap
    ObjectUpdate u;
    u.serial = 0x40002000u + static_cast<uint32_t>(d);
    u.graphic = tile::kWall;
    u.x = static_cast<int16_t>(kCentre + 10 + kDirDX[d]);
    u.y = static_cast<int16_t>(kCentre + kDirDY[d]);
    CObjectManager::HandleMove(u);
    walls.push_back(GetObjectBySerial(u.serial));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(PathManager::FindPath(kCentre, kCentre, 0, kCentre + 10, kCentre, 0, 500, 0));
    if (PathManager::ExpansionCount() != 501) state.SkipWithError("the search did not run to its cap");
  }
  PathManager::FreePath();
  for (CDynamicObj* o : walls) o->Release();
}
BENCHMARK(BM_PathSearchOf500Expansions)->Unit(benchmark::kMillisecond);

void BM_PlacementPreviewOfA200ComponentHouse(benchmark::State& state) {
  TheWorld();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  CPlacementPreview preview;
  std::vector<PreviewGroup> house;
  for (int i = 0; i < 200; ++i)
    house.push_back(PreviewGroup{i % 3 ? tile::kWall : tile::kWoodFloor, 0, i % 14 - 7, i / 14 - 7, i % 3 ? 0 : 20});
  preview.LoadObjectList(static_cast<int>(house.size()), house.data(), 0, 0, 0);
  int x = 0;
  for (auto _ : state) {
    preview.PlaceAt(kCentre + (x++ & 3), kCentre);
    preview.RemoveGhosts();
  }
  state.counters["objects"] = static_cast<double>(Lists().world.Count());
  preview.Free();
}
BENCHMARK(BM_PlacementPreviewOfA200ComponentHouse)->Unit(benchmark::kMicrosecond);

}  // namespace
