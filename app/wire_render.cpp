// The renderer's tables: where the data files' entries come from, what the draw grid and the world
// pass ask, where server-sent art goes, and the patch file's hue groups and fonts.
#include "app/wire_parts.h"
#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "scene/draw_item_drawing.h"
#include "scene/light_passes.h"
#include "scene/object_draw.h"
#include "scene/picking.h"
#include "scene/world_draw_hooks.h"
#include "scene/world_redraw.h"
#include "windows/map_gump.h"
#include "world/draw_grid.h"
#include "world/draw_item.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/placement_preview.h"
#include "world/verdata.h"
#include "world/view_scroll.h"

namespace {

// While a placement preview is active and the pointer is over the game view, the ghost statics go to
// the land cell under it for the world pass.
void PlaceGhostsUnderThePointer() {
  if (!g_PlacementPreview || !g_PlacementPreview->active) return;
  int x = 0, y = 0;
  MouseManager::GetMousePos(x, y);
  const CGump* under = CGumpManager::GetGumpAt(x, y);
  if (!under || !under->IsMapGump()) return;
  // The pick works in the game view's coordinates, the pointer is in the window's.
  const platform::WindowPoint view = GameViewOffset();
  if (const CDrawItem* tile = PickLandTile(x - view.x, y - view.y))
    g_PlacementPreview->PlaceAt(tile->locX, tile->locY);
}

}  // namespace

void WireRender() {
  DataEntries().lookup = &DataEntryFromBlockCache;

  InstallObjectDrawing(ObjectDrawing());

  DrawGridHooks& grid = DrawHooks();
  grid.dirtyRect = [](const ScreenRect& r) { DirtyRect(&r); };
  grid.invalidateScreen = &InvalidateScreen;
  grid.viewX = [] { return TheViewScroll().x; };
  grid.viewY = [] { return TheViewScroll().y; };
  grid.scrollView = &ScrollView;
  grid.clearGameViewRows = &ClearGameViewRows;
  GraphicHooks().screenSizeChanged = &CGumpManager::RecreateDC;

  WorldPassHooks& pass = WorldPass();
  pass.paintWorldRect = &DrawGridRect;
  pass.drawCulledFoliage = &DrawSeeThroughFoliage;
  // Before each pass the preview's ghost statics go to the cell under the pointer; after it they go.
  pass.beforePass = &PlaceGhostsUnderThePointer;
  pass.lightPass = &LightPass;
  pass.afterPass = [] {
    if (g_PlacementPreview) g_PlacementPreview->RemoveGhosts();
  };

  // The game view's hover highlights (the GM page's customer: app/wire_social.cpp).
  WorldDraw().hoveredItem = []() -> const CObj* {
    const CMapGump* view = GameView();
    return view ? view->onObj : nullptr;
  };
  WorldDraw().hoveredMobile = []() -> const CMobile* {
    const CMapGump* view = GameView();
    return view ? view->onMobile : nullptr;
  };

  ArtUpdates().store = &StoreArtInBlockCache;
  ArtUpdates().refresh = &RefreshArtInDrawGrid;

  VerdataReceivers().hueGroup = &StorePatchedHueGroup;
  VerdataReceivers().font = &StorePatchedFont;
}
