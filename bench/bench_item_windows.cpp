// The item windows' costs on the sample's art: a backpack window of 125 items redrawn whole (and a
// plain copy of its pixels, the floor any redraw stands on), the item under a point there, 1,000
// items placed into an open window one by one, one drag step over 50 windows with a paperdoll
// preview, and a shop list of 200 rows redrawn with a bill of 200 rows.
//
//   taskset -c 3 ./build/bench/bench_item_windows --benchmark_repetitions=5 --benchmark_min_time=0.3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/wire_gump.h"
#include "bench/sample_entries.h"
#include "bench/world_setup.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "render/bitmap_font.h"
#include "render/data_entries.h"
#include "render/font_manager.h"
#include "render/unicode_font.h"
#include "render/graphic_manager.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/font_writers.h"
#include "windows/bill_gump.h"
#include "windows/container_gump.h"
#include "windows/drag_gump.h"
#include "windows/item_windows.h"
#include "windows/paperdoll_gump.h"
#include "windows/shop_gump.h"
#include "world/container_obj.h"
#include "world/player_object.h"

namespace {

// The serial given to the player's pack at setup. The drag benchmark names it again as the shirt's
// container, so both uses must stay the same.
constexpr uint32_t kPack = 0x40000100u;
// Item i takes entry i % 7, here in Fill and again for the shop stock. The 7 is written out in
// both places, so a change in the length of this list means changing both.
constexpr uint16_t kGraphics[] = {3821, 3822, 200, 2512, 3702, 5399, 5422};

// Each benchmark calls this first, so none depends on objects or windows left by another. The
// factories are registered before any OpenGump call below.
void FreshWindows() {
  benchworld::FreshWindowsWithPlayer(kPack);
  RegisterItemWindowFactories();
}

// Gives the items consecutive serials from firstSerial, so two fills that are alive together need
// ranges that don't overlap. Positions stay within x 44 to 173 and y 65 to 144: item 4 lands at x
// = 44 + 148 % 130 = 62 and y = 65 + 92 % 80 = 77. The pair of coordinates repeats only after
// 1,040 items, so even the fill of 1,000 puts no two on the same point.
void Fill(CContainerObj* pack, int count, uint32_t firstSerial) {
  for (int i = 0; i < count; ++i) {
    ContainerItemUpdate u;
    u.serial = firstSerial + static_cast<uint32_t>(i);
    u.graphic = kGraphics[i % 7];
    u.amount = static_cast<uint16_t>(1 + i % 3);
    u.hue = static_cast<uint16_t>(i % 5 == 0 ? 33 : 0);
    u.x = static_cast<int16_t>(44 + (i * 37) % 130);
    u.y = static_cast<int16_t>(65 + (i * 23) % 80);
    u.containerSerial = pack->serial;
    CObjectManager::AddToContainer(u);
  }
}

// The cast is unchecked: slot 21 must hold the container that FreshWindows set up.
CContainerObj* Pack() { return static_cast<CContainerObj*>(ThePlayer()->Equipment(21)); }

CContainerGump* OpenPack() {
  return static_cast<CContainerGump*>(CGumpManager::OpenGump(Pack(), 60, nullptr, true));
}

void BM_RedrawBackpackOf125Items(benchmark::State& state) {
  FreshWindows();
  CContainerGump* w = OpenPack();
  // Filled after the window is open, so the items arrive in a live window. This happens once,
  // outside the timed loop.
  Fill(Pack(), 125, 0x40001000u);
  for (auto _ : state) {
    w->RedrawAll();
    // Makes the compiler treat the written pixels as read, so the drawing can't be dropped.
    benchmark::ClobberMemory();
  }
  CObjectManager::ResetForTests();
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_RedrawBackpackOf125Items)->Unit(benchmark::kMicrosecond);

// The floor: copying the window's pixels once.
void BM_PixelCopyOfTheBackpackWindow(benchmark::State& state) {
  FreshWindows();
  CContainerGump* w = OpenPack();
  const FrameBitmap* b = w->FrameAt(0);
  // Sized in pixels, not bytes, and the copy below takes its length from here. The pack stays
  // empty because the cost depends only on width times height.
  std::vector<uint16_t> copy(static_cast<std::size_t>(b->width) * b->height);
  for (auto _ : state) {
    std::copy(b->pixels, b->pixels + copy.size(), copy.data());
    benchmark::ClobberMemory();
  }
  CObjectManager::ResetForTests();
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_PixelCopyOfTheBackpackWindow)->Unit(benchmark::kMicrosecond);

// A point no item covers: every item is tested.
void BM_ItemAtInABackpackOf125Items(benchmark::State& state) {
  FreshWindows();
  CContainerGump* w = OpenPack();
  Fill(Pack(), 125, 0x40001000u);
  // Fill places nothing left of x 44 or above y 65, so (20, 20) lies before every item's position.
  for (auto _ : state) benchmark::DoNotOptimize(w->ItemAt(20, 20));
  CObjectManager::ResetForTests();
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_ItemAtInABackpackOf125Items)->Unit(benchmark::kMicrosecond);

// Placed one by one, then shown: the window repaints what they covered before it is drawn.
void BM_Place1000ItemsIntoAnOpenWindow(benchmark::State& state) {
  FreshWindows();
  CContainerGump* w = OpenPack();
  for (auto _ : state) {
    Fill(Pack(), 1000, 0x40002000u);
    w->RepaintPending();
    // Each pass uses the same 1,000 serials again, so the pack is emptied before the next one,
    // with the clock stopped to keep the deletion out of the result.
    state.PauseTiming();
    Pack()->DeleteContents();
    state.ResumeTiming();
  }
  CObjectManager::ResetForTests();
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_Place1000ItemsIntoAnOpenWindow)->Unit(benchmark::kMillisecond);

// The shirt in hand over the player's paperdoll, behind 49 container windows the point misses.
void BM_DragStepOver50WindowsWithADollPreview(benchmark::State& state) {
  FreshWindows();
  auto* doll = new CPaperdollGump(500, 200, ThePlayer(), "", 0);
  doll->AddGump(nullptr);
  for (int i = 0; i < 49; ++i) {
    auto* c = new CContainerObj(0x40003000u + static_cast<uint32_t>(i), 3701, 0, true);
    c->PlaceInWorld(benchworld::kCentre, benchworld::kCentre, 0);
    CGump* w = CGumpManager::OpenGump(c, 60, nullptr, true);
    // Seven to a row: the last window, i = 48, goes to x = 360, y = 120, well away from the
    // pointer near (600, 330).
    w->x = (i % 7) * 60;
    w->y = (i / 7) * 20;
  }
  ContainerItemUpdate shirt;
  shirt.serial = 0x40004000u;
  shirt.graphic = 5399;
  shirt.amount = 1;
  shirt.x = 60;
  shirt.y = 80;
  shirt.containerSerial = kPack;
  CObjectManager::AddToContainer(shirt);
  // Picks the shirt up, which has to happen before the drag window is fetched and stepped.
  CObjectManager::GetObject(GetObjectBySerial(shirt.serial), 0);
  CDragGump* hand = TheDragGump();
  int step = 0;
  for (auto _ : state) {
    // The pointer alternates between x = 600 and x = 607, so every step is a real move.
    hand->Step(600 + (step & 1) * 7, 330);
    ++step;
  }
  // Without the preview the loop would have timed a cheaper path, so the result is rejected.
  if (hand->Previewed() != doll) state.SkipWithError("no paperdoll preview");
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_DragStepOver50WindowsWithADollPreview)->Unit(benchmark::kMicrosecond);

void BM_RedrawShopListAndBillOf200Rows(benchmark::State& state) {
  FreshWindows();
  auto* vendor = new CMobile(30, 400, 0);
  vendor->PlaceInWorld(benchworld::kCentre + 1, benchworld::kCentre, 0);
  auto* stock = new CContainerObj(0x40005000u, 11000, 0, true);
  // Both vendor containers are worn before the shop window is opened on the vendor.
  stock->EquipOn(vendor, 26);
  auto* resale = new CContainerObj(0x40005001u, 11000, 0, true);
  resale->EquipOn(vendor, 27);
  for (int i = 0; i < 200; ++i) {
    ContainerItemUpdate u;
    u.serial = 0x40006000u + static_cast<uint32_t>(i);
    u.graphic = kGraphics[i % 7];
    u.amount = 20;
    u.x = static_cast<int16_t>(i);
    u.containerSerial = stock->serial;
    CObjectManager::AddToContainer(u);
  }
  // The update record filled above sets no price or name, so they are written straight onto the
  // objects, before the shop opens.
  for (CObj* o = stock->contents(); o; o = ContentList::Next(o)) {
    static_cast<CDynamicObj*>(o)->shopPrice = 12;
    static_cast<CDynamicObj*>(o)->shopName = "a loaf of bread";
  }
  auto* shop = static_cast<CShopGump*>(CGumpManager::OpenGump(vendor, 48));
  // Asks for 3 of each stack of 20, by the same serials the stock was given. The check below
  // confirms that every request became its own row.
  for (int i = 0; i < 200; ++i) shop->AddToBuyList(26, 0x40006000u + static_cast<uint32_t>(i), 3);
  if (shop->bill.rows.size() != 200) state.SkipWithError("the bill does not hold 200 rows");
  for (auto _ : state) {
    shop->RedrawBuyList();
    shop->billGump->ComputeTotal();
    shop->billGump->RedrawList();
    benchmark::ClobberMemory();
  }
  CGumpManager::ResetForTests();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_RedrawShopListAndBillOf200Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
