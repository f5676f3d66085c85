// The renderer's tables: where the data files' entries come from, what the draw grid and the world
// pass ask, where server-sent art goes, and the patch file's hue groups and fonts.
#include "app/wire_not_built.h"
#include "app/wire_parts.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/draw_grid.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "render/object_draw.h"
#include "render/view_scroll.h"
#include "render/world_draw_hooks.h"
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
  // The light code is not there yet: every rectangle is shaded as full daylight without lights.
  pass.lightPass = &DaylightPass;
  InstallNotBuiltYet(pass.beforePass, "the placement preview's ghost statics");
  InstallNotBuiltYet(pass.afterPass, "the placement preview's ghost statics");

  WorldDrawHooks& draw = WorldDraw();
  InstallNotBuiltYet(draw.hoveredItem, "the game view's item under the mouse");
  InstallNotBuiltYet(draw.hoveredMobile, "the game view's mobile under the mouse");
  InstallNotBuiltYet(draw.gmPageSerial, "the page-queue tools");
  InstallNotBuiltYet(draw.inCircleTrans, "the circle of transparency");
  InstallNotBuiltYet(draw.drawArtInCircle, "the circle of transparency");
  InstallNotBuiltYet(draw.growBoxForEffects, "the graphical effects");
  InstallNotBuiltYet(draw.drawAttachedEffects, "the graphical effects");

  ArtUpdates().store = &StoreArtInBlockCache;
  ArtUpdates().refresh = &RefreshArtInDrawGrid;

  VerdataReceivers().hueGroup = &StorePatchedHueGroup;
  VerdataReceivers().font = &StorePatchedFont;
}
