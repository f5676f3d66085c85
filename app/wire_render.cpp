// The renderer's tables: where the data files' entries come from, what the draw grid and the world
// pass ask, where server-sent art goes, and the patch file's hue groups and fonts.
#include "app/wire_parts.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/draw_grid.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "render/light_passes.h"
#include "render/view_scroll.h"
#include "render/world_redraw.h"
#include "world/placement_preview.h"
#include "world/verdata.h"

void WireRender() {
  DataEntries().lookup = &DataEntryFromBlockCache;

  DrawGridHooks& grid = DrawHooks();
  grid.dirtyRect = [](const ScreenRect& r) { DirtyRect(&r); };
  grid.invalidateScreen = &InvalidateScreen;
  grid.viewX = [] { return TheViewScroll().x; };
  grid.viewY = [] { return TheViewScroll().y; };

  WorldPassHooks& pass = WorldPass();
  pass.paintWorldRect = &DrawGridRect;
  // drawCulledFoliage and beforePass stay empty until the see-through foliage is drawn and the
  // pointer's cell places the preview's ghost statics; after each pass the ghosts go.
  pass.lightPass = &LightPass;
  pass.afterPass = [] {
    if (g_PlacementPreview) g_PlacementPreview->RemoveGhosts();
  };

  ArtUpdates().store = &StoreArtInBlockCache;
  ArtUpdates().refresh = &RefreshArtInDrawGrid;

  VerdataReceivers().hueGroup = &StorePatchedHueGroup;
  VerdataReceivers().font = &StorePatchedFont;
}
