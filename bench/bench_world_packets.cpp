// World-item packets (0x1A) through the dispatcher into the world: 10,000 new items, and the same
// 10,000 again as updates of known items; beside them the world model's own 10,000 HandleMove
// calls, the reference the packet road is measured against.
//
//   ./build/bench/bench_world_packets --benchmark_repetitions=5 --benchmark_min_time=0.2
// Target: 10,000 packets under 20 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/world_setup.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/wire_bytes.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

using benchworld::FreshWorld;
using benchworld::kCentre;
constexpr uint32_t kItems = 10000;

// Item n spread over the 37 x 37 cells of the view at several heights, with an amount and a hue.
int CellX(uint32_t n) { return kCentre - 18 + static_cast<int>(n % 37); }
int CellY(uint32_t n) { return kCentre - 18 + static_cast<int>((n / 37) % 37); }

std::vector<uint8_t> WorldItemPacket(uint32_t n) {
  std::vector<uint8_t> p(17);
  p[0] = 0x1A;
  WriteBE16(&p[1], 17);
  WriteBE32(&p[3], 0x80000000u | 0x40000000u | n);
  WriteBE16(&p[7], sampledata::tile::kBook);
  WriteBE16(&p[9], 1);
  WriteBE16(&p[11], static_cast<uint16_t>(CellX(n)));
  WriteBE16(&p[13], static_cast<uint16_t>(CellY(n) | 0x8000));
  p[15] = static_cast<uint8_t>(n % 16);
  p.push_back(0);
  p.push_back(33);
  WriteBE16(&p[1], static_cast<uint16_t>(p.size()));
  return p;
}

struct Connection {
  CGameSock* sock;
  Connection() : sock(new CGameSock) {
    NetSetMainConnection(sock);
    CurrentSession() = NewSessionRecord(sock);
  }
  ~Connection() { network::ResetForTests(); }
};

void Dispatch(CGameSock* sock, const std::vector<std::vector<uint8_t>>& packets) {
  for (const auto& p : packets) sock->HandlePacket(PacketBytes(p.data(), p.size()));
}

void BM_WorldItemPackets_New(benchmark::State& state) {
  FreshWorld();
  Connection c;
  std::vector<std::vector<uint8_t>> packets;
  for (uint32_t n = 1; n <= kItems; ++n) packets.push_back(WorldItemPacket(n));
  for (auto _ : state) {
    Dispatch(c.sock, packets);
    state.PauseTiming();
    if (Lists().world.Count() != kItems) state.SkipWithError("not every item entered the world");
    CObjectManager::ClearWorld();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
  CObjectManager::ResetForTests();
}

void BM_WorldItemPackets_Known(benchmark::State& state) {
  FreshWorld();
  Connection c;
  std::vector<std::vector<uint8_t>> packets;
  for (uint32_t n = 1; n <= kItems; ++n) packets.push_back(WorldItemPacket(n));
  Dispatch(c.sock, packets);
  for (auto _ : state) Dispatch(c.sock, packets);
  if (Lists().world.Count() != kItems) state.SkipWithError("the items did not stay");
  state.SetItemsProcessed(state.iterations() * kItems);
  CObjectManager::ResetForTests();
}

// The reference: the same items straight into HandleMove.
void BM_HandleMove_New(benchmark::State& state) {
  FreshWorld();
  std::vector<ObjectUpdate> updates;
  for (uint32_t n = 1; n <= kItems; ++n) {
    ObjectUpdate u;
    u.serial = 0x40000000u | n;
    u.graphic = sampledata::tile::kBook;
    u.amount = 1;
    u.x = static_cast<int16_t>(CellX(n));
    u.y = static_cast<int16_t>(CellY(n));
    u.z = static_cast<int8_t>(n % 16);
    u.hue = 33;
    updates.push_back(u);
  }
  for (auto _ : state) {
    for (const ObjectUpdate& u : updates) CObjectManager::HandleMove(u);
    state.PauseTiming();
    CObjectManager::ClearWorld();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
  CObjectManager::ResetForTests();
}

}  // namespace

BENCHMARK(BM_WorldItemPackets_New)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldItemPackets_Known)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandleMove_New)->Unit(benchmark::kMillisecond);
