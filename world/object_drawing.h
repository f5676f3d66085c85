#pragma once
// How the world's draw items draw, box, cull and pick themselves. The drawn world (scene/) does the
// work; the objects' virtual operations call through these entries, which the program's wiring
// fills. Until then nothing is drawn, an object keeps its box and nothing is culled.
#include "core/hook.h"
#include "core/screen_rect.h"

class CObj;
class CPreviewObj;
class CMobile;
class CCorpse;
class CFlatLandTile;
class CSlopedLandTile;

struct ObjectDrawingHooks : HookTable {
  ObjectDrawingHooks() : HookTable("ObjectDrawing") {}
  // Draws the item clipped to the rectangle (screen pixels).
  Hook<void(CObj& object, const ScreenRect& clip)> drawObject{this, "drawObject"};
  Hook<void(CPreviewObj& ghost, const ScreenRect& clip)> drawGhost{this, "drawGhost"};
  Hook<void(CMobile& figure, const ScreenRect& clip)> drawFigure{this, "drawFigure"};
  Hook<void(CCorpse& corpse, const ScreenRect& clip)> drawCorpse{this, "drawCorpse"};
  Hook<void(CFlatLandTile& tile, const ScreenRect& clip)> drawFlatLand{this, "drawFlatLand"};
  Hook<void(CSlopedLandTile& tile, const ScreenRect& clip)> drawSlopedLand{this, "drawSlopedLand"};
  // The object's screen box from its art (statics, items, multi pieces, ghosts).
  Hook<void(CObj& object)> objectBox{this, "objectBox"};
  // 1 when the item is not drawn this frame (the height cut, roofs, foliage, never-drawn tiles).
  Hook<int(const CObj& object)> objectCulled{this, "objectCulled"};
  Hook<int(const CMobile& mobile)> mobileCulled{this, "mobileCulled"};
  Hook<int(const CFlatLandTile& tile)> flatLandCulled{this, "flatLandCulled"};
  Hook<int(const CSlopedLandTile& tile)> slopedLandCulled{this, "slopedLandCulled"};
  // A seated figure's pixel under the point (1), or 0.
  Hook<int(CMobile& mobile, int x, int y)> seatedPixelAt{this, "seatedPixelAt"};
  // The figure moved: the lights of what it wears (and the player's circle of transparency) follow.
  Hook<void(CMobile& mobile)> equipmentLightsMoved{this, "equipmentLightsMoved"};
};
ObjectDrawingHooks& ObjectDrawing();
