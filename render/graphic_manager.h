#pragma once
// GraphicManager: the renderer's entry point for the rest of the program. It prepares the colour
// tables and the movement table of "animinfo.mul", sets the view state's logical screen (640 x 480
// or 800 x 600), holds the death-fade counter, and applies server-sent replacements of art.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/hook.h"
#include "core/view_state.h"
#include "render/data_entries.h"

class CMapGump;
class CMainMenuGump;
// The game view and the first login screen, made by CreateMainGumps (null until then).
extern CMapGump* g_GameViewGump;
extern CMainMenuGump* g_MainMenuGump;

// Moves per tile of one body id: walking, then running; never 0.
struct AnimInfoEntry {
  int8_t walk = 4;
  int8_t run = 2;
};
constexpr int kAnimInfoCount = 1000;
using AnimInfoTable = std::array<AnimInfoEntry, kAnimInfoCount>;

struct AnimInfoResult {
  AnimInfoTable table{};
  bool damaged = false;  // some entry was 0 or missing and was set to (4, 2)
};
// Two signed bytes per body id 0..999; a 0 or missing byte gives that entry (4, 2).
AnimInfoResult ParseAnimInfo(std::span<const uint8_t> bytes);
const AnimInfoTable& TheAnimInfoTable();

// Where a server-sent art entry goes. The program's wiring installs the block cache's versioned
// items (StoreArtInBlockCache) and the draw grid's refresh (RefreshArtInDrawGrid).
struct ArtUpdateHooks : HookTable {
  ArtUpdateHooks() : HookTable("ArtUpdates") {}
  // Stores the bytes of the new entry, or removes it for an empty span.
  Hook<void(uint32_t artId, uint32_t version, std::span<const uint8_t> bytes)> store{this, "store"};
  // Refreshes what shows a replaced art entry.
  Hook<void(uint32_t artId)> refresh{this, "refresh"};
};
ArtUpdateHooks& ArtUpdates();

// What the graphic manager asks of the window layer above it. The program's wiring installs it.
struct GraphicManagerHooks : HookTable {
  GraphicManagerHooks() : HookTable("GraphicManager") {}
  // The logical screen changed size: the gump layer rebuilds its drawing context.
  Hook<void()> screenSizeChanged{this, "screenSizeChanged"};
};
GraphicManagerHooks& GraphicHooks();
void StoreArtInBlockCache(uint32_t artId, uint32_t version, std::span<const uint8_t> bytes);
// The land tiles (ids below 0x4000) or the items of the draw grid that show the art.
void RefreshArtInDrawGrid(uint32_t artId);

class GraphicManager {
 public:
  static void startup();
  static void shutdown();
  static void LoadAnimInfo();
  // Replaces one art entry with server data; mode -1 removes it. Refused (false) when the id is out
  // of range or the record does not hold what its header says.
  static bool UpdateArt(std::span<const uint8_t> data, int32_t artId, int32_t mode, uint32_t version);
  static void ResetForTests();
};

// Exactly 800 x 600 selects 800 x 600; any other pair 640 x 480. The gump layer then rebuilds its
// drawing context (screenSizeChanged).
void SetScreenSize(int32_t width, int32_t height);


// GetArt(id & 0x7FFF), or art 0 when that entry is absent (the land drawing's lookup).
DataEntry GetArtOrDefault(uint32_t artId);
