// The renderer's tables: where the data files' entries come from, what the draw grid and the world
// pass ask, where server-sent art goes, and the patch file's hue groups and fonts.
#include "app/wire_parts.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/draw_grid.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "render/object_draw.h"
#include "render/view_scroll.h"
#include "render/world_redraw.h"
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
  pass.drawCulledFoliage = &DrawSeeThroughFoliage;
  // beforePass and afterPass stay empty until the placement preview's ghost statics are drawn.
  // The light code is not there yet: every rectangle is shaded as full daylight without lights.
  pass.lightPass = &DaylightPass;

  // The WorldDraw entries stay empty until the game view (the objects under the mouse), the
  // page-queue tools, the circle of transparency and the graphical effects answer them.

  ArtUpdates().store = &StoreArtInBlockCache;
  ArtUpdates().refresh = &RefreshArtInDrawGrid;

  VerdataReceivers().hueGroup = &StorePatchedHueGroup;
  VerdataReceivers().font = &StorePatchedFont;
}
