#pragma once
// What the window fuzz targets set up once and do at the end of every run: the program's packet
// handlers, the sample's tile data, art and Unicode fonts served from memory with the gump layer's
// art services over them, one clock for ticks, the world's time and double clicks, sends that go
// nowhere and the bark chain; and at the end, every window painted and closed and the mouse and the
// world's objects let go.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "handlers/packet_handlers.h"
#include "tests/fuzz/fuzz_sample_art.h"
#include "tests/fuzz/fuzz_window_steps.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "windows/object_barks.h"
#include "world/dynamic_obj.h"
#include "world/object_manager.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace fuzzwindows {

// The targets' clock (milliseconds): the steps move it on.
inline uint32_t& Now() {
  static uint32_t now = 100000;
  return now;
}

// The shared set-up, then the target's own hooks; once per process.
inline void SetUpOnce(void (*ownHooks)()) {
  static bool done = false;
  if (done) return;
  done = true;
  InstallPacketHandlers();
  std::vector<uint8_t> tiles = sampledata::BuildTileData();
  ParseTileData(tiles, TileTables());
  fuzzart::ServeSampleArt();
  gumpsvc::Services& s = gumpsvc::Get();
  s.tickCount = [] { return Now(); };
  s.doubleClickTime = [] { return uint32_t{500}; };
  s.objectIsContainer = [](CObj* o) { return o && o->IsContainer(); };
  s.objectIsMobile = [](CObj* o) { return o && o->IsMobile(); };
  WorldActions().sendPacket = [](const std::vector<uint8_t>&) {};
  WorldActions().now = [] { return Now(); };
  InstallObjectBarks(ObjectBarks());
  if (ownHooks) ownHooks();
}

// A tick of the windows: the clock 40 ms on, the windows updated.
inline void Tick() {
  Now() += 40;
  CGumpManager::Update();
}

// One of the world's objects goes (never the player): its windows must let go of it.
template <std::size_t N>
void ReleaseOneOf(const uint32_t (&serials)[N], uint8_t pick) {
  if (CDynamicObj* o = GetObjectBySerial(serials[pick % N]); o && !o->IsPlayer()) o->Release();
}

// The end of a run: what is open painted once more, then closed; the mouse reset, then what the
// target lets go of while the world's objects are still there, then the objects.
inline void EndRun(void (*beforeTheObjectsGo)() = nullptr) {
  PaintWindows();
  CGumpManager::CloseAllGumps();
  MouseManager::ResetForTests();
  if (beforeTheObjectsGo) beforeTheObjectsGo();
  CObjectManager::ResetForTests();
}

}  // namespace fuzzwindows
